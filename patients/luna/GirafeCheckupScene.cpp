// Luna's checkup (see GirafeCheckupScene.h). Sections: layout table, build, touch down, move,
// up, per frame, and the screen's own steps (magnifier, towel, stethoscope, pulse checker).
#include "patients/luna/GirafeCheckupScene.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/transitions.h"
#include "patients/luna/GermsMiniGame.h"
#include "patients/luna/LunaFigure.h"

using namespace engine;
using namespace stagekit;

namespace {

constexpr float W = 640, H = 960;
constexpr int kDustSteps = 255;
constexpr float kMagnifierStep = 0.01f;  // per frame over the mouth: the bar fills in about 100 frames
constexpr double kHeartbeatSeconds = 3;
constexpr double kPulseSeconds = 5;

const Vec2 kMagnifierHome{92.30302f, 76.584f};
const Vec2 kTowelHome{255.79333f, 58.772568f};
const Vec2 kStethoscopeHome{423.86536f, 126.429825f};
const Vec2 kStethoPanel{423.86536f, 63.80864f};
const Vec2 kWireHome{561.62976f, -23.296307f};
const Vec2 kPulsePanel{561.62976f, 71.71556f};
const Vec2 kWireOnNeck{249.07869f, 179.39566f};

const char* const kArrow = "cleaningscene/arrow_icon.png";

// Each tick sits over its panel's middle, 50 points above the bottom edge of the screen.
Row tickOver(const char* id, const char* panel, float panelX) {
    return {id, kTickPicture, screenPoint(panelX, 50), panel, 1, {.hidden = true, .scale = 1.0f}};
}

Action* arrowPulse() { return pulseScales(0.6f, 0.8f); }

Action* handBob() {
    return RepeatForever::create(
        Sequence::create({MoveTo::create(0.25, {139.87119f, 155}), MoveTo::create(0.25, {139.87119f, 125})}));
}

}  // namespace

// --- tools ---

// Every tool is tried on every touch (there is no busy flag on this screen); none talks and only
// the magnifier and the towel show the bar. Before the germs game only the magnifier works.
void GirafeCheckupScene::toolRows() {
    auto won = [] { return FLAGMINIGAME2; };
    auto hint = [this] { showHandHint(); };
    auto barAsItIs = [this] { return frame.barFill()->getScaleY(); };

    magnifier_ = {.home = kMagnifierHome,
                  .blinksLips = false,
                  .setsBusy = false,
                  .pickWhileBusy = true,
                  .pickFromTool = true,
                  .heldZ = std::nullopt,
                  .restZ = std::nullopt,
                  .goesHome = GoesHome::Glide,
                  .homeSeconds = 1.0,
                  .hidesAtHome = false};
    magnifier_.ready = [] { return !FLAGMINIGAME2; };
    magnifier_.fill = barAsItIs;
    magnifier_.picked = [this] {
        magnifier_.tool->stopAllActions();
        magnifier_.tool->setScale(1);
        figure.pieces().openMouth->setVisible(true);
        figure.pieces().lips->setVisible(false);
        Audio::instance().playEffect("sounds/aa.mp3");
    };
    magnifier_.released = [this] {
        figure.pieces().openMouth->setVisible(false);
        figure.pieces().lips->setVisible(true);
    };

    towel_ = {.home = kTowelHome,
              .loopSound = "sounds/cotton_swab.mp3",
              .blinksLips = false,
              .setsBusy = false,
              .pickWhileBusy = true,
              .heldZ = std::nullopt,
              .restZ = std::nullopt};
    towel_.mayPick = won;
    towel_.refused = hint;
    towel_.fill = barAsItIs;
    towel_.picked = [this] {
        figure.shutEyes();  // Luna shuts her eyes under the towel
        for (Sprite* arrow : arrows_)
            arrow->runAction(Sequence::create({FadeIn::create(0), DelayTime::create(2.0), FadeOut::create(0)}));
        rotatehead();
    };
    towel_.moved = [this](Vec2) { cleandust(); };
    towel_.released = [this] {
        figure.reopenEyes();
        stopheadrotation();
    };

    // The stethoscope and the wire show where they lie, not on their panels; during the heartbeat
    // or the reading they are not ready and stay where they are until its end returns them.
    stethoscope_.tool = {.home = kStethoscopeHome,
                         .movesToPanel = false,
                         .showsBar = false,
                         .blinksLips = false,
                         .setsBusy = false,
                         .pickWhileBusy = true};
    stethoscope_.tool.mayPick = won;
    stethoscope_.tool.refused = hint;
    stethoscope_.seconds = kHeartbeatSeconds;
    stethoscope_.ended = [this] { tickThenHappy(stethoscope_.tool.tick); };
    stethoscope_.setUp(this, frame);

    pulse_.tool = {.home = kWireHome,
                   .movesToPanel = false,
                   .showsBar = false,
                   .blinksLips = false,
                   .setsBusy = false,
                   .pickWhileBusy = true};
    pulse_.tool.mayPick = won;
    pulse_.tool.refused = hint;
    pulse_.onArm = kWireOnNeck;
    pulse_.seconds = kPulseSeconds;
    pulse_.ended = [this] {
        pulse_.backOnPanel();
        BabyGetshappy();
        showtooltick(pulse_.tool.tick);
    };
    pulse_.setUp(frame);
}

// --- layout table ---

std::vector<Row> GirafeCheckupScene::layoutRows() {
    std::vector<Row> rows = luna::stageRows(stage(), "character/lips/%d/4.png");
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    // The magnifying glass: its panel is the tool itself.
    add(bind(magnifier_.tool, {"magnifier", "checkupscene/luna/magnifying glass_panel.png",
                               at(kMagnifierHome.x, kMagnifierHome.y), "", 2}));
    add(bind(magnifier_.tick, tickOver("magnifierTick", "magnifier", kMagnifierHome.x)));
    add(bind(lensSpot_, {"lensSpot", "", at(59.71576f, 107.93536f), "magnifier", 1, {.hidden = true}, {40, 40}}));
    for (Row& r : barRows()) add(r);

    // Towel and dust.
    add(bind(towel_.tool,
             {"towel", "cleaningscene/towel.png", at(kTowelHome.x, kTowelHome.y), "", 1, {.hidden = true}}));
    add(bind(towel_.panel,
             {"towelPanel", "cleaningscene/pugdog/towel_dirt_panel.png", at(kTowelHome.x, kTowelHome.y), "", 1}));
    add(bind(towel_.tick, tickOver("towelTick", "towelPanel", kTowelHome.x)));
    add(bind(dust_.items, {"dust", "checkupscene/luna/Giraffe_dust.png", at(186.97208f, 300.97644f), piece::body, 1}));
    add(bind(arrows_, {"", kArrow, at(401.43622f, 668.8387f), "", 1, {.opacity = 0, .action = arrowPulse}}));
    add(bind(arrows_, {"", kArrow, at(326.76257f, 348.07257f), "", 1, {.opacity = 0, .action = arrowPulse}}));
    add(bind(hand_, {"",
                     "cleaningscene/turtle/hand.png",
                     at(139.87119f, 125.96664f),
                     "",
                     3,
                     {.hidden = true, .flipY = true, .action = handBob}}));

    // Stethoscope.
    for (Row& r : stethoscope_.rows(kStethoscopeHome)) add(r);
    add(bind(stethoscope_.mark,
             {"", "cleaningscene/bandich_mark.png", at(204.04251f, 177.90187f), piece::body, 2, {.hidden = true}}));
    add(bind(stethoscope_.tool.panel,
             {"stethoPanel", "checkupscene/panda/stetho_panel.png", at(kStethoPanel.x, kStethoPanel.y), "", 1}));
    add(bind(stethoscope_.tool.tick, tickOver("stethoTick", "stethoPanel", kStethoPanel.x)));

    // Pulse checker.
    add(bind(pulse_.tool.tool, {"pulseWire",
                                "checkupscene/pulsecheckwire.png",
                                at(kWireHome.x, kWireHome.y),
                                "",
                                0,
                                {.hidden = true, .anchor = Vec2{0.5f, 0.85f}}}));
    add(bind(pulse_.tool.panel,
             {"pulsePanel", "checkupscene/panda/pulse checker_panel.png", at(kPulsePanel.x, kPulsePanel.y), "", 1}));
    add(bind(pulse_.tool.tick, tickOver("pulseTick", "pulsePanel", kPulsePanel.x)));
    add(bind(pulse_.mark,
             {"", "cleaningscene/bandich_mark.png", at(123.95801f, 104.76849f), piece::body, 0, {.hidden = true}}));
    add(bind(pulse_.monitor,
             {"", "checkupscene/pulsemonitor.png", at(0.198402f * W, 0.407095f * H), "", 0, {.hidden = true}}));
    return rows;
}

// --- build ---

void GirafeCheckupScene::init() {
    beginStage("GirafeCheckupScene");
    toolRows();
    buildStage(layoutRows());
    tools.add({&magnifier_, &towel_, &stethoscope_.tool, &pulse_.tool});
    frame.buildGlow({1, 1, 0, 0.75f}, {1, 1, 0, 0.25f});
    frame.onNext = frame.onHome = [] { FLAGMINIGAME2 = false; };
    head_ = figure.pieces().head;
    // Their homes are where the rows put them.
    stethoscope_.tool.home = stethoscope_.tool.tool->getPosition();
    pulse_.tool.home = pulse_.tool.tool->getPosition();
    pulse_.buildMonitorTrace("checkupscene/Check Up_tool_pulsechecker_box_line.png", {103.12065f, 75.49216f});

    // Back from the won germs game: the magnifier's task shows done, without a flight or a count.
    if (FLAGMINIGAME2) magnifier_.tick->setVisible(true);

    setUpMagnifierAndDust();
    finishStage();
    scheduleUpdate();
}

// The lens must stay over the open mouth without a break: one frame off empties the bar; the
// 0.01 a frame first reaches 1 on the 101st frame in a row. The dust goes a step per towel move.
void GirafeCheckupScene::setUpMagnifierAndDust() {
    lens_.perFrame = kMagnifierStep;
    lens_.resetsWhenOff = true;
    lens_.onTarget = [this] {
        Vec2 lens = magnifier_.tool->convertToWorldSpace(lensSpot_->getPosition());
        return hit(figure.pieces().openMouth, lens);
    };
    lens_.progressed = [this](float fill) {
        framesOverMouth_ = fill > 0 ? framesOverMouth_ + 1 : 0;
        frame.setBarFill(fill);
    };
    lens_.done = [this] {
        float sum = 0;  // the fill as summed, before it is set to 1
        for (int i = 0; i < framesOverMouth_; ++i) sum += kMagnifierStep;
        log("barscaley = %f", double(sum));
        unscheduleUpdate();
        StartGermsMiniGame();
    };

    dust_.stepped = [this](int) { frame.setBarFill(float(dust_.steps()) / kDustSteps); };
    dust_.cleared = [this](int) {
        if (towel_.tick->isVisible()) return;
        tickThenHappy(towel_.tick);
    };
}

// --- touch ---

void GirafeCheckupScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    frame.tryNextButton(p, NextOn::TouchDown);
    frame.tryHomeButton(p);
    tools.touchDown(p);
}

void GirafeCheckupScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    tools.touchMove(p);
}

void GirafeCheckupScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    figure.returnEyes();
    tools.touchUp(touches[0]->getLocation());
}

// --- per frame ---

void GirafeCheckupScene::update(float dt) {
    if (!FLAGMINIGAME2 && magnifier_.held()) lens_.step(dt);
}

// --- the screen's own steps ---

void GirafeCheckupScene::StartGermsMiniGame() {
    log("StartGermsMiniGame **********************");
    Director::instance().replaceScene(TransitionFade::create(1.0, GermsMiniGame::scene()));
}

void GirafeCheckupScene::showHandHint() {
    log("complete minigame first ************");
    hand_->setVisible(true);
    hand_->runAction(Sequence::create({DelayTime::create(2.0), Hide::create()}));
}

void GirafeCheckupScene::rotatehead() {
    head_->stopAllActions();
    head_->runAction(
        RepeatForever::create(Sequence::create({RotateTo::create(1.0, 3.5f), RotateTo::create(1.0, -3.5f)})));
}

void GirafeCheckupScene::stopheadrotation() {
    head_->stopAllActions();
    head_->runAction(RotateTo::create(1.0, 0));
}

// One opacity step per move over the dust, however far the towel moved.
void GirafeCheckupScene::cleandust() { dust_.rub(towel_.tool->getPosition()); }
