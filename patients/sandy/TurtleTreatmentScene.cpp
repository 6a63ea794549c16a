// Sandy's treatment (see TurtleTreatmentScene.h). Sections: layout table, tools, build, touch, and
// the screen's own steps (ice pack, head bandage).
#include "patients/sandy/TurtleTreatmentScene.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "patients/sandy/TurtleFigure.h"
#include "stagekit/Hit.h"

using namespace engine;
using namespace stagekit;

namespace {

// Builds and runs a treatment screen with two dragged tools, an ice pack and a head bandage. init
// sets up the tools, then builds the layout, whose rows tie the sprites to the tools and members.
// Touches go to the kit's tool list, which calls back into this class as a tool is picked, moved
// and released. A move over the head wound starts the tool's step. The ice pack's tick and the
// bandage on the head are both picture and state: the first unlocks the bandage, the second stops
// it from being applied twice.
const Vec2 kIcePackPanel{172.83893f, 77.02548f};
const Vec2 kIcePackRest{145.89154f, 97.8945f};  // where the ice pack lies once it has been used
// Both points share one x, so the pack sinks straight down by about 27 points (849.5 to 822.7)
// while it works.
const Vec2 kIcePackOnHead{326.47412f, 849.54553f};
const Vec2 kIcePackDown{326.47412f, 822.65704f};
const Vec2 kBandageHome{442.3186f, 75.00371f};
constexpr double kSwellingSeconds = 2.5;

const char* const kArrow = "cleaningscene/arrow_icon.png";

}  // namespace

// --- layout table ---

std::vector<Row> TurtleTreatmentScene::layoutRows() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    // Passed as a function, so each arrow row makes its own pulse action instead of sharing one.
    auto pulsing = [] { return pulse(); };

    add(backgroundRow("cleaningscene/turtle/bg.jpg"));
    add(bannerRow());
    for (Row& r : turtle::figureRows()) add(r);
    add(homeRow(0));
    add(nextRow(0));
    add(trayRow("tray", "cleaningscene/turtle/tray.png"));
    // Place and anchor repeat those in turtle::markRows and have to be changed together with them.
    // The sprite is bound because overHeadWound reads its box and ApplyicePackonWound scales it.
    add(bind(headWound_, {"headWound",
                          "treatmentscene/turtle/turtle head wound.png",
                          at(turtle::kHeadWoundPoint.x, turtle::kHeadWoundPoint.y),
                          piece::head,
                          1,
                          {.scale = 1.0f, .anchor = Vec2{0.5f, 0.11f}}}));
    add({"headWoundHair", "treatmentscene/turtle/head wound_hair.png",
         at(turtle::kHeadWoundHairPoint.x, turtle::kHeadWoundHairPoint.y), piece::head, 1});

    // Ice pack.
    add(bind(icePack_.panel,
             {"icePackPanel", "treatmentscene/turtle/icepack_panel.png", at(kIcePackPanel.x, kIcePackPanel.y), "", 1}));
    // The tick is a child of the panel: its point is in the panel's space, and it can be seen only
    // while the panel is shown.
    add(bind(icePack_.tick, tickRow("icePackTick", "icePackPanel", 108.43747f, 15.08548f, 1)));
    // The pack starts hidden on its panel's spot. kIcePackRest becomes its place only after use.
    add(bind(icePack_.tool, {"icePack",
                             "treatmentscene/turtle/icepack_turtle.png",
                             at(kIcePackPanel.x, kIcePackPanel.y),
                             "",
                             1,
                             {.hidden = true, .scale = 0.9f}}));
    add(bind(iceArrow_,
             {"iceArrow", kArrow, at(249.40417f, 370.05798f), piece::head, 2, {.hidden = true, .action = pulsing}}));

    // Head bandage.
    add(bind(bandage_.panel, {"bandagePanel", "treatmentscene/turtle/headbandage_panel.png",
                              at(kBandageHome.x, kBandageHome.y), "", 1}));
    add(bind(bandage_.tick, tickRow("bandageTick", "bandagePanel", 136.30759f, 18.936646f, 1)));
    add(bind(bandage_.tool, {"bandage",
                             "treatmentscene/turtle/bandage_in hand.png",
                             at(kBandageHome.x, kBandageHome.y),
                             "",
                             1,
                             {.hidden = true}}));
    // The bandage as worn, separate from the one in hand. Its visibility is what bandageOn and
    // applyBandage read, so nothing else should show it early.
    add(bind(headBandage_, {"headBandage",
                            "treatmentscene/turtle/head bandage_turtle.png",
                            at(242.80115f, 298.63913f),
                            piece::head,
                            1,
                            {.hidden = true}}));
    add(bind(bandageArrow_,
             {"bandageArrow", kArrow, at(249.40417f, 300), piece::head, 2, {.hidden = true, .action = pulsing}}));
    for (Row& r : barRows()) add(r);
    return rows;
}

// --- tools ---

// Both tools are tried on every touch down on their own; neither shows the bar.
void TurtleTreatmentScene::toolRows() {
    // The ice pack is picked where it last rested and lies beside its panel once let go.
    icePack_ = {.home = kIcePackRest,
                .movesToPanel = false,
                .showsBar = false,
                .blinksLips = false,
                .setsBusy = false,
                .pickWhileBusy = true,
                .heldZ = std::nullopt,
                .restZ = std::nullopt,
                .picked = [this] { iceArrow_->setVisible(true); },
                .moved =
                    [this](Vec2) {
                        // Once the tick shows, the pack can still be dragged over the wound but no
                        // longer starts the step again.
                        if (!icePackDone() && overHeadWound(icePack_.tool)) ApplyicePackonWound();
                    },
                .released = [this] { iceArrow_->setVisible(false); }};
    // applyBandage is called on each move without a test here, since it holds all its own
    // conditions.
    bandage_ = {.home = kBandageHome,
                .showsBar = false,
                .blinksLips = false,
                .setsBusy = false,
                .pickWhileBusy = true,
                .heldZ = std::nullopt,
                .restZ = std::nullopt,
                .picked = [this] { bandageArrow_->setVisible(true); },
                .moved = [this](Vec2) { applyBandage(); },
                .released = [this] { bandageArrow_->setVisible(false); }};
    // The tools are registered by address, so the sprites that the layout rows bind later arrive
    // in these same objects.
    tools.add({&icePack_, &bandage_});
}

// --- build ---

void TurtleTreatmentScene::init() {
    beginStage("TurtleTreatmentScene");
    // This must come before layoutRows: it assigns whole Tool values, which would wipe out the
    // panel, tick and tool sprites bound by the rows. The callbacks read the arrow members only
    // when they run, so it does no harm that those are still null here.
    toolRows();
    buildStage(layoutRows());
    finishStage();
}

// --- touch ---

void TurtleTreatmentScene::ccTouchesBegan(const Touches& touches) {
    // Only the first touch of an event is used; further fingers are ignored.
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    frame.tryNextButton(p, NextOn::TouchDown);
    frame.tryHomeButton(p);
    LipsStartBlink();
    tools.touchDown(p);
}

void TurtleTreatmentScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    tools.touchMove(p);
}

void TurtleTreatmentScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    // This is the figure's own stopTalking, not the free function in turtle.
    figure.stopTalking();
    figure.returnEyes();
    tools.touchUp(touches[0]->getLocation());
}

// --- the screen's own steps ---

bool TurtleTreatmentScene::icePackDone() const { return icePack_.tick->isVisible(); }
bool TurtleTreatmentScene::bandageOn() const { return headBandage_->isVisible(); }

// A tool's position inside the head wound's box, in the head's space.
bool TurtleTreatmentScene::overHeadWound(const Sprite* tool) const {
    // The box is in the coordinates of the wound's parent, so the tool's screen point is converted
    // to that space first. The box follows the wound's scale, so after the ice pack the bandage
    // has a smaller target to hit.
    return headWound_->boundingBox().containsPoint(headWound_->getParent()->convertToNodeSpace(screenPointOf(tool)));
}

// The pack lies on the wound for 2.5 s while the swelling goes down.
void TurtleTreatmentScene::ApplyicePackonWound() {
    Sprite* pack = icePack_.tool;
    iceArrow_->setVisible(false);
    // The tag is cleared before the pack is placed, as applyBandage also does when it takes its
    // tool over from the finger.
    pack->setTag(0);
    pack->setPosition(kIcePackOnHead);
    // Ends at 85% of the width and 45% of the height. With the anchor at 0.11, the top edge sinks
    // from 0.89 to about 0.40 of the picture's height above the fixed point.
    headWound_->runAction(ScaleTo::create(kSwellingSeconds, 0.85f, 0.45f));
    // Runs alongside the scaling for the same time, so the completion call comes as the swelling
    // reaches its final size.
    pack->runAction(Sequence::create(
        {MoveTo::create(kSwellingSeconds, kIcePackDown), CallFunc::create([this] { IcePackSceneCompleted(); })}));
    Audio::instance().playEffect("sounds/level 3_Ice Pack.mp3");
}

void TurtleTreatmentScene::IcePackSceneCompleted() {
    icePack_.tool->setVisible(false);
    // The panel has to be visible for the tick, its child, to be seen.
    icePack_.panel->setVisible(true);
    icePack_.tool->setPosition(kIcePackRest);
    BabyGetshappy();
    // Showing the tick is also what makes icePackDone true and lets the bandage stick.
    showtooltick(icePack_.tick);
}

// The bandage sticks on the wound only once the ice pack has done its work.
void TurtleTreatmentScene::applyBandage() {
    // Moves arrive many times during a drag. The first test makes the step happen once, the second
    // keeps the order of the two tasks, and the third is the hit itself.
    if (headBandage_->isVisible() || !icePackDone() || !overHeadWound(bandage_.tool)) return;
    headBandage_->setVisible(true);
    bandage_.tool->setVisible(false);
    bandageArrow_->setVisible(false);
    bandage_.tool->setTag(0);
    // The hidden tool goes back to its panel's spot, so it does not stay behind at the wound.
    bandage_.tool->setPosition(kBandageHome);
    tickThenHappy(bandage_.tick);
    bandage_.panel->setVisible(true);
    Audio::instance().playEffect("sounds/sunny plast.mp3");
}
