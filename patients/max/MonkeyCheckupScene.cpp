// Max's checkup (see MonkeyCheckupScene.h). Sections: layout table, build, touch down, move, up,
// and the screen's own steps (eye drops, stethoscope, pulse checker).
#include "patients/max/MonkeyCheckupScene.h"

#include "engine/sprite.h"
#include "patients/max/MaxFigure.h"

using namespace engine;
using namespace stagekit;
using maxstage::tickAt;

namespace {

constexpr float W = 640, H = 960;

const Vec2 kDropperRest{73.827f, 118.630f};
const Vec2 kSyrupPanel{103.813f, 121.669f};
const Vec2 kStethoscopeRest{324, 141.430f};
const Vec2 kWireRest{512.680f, -23.296f};
const Vec2 kWireOnMark{412.852f, 301.080f};
// The eye arrow and the point the dropper must cover, first for the left eye, then the right.
struct EyeAim {
    Vec2 arrow, target;
};
const EyeAim kEyes[2] = {{{260.220f, 595.197f}, {290.220f, 670.197f}}, {{390.159f, 600.365f}, {420.159f, 675.365f}}};

constexpr double kHeartbeatSeconds = 3.0;
constexpr double kPulseSeconds = 5.0;

const char* const kMark = "cleaningscene/bandich_mark.png";

}  // namespace

// --- tools ---

// The stethoscope and the pulse wire start where they rest (not on their panels) and show no bar;
// the wire makes him talk. The dropper is the screen's own (below).
void MonkeyCheckupScene::toolRows() {
    stethoscope_.tool = {.home = kStethoscopeRest,
                         .movesToPanel = false,
                         .showsBar = false,
                         .blinksLips = false,
                         .setsBusy = false,
                         .pickWhileBusy = true};
    stethoscope_.seconds = kHeartbeatSeconds;
    stethoscope_.ended = [this] { tickThenHappy(stethoscope_.tool.tick); };
    stethoscope_.setUp(this, frame);

    pulse_.tool = {
        .home = kWireRest, .movesToPanel = false, .showsBar = false, .setsBusy = false, .pickWhileBusy = true};
    pulse_.onArm = kWireOnMark;
    pulse_.seconds = kPulseSeconds;
    pulse_.ended = [this] {
        pulse_.backOnPanel();
        BabyGetshappy();
        showtooltick(pulse_.tool.tick);
    };
    pulse_.setUp(frame);
    tools.add({&stethoscope_.tool, &pulse_.tool});
}

// --- layout table ---

std::vector<Row> MonkeyCheckupScene::layoutRows() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    auto addAll = [&rows](const std::vector<Row>& more) { rows.insert(rows.end(), more.begin(), more.end()); };

    add(backgroundRow("cleaningscene/bg.jpg"));
    add(bannerRow());
    addAll(maxfigure::rows({}));
    add(nextRow(1));
    add(homeRow(1));
    addAll(maxfigure::redEyeRows());
    addAll(maxfigure::snakeRows());

    // Pulse checker.
    Tool& wire = pulse_.tool;
    add(bind(wire.tool, {"wire",
                         "checkupscene/pulsecheckwire.png",
                         at(kWireRest.x, kWireRest.y),
                         "",
                         0,
                         {.hidden = true, .anchor = Vec2{0.5f, 0.85f}}}));
    add(bind(wire.panel, {"pulsePanel", "checkupscene/panda/pulse checker_panel.png", at(527.679f, 99.890f), "", 1}));
    add(bind(wire.tick, tickAt("pulseTick", "pulsePanel", 527.679f)));
    add(bind(pulse_.mark, {"pulseMark", kMark, at(357.670f, 213.455f), piece::body, 0, {.hidden = true}}));
    add(bind(pulse_.monitor,
             {"monitor", "checkupscene/pulsemonitor.png", at(0.198402f * W, 0.407095f * H), "", 0, {.hidden = true}}));

    // Syrup bottle and dropper.
    add(bind(syrupPanel_, {"syrupPanel", "treatmentscene/syrup bottle.png", at(kSyrupPanel.x, kSyrupPanel.y), "", 1}));
    add(bind(dropTick_, tickAt("dropTick", "syrupPanel", kSyrupPanel.x)));
    add(bind(openBottle_, {"openBottle",
                           "treatmentscene/syrup bottle_only.png",
                           at(kSyrupPanel.x, kSyrupPanel.y),
                           "",
                           1,
                           {.hidden = true}}));
    // The eye dropper adds the dropper's glass, medicine level and falling drop.
    add(bind(
        dropper_,
        {"dropper", "treatmentscene/dropper_empty.png", at(kDropperRest.x, kDropperRest.y), "", 2, {.hidden = true}}));
    add(bind(eyeArrow_, {"eyeArrow", "cleaningscene/arrow_icon.png", at(337.959f, 557.195f), "", 2,
                         hiddenPulsing(0.8f, 1.0f, 0.5, 0.7)}));

    // Stethoscope.
    Tool& st = stethoscope_.tool;
    for (Row& r : stethoscope_.rows(kStethoscopeRest)) add(r);
    add(bind(stethoscope_.mark, {"listeningMark", kMark, at(295.126f, 210.834f), piece::body, 2, {.hidden = true}}));
    add(bind(st.panel, {"stethoPanel", "checkupscene/panda/stetho_panel.png", at(324, 85.675f), "", 1}));
    add(bind(st.tick, tickRow("stethoTick", "stethoPanel", 105.972f, 27.058f, 1)));
    return rows;
}

// --- build ---

void MonkeyCheckupScene::init() {
    toolRows();
    buildMaxStage("MonkeyCheckupScene", layoutRows());
    dropperRows();
    // The monitor's line sweeps in from the left once a second, over and over, from the build on.
    pulseLine_ = pulse_.buildMonitorTrace("checkupscene/Check Up_tool_pulsechecker_box_line.png", {103.121f, 75.492f});
    finishStage();
}

// The first drop goes into his left eye, the second into his right; his eyes stay open meanwhile.
void MonkeyCheckupScene::dropperRows() {
    drops_.attach({.screen = this,
                   .bottle = syrupPanel_,
                   .bottleOnly = openBottle_,
                   .dropper = dropper_,
                   .arrow = eyeArrow_,
                   .eyelids = figure.pieces().eyelids,
                   .mouth = mouth_,
                   .otherMouth = hurtMouth_,
                   .eyes = {{{kEyes[0].arrow, kEyes[0].target, layout["redEyeLeft"]},
                             {kEyes[1].arrow, kEyes[1].target, layout["redEyeRight"]}}},
                   .home = kDropperRest,
                   .done = [this] { tickThenHappy(dropTick_); }});
}

// --- touch ---

void MonkeyCheckupScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    // Each step on its own, in this order.
    frame.tryHomeButton(p);
    frame.tryNextButton(p, NextOn::TouchDown);
    drops_.touchDown(p);
    tools.touchDown(p);
}

void MonkeyCheckupScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    drops_.touchMove(p);
    tools.touchMove(p);
}

void MonkeyCheckupScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    // The talking stops; from here on the mouth keeps scale 1.
    mouth_->stopAllActions();
    mouth_->setScale(1);
    figure.returnEyes();
    mouth_->setVisible(true);
    hurtMouth_->setVisible(false);
    tools.touchUp(touches[0]->getLocation());
    drops_.touchUp();
}
