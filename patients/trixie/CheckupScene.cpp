// Trixie's checkup (see CheckupScene.h). Sections: layout table, tools, build, touch, and the
// screen's own steps (x-ray, thermometer lips, pulse tick; the examinations are kit pieces).
#include "patients/trixie/CheckupScene.h"

#include "core/DesignSize.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "patients/trixie/XraySkeleton.h"

using namespace engine;
using namespace stagekit;

namespace {

using design::H;
using design::W;

// The three cuts of the first aid, where her plasters still sit (screen points).
const Vec2 kCutPoints[3] = {{0.38f * W, 0.31f * H}, {0.658797f * W, 0.521147f * H}, {0.455205f * W, 0.702183f * H}};

const Vec2 kStethoscopeHome{0.417254f * W, 0.163989f * H};
const Vec2 kThermometerHome{0.205f * W, 0.08611f * H};
const Vec2 kWireHome{0.584256f * W, 0.021568f * H};
// The window is anchored at its lower left corner, so this and kXrayWindowTarget name that corner,
// not the middle.
const Vec2 kXrayHome{0.202052f * W, 0.09437f * H};
const Vec2 kXrayWindowTarget{0.200475f * W, 0.340987f * H};
const Vec2 kMouthPoint{244.9102f, 466.15894f};
const Vec2 kWireOnArm{413.6515f, 297.9879f};
const Vec2 kViewerInset{10, 8};  // the viewing rectangle inside the window's frame

constexpr double kHeartbeatSeconds = 3.0;
constexpr double kTemperatureSeconds = 3.0;
constexpr double kPulseSeconds = 5.0;

}  // namespace

// --- layout table ---

// Everything the x-ray viewer draws above: the patient and the x-ray window.
std::vector<Row> CheckupScene::rowsBelowViewer() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    add(backgroundRow("cleaningscene/bg.jpg"));
    add(bannerRow());
    for (Row& r : trixieFigureRows()) add(r);
    add(trayRow("spareTray", "cleaningscene/pugdog/tray_cleaning.png", 1, true));
    // The plasters are given as screen points but hang on the body, so they move and scale with
    // it. The second and third are mirrored.
    for (int i = 0; i < 3; ++i)
        add({"plaster" + std::to_string(i),
             "cleaningscene/bandichsmall.png",
             screenPoint(kCutPoints[i]),
             piece::body,
             0,
             {.flipX = i == 1 || i == 2}});

    // A reference, not a copy: bind has to fill in the stethoscope's own tool.
    Tool& st = stethoscope_.tool;
    add(bind(st.panel, {"stethoPanel", "checkupscene/panda/stetho_panel.png", at(239.20566f, 91.348694f), "", 1}));
    add(bind(st.tick, tickRow("stethoTick", "stethoPanel", 71.919556f, 2.73526f, 1)));
    for (Row& r : stethoscope_.rows(kStethoscopeHome)) add(r);
    add(bind(stethoscope_.mark, {"heartSpot",
                                 "cleaningscene/bandich_mark.png",
                                 screenPoint(0.577658f * W, 0.390626f * H),
                                 piece::body,
                                 0,
                                 {.hidden = true}}));

    // The x-ray tool is its own panel; the window is what the finger moves.
    add(bind(xray_.panel, {"xrayTool", "checkupscene/xray.png", at(551.50916f, 88.56908f), "", 2}));
    add(bind(xray_.tick, tickRow("xrayTick", "xrayTool", 72.03073f, 14.085236f, 1)));
    // The corner anchor lets applyxray find the viewing rectangle by adding kViewerInset to the
    // window's position.
    add(bind(xray_.tool, {"xrayWindow",
                          "checkupscene/xraywindow.png",
                          at(kXrayHome.x, kXrayHome.y),
                          "",
                          0,
                          {.hidden = true, .anchor = Vec2{0, 0}}}));
    return rows;
}

// Everything after the viewer in drawing order.
std::vector<Row> CheckupScene::rowsAboveViewer() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    Tool& th = thermometer_.tool;
    add(bind(th.panel, {"thermoPanel", "checkupscene/panda/thermo_panel.png", at(81.40434f, 87.936356f), "", 1}));
    add(bind(th.tick, tickRow("thermoTick", "thermoPanel", 60.059235f, 10.432831f, 1)));
    add(bind(th.tool, {"thermometer",
                       "checkupscene/thermometer.png",
                       at(kThermometerHome.x, kThermometerHome.y),
                       "",
                       2,
                       {.hidden = true}}));
    add(bind(thermometer_.inMouth, {"thermoInMouth",
                                    "checkupscene/panda/thermometer 2_in mouth.png",
                                    at(148.86212f, 304.8215f),
                                    piece::body,
                                    3,
                                    {.hidden = true}}));
    // Unlike the other hidden pieces, the arrow is kept out of sight by opacity 0, so showing it
    // takes a change of opacity, not of visibility.
    add(bind(
        thermometer_.mouthArrow,
        {"mouthArrow", "cleaningscene/arrow_icon.png", at(317.99927f, 511.54016f), "", 0, {.opacity = 0, .action = [] {
                                                                                               return pulse();
                                                                                           }}}));
    add(bind(
        thermometer_.scale,
        {"thermoScale", "checkupscene/theromscale.png", at(0.879026f * W, 0.506131f * H), "", 0, {.hidden = true}}));
    // Anchored at the middle of its foot, so stretching the column would leave its bottom in place
    // on the scale.
    add(bind(thermometer_.column, {"thermoColumn",
                                   "checkupscene/thermobar.png",
                                   at(0.87285f * W, 0.471716f * H),
                                   "",
                                   0,
                                   {.hidden = true, .anchor = Vec2{0.5f, 0}}}));

    Tool& pw = pulse_.tool;
    add(bind(pw.panel, {"pulsePanel", "checkupscene/panda/pulse checker_panel.png", at(393.92072f, 90.70528f), "", 1}));
    add(bind(pw.tick, tickRow("pulseTick", "pulsePanel", 56.95642f, 4.661957f, 1)));
    // The anchor sits 85% of the way up the picture, and it is this point of the wire that
    // kWireHome and kWireOnArm place.
    add(bind(pw.tool, {"pulseWire",
                       "checkupscene/pulsecheckwire.png",
                       at(kWireHome.x, kWireHome.y),
                       "",
                       1,
                       {.hidden = true, .anchor = Vec2{0.5f, 0.85f}}}));
    // This mark has no parent piece and is placed on the screen, while the heart spot hangs on the
    // body and follows its scale.
    add(bind(pulse_.mark,
             {"armSpot", "cleaningscene/bandich_mark.png", at(0.682171f * W, 0.416385f * H), "", 0, {.hidden = true}}));
    add(bind(
        pulse_.monitor,
        {"pulseMonitor", "checkupscene/pulsemonitor.png", at(0.198402f * W, 0.407095f * H), "", 0, {.hidden = true}}));

    add(nextRow(1));
    add(homeRow(1));
    for (Row& r : barRows()) add(r);
    return rows;
}

// --- tools ---

// The four examinations, in the order a touch tries their panels. None of them shows the bar;
// each starts where it lies (hidden at its home) and the next move brings it to the finger.
void CheckupScene::toolRows() {
    // The Tool is assigned as a whole, so this has to come before setUp and before the layout rows
    // bind their sprites; a later assignment would discard both.
    stethoscope_.tool = {.home = kStethoscopeHome, .movesToPanel = false, .showsBar = false};
    stethoscope_.seconds = kHeartbeatSeconds;
    stethoscope_.ended = [this] { showtooltick(stethoscope_.tool.tick); };
    stethoscope_.setUp(this, frame);

    // ready turns the window away from the moment the circle is found until the blinking is over.
    // The released callback needs no capture because the viewer's point is static.
    xray_ = {.home = kXrayHome,
             .loopSound = "sounds/x_ray_scan.mp3",
             .movesToPanel = false,
             .showsBar = false,
             .heldZ = std::nullopt,
             .restZ = std::nullopt,
             .ready = [this] { return xrayReady_; },
             .moved = [this](Vec2 p) { applyxray(p); },
             .released =
                 [] {
                     XraySkeleton::point = {0, 0};
                 }};

    // "Aah": the still lips under the open mouth; with the thermometer in, the talking lips stay.
    thermometer_.tool = {.home = kThermometerHome,
                         .movesToPanel = false,
                         .showsBar = false,
                         .heldZ = std::nullopt,
                         .restZ = std::nullopt,
                         .goesHome = GoesHome::Glide,
                         .homeSeconds = 1.0};
    thermometer_.seconds = kTemperatureSeconds;
    thermometer_.quietsFirst = true;
    thermometer_.mouthPoint = [] { return kMouthPoint; };
    // ccTouchesBegan has already called fingerDown for this same touch when the tool is picked, so
    // fingerUp here ends that pose once the open mouth is shown.
    thermometer_.picked = [this] {
        if (Sprite* mouth = figure.pieces().openMouth) mouth->setVisible(true);
        figure.fingerUp();
    };
    thermometer_.inTheMouth = [this] { talkWithThermometer(true); };
    // The lips' tag goes back to 0 before the tick, so later touches move the mouth normally
    // again.
    thermometer_.ended = [this] {
        talkWithThermometer(false);
        showtooltick(thermometer_.tool.tick);
    };
    thermometer_.setUp(frame);
    // Set after setUp, as is the moved callback below, so that these two are the ones in force.
    thermometer_.tool.released = [this] { putThermometerAway(); };
    thermometer_.tool.moved = [this](Vec2) {
        log("apply.........");
        thermometer_.applythermometer();
    };

    // The wire glides home and is free again when its panel shows; while the heart beats it waits.
    pulse_.tool = {.home = kWireHome,
                   .movesToPanel = false,
                   .showsBar = false,
                   .restZ = std::nullopt,
                   .goesHome = GoesHome::Glide,
                   .homeSeconds = 1.0,
                   .atHome = [this] { pulse_.PulsewireStartDrag(); }};
    // The point where the wire's anchor is put on the arm.
    pulse_.onArm = kWireOnArm;
    pulse_.seconds = kPulseSeconds;
    pulse_.ended = [this] { showtickonpulsewire(); };
    pulse_.setUp(frame);
    // Also assigned after setUp, to add the stethoscope's condition: while the heartbeat
    // examination runs, the wire cannot be used even if it is free itself.
    pulse_.tool.ready = [this] { return pulseReady(); };

    // Registered by address, so the tools see the sprites bound later by the layout rows.
    tools.add({&stethoscope_.tool, &xray_, &thermometer_.tool, &pulse_.tool});
}

// --- build ---

void CheckupScene::init() {
    beginStage("CheckupScene");
    // Has to run before the rows are built, because it replaces whole Tool values and would clear
    // the sprites bound to them.
    toolRows();
    // The viewer draws above the patient and the x-ray window, below the rest of the screen.
    viewer_ = XraySkeleton::create();
    // C++ does not fix which of the two row functions runs first. That is harmless as long as they
    // bind different members: the stethoscope and x-ray below, the thermometer and pulse checker
    // above.
    buildStage(rowsBelowViewer(), viewer_, rowsAboveViewer());
    // The body exists only once the stage is built.
    body_ = figure.pieces().body;

    // The monitor's trace runs across the screen once a second, over and over.
    pulse_.buildMonitorTrace("checkupscene/Check Up_tool_pulsechecker_box_line.png", {103.12065f, 75.49216f});

    // Scaled only after the build, because the plasters and the heart spot were placed from screen
    // points on the body at its first size. Scaling earlier would change where they land on her.
    body_->setScale(0.95f);
    frame.popInPanels({thermometer_.tool.panel, stethoscope_.tool.panel, pulse_.tool.panel, xray_.panel});
    finishStage();
}

// --- touch ---

void CheckupScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    log("began ******************");
    // Comes before the tools, so that a tool's picked callback can still change the mouth
    // afterwards, as the thermometer's does.
    figure.fingerDown();
    // The home button is tried only when no tool took the touch, so picking up a tool cannot also
    // leave the screen.
    if (!tools.touchDown(p)) frame.tryHomeButton(p);
}

void CheckupScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    tools.touchMove(p);
}

void CheckupScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    LipsOpenAndClose();
    // With the thermometer in her mouth the talking lips stay shown.
    if (Sprite* lips = figure.pieces().lips; lips && lips->getTag() != 1) figure.fingerUp();
    figure.returnEyes();
    frame.tryNextButton(p, NextOn::TouchUp);
    // Last, so the released callbacks have the final say over the mouth: putThermometerAway shows
    // the lips after the figure has made its own changes.
    tools.touchUp(p);
}

// --- x-ray ---

void CheckupScene::applyxray(Vec2 touch) {
    // Runs on each move of the held window. It first shifts the viewer to the finger, then tests
    // whether the circle has been found; a touch at (100, 200) gives the viewer the point (110,
    // 208).
    Sprite* window = xray_.tool;
    XraySkeleton::point = touch + kViewerInset;
    Sprite* circle = XraySkeleton::_circle;
    // The circle's position is compared with the window's box without conversion, so both must be
    // in the same coordinates. With no circle yet, the search just goes on.
    if (!circle || !window->boundingBox().containsPoint(circle->getPosition())) return;
    // Blocks a new pick of the x-ray until xrayscenended sets it back.
    xrayReady_ = false;
    window->setPosition(kXrayWindowTarget);
    window->setTag(0);
    // Ends the scanning loop. It must come before the next line, or it would cut off the reveal
    // sound as well.
    Audio::instance().stopAllEffects();
    Audio::instance().playEffect("sounds/x_ray_revel.mp3");
    // The point set above came from the finger, but the window has since jumped to its target, so
    // the viewer is lined up again from the window's new position.
    XraySkeleton::point = window->getPosition() + kViewerInset;
    // Four blinks in two seconds, then the clean-up. The callback is the only way on from here, so
    // stopping the window's actions early would leave xrayReady_ false.
    window->runAction(Sequence::create({Blink::create(2.0, 4), CallFunc::create([this] { xrayscenended(); })}));
}

void CheckupScene::xrayscenended() {
    log("x-ray examination ended");
    Sprite* window = xray_.tool;
    xrayReady_ = true;
    window->setTag(0);
    xray_.panel->setVisible(true);
    window->setVisible(false);
    // Has to precede the MoveTo below, which it would otherwise cancel.
    window->stopAllActions();
    XraySkeleton::point = {0, 0};
    // A move of zero duration: the window, already hidden, is put back at its home without a
    // visible glide.
    window->runAction(MoveTo::create(0, kXrayHome));
    // The examination ends by itself and not by a finger being lifted, so the frame's busy flag is
    // cleared here.
    frame.busy = 0;
    showtooltick(xray_.tick);
}

// --- thermometer ---

// With the thermometer in, the talking lips show and stay on touch up (tag 1).
void CheckupScene::talkWithThermometer(bool in) {
    // Each piece is checked for null, so a figure without one of these lips simply skips that
    // change.
    const PatientFigure::Pieces& f = figure.pieces();
    if (f.stillLips) f.stillLips->setVisible(false);
    // The open mouth is hidden only on the way in; on the way out it is left as it is.
    if (in && f.openMouth) f.openMouth->setVisible(false);
    if (f.lips) {
        f.lips->setVisible(true);
        // ccTouchesEnded reads this tag and skips fingerUp while it is 1, which is how the talking
        // lips survive a lifted finger.
        f.lips->setTag(in ? 1 : 0);
    }
}

// Runs when the thermometer is let go and undoes the open mouth that picking it up had shown. The
// lips' tag is not touched here; only talkWithThermometer changes it.
void CheckupScene::putThermometerAway() {
    if (Sprite* still = figure.pieces().stillLips) still->setVisible(false);
    if (Sprite* mouth = figure.pieces().openMouth) mouth->setVisible(false);
    if (Sprite* lips = figure.pieces().lips) lips->setVisible(true);
    // Stops all sound effects, not just the thermometer's.
    Audio::instance().stopAllEffects();
}

// --- pulse checker ---

void CheckupScene::showtickonpulsewire() {
    // The wire goes back before the tick is shown, since the tick is a child of the pulse panel
    // and needs that panel visible.
    pulse_.backOnPanel();
    showtooltick(pulse_.tool.tick);
}
