// Buddy's first aid (see LionCleaningScene.h). Sections: layout table, tools, build, touch, and
// the screen's own steps (washing, the tissue, the flu shiver).
#include "patients/buddy/LionCleaningScene.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "stagekit/NoseWipe.h"

using namespace engine;
using namespace stagekit;

namespace {

// Each of these three homes serves both the panel and the tool, so a tool put back lies exactly
// where its panel is shown.
const Vec2 kShowerHome{320, 66.064f};
const Vec2 kTissueHome{541.401f, 81.167f};
const Vec2 kPluckerHome{100.964f, 68.176f};
// It is added to the finger's point before the mud is tested: a finger at (320, 400) washes at
// (270, 375).
const Vec2 kShowerReach{-50, -25};  // the spray from the finger
// The step divides 255 exactly, so three spots of 17 steps add up to 3 x 17 x 15 = 765 and the bar
// ends at exactly 1. Another step or another number of spots needs a new look at kWashFull.
constexpr int kWashStep = 15;       // 17 steps per spot
constexpr float kWashFull = 765;    // three spots of 255

const char* const kArrow = "cleaningscene/arrow_icon.png";
const char* const kInsect = "cleaningscene/tools_sarah/lion_insect for plucker.png";
const char* const kMud = "cleaningscene/tools_sarah/tools sarah_mud.png";

// The point is in the coordinates of the named parent, so a spot moves with the head or the body.
struct Spot {
    Vec2 at;
    const char* parent;
};
const Spot kMudSpots[3] = {
    {{318.429f, 188.301f}, piece::head}, {{223.569f, 351.265f}, piece::head}, {{206.793f, 93.924f}, piece::body}};
// A point may lie outside its parent's picture: the first insect is 88 below the head's origin.
const Spot kInsects[3] = {
    {{41.315f, -88.005f}, piece::head}, {{94.931f, 361.405f}, piece::body}, {{279.643f, 124.863f}, piece::body}};

}  // namespace

// --- layout table ---

std::vector<Row> LionCleaningScene::layoutRows() {
    // Parents come before their children here too, down to the chain of plucker, closed plucker
    // and insect. Rows bound to a list fill it in the order they are added.
    std::vector<Row> rows = frameRows();
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    for (Row& r : figureRows(true)) add(r);
    for (Row& r : buttonRows()) add(r);

    // Tissue and the runny nose.
    add(bind(tissue_.tool, {"tissue",
                            "cleaningscene/tissue paper_picked.png",
                            at(kTissueHome.x, kTissueHome.y),
                            "",
                            1,
                            {.hidden = true}}));
    add(bind(tissue_.panel,
             {"tissuePanel", "cleaningscene/turtle/panel_tissuebox.png", at(kTissueHome.x, kTissueHome.y), "", 0}));
    add(bind(tissue_.tick, tickRow("tissueTick", "tissuePanel", 83.418f, 15.474f, 1)));
    // The empty box lies on the same point as the full one. Picking the tissue shows it, and
    // tissuecameback swaps the two back.
    add(bind(emptyBox_, {"emptyBox",
                         "cleaningscene/turtle/panel_tissuebox_empty.png",
                         at(kTissueHome.x, kTissueHome.y),
                         "",
                         0,
                         {.hidden = true}}));
    // Whether this drop is visible is the screen's record of the nose: the tissue's follows test,
    // the tick and the shiver all read it.
    add(bind(noseDrop_, noseDropRow(at(221.763f, 185.117f), piece::head, 1)));

    // Shower and mud.
    add(bind(shower_.tool, {"shower",
                            "cleaningscene/tools_sarah/shower.png",
                            at(kShowerHome.x, kShowerHome.y),
                            "",
                            1,
                            {.hidden = true, .scale = 0.9f, .anchor = Vec2{0.1f, 0.95f}}}));
    add(bind(shower_.panel,
             {"showerPanel", "checkupscene/lola/shower_tool_panel.png", at(kShowerHome.x, kShowerHome.y), "", 1}));
    add(bind(shower_.tick, tickRow("showerTick", "showerPanel", 140.714f, 29.987f, 1)));
    for (int i = 0; i < 3; ++i)
        add(bind(mud_.items, {numbered("mud", i),
                              kMud,
                              at(kMudSpots[i].at.x, kMudSpots[i].at.y),
                              kMudSpots[i].parent,
                              0,
                              {.flipX = i == 1}}));
    // The arrows are added in the same order as the mud, so index i means the same spot in both
    // lists. washRows depends on that.
    for (int i = 0; i < 3; ++i)
        add(bind(mudArrows_, {numbered("mudArrow", i), kArrow, at(kMudSpots[i].at.x, kMudSpots[i].at.y),
                              kMudSpots[i].parent, 1, hiddenPulsing(0.5f, 0.75f)}));

    // Plucker, insects and the shake prompts.
    add(bind(pluckerPanel_,
             {"pluckerPanel", "cleaningscene/lola/nail plucker_panel.png", at(kPluckerHome.x, kPluckerHome.y), "", 0}));
    add(bind(plucker_, {"plucker",
                        "cleaningscene/lola/tools sarah_glass plucker A.png",
                        at(kPluckerHome.x, kPluckerHome.y),
                        "",
                        1,
                        {.hidden = true, .anchor = Vec2{0.5f, 0.965909f}}}));
    add(bind(pluckerTick_, tickRow("pluckerTick", "pluckerPanel", 128.849f, 29.072f, 1)));
    // As a child of the plucker it moves with it, so the plucker's own position is the one to
    // change.
    add(bind(closedPlucker_, {"closedPlucker",
                              "cleaningscene/lola/tools sarah_glass plucker B.png",
                              {{0, 0}, {0, 0}, {0.5f, 0.5f}},
                              "plucker",
                              0,
                              {.hidden = true}}));
    // It is not hidden itself: it appears and disappears with the closed plucker above it. At -1
    // it is drawn behind that picture, as if held between the tips.
    add(bind(insectInPlucker_,
             {"insectInPlucker", kInsect, at(13.093f, 147.915f), "closedPlucker", -1, {.anchor = Vec2{0, 0}}}));
    add(bind(device_, {"device",
                       "cleaningscene/lola/tools sarah_device.png",
                       at(324.61f, 360),
                       "",
                       1,
                       {.hidden = true, .scale = 0.75f, .action = [] {
                            // The two moves cancel out, from 360 down to 330 and back in one
                            // second, so the device does not drift however long the prompt stays.
                            return RepeatForever::create(
                                Sequence::create({MoveBy::create(0.5, {0, -30}), MoveBy::create(0.5, {0, 30})}));
                        }}}));
    add(bind(shakeText_, {"shakeText", "cleaningscene/lola/tools sarah_shake your device.png", at(339.295f, 177), "", 1,
                          hiddenPulsing(0.7f, 0.9f)}));
    for (int i = 0; i < 3; ++i)
        add(bind(insectList_,
                 {numbered("insect", i), kInsect, at(kInsects[i].at.x, kInsects[i].at.y), kInsects[i].parent, 1}));
    for (int i = 0; i < 3; ++i)
        add(bind(insectArrows_, {numbered("insectArrow", i), kArrow, at(kInsects[i].at.x, kInsects[i].at.y),
                                 kInsects[i].parent, 3, hiddenPulsing(0.8f, 1)}));
    return rows;
}

// --- tools ---

// The shower and the tissue run on the stage tools, each tried on every touch; the plucker is
// the shake-off piece's.
void LionCleaningScene::toolRows() {
    // This replaces the whole tool, node pointers included, so it has to come before buildStage
    // binds them. The fill handler gives the same share as washRows sets at each step, so the bar
    // shows the washing done so far when the shower is taken again.
    shower_ = {.home = kShowerHome,
               .loopSound = "sounds/shower.mp3",
               .setsBusy = false,
               .pickWhileBusy = true,
               .fill = [this] { return washTotal_ / kWashFull; },
               .picked =
                   [this] {
                       spray_->resetSystem();
                       showHints(mudArrows_);
                   },
               .moved = [this](Vec2 p) { RemoveDirt(p + kShowerReach); },
               .released =
                   [this] {
                       // This covers a release before all the mud is gone. When the last spot goes
                       // during the drag, putShowerAway does this work.
                       for (Sprite* a : mudArrows_) a->setVisible(false);
                       spray_->stopSystem();
                       // The shower, unlike the tissue, leaves blinksLips at its default. Stopping
                       // the mouth's actions could catch it at an in-between size, hence the scale
                       // of 1.
                       mouth_->stopAllActions();
                       mouth_->setScale(1);
                   }};
    // Once the nose is clean the tissue can still be taken out and put back, but stays put.
    tissue_ = {.home = kTissueHome,
               .showsBar = false,
               .blinksLips = false,
               .setsBusy = false,
               .pickWhileBusy = true,
               .heldZ = std::nullopt,
               .restZ = std::nullopt,
               .picked = [this] { emptyBox_->setVisible(true); },
               .follows = [this] { return noseDrop_->isVisible(); },
               .moved = [this](Vec2) { wipeNose(); },
               .gone = [this] { tissuecameback(); }};
    // Both tools allow a pick while busy and set no busy state of their own, so neither holds up
    // the other.
    tools.add({&tissue_, &shower_});
}

// --- build ---

void LionCleaningScene::init() {
    beginStage("LionCleaningScene");
    toolRows();
    // The sprites exist from here on. The spray, the nose timer and the insects below all need
    // them, so none of these can move above this line.
    buildStage(layoutRows());
    washRows();

    spray_ = ParticleSystem::create("cleaningscene/tools_sarah/water.plist");
    Size showerSize = shower_.tool->getContentSize();
    // The point is the shower's anchor, (0.1, 0.95) of its size: on a picture of 200 x 100 it
    // would be (20, 95). The water therefore starts at the point the shower is placed by. Change
    // this and the anchor in the row together.
    spray_->setPosition(0.1f * showerSize.width, 0.95f * showerSize.height);
    // As a child of the shower the spray moves and hides with it, and -1 puts it behind the
    // picture.
    shower_.tool->addChild(spray_, -1);
    // The system is stopped at once, so that no water runs before the shower is picked up.
    spray_->stopSystem();

    // One burst serves all three spots: the cleared handler moves it to the washed spot and
    // restarts it. The position given here is just a start.
    mudBurst_ = ParticleSystem::create("cleaningscene/choclateparticle.plist");
    mudBurst_->setPosition(320, 480);
    addChild(mudBurst_, 3);
    mudBurst_->setStartSize(10);
    mudBurst_->setEndSize(25);
    mudBurst_->stopSystem();

    // The loop runs for the whole screen, one round in 4.2 s. It is not stopped when the nose is
    // clean; LipsBlinkforFlue then returns without doing anything.
    noseDrop_->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(4.0), CallFunc::create([this] { LipsBlinkforFlue(); }), DelayTime::create(0.2)})));

    // The flu mouth shows from the pick until an insect is grabbed or the plucker is let go,
    // whichever comes first.
    insects_.attach({.panel = pluckerPanel_,
                     .plucker = plucker_,
                     .closed = closedPlucker_,
                     .inClosed = insectInPlucker_,
                     .items = insectList_,
                     .arrows = insectArrows_,
                     .prompts = {device_, shakeText_},
                     .picked = [this] { showFluMouth(true); },
                     .grabbed = [this] { showFluMouth(false); },
                     .released = [this] { showFluMouth(false); },
                     .done = [this] { showtooltick(pluckerTick_); }});

    startLion();
    finishStage();
    // The last prompt asks the child to shake the device, which can be noticed only with motion
    // readings on.
    setAccelerometerEnabled(true);
}

// --- touch ---

void LionCleaningScene::ccTouchesBegan(const Touches& touches) {
    // As in the checkup, the first touch alone counts. The insects are not in the tools list and
    // get it separately, after the shower and the tissue.
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    frame.tryHomeButton(p);
    frame.tryNextButton(p, NextOn::TouchDown);
    tools.touchDown(p);
    insects_.touchDown(p);
}

void LionCleaningScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    tools.touchMove(p);
    insects_.touchMove(p);
}

void LionCleaningScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    // The eyes go back before the tools are let go, whether or not a tool was held.
    figure.returnEyes();
    tools.touchUp(p);
    insects_.touchUp();
}

// --- the screen's own steps ---

// Every spot left under the spray loses a step, two at once where they overlap.
void LionCleaningScene::RemoveDirt(Vec2 point) { mud_.rub(point); }

// Each step fades the spot's arrow with it and fills the bar; a washed spot bursts; the last one
// ends the task.
void LionCleaningScene::washRows() {
    mud_.step = kWashStep;
    // The arrow takes the opacity of its mud, so it fades at the same pace. After ten steps
    // washTotal_ is 150 and the bar stands at 150 / 765, about a fifth; one whole spot is a third.
    mud_.stepped = [this](int i) {
        mudArrows_[size_t(i)]->setOpacity(mud_.items[size_t(i)]->getOpacity());
        washTotal_ += kWashStep;
        frame.setBarFill(washTotal_ / kWashFull);
    };
    mud_.cleared = [this](int i) {
        const Sprite* spot = mud_.items[size_t(i)];
        // The spot's position is in the head or the body, while the burst belongs to the screen.
        // Without the conversion it would go off in the wrong place.
        mudBurst_->setPosition(spot->getParent()->convertToWorldSpace(spot->getPosition()));
        mudBurst_->resetSystem();
        Audio::instance().playEffect("sounds/task complete task.mp3");
    };
    // The task can end with the finger still down, so the sound is stopped and the shower put away
    // here without waiting for a release.
    mud_.done = [this] {
        Audio::instance().stopAllEffects();
        showtooltick(shower_.tick);
        putShowerAway();
    };
}

size_t LionCleaningScene::mudLeft() const {
    size_t n = 0;
    // A spot not yet clear counts as 1, since the bool is added as a number. The result goes from
    // 3 down to 0.
    for (size_t i = 0; i < mud_.items.size(); ++i) n += !mud_.clear(int(i));
    return n;
}

// The spot with the lowest index is given, not the nearest one. With all the mud gone the result
// is null, so callers have to test it.
Sprite* LionCleaningScene::firstMudLeft() const {
    for (size_t i = 0; i < mud_.items.size(); ++i)
        if (!mud_.clear(int(i))) return mud_.items[i];
    return nullptr;
}

// The last spot washed: the shower goes back to its panel while the finger is still down.
void LionCleaningScene::putShowerAway() {
    shower_.panel->setVisible(true);
    shower_.tool->setVisible(false);
    // The tag is cleared and the shower hidden and moved home together, so that nothing of the
    // drag is left when the finger lifts later.
    shower_.tool->setTag(0);
    shower_.tool->setPosition(kShowerHome);
    for (Sprite* a : mudArrows_) a->setVisible(false);
    spray_->stopSystem();
    hidebar();
}

// The tissue over the drop wipes it (four strokes), slides away and comes back to its box.
void LionCleaningScene::wipeNose() {
    // The namespace has to be written out: inside the class the plain name finds this method,
    // which takes no arguments, and not the shared function.
    stagekit::wipeNose(tissue_.tool, noseDrop_, {}, [this] { tissuecameback(); });
}

// Two ways lead here: the end of the wipe and the tissue going home after a release. Both may
// happen, so running it twice must do no harm.
void LionCleaningScene::tissuecameback() {
    Sprite* tissue = tissue_.tool;
    tissue->setPosition(kTissueHome);
    tissue->setVisible(false);
    emptyBox_->setVisible(false);
    tissue_.panel->setVisible(true);
    tissue->setTag(0);
    // Put back with the drop still there, the tissue earns nothing. With the nose clean the tick
    // is given unless its tag is already 1, so taking the tissue out again brings no second tick.
    if (!noseDrop_->isVisible() && tissue_.tick->getTag() != 1) showtooltick(tissue_.tick);
}

void LionCleaningScene::LipsBlinkforFlue() {
    if (!noseDrop_->isVisible()) return;
    // Stopping first keeps two shivers from running at once on the same scale. One shiver is five
    // squeezes of 0.1 s, half a second in all, and ends at full height.
    body_->stopAllActions();
    body_->runAction(
        Repeat::create(Sequence::create({ScaleTo::create(0.05, 1.0f, 0.99f), ScaleTo::create(0.05, 1.0f, 1.0f)}), 5));
}
