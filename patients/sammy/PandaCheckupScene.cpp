// Sammy's checkup (see PandaCheckupScene.h). Sections: layout table, tools, build, touch; the
// readings themselves are the stage kit's checkup tools.
#include "patients/sammy/PandaCheckupScene.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "patients/sammy/SammyStage.h"

using namespace engine;
using namespace stagekit;

namespace {

// Runs a checkup screen with three tools: a stethoscope, a pulse checker and a thermometer.
// toolRows gives each tool its home, duration and callbacks, and layoutRows then binds the sprites
// those callbacks use, so the callbacks may only run once the stage is built. Touches go to the
// frame's buttons first and then to the shared tools list, which drives the readings; when a
// reading ends, its ended callback shows the tick.
constexpr float W = 640, H = 960;

const Vec2 kStethoscopeHome{104.25525f, 126.429825f};
// Lies below the screen's bottom edge. The wire's anchor is at 0.85 of its height, so only the top
// 15 percent of the picture reaches above this point.
const Vec2 kWireHome{512.6796f, -23.296307f};
const Vec2 kWireOnArm{257.2871f, 185.30931f};
const Vec2 kThermometerHome{297.01532f, 67.6617f};  // where it is put back (it starts on its panel)

}  // namespace

// --- layout table ---

std::vector<Row> PandaCheckupScene::layoutRows() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    add(backgroundRow("cleaningscene/turtle/bg.jpg"));
    add(bannerRow());
    for (Row& r : sammy::figureRows(stage())) add(r);
    add(trayRow("tray", "cleaningscene/turtle/tray.png"));
    add(nextRow(1));
    add(homeRow(1));

    // Stethoscope and heart.
    for (Row& r : stetho_.rows(kStethoscopeHome)) add(r);
    // The mark is a child of the body, so its position is in the body's coordinates and it moves
    // with him.
    add(bind(
        stetho_.mark,
        {"stethoMark", "cleaningscene/bandich_mark.png", at(174.0983f, 161.51181f), piece::body, 0, {.hidden = true}}));
    add(bind(stetho_.tool.panel,
             {"stethoPanel", "checkupscene/panda/stetho_panel.png", at(104.25525f, 68.675156f), "", 1}));
    add(bind(stetho_.tool.tick, tickRow("stethoTick", "stethoPanel", 112.96466f, 19.15332f, 1)));

    // Pulse checker.
    add(bind(pulse_.tool.tool, {"pulseWire",
                                "checkupscene/pulsecheckwire.png",
                                at(kWireHome.x, kWireHome.y),
                                "",
                                0,
                                {.hidden = true, .anchor = Vec2{0.5f, 0.85f}}}));
    add(bind(pulse_.tool.panel,
             {"pulsePanel", "checkupscene/panda/pulse checker_panel.png", at(512.6796f, 64.82402f), "", 1}));
    add(bind(pulse_.tool.tick, tickRow("pulseTick", "pulsePanel", 82.901f, 24.931122f, 1)));
    add(bind(pulse_.mark,
             {"pulseMark", "cleaningscene/bandich_mark.png", at(97, 58.757416f), piece::body, 0, {.hidden = true}}));
    // Fractions of the 640 x 960 layout: this lands at about (127, 391).
    add(bind(
        pulse_.monitor,
        {"pulseMonitor", "checkupscene/pulsemonitor.png", at(0.198402f * W, 0.407095f * H), "", 0, {.hidden = true}}));

    // Thermometer.
    add(bind(
        thermo_.scale,
        {"thermoScale", "checkupscene/theromscale.png", at(0.879026f * W, 0.506131f * H), "", 0, {.hidden = true}}));
    // Anchored at the middle of its foot, so a change of vertical scale stretches it upward while
    // the foot stays put.
    add(bind(thermo_.column, {"thermoColumn",
                              "checkupscene/thermobar.png",
                              at(0.87285f * W, 0.471716f * H),
                              "",
                              0,
                              {.hidden = true, .anchor = Vec2{0.5f, 0}}}));
    // Starts at its panel's x of 321 but has its home at 297, so after being put back it lies 24
    // points further left.
    add(bind(thermo_.tool.tool,
             {"thermometer", "checkupscene/thermometer.png", at(321.02484f, 67.6617f), "", 1, {.hidden = true}}));
    add(bind(thermo_.inMouth, {"thermoInMouth",
                               "checkupscene/panda/thermometer 2_in mouth.png",
                               at(151.63199f, 14.105255f),
                               piece::head,
                               3,
                               {.hidden = true}}));
    // Not bound to a member: toolRows reaches this sprite through figure.pieces().openMouth.
    add({piece::openMouth,
         "checkupscene/panda/panda_mout open.png",
         at(206.56152f, 39.036377f),
         piece::head,
         1,
         {.hidden = true}});
    add(bind(mouthArrow_, {"mouthArrow", "cleaningscene/arrow_icon.png", at(211.3681f, 55.84223f), piece::head, 1,
                           hiddenPulsing(0.9f, 1.0f, 0.5, 0.7)}));
    add(bind(thermo_.tool.panel,
             {"thermoPanel", "checkupscene/panda/thermo_panel.png", at(321.02484f, 58.74678f), "", 1}));
    add(bind(thermo_.tool.tick, tickRow("thermoTick", "thermoPanel", 92.09726f, 20.165985f, 1)));
    add(sammy::germsInEarRow(1));
    return rows;
}

// --- tools ---

// The three tools in the order a touch tries their panels. Each shows where it lies (not on its
// panel); none shows the bar or keeps the stage busy. The stethoscope and the pulse checker make
// Sammy chatter; each reading ends with its tick, the first two with a happy reaction too.
void PandaCheckupScene::toolRows() {
    stetho_.tool = {.home = kStethoscopeHome, .movesToPanel = false, .showsBar = false, .setsBusy = false};
    stetho_.seconds = kHeartbeatSeconds;
    stetho_.ended = [this] { tickThenHappy(stetho_.tool.tick); };
    stetho_.setUp(this, frame);

    pulse_.tool = {.home = kWireHome, .movesToPanel = false, .showsBar = false, .setsBusy = false};
    pulse_.onArm = kWireOnArm;
    pulse_.seconds = kPulseSeconds;
    // The wire is handled by backOnPanel before the reaction and the tick, which are called here
    // one by one instead of through tickThenHappy.
    pulse_.ended = [this] {
        pulse_.backOnPanel();
        BabyGetshappy();
        showtooltick(pulse_.tool.tick);
    };
    pulse_.setUp(frame);

    // The thermometer goes into his open mouth (the lips give way to it while it is held).
    thermo_.tool = {
        .home = kThermometerHome, .movesToPanel = false, .showsBar = false, .blinksLips = false, .setsBusy = false};
    thermo_.seconds = kTemperatureSeconds;
    thermo_.mouthPoint = [this] {
        // The picture's position is in the head's coordinates, so it is converted through the
        // parent, afresh at each call, and follows the head. With an unscaled, unrotated parent
        // whose origin is at (200, 400), the result is about (351.6, 414.1).
        return thermo_.inMouth->getParent()->convertToWorldSpace(thermo_.inMouth->getPosition());
    };
    // Swaps the closed lips and the open mouth so that one shows while the other is hidden; a
    // piece the figure lacks is skipped. The callbacks below capture this lambda by copy, because
    // it is local to toolRows and they run long after that returns.
    auto lipsShown = [this](bool shown) {
        if (Sprite* mouth = figure.pieces().openMouth) mouth->setVisible(!shown);
        if (Sprite* lips = figure.pieces().lips) lips->setVisible(shown);
    };
    thermo_.picked = [this, lipsShown] {
        lipsShown(false);
        showHints({mouthArrow_}, 1.0);
    };
    thermo_.inTheMouth = [lipsShown] { lipsShown(true); };
    thermo_.ended = [this] { showtooltick(thermo_.tool.tick); };  // no happy reaction for this one
    thermo_.setUp(frame);
    // Assigned after setUp, so this handler stands whatever setUp does with the tool. It restores
    // the lips even if the thermometer never reached the mouth, where inTheMouth would have done
    // so.
    thermo_.tool.gone = [this, lipsShown] {
        mouthArrow_->setVisible(false);
        lipsShown(true);
        Audio::instance().stopAllEffects();
    };
    tools.add({&stetho_.tool, &pulse_.tool, &thermo_.tool});
}

// --- build ---

void PandaCheckupScene::init() {
    beginStage("PandaCheckupScene");
    // Must come before buildStage: toolRows assigns whole tool values, which would reset the tool,
    // panel and tick pointers that the layout rows bind.
    toolRows();
    buildStage(layoutRows());
    // Needs the monitor sprite, which is bound to pulse_.monitor by the layout, so it follows
    // buildStage.
    pulse_.buildMonitorTrace("checkupscene/Check Up_tool_pulsechecker_box_line.png", {103.12065f, 75.49216f});
    finishStage();
}

// --- touch ---

void PandaCheckupScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    // A touch taken by a button ends here, so it cannot also pick up a tool lying under the same
    // point.
    if (frame.tryNextButton(p, NextOn::TouchDown)) return;
    if (frame.tryHomeButton(p)) return;
    tools.touchDown(p);
}

void PandaCheckupScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    // The eyes follow the finger whether or not a tool is held.
    figure.followTouch(p);
    tools.touchMove(p);
}

void PandaCheckupScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    // The eyes go back on every release, also when no tool was in hand.
    figure.returnEyes();
    tools.touchUp(touches[0]->getLocation());
}
