// Sammy's checkup (see PandaCheckupScene.h). Sections: layout table, tools, build, touch, and the
// screen's own steps (stethoscope, pulse checker, thermometer).
#include "patients/sammy/PandaCheckupScene.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "patients/sammy/SammyStage.h"

using namespace engine;
using namespace stagekit;

namespace {

constexpr float W = 640, H = 960;

const Vec2 kStethoscopeHome{104.25525f, 126.429825f};
const Vec2 kWireHome{512.6796f, -23.296307f};
const Vec2 kWireOnArm{257.2871f, 185.30931f};
const Vec2 kThermometerHome{297.01532f, 67.6617f};  // where it is put back (it starts on its panel)

Action* blinkForever() { return RepeatForever::create(Blink::create(0.5, 1)); }

}  // namespace

// --- layout table ---

std::vector<Row> PandaCheckupScene::layoutRows() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    add(backgroundRow("cleaningscene/turtle/bg.jpg"));
    add(bannerRow());
    for (Row& r : sammy::figureRows(stage())) add(r);
    add({"tray", "cleaningscene/turtle/tray.png", {{0.5f * W, 0}, {0, 0.5f}}, "", 0});
    add(nextRow(1));
    add(homeRow(1));

    // Stethoscope and heart.
    add(bind(stetho_.tool, {"stethoscope", "checkupscene/stethoscope.png", at(kStethoscopeHome.x, kStethoscopeHome.y),
                            "", 1, {.hidden = true, .anchor = Vec2{0.5f, 1}}}));
    add(bind(chestPiece_, {"chestPiece", "", {{0, 0}, {0, 0}, {0.5f, 0.965f}}, "stethoscope", 0, {.hidden = true},
                           {50, 50}, {255, 0, 0}}));
    add(bind(heart_, {"heart", "checkupscene/heart.png", at(0.167617f * W, 0.461362f * H), "", 0,
                      {.hidden = true, .action = [] {
                           return RepeatForever::create(
                               Sequence::create({ScaleTo::create(0.5, 1.3f), ScaleTo::create(0.5, 1.0f)}));
                       }}}));
    add(bind(stethoMark_, {"stethoMark", "cleaningscene/bandich_mark.png", at(174.0983f, 161.51181f), piece::body, 0,
                           {.hidden = true}}));
    add(bind(stetho_.panel,
             {"stethoPanel", "checkupscene/panda/stetho_panel.png", at(104.25525f, 68.675156f), "", 1}));
    add(bind(stetho_.tick, tickRow("stethoTick", "stethoPanel", 112.96466f, 19.15332f, 1)));

    // Pulse checker.
    add(bind(pulse_.tool, {"pulseWire", "checkupscene/pulsecheckwire.png", at(kWireHome.x, kWireHome.y), "", 0,
                           {.hidden = true, .anchor = Vec2{0.5f, 0.85f}}}));
    add(bind(pulse_.panel,
             {"pulsePanel", "checkupscene/panda/pulse checker_panel.png", at(512.6796f, 64.82402f), "", 1}));
    add(bind(pulse_.tick, tickRow("pulseTick", "pulsePanel", 82.901f, 24.931122f, 1)));
    add(bind(pulseMark_, {"pulseMark", "cleaningscene/bandich_mark.png", at(97, 58.757416f), piece::body, 0,
                          {.hidden = true}}));
    add(bind(pulseMonitor_, {"pulseMonitor", "checkupscene/pulsemonitor.png", at(0.198402f * W, 0.407095f * H), "", 0,
                             {.hidden = true}}));

    // Thermometer.
    add(bind(thermoScale_,
             {"thermoScale", "checkupscene/theromscale.png", at(0.879026f * W, 0.506131f * H), "", 0, {.hidden = true}}));
    add(bind(thermoColumn_, {"thermoColumn", "checkupscene/thermobar.png", at(0.87285f * W, 0.471716f * H), "", 0,
                             {.hidden = true, .anchor = Vec2{0.5f, 0}}}));
    add(bind(thermo_.tool,
             {"thermometer", "checkupscene/thermometer.png", at(321.02484f, 67.6617f), "", 1, {.hidden = true}}));
    add(bind(thermoInMouth_, {"thermoInMouth", "checkupscene/panda/thermometer 2_in mouth.png",
                              at(151.63199f, 14.105255f), piece::head, 3, {.hidden = true}}));
    add({piece::openMouth, "checkupscene/panda/panda_mout open.png", at(206.56152f, 39.036377f), piece::head, 1,
         {.hidden = true}});
    add(bind(mouthArrow_, {"mouthArrow", "cleaningscene/arrow_icon.png", at(211.3681f, 55.84223f), piece::head, 1,
                           {.hidden = true, .action = [] {
                                return RepeatForever::create(
                                    Sequence::create({ScaleTo::create(0.5, 0.9f), ScaleTo::create(0.7, 1.0f)}));
                            }}}));
    add(bind(thermo_.panel,
             {"thermoPanel", "checkupscene/panda/thermo_panel.png", at(321.02484f, 58.74678f), "", 1}));
    add(bind(thermo_.tick, tickRow("thermoTick", "thermoPanel", 92.09726f, 20.165985f, 1)));
    add(sammy::germsInEarRow(1));
    return rows;
}

// --- tools ---

// The three tools in the order a touch tries their panels. Each shows where it lies (not on its
// panel); none shows the bar or keeps the stage busy. The stethoscope and the pulse checker make
// Sammy chatter and rest while their reading runs.
void PandaCheckupScene::toolRows() {
    const Tool plain{.movesToPanel = false, .showsBar = false, .setsBusy = false};
    stetho_ = plain;
    stetho_.home = kStethoscopeHome;
    stetho_.ready = [this] { return stethoscopeReady_; };
    stetho_.picked = [this] { showstethoscopmark(); };
    stetho_.moved = [this](Vec2) { applystethoscope(); };
    stetho_.gone = [this] { hidestethoscopmark(); };

    pulse_ = plain;
    pulse_.home = kWireHome;
    pulse_.ready = [this] { return pulseReady_; };
    pulse_.picked = [this] { showpulswiremark(); };
    pulse_.moved = [this](Vec2) { applypulsewire(); };
    pulse_.gone = [this] { hidepusewiremark(); };

    thermo_ = plain;
    thermo_.home = kThermometerHome;
    thermo_.blinksLips = false;
    thermo_.picked = [this] {
        Audio::instance().playEffect("sounds/aa.mp3");
        if (Sprite* mouth = figure.pieces().openMouth) mouth->setVisible(true);
        if (Sprite* lips = figure.pieces().lips) lips->setVisible(false);
        showHints({mouthArrow_}, 1.0);
    };
    thermo_.moved = [this](Vec2) { applythermometer(); };
    thermo_.gone = [this] {
        mouthArrow_->setVisible(false);
        if (Sprite* mouth = figure.pieces().openMouth) mouth->setVisible(false);
        if (Sprite* lips = figure.pieces().lips) lips->setVisible(true);
        Audio::instance().stopAllEffects();
    };
    tools.add({&stetho_, &pulse_, &thermo_});
}

// --- build ---

void PandaCheckupScene::init() {
    beginStage("PandaCheckupScene");
    toolRows();
    buildStage(layoutRows());

    // The monitor's trace runs across it once a second, over and over.
    monitorTrace_ = ProgressTimer::create(Sprite::create("checkupscene/Check Up_tool_pulsechecker_box_line.png"));
    monitorTrace_->setMidpoint({0, 0.5f});
    monitorTrace_->setBarChangeRate({1, 0});
    monitorTrace_->setPosition(103.12065f, 75.49216f);
    monitorTrace_->setPercentage(0);
    pulseMonitor_->addChild(monitorTrace_, 1);
    monitorTrace_->runAction(RepeatForever::create(ProgressTo::create(1.0, 100)));
    finishStage();
}

Vec2 PandaCheckupScene::worldOf(const Node* n) const { return n->getParent()->convertToWorldSpace(n->getPosition()); }

// --- touch ---

void PandaCheckupScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    if (frame.tryNextButton(p, NextOn::TouchDown)) return;
    if (frame.tryHomeButton(p)) return;
    tools.touchDown(p);
}

void PandaCheckupScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    tools.touchMove(p);
}

void PandaCheckupScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    figure.returnEyes();
    tools.touchUp(touches[0]->getLocation());
}

// --- stethoscope ---

void PandaCheckupScene::showstethoscopmark() {
    stethoMark_->stopAllActions();
    stethoMark_->runAction(blinkForever());
}

void PandaCheckupScene::hidestethoscopmark() {
    stethoMark_->stopAllActions();
    stethoMark_->setVisible(false);
}

// Only the chest piece counts, and only while the blinking mark shows.
void PandaCheckupScene::applystethoscope() {
    Vec2 mark = stetho_.tool->convertToNodeSpace(worldOf(stethoMark_));
    if (!chestPiece_->boundingBox().containsPoint(mark) || !stethoMark_->isVisible()) return;
    hidestethoscopmark();
    heart_->setVisible(true);
    stethoscopeReady_ = false;
    Audio::instance().playEffect("sounds/level 3_heartbeat.mp3");
    runAction(Sequence::create(
        {DelayTime::create(kHeartbeatSeconds), CallFunc::create([this] { endstethoscopechekup(); })}));
}

void PandaCheckupScene::endstethoscopechekup() {
    heart_->setVisible(false);
    hidestethoscopmark();
    stetho_.tool->stopAllActions();
    stethoscopeReady_ = true;
    stetho_.tool->setVisible(false);
    stetho_.panel->setVisible(true);
    stetho_.tool->setPosition(kStethoscopeHome);
    stetho_.tool->setTag(0);
    showtooltick(stetho_.tick);
    BabyGetshappy();
}

// --- pulse checker ---

void PandaCheckupScene::showpulswiremark() {
    pulseMark_->stopAllActions();
    pulseMark_->runAction(blinkForever());
}

void PandaCheckupScene::hidepusewiremark() {
    pulseMark_->stopAllActions();
    pulseMark_->setVisible(false);
}

// The clip on the arm: the wire jumps into place and the monitor reads for five seconds.
void PandaCheckupScene::applypulsewire() {
    if (!pulse_.tool->boundingBox().containsPoint(worldOf(pulseMark_))) return;
    pulse_.tool->setPosition(kWireOnArm);
    hidepusewiremark();
    Audio::instance().playEffect("sounds/pulse checker.mp3");
    pulseReady_ = false;
    pulse_.tool->runAction(
        Sequence::create({DelayTime::create(kPulseSeconds), CallFunc::create([this] { PulsewireStartDrag(); })}));
    pulseMonitor_->setVisible(true);
}

void PandaCheckupScene::PulsewireStartDrag() {
    pulse_.panel->setVisible(true);
    pulse_.tool->setVisible(false);
    pulse_.tool->setTag(0);
    pulse_.tool->setPosition(kWireHome);
    pulseMonitor_->setVisible(false);
    pulseReady_ = true;
    hidepusewiremark();
    BabyGetshappy();
    showtooltick(pulse_.tick);
}

// --- thermometer ---

void PandaCheckupScene::applythermometer() {
    if (!thermo_.tool->boundingBox().containsPoint(worldOf(thermoInMouth_))) return;
    thermoInMouth_->setVisible(true);
    thermo_.tool->setVisible(false);
    thermo_.tool->setTag(0);
    if (Sprite* mouth = figure.pieces().openMouth) mouth->setVisible(false);
    if (Sprite* lips = figure.pieces().lips) lips->setVisible(true);
    thermoScale_->setVisible(true);
    thermoColumn_->setVisible(true);
    thermoColumn_->setScaleY(0);
    thermoColumn_->runAction(Sequence::create({ScaleTo::create(kTemperatureSeconds, 1.0f, 1.0f),
                                               CallFunc::create([this] { thermetercheckended(); })}));
    Audio::instance().playEffect("sounds/thermometer_progress_scale_4.mp3");
}

// The reading is over: the thermometer's panel comes back; this task has no happy reaction.
void PandaCheckupScene::thermetercheckended() {
    thermoScale_->setVisible(false);
    thermoColumn_->setVisible(false);
    thermoInMouth_->setVisible(false);
    thermo_.tool->setVisible(false);
    thermo_.panel->setVisible(true);
    thermo_.tool->setPosition(kThermometerHome);
    showtooltick(thermo_.tick);
}
