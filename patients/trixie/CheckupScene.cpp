// Trixie's checkup (see CheckupScene.h). Sections: layout table, build, touch down, move, up,
// and the screen's own steps (stethoscope, x-ray, thermometer, pulse checker).
#include "patients/trixie/CheckupScene.h"

#include "core/DesignSize.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "patients/trixie/XraySkeleton.h"

using namespace engine;
using namespace stagekit;

namespace {

using design::W;
using design::H;

// The three cuts of the first aid, where her plasters still sit (screen points).
const Vec2 kCutPoints[3] = {{0.38f * W, 0.31f * H}, {0.658797f * W, 0.521147f * H}, {0.455205f * W, 0.702183f * H}};

const Vec2 kStethoscopeHome{0.417254f * W, 0.163989f * H};
const Vec2 kThermometerHome{0.205f * W, 0.08611f * H};
const Vec2 kWireHome{0.584256f * W, 0.021568f * H};
const Vec2 kXrayHome{0.202052f * W, 0.09437f * H};
const Vec2 kXrayWindowTarget{0.200475f * W, 0.340987f * H};
const Vec2 kMouthPoint{244.9102f, 466.15894f};
const Vec2 kWireOnArm{413.6515f, 297.9879f};
const Vec2 kViewerInset{10, 8};  // the viewing rectangle inside the window's frame

constexpr double kHeartbeatSeconds = 3.0;
constexpr double kTemperatureSeconds = 3.0;
constexpr double kPulseSeconds = 5.0;

Action* blinkForever() { return RepeatForever::create(Blink::create(0.5, 1)); }
Action* pulseLoop(float to) {
    return RepeatForever::create(Sequence::create({ScaleTo::create(0.5, to), ScaleTo::create(0.5, 1.0f)}));
}

}  // namespace

// --- layout table ---

// Everything the x-ray viewer draws above: the patient and the x-ray window.
std::vector<Row> CheckupScene::rowsBelowViewer() const {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    add(backgroundRow("cleaningscene/bg.jpg"));
    add(bannerRow());
    for (Row& r : trixieFigureRows()) add(r);
    add(trayRow("spareTray", "cleaningscene/pugdog/tray_cleaning.png", 1, true));
    for (int i = 0; i < 3; ++i)
        add({"plaster" + std::to_string(i), "cleaningscene/bandichsmall.png", screenPoint(kCutPoints[i]), piece::body,
             0, {.flipX = i == 1 || i == 2}});

    add({"stethoPanel", "checkupscene/panda/stetho_panel.png", at(239.20566f, 91.348694f), "", 1});
    add(tickRow("stethoTick", "stethoPanel", 71.919556f, 2.73526f, 1));
    add({"stethoscope", "checkupscene/stethoscope.png", at(kStethoscopeHome.x, kStethoscopeHome.y), "", 1,
         {.hidden = true, .anchor = Vec2{0.5f, 1.0f}}});
    // The chest piece, a 50 x 50 hit box near the stethoscope's top.
    add({"chestPiece", "", {{0, 0}, {0, 0}, {0.5f, 0.965f}}, "stethoscope", 0, {.hidden = true}, {50, 50},
         {255, 0, 0}});
    add({"heart", "checkupscene/heart.png", at(0.167617f * W, 0.461362f * H), "", 0,
         {.hidden = true, .action = [] { return pulseLoop(1.3f); }}});
    add({"heartSpot", "cleaningscene/bandich_mark.png", screenPoint(0.577658f * W, 0.390626f * H), piece::body, 0,
         {.hidden = true}});

    add({"xrayTool", "checkupscene/xray.png", at(551.50916f, 88.56908f), "", 2});
    add(tickRow("xrayTick", "xrayTool", 72.03073f, 14.085236f, 1));
    add({"xrayWindow", "checkupscene/xraywindow.png", at(kXrayHome.x, kXrayHome.y), "", 0,
         {.hidden = true, .anchor = Vec2{0, 0}}});
    return rows;
}

// Everything after the viewer in drawing order.
std::vector<Row> CheckupScene::rowsAboveViewer() const {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    add({"thermoPanel", "checkupscene/panda/thermo_panel.png", at(81.40434f, 87.936356f), "", 1});
    add(tickRow("thermoTick", "thermoPanel", 60.059235f, 10.432831f, 1));
    add({"thermometer", "checkupscene/thermometer.png", at(kThermometerHome.x, kThermometerHome.y), "", 2,
         {.hidden = true}});
    add({"thermoInMouth", "checkupscene/panda/thermometer 2_in mouth.png", at(148.86212f, 304.8215f), piece::body, 3,
         {.hidden = true}});
    add({"mouthArrow", "cleaningscene/arrow_icon.png", at(317.99927f, 511.54016f), "", 0,
         {.opacity = 0, .action = [] { return pulse(); }}});
    add({"thermoScale", "checkupscene/theromscale.png", at(0.879026f * W, 0.506131f * H), "", 0, {.hidden = true}});
    add({"thermoColumn", "checkupscene/thermobar.png", at(0.87285f * W, 0.471716f * H), "", 0,
         {.hidden = true, .anchor = Vec2{0.5f, 0}}});

    add({"pulsePanel", "checkupscene/panda/pulse checker_panel.png", at(393.92072f, 90.70528f), "", 1});
    add(tickRow("pulseTick", "pulsePanel", 56.95642f, 4.661957f, 1));
    add({"pulseWire", "checkupscene/pulsecheckwire.png", at(kWireHome.x, kWireHome.y), "", 1,
         {.hidden = true, .anchor = Vec2{0.5f, 0.85f}}});
    add({"armSpot", "cleaningscene/bandich_mark.png", at(0.682171f * W, 0.416385f * H), "", 0, {.hidden = true}});
    add({"pulseMonitor", "checkupscene/pulsemonitor.png", at(0.198402f * W, 0.407095f * H), "", 0, {.hidden = true}});

    add(nextRow(1));
    add(homeRow(1));
    for (Row& r : barRows()) add(r);
    return rows;
}

// --- build ---

void CheckupScene::init() {
    beginStage("CheckupScene");
    // The viewer draws above the patient and the x-ray window, below the rest of the screen.
    viewer_ = XraySkeleton::create();
    buildStage(rowsBelowViewer(), viewer_, rowsAboveViewer());
    body_ = figure.pieces().body;

    stethoPanel_ = layout["stethoPanel"];
    stethoscope_ = layout["stethoscope"];
    stethoTick_ = layout["stethoTick"];
    chestPiece_ = layout["chestPiece"];
    heart_ = layout["heart"];
    heartSpot_ = layout["heartSpot"];
    xrayTool_ = layout["xrayTool"];
    xrayTick_ = layout["xrayTick"];
    xrayWindow_ = layout["xrayWindow"];
    thermoPanel_ = layout["thermoPanel"];
    thermoTick_ = layout["thermoTick"];
    thermometer_ = layout["thermometer"];
    thermoInMouth_ = layout["thermoInMouth"];
    mouthArrow_ = layout["mouthArrow"];
    thermoScale_ = layout["thermoScale"];
    thermoColumn_ = layout["thermoColumn"];
    pulsePanel_ = layout["pulsePanel"];
    pulseTick_ = layout["pulseTick"];
    pulseWire_ = layout["pulseWire"];
    armSpot_ = layout["armSpot"];
    pulseMonitor_ = layout["pulseMonitor"];

    // The monitor's trace runs across the screen once a second, over and over.
    monitorTrace_ = ProgressTimer::create(Sprite::create("checkupscene/Check Up_tool_pulsechecker_box_line.png"));
    monitorTrace_->setMidpoint({0, 0.5f});
    monitorTrace_->setBarChangeRate({1, 0});
    monitorTrace_->setPosition(103.12065f, 75.49216f);
    monitorTrace_->setPercentage(0);
    pulseMonitor_->addChild(monitorTrace_, 1);
    monitorTrace_->runAction(RepeatForever::create(ProgressTo::create(1.0, 100)));

    body_->setScale(0.95f);
    frame.popInPanels({thermoPanel_, stethoPanel_, pulsePanel_, xrayTool_});
    finishStage();
}

Vec2 CheckupScene::bodyToScreen(Vec2 p) const { return body_->convertToWorldSpace(p); }

// --- touch down ---

void CheckupScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    log("began ******************");
    figure.fingerDown();

    auto canPick = [p](bool ready, Sprite* panel) {
        return ready && panel->isVisible() && panel->boundingBox().containsPoint(p);
    };
    bool picked = false;
    if (frame.busy == 0) {
        if (canPick(stethoscopeReady_, stethoPanel_)) {
            Audio::instance().playEffect("sounds/tool_pick_up.mp3");
            stethoscope_->setVisible(true);  // at its home; the next move brings it to the finger
            stethoPanel_->setVisible(false);
            stethoscope_->setTag(1);
            stethoscope_->setLocalZOrder(2);
            frame.busy = 1;
            LipsStartBlink();
            showstethoscopmark();
            picked = true;
        } else if (canPick(xrayReady_, xrayTool_)) {
            Audio::instance().playEffect("sounds/tool_pick_up.mp3");
            LipsStartBlink();
            Audio::instance().playEffect("sounds/x_ray_scan.mp3", true);
            xrayTool_->setTag(1);
            frame.busy = 1;
            xrayTool_->setVisible(false);
            xrayWindow_->setVisible(true);
            picked = true;
        } else if (canPick(thermometerReady_, thermoPanel_)) {
            Audio::instance().playEffect("sounds/tool_pick_up.mp3");
            Audio::instance().stopAllEffects();
            Audio::instance().playEffect("sounds/aa.mp3");
            if (Sprite* mouth = figure.pieces().openMouth) mouth->setVisible(true);
            LipsStartBlink();
            figure.fingerUp();  // "aah": the still lips under the open mouth
            thermometer_->setVisible(true);
            thermoPanel_->setVisible(false);
            thermometer_->setTag(1);
            frame.busy = 1;
            mouthArrow_->runAction(Sequence::create({FadeIn::create(0), DelayTime::create(2.0), FadeOut::create(0)}));
            picked = true;
        } else if (canPick(pulseReady_, pulsePanel_)) {
            Audio::instance().playEffect("sounds/tool_pick_up.mp3");
            pulseWire_->setVisible(true);
            pulsePanel_->setVisible(false);
            pulseWire_->setTag(1);
            frame.busy = 1;
            pulseWire_->setLocalZOrder(2);
            LipsStartBlink();
            showpulswiremark();
            picked = true;
        }
    }
    if (!picked) frame.tryHomeButton(p);
}

// --- touch move ---

void CheckupScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);

    if (stethoscopeReady_ && stethoscope_->getTag() == 1) {
        stethoscope_->setPosition(p);
        applystethoscope();
    }
    if (xrayReady_ && xrayTool_->getTag() == 1) applyxray(p);
    if (thermometerReady_ && thermometer_->getTag() == 1 && thermometer_->isVisible()) {
        thermometer_->setPosition(p);
        applythermometer();
    }
    if (pulseReady_ && pulseWire_->getTag() == 1) {
        pulseWire_->setPosition(p);
        applypulsewire();
    }
}

// --- touch up ---

void CheckupScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    LipsOpenAndClose();
    // With the thermometer in her mouth the talking lips stay shown.
    if (Sprite* lips = figure.pieces().lips; lips && lips->getTag() != 1) figure.fingerUp();
    figure.returnEyes();
    frame.tryNextButton(p, NextOn::TouchUp);

    if (stethoscopeReady_ && stethoscope_->getTag() == 1) {
        stethoscope_->setTag(0);
        hidestethoscopmark();
        stethoscope_->stopAllActions();
        stethoscope_->setLocalZOrder(1);
        stethoscope_->runAction(Sequence::create(
            {MoveTo::create(0, kStethoscopeHome), CallFunc::create([this] { Enabletoolstouch(); })}));
        stethoscope_->setVisible(false);
        stethoPanel_->setVisible(true);
    }
    if (xrayReady_ && xrayTool_->getTag() == 1) {
        xrayTool_->setTag(0);
        Audio::instance().stopAllEffects();
        xrayTool_->setVisible(true);
        xrayWindow_->setVisible(false);
        xrayWindow_->stopAllActions();
        XraySkeleton::point = {0, 0};
        xrayWindow_->runAction(
            Sequence::create({MoveTo::create(0, kXrayHome), CallFunc::create([this] { Enabletoolstouch(); })}));
    }
    if (thermometerReady_ && thermometer_->getTag() == 1 && thermometer_->isVisible()) {
        thermometer_->setTag(0);
        if (Sprite* still = figure.pieces().stillLips) still->setVisible(false);
        if (Sprite* mouth = figure.pieces().openMouth) mouth->setVisible(false);
        if (Sprite* lips = figure.pieces().lips) lips->setVisible(true);
        thermometer_->stopAllActions();
        thermometer_->runAction(Sequence::create({MoveTo::create(1.0, kThermometerHome), Hide::create(),
                                                  CallFunc::create([this] { Enabletoolstouch(); })}));
        thermoPanel_->runAction(Sequence::create({DelayTime::create(1.0), Show::create()}));
        Audio::instance().stopAllEffects();
    }
    if (pulseReady_ && pulseWire_->getTag() == 1) {
        pulseWire_->setTag(0);
        hidepusewiremark();
        pulseWire_->stopAllActions();
        pulseWire_->runAction(Sequence::create({MoveTo::create(1.0, kWireHome), Hide::create(),
                                                CallFunc::create([this] { PulsewireStartDrag(); })}));
        pulsePanel_->runAction(Sequence::create({DelayTime::create(1.0), Show::create()}));
    }
}

// --- stethoscope ---

void CheckupScene::showstethoscopmark() { heartSpot_->runAction(blinkForever()); }

void CheckupScene::hidestethoscopmark() {
    heartSpot_->stopAllActions();
    heartSpot_->setVisible(false);
}

// Only the chest piece counts, and only while the blinking spot shows.
void CheckupScene::applystethoscope() {
    Vec2 spot = stethoscope_->convertToNodeSpace(bodyToScreen(heartSpot_->getPosition()));
    if (!chestPiece_->boundingBox().containsPoint(spot) || !heartSpot_->isVisible()) return;
    hidestethoscopmark();
    heart_->setVisible(true);
    stethoscopeReady_ = false;
    pulseReady_ = false;
    Audio::instance().playEffect("sounds/level 3_heartbeat.mp3");
    runAction(Sequence::create(
        {DelayTime::create(kHeartbeatSeconds), CallFunc::create([this] { endstethoscopechekup(); })}));
}

void CheckupScene::endstethoscopechekup() {
    heart_->setVisible(false);
    heartSpot_->setVisible(false);
    stethoscope_->stopAllActions();
    stethoscopeReady_ = true;
    pulseReady_ = true;
    stethoPanel_->setVisible(true);
    stethoscope_->setPosition(kStethoscopeHome);
    stethoscope_->setVisible(false);
    stethoscope_->setTag(0);
    frame.busy = 0;
    showtooltick(stethoTick_);
}

// --- x-ray ---

void CheckupScene::applyxray(Vec2 touch) {
    xrayWindow_->setPosition(touch);
    XraySkeleton::point = touch + kViewerInset;
    Sprite* circle = XraySkeleton::_circle;
    if (!circle || !xrayWindow_->boundingBox().containsPoint(circle->getPosition())) return;
    xrayReady_ = false;
    xrayWindow_->setPosition(kXrayWindowTarget);
    xrayTool_->setTag(0);
    Audio::instance().stopAllEffects();
    Audio::instance().playEffect("sounds/x_ray_revel.mp3");
    XraySkeleton::point = xrayWindow_->getPosition() + kViewerInset;
    xrayWindow_->runAction(
        Sequence::create({Blink::create(2.0, 4), CallFunc::create([this] { xrayscenended(); })}));
}

void CheckupScene::xrayscenended() {
    log("x-ray examination ended");
    xrayReady_ = true;
    xrayTool_->setTag(0);
    xrayTool_->setVisible(true);
    xrayWindow_->setVisible(false);
    xrayWindow_->stopAllActions();
    XraySkeleton::point = {0, 0};
    xrayWindow_->runAction(MoveTo::create(0, kXrayHome));
    frame.busy = 0;
    showtooltick(xrayTick_);
}

// --- thermometer ---

void CheckupScene::applythermometer() {
    log("apply.........");
    if (!thermometer_->boundingBox().containsPoint(kMouthPoint)) return;
    mouthArrow_->setVisible(false);
    thermometerReady_ = false;
    thermoInMouth_->setVisible(true);
    thermometer_->setPosition(kMouthPoint);
    thermometer_->setVisible(false);
    thermoScale_->setVisible(true);
    thermoColumn_->setVisible(true);
    thermoColumn_->setScaleY(0);
    thermoColumn_->runAction(Sequence::create({ScaleTo::create(kTemperatureSeconds, 1.0f, 1.0f),
                                               CallFunc::create([this] { thermetercheckended(); })}));
    const PatientFigure::Pieces& f = figure.pieces();
    if (f.stillLips) f.stillLips->setVisible(false);
    if (f.openMouth) f.openMouth->setVisible(false);
    if (f.lips) {
        f.lips->setVisible(true);
        f.lips->setTag(1);  // stays shown on touch up while the thermometer is in
    }
    Audio::instance().playEffect("sounds/thermometer_progress_scale_4.mp3");
}

void CheckupScene::thermetercheckended() {
    thermometerReady_ = true;
    thermoScale_->setVisible(false);
    thermoColumn_->setVisible(false);
    thermoInMouth_->setVisible(false);
    thermometer_->setPosition(kThermometerHome);
    thermometer_->setTag(0);
    thermometer_->setVisible(false);
    const PatientFigure::Pieces& f = figure.pieces();
    if (f.stillLips) f.stillLips->setVisible(false);
    if (f.lips) {
        f.lips->setVisible(true);
        f.lips->setTag(0);
    }
    frame.busy = 0;
    thermoPanel_->setVisible(true);
    showtooltick(thermoTick_);
}

// --- pulse checker ---

void CheckupScene::showpulswiremark() { armSpot_->runAction(blinkForever()); }

void CheckupScene::hidepusewiremark() {
    armSpot_->stopAllActions();
    armSpot_->setVisible(false);
}

void CheckupScene::applypulsewire() {
    if (!pulseWire_->boundingBox().containsPoint(armSpot_->getPosition())) return;
    pulseWire_->setPosition(kWireOnArm);
    hidepusewiremark();
    pulseReady_ = false;
    pulseWire_->runAction(Sequence::create({DelayTime::create(kPulseSeconds),
                                            CallFunc::create([this] { PulsewireStartDrag(); }),
                                            CallFunc::create([this] { showtickonpulsewire(); })}));
    pulseMonitor_->setVisible(true);
    Audio::instance().playEffect("sounds/pulse checker.mp3");
}

void CheckupScene::PulsewireStartDrag() {
    pulseWire_->setLocalZOrder(1);
    pulseWire_->setTag(0);
    pulseWire_->setPosition(kWireHome);
    pulseMonitor_->setVisible(false);
    pulseReady_ = true;
    armSpot_->setVisible(false);
    Enabletoolstouch();
}

void CheckupScene::showtickonpulsewire() {
    pulsePanel_->setVisible(true);
    pulseWire_->setVisible(false);
    showtooltick(pulseTick_);
}
