// Sandy's checkup (see TurtleCheckupScene.h). Sections: layout table, tools, build, touch, and the
// screen's own steps (zoom, wounds, plasters, capsule).
#include "patients/sandy/TurtleCheckupScene.h"

#include <algorithm>
#include <string>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "patients/sandy/TurtleFigure.h"
#include "stagekit/Hit.h"

using namespace engine;
using namespace stagekit;
using turtle::H;
using turtle::W;

namespace {

const Vec2 kCottonHome{101.01303f, 76.012436f};
const Vec2 kPlasterHome{311.99365f, 61.814697f};
const Vec2 kCapsuleHome{529.96674f, 90.385185f};
const Vec2 kLipsPoint{235.7308f, 93.035706f};  // head space
constexpr int kCuts = 3;
constexpr int kWoundStep = 3;      // opacity taken off per move over a wound: 85 moves each
constexpr int kCottonSteps = 765;  // three wounds of 255
constexpr int kZoomTag = 501;      // the layer's zoom, so a new zoom replaces the one running

const char* const kArrow = "cleaningscene/arrow_icon.png";
const char* const kPlaster = "checkupscene/turtle/bandich.png";

}  // namespace

// --- layout table ---

std::vector<Row> TurtleCheckupScene::layoutRows() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    auto pulsing = [] { return pulse(); };

    add(backgroundRow("cleaningscene/turtle/bg.jpg"));
    add(bannerRow());
    for (Row& r : turtle::figureRows()) add(r);
    add(bind(openMouth_, {piece::openMouth,
                          "character/lips/%d/2.png",
                          at(kLipsPoint.x, kLipsPoint.y),
                          piece::head,
                          1,
                          {.hidden = true}}));
    add(homeRow(0));
    add(nextRow(0));
    add(trayRow("tray", "cleaningscene/turtle/tray.png"));

    // Wounds, cuts and the head wound; the wounds and cuts are this screen's tasks.
    for (Row& r : turtle::markRows(1)) {
        if (r.id.rfind("wound", 0) == 0)
            add(bind(wounds_.items, r));
        else if (r.id.rfind("cut", 0) == 0)
            add(bind(plasters_.cuts, r));
        else
            add(r);
    }
    for (int i = 0; i < 3; ++i) {
        const turtle::WoundPlace& w = turtle::kWounds[i];
        add(bind(woundArrows_, {numbered("woundArrow", i),
                                kArrow,
                                at(w.point.x, w.point.y),
                                w.parent,
                                1,
                                {.opacity = 0, .action = pulsing}}));
    }

    // Cotton.
    add(bind(cotton_.panel,
             {"cottonPanel", "checkupscene/turtle/cotton_panel.png", at(kCottonHome.x, kCottonHome.y), "", 1}));
    add(bind(cotton_.tool,
             {"cotton", "cleaningscene/cotton.png", at(kCottonHome.x, kCottonHome.y), "", 1, {.hidden = true}}));
    add(bind(cotton_.tick, tickRow("cottonTick", "cottonPanel", 95.917694f, 4.079147f, 1)));
    for (Row& r : barRows()) add(r);

    // Plasters.
    add(bind(plaster_.panel, {"plasterPanel", "checkupscene/turtle/turtle_bandage_panel.png",
                              at(kPlasterHome.x, kPlasterHome.y), "", 1}));
    add(bind(plaster_.tool, {"plaster", kPlaster, at(kPlasterHome.x, kPlasterHome.y), "", 1, {.hidden = true}}));
    add(bind(plaster_.tick, tickRow("plasterTick", "plasterPanel", 87.436646f, 26.122711f, 1)));
    for (int i = 0; i < kCuts; ++i)
        add(bind(plasters_.marks, {numbered("plasterMark", i),
                                   "cleaningscene/bandich_mark.png",
                                   at(turtle::kCutPoints[i].x, turtle::kCutPoints[i].y),
                                   piece::head,
                                   1,
                                   {.hidden = true}}));

    // Capsule.
    add(bind(capsulePanel_, {"capsulePanel", "checkupscene/turtle/capsule bottle_panel.png",
                             at(kCapsuleHome.x, kCapsuleHome.y), "", 0}));
    add(bind(capsuleTick_, tickRow("capsuleTick", "capsulePanel", 86.42395f, 18.097412f, 1)));
    add(bind(capsuleSprite_, {"capsule",
                              "treatmentscene/tools adam_capsule big.png",
                              at(kCapsuleHome.x, kCapsuleHome.y),
                              "",
                              0,
                              {.hidden = true}}));
    add(bind(mouthArrow_,
             {"mouthArrow", kArrow, at(236.74387f, 115.12f), piece::head, 5, {.hidden = true, .action = pulsing}}));
    return rows;
}

// --- tools ---

// Each tool is tried on every touch down on its own; the talking loop starts on every touch.
void TurtleCheckupScene::toolRows() {
    // The cotton goes home in 1 s out of sight; the eyes shut while it is held.
    cotton_ = {.home = kCottonHome,
               .loopSound = "sounds/cotton_swab.mp3",
               .blinksLips = false,
               .setsBusy = false,
               .pickWhileBusy = true,
               .homeSeconds = 1.0,
               .fill = [this] { return float(cottonCount()) / kCottonSteps; },
               .picked =
                   [this] {
                       zoomTo(1.05f);
                       flashHints(woundArrows_);
                       figure.shutEyes();
                   },
               .moved = [this](Vec2) { cleanwoud(); },
               .gone =
                   [this] {
                       zoomTo(1.0f);
                       if (wounds_.allClear()) {
                           tickThenHappy(cotton_.tick);
                       }
                       figure.reopenEyes();
                   }};
    plaster_ = {.home = kPlasterHome,
                .showsBar = false,
                .blinksLips = false,
                .setsBusy = false,
                .pickWhileBusy = true,
                .homeSeconds = 0.5,
                .picked =
                    [this] {
                        plasters_.blinkbandich();
                        LipsStartBlink();
                    },
                .released =
                    [this] {
                        plasters_.applybandich();
                        plasters_.hidebandichmark();
                    }};
    tools.add({&cotton_, &plaster_});
}

// The kit's pieces for the wounds, the plasters and the capsule, once the rows are built.
void TurtleCheckupScene::pieceSteps() {
    // The wounds are tried from the last to the first, each losing 3 per move (85 moves).
    std::reverse(wounds_.items.begin(), wounds_.items.end());
    wounds_.step = kWoundStep;
    wounds_.stepped = [this](int) { frame.setBarFill(float(cottonCount()) / kCottonSteps); };
    wounds_.cleared = [this](int i) {
        Audio::instance().playEffect("sounds/task complete task.mp3");
        sparkle_->setPosition(toLayer(screenPointOf(wounds_.items[size_t(i)])));
        sparkle_->resetSystem();
    };

    plasters_.plaster = plaster_.tool;
    plasters_.home = kPlasterHome;
    plasters_.picture = kPlaster;
    // The made plaster shrinks to 0.7 while it turns once.
    plasters_.pop = [] { return Spawn::create({ScaleTo::create(0.5, 0.7f), RotateBy::create(0.5, -359)}); };
    plasters_.covered = [this](int) {
        if (++plastersPlaced_ < kCuts) return;
        plastersPlaced_ = 0;
        tickThenHappy(plaster_.tick);
    };

    // The chewing is the open mouth's squash, three times in 1.2 s, with the lips hidden.
    capsule_.attach(
        {.screen = this,
         .panel = capsulePanel_,
         .capsule = capsuleSprite_,
         .arrow = mouthArrow_,
         .mouth = figure.pieces().lips,
         .otherMouth = openMouth_,
         .chewer = openMouth_,
         .home = kCapsuleHome,
         .chew = {"", 0, 1.2},
         .arrowSeconds = 0,
         .chewing =
             [this] {
                 openMouth_->setVisible(true);
                 Action* chew = Sequence::create({ScaleTo::create(0.2, 0.9f, 0.25f), ScaleTo::create(0.2, 1.0f, 1.0f)});
                 openMouth_->runAction(Repeat::create(chew, 3));
             },
         .done = [this] { showtooltick(capsuleTick_); }});
}

int TurtleCheckupScene::cottonCount() const { return wounds_.steps() * kWoundStep; }

// --- build ---

void TurtleCheckupScene::init() {
    beginStage("TurtleCheckupScene");
    toolRows();
    buildStage(layoutRows());

    sparkle_ = ParticleSystem::create("cleaningscene/choclateparticle.plist");
    sparkle_->setPosition(0.5f * W, 0.5f * H);
    addChild(sparkle_, 1);
    sparkle_->setBlendFunc({BlendFactor::One, BlendFactor::OneMinusSrcAlpha});
    sparkle_->setStartColor({0.9765f, 0.4588f, 0.9216f, 1.0f});
    sparkle_->setEndColor({1.0f, 0, 0, 1.0f});
    sparkle_->setStartSize(10);
    sparkle_->setEndSize(25);
    sparkle_->stopSystem();
    pieceSteps();
    finishStage();
}

// --- touch ---
// The buttons' boxes are in the layer's space: the touch goes there first. The tools take the
// screen point and place themselves in their own parent's space.

void TurtleCheckupScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    frame.tryNextButton(toLayer(p), NextOn::TouchDown);
    frame.tryHomeButton(toLayer(p));
    LipsStartBlink();
    tools.touchDown(p);
    capsule_.touchDown(p);
}

void TurtleCheckupScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    tools.touchMove(p);
    capsule_.touchMove(p);
}

void TurtleCheckupScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    figure.stopTalking();
    figure.returnEyes();
    tools.touchUp(touches[0]->getLocation());
    capsule_.touchUp();
}

// --- the screen's own steps ---

// The whole screen layer zooms about the screen's centre (its anchor) in 1 s.
void TurtleCheckupScene::zoomTo(float scale) {
    stopActionByTag(kZoomTag);
    Action* zoom = runAction(ScaleTo::create(1.0, scale));
    zoom->setTag(kZoomTag);
}

// Every wound under the cotton loses 3 of its opacity per move.
void TurtleCheckupScene::cleanwoud() { wounds_.rub(screenPointOf(cotton_.tool)); }
