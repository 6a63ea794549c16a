// Trixie's treatment (see TreatmentScene.h). Sections: layout table, build (with the bone game
// board), touch down, move, up, and the screen's own steps (injection, x-ray and bone game,
// bandage, mask).
#include "patients/trixie/TreatmentScene.h"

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

const Vec2 kCutPoints[3] = {{0.38f * W, 0.31f * H}, {0.658797f * W, 0.521147f * H}, {0.455205f * W, 0.702183f * H}};

const Vec2 kSyringeHome{107.51788f, 94.97797f};
const Vec2 kPlungerPressed{59.973022f, 46.195496f};  // in the syringe's space
const Vec2 kInjectionSpot{219.01385f, 408.86328f};
const Vec2 kXrayHome{0.202052f * W, 0.09437f * H};
const Vec2 kBoneSpot{0.200475f * W, 0.340987f * H};
const Vec2 kMaskHome{514.64453f, 122.89198f};
const Vec2 kViewerInset{10, 8};

// The bone game board (its own space, the size of the screen).
const Vec2 kArmPoint{319.59766f, 513.36523f};
const Vec2 kSweepStart{-87.926926f, 588.77405f};
const Vec2 kSweepEnd{535.5249f, 588.77405f};
const Vec2 kTrayPieceHomes[4] = {
    {519.6516f, 87.96832f}, {368.03802f, 94.04907f}, {116.29456f, 79.86066f}, {240.46143f, 116.13251f}};
const Vec2 kBigPiecePoints[4] = {
    {223.56934f, 339.30646f}, {309.83582f, 375.16663f}, {397.36755f, 417.6015f}, {483.21777f, 441.0578f}};
const Vec2 kRollerRest{461.124f, 135.80371f};
const Vec2 kWrapStart{227.7467f, 780.8607f};
// The wrapping roller's four strokes: each runs down the arm in 2 s, then it jumps to the top of
// the next stroke.
const Vec2 kStrokeEnds[4] = {
    {369.12964f, 375.77008f}, {449.01013f, 401.42242f}, {532.46106f, 441.01794f}, {583.86462f, 474.90173f}};
const Vec2 kStrokeStarts[3] = {{331.53772f, 794.71765f}, {419.01172f, 796.26611f}, {520.29956f, 812.3501f}};
constexpr double kStrokeSeconds = 2.0;
struct StripRow {
    Vec2 point;
    float scale;
};
const StripRow kStrips[4] = {{{289.59482f, 565.14929f}, 0.95f},
                             {{379.75598f, 590.39221f}, 0.9f},
                             {{465.38092f, 612.78998f}, 0.825f},
                             {{546.03168f, 641.29504f}, 0.775f}};

const char* const kBoneGame = "treatmentscene/trixie/boneminigame/";
const char* const kBandageGame = "treatmentscene/trixie/bandageminigame/";

std::string boneGame(const std::string& file) { return kBoneGame + file; }
std::string bandageGame(const std::string& file) { return kBandageGame + file; }

Action* blinkForever() { return RepeatForever::create(Blink::create(0.5, 1)); }
void playSound(const char* file, bool loop = false) { Audio::instance().playEffect(file, loop); }

}  // namespace

// --- layout table ---

// The patient and the x-ray window, which the viewer draws above.
std::vector<Row> TreatmentScene::rowsBelowViewer() const {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    add(backgroundRow("cleaningscene/bg.jpg"));
    add(bannerRow());
    for (Row& r : trixieFigureRows(false)) add(r);
    // She winces at the needle: a second pair of closed eyes over the blinking ones.
    add({"wince", "character/eyes/%d.png", screenPoint(317.909f, 590.6915f), piece::body, 1, {.hidden = true}});
    add(trayRow("spareTray", "cleaningscene/pugdog/tray_cleaning.png", 1, true));
    for (int i = 0; i < 3; ++i)
        add({"plaster" + std::to_string(i), "cleaningscene/bandichsmall.png", screenPoint(kCutPoints[i]), piece::body,
             1, {.flipX = i == 1 || i == 2}});
    add({"armBandage", bandageGame("trixie bandage_on arm.png"), at(101.71112f, 239.4873f), piece::body, 3,
         {.scale = 0.0f}});

    add({"syringePanel", "treatmentscene/trixie/injection_panel.png", at(kSyringeHome.x, kSyringeHome.y), "", 1});
    add(tickRow("injectionTick", "syringePanel", 111.885925f, 23.714966f, 1));
    add({"syringe", "treatmentscene/injection/1.png", at(kSyringeHome.x, kSyringeHome.y), "", 1,
         {.hidden = true, .flipX = true}});
    add({"plunger", "treatmentscene/injection/3.png", at(79.82898f, 8.104462f), "syringe", -1, {.flipX = true}});
    add({"medicine", "treatmentscene/injection/2.png", at(26.969528f, 98.297455f), "syringe", -1,
         {.anchor = Vec2{0.5f, 1.0f}, .rotation = -30}});
    add({"needleTip", "cleaningscene/bandich_mark.png", at(16.006317f, 125.61931f), "syringe", 1,
         {.hidden = true, .scale = 0.5f}});
    add({"injectionSpot", "cleaningscene/bandich_mark.png", at(kInjectionSpot.x, kInjectionSpot.y), "", 1,
         {.opacity = 0, .action = blinkForever}});

    add({"xrayTool", "checkupscene/xray.png", at(307.2887f, 88.96968f), "", 2});
    add(tickRow("xrayTick", "xrayTool", 111.936615f, 12.458832f, 1));
    add({"xrayWindow", "checkupscene/xraywindow.png", at(kXrayHome.x, kXrayHome.y), "", 0,
         {.hidden = true, .anchor = Vec2{0, 0}}});
    return rows;
}

std::vector<Row> TreatmentScene::rowsAboveViewer() const {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    add(nextRow(1));
    add({"faceMask", "treatmentscene/trixie/oxygen_full.png", at(-116.54028f, 158.69562f), piece::body, 2,
         {.hidden = true}});
    add({"mask", "treatmentscene/trixie/oxygen_full.png", at(kMaskHome.x, kMaskHome.y), "", 2,
         {.hidden = true, .anchor = Vec2{0.95f, 0.95f}}});
    add({"maskPanel", "treatmentscene/trixie/mask_panel.png", at(498.63037f, 82.88887f), "", 2});
    add(tickRow("maskTick", "maskPanel", 120.068695f, 22.192902f, 1));
    add({"maskHitBox", "", at(698.2323f, 418.59003f), "mask", 1, {.hidden = true}, {100, 100}});
    add(homeRow(11));
    for (Row& r : barRows()) add(r);
    add({"board", boneGame("trixie_bone_minigame_bg.jpg"), at(0.5f * W, 0.5f * H), "", 10, {.scale = 0.0f}});
    return rows;
}

// The bone game board's children, in drawing order. The skin and the bandage strips are bar
// progress timers; the wrapping roller and the strips get their actions now, paused: they run only
// while the finger holds the roller.
void TreatmentScene::buildBoard() {
    layout.build(this, {{"armSkeleton", boneGame("trixie arm_skeleton.png"), at(kArmPoint.x, kArmPoint.y), "board", 1}},
                 patient());
    armSkeleton_ = layout["armSkeleton"];

    armSkin_ = ProgressTimer::create(Sprite::create(boneGame("trixie arm_skin.png")));
    armSkin_->setMidpoint({1, 0.5f});
    armSkin_->setBarChangeRate({1, 0});
    armSkin_->setPercentage(100);
    armSkin_->setPosition(kArmPoint);
    board_->addChild(armSkin_, 1);

    std::vector<Row> rows;
    rows.push_back({"xraySweep", boneGame("xray_image.png"), at(kSweepEnd.x, kSweepEnd.y), "board", 1,
                    {.hidden = true, .scaleY = 1.75f}});
    // The bone tray waits just below the bottom edge.
    rows.push_back({"boneTray", boneGame("trixie_bone_minigame_tray.jpg"), {{0.5f * W, 0}, {0, -0.5f}}, "board", 1});
    for (int n = 1; n <= 4; ++n)
        rows.push_back({"trayPiece" + std::to_string(n), boneGame("bone piece " + std::to_string(n) + "_tray.png"),
                        at(kTrayPieceHomes[n - 1].x, kTrayPieceHomes[n - 1].y), "boneTray", 1, {.tag = n}});
    rows.push_back({"boneOutline", boneGame("trixe_bone_outline.png"), at(337.48218f, 391.60101f), "armSkeleton", 1});
    for (int n = 1; n <= 4; ++n)
        rows.push_back({"bigPiece" + std::to_string(n), boneGame("bone piece " + std::to_string(n) + "_big.png"),
                        at(kBigPiecePoints[n - 1].x, kBigPiecePoints[n - 1].y), "armSkeleton", 1,
                        {.hidden = true, .tag = n}});
    rows.push_back({"roller", bandageGame("trixie_bandage roller.png"), at(0.5f * W + 461.12415f, 135.80371f), "board",
                    1, {.hidden = true}});
    rows.push_back({"wrappingRoller", bandageGame("trixie_bandage roller.png"), at(kWrapStart.x, kWrapStart.y),
                    "board", 3, {.hidden = true, .scale = 0.9f, .rotation = -15}});
    layout.build(this, rows, patient());

    xraySweep_ = layout["xraySweep"];
    boneTray_ = layout["boneTray"];
    boneOutline_ = layout["boneOutline"];
    roller_ = layout["roller"];
    wrappingRoller_ = layout["wrappingRoller"];
    for (int n = 1; n <= 4; ++n) {
        trayPieces_.push_back(layout["trayPiece" + std::to_string(n)]);
        bigPieces_.push_back(layout["bigPiece" + std::to_string(n)]);
    }

    std::vector<Action*> strokes;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) strokes.push_back(engine::Place::create(kStrokeStarts[i - 1]));
        strokes.push_back(MoveTo::create(kStrokeSeconds, kStrokeEnds[i]));
    }
    wrappingRoller_->runAction(Sequence::create(strokes));
    wrappingRoller_->runAction(Sequence::create({ScaleTo::create(4 * kStrokeSeconds, 0.5f), ScaleTo::create(0, 0.0f),
                                                 CallFunc::create([this] { BandigeMiniGameCompleted(); })}));
    wrappingRoller_->pauseActions();

    for (int n = 1; n <= 4; ++n) {
        ProgressTimer* strip = ProgressTimer::create(Sprite::create(bandageGame("trixie_bandage piece.png")));
        strip->setMidpoint({0.5f, 1});
        strip->setBarChangeRate({0, 1});
        strip->setRotation(-15);
        strip->setPosition(kStrips[n - 1].point);
        strip->setScale(kStrips[n - 1].scale);
        strip->setPercentage(0);
        board_->addChild(strip, 1);
        strip->runAction(Sequence::create({DelayTime::create(kStrokeSeconds * (n - 1)),
                                           ProgressFromTo::create(kStrokeSeconds, 0, 100)}));
        strip->pauseActions();
        strips_.push_back(strip);
    }
}

// --- build ---

void TreatmentScene::init() {
    beginStage("TreatmentScene");
    viewer_ = XraySkeleton::create();
    buildStage(rowsBelowViewer(), viewer_, rowsAboveViewer());
    body_ = figure.pieces().body;

    wince_ = layout["wince"];
    armBandage_ = layout["armBandage"];
    syringePanel_ = layout["syringePanel"];
    injectionTick_ = layout["injectionTick"];
    syringe_ = layout["syringe"];
    plunger_ = layout["plunger"];
    medicine_ = layout["medicine"];
    needleTip_ = layout["needleTip"];
    injectionSpot_ = layout["injectionSpot"];
    xrayTool_ = layout["xrayTool"];
    xrayTick_ = layout["xrayTick"];
    xrayWindow_ = layout["xrayWindow"];
    faceMask_ = layout["faceMask"];
    mask_ = layout["mask"];
    maskPanel_ = layout["maskPanel"];
    maskTick_ = layout["maskTick"];
    maskHitBox_ = layout["maskHitBox"];
    board_ = layout["board"];
    buildBoard();

    syringePanel_->runAction(
        Sequence::create({DelayTime::create(2.0), CallFunc::create([this] { startSyringePanelPulse(); })}));

    body_->setScale(0.95f);
    // The syringe itself is in the list (hidden, so nothing shows in its place).
    frame.popInPanels({syringe_, xrayTool_, maskPanel_});
    finishStage();
}

void TreatmentScene::startSyringePanelPulse() { syringePanel_->runAction(pulse()); }

Vec2 TreatmentScene::trayHome(int tag) const {
    return tag >= 1 && tag <= 4 ? kTrayPieceHomes[tag - 1] : Vec2{0, 0};
}

void TreatmentScene::showtooltick(Sprite* tick) {
    if (!tick || tick->getTag() == 1) return;
    tick->setOpacity(255);
    frame.showtooltick(tick);
}

// --- touch down ---

void TreatmentScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    frame.tryHomeButton(p);  // the handler goes on; the menu takes over after this frame
    figure.fingerDown();

    if (frame.busy == 0) {
        if (injectionReady_ && syringePanel_->isVisible() && syringePanel_->boundingBox().containsPoint(p)) {
            playSound("sounds/tool_pick_up.mp3");
            syringe_->setPosition(kSyringeHome);
            syringe_->setVisible(true);
            syringePanel_->setVisible(false);
            syringe_->setTag(1);
            syringePanel_->stopAllActions();
            syringePanel_->setScale(1);
            frame.busy = 1;
            if (medicine_->getScaleY() == 1.0f) injectionSpot_->setOpacity(255);
            injectionTick_->setOpacity(0);
        } else if (xrayTool_->isVisible() && xrayTool_->boundingBox().containsPoint(p) && board_->getScale() == 0) {
            playSound("sounds/tool_pick_up.mp3");
            // Before the injection the x-ray does nothing more.
            if (medicine_->getScaleY() < 1.0f) {
                playSound("sounds/x_ray_scan.mp3", true);
                xrayTool_->setTag(1);
                frame.busy = 1;
                xrayTool_->setVisible(false);
                xrayWindow_->setVisible(true);
            }
        }
    }

    Vec2 onTray = boneTray_->convertToNodeSpace(p);
    for (Sprite* piece : trayPieces_) {
        if (!piece->boundingBox().containsPoint(onTray)) continue;
        piece->setOpacity(254);  // the mark of a piece in the finger
        playSound("sounds/tool_pick_up.mp3");
        break;
    }

    Vec2 onBoard = board_->convertToNodeSpace(p);
    if (rollerPhase_ && roller_->boundingBox().containsPoint(onBoard)) {
        roller_->setTag(1);
        wrappingRoller_->setOpacity(125);  // a ghost of where to lay it
        wrappingRoller_->setVisible(true);
        playSound("sounds/tool_pick_up.mp3");
    }
    if (wrappingRoller_->isVisible() && wrappingRoller_->boundingBox().containsPoint(onBoard)) {
        wrappingRoller_->setTag(1);
        playSound("sounds/tool_pick_up.mp3");
    }

    if (maskReady_ && maskPanel_->isVisible() && maskPanel_->boundingBox().containsPoint(p)) {
        playSound("sounds/tool_pick_up.mp3");
        mask_->setVisible(true);
        maskPanel_->setVisible(false);
        mask_->setTag(1);
        maskPanel_->stopAllActions();
        maskPanel_->setScale(1);
    }
}

// --- touch move ---

void TreatmentScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);

    if (injectionReady_ && syringe_->getTag() == 1) {
        syringe_->setPosition(p);
        applyinjection();
    }
    if (xrayTool_->getTag() == 1) {
        xrayWindow_->setPosition(p);
        XraySkeleton::point = p + kViewerInset;
        applyboneonbody();
    }

    std::vector<Sprite*> held;
    for (Sprite* piece : trayPieces_)
        if (piece->getOpacity() == 254) held.push_back(piece);
    for (Sprite* piece : held) {
        piece->setPosition(boneTray_->convertToNodeSpace(p));
        int tag = piece->getTag();
        if (tag < 1 || tag > 4) continue;
        Sprite* big = bigPieces_[tag - 1];
        Vec2 inArm = armSkeleton_->convertToNodeSpace(boneTray_->convertToWorldSpace(piece->getPosition()));
        if (!big->boundingBox().containsPoint(inArm)) continue;
        playSound("sounds/trash.mp3");
        if (trayPieces_.size() == 1) {
            // The arm is whole: the skin comes back over it, then the bandage roller comes in.
            boneOutline_->setVisible(false);
            armSkin_->runAction(Sequence::create({DelayTime::create(2.0), FadeOut::create(0),
                                                  ProgressTo::create(0, 100), FadeIn::create(2.0),
                                                  CallFunc::create([this] { ShowTrayBandige(); })}));
        }
        piece->setOpacity(255);
        std::erase(trayPieces_, piece);
        piece->setVisible(false);
        big->setVisible(true);
    }

    Vec2 onBoard = board_->convertToNodeSpace(p);
    if (rollerPhase_ && roller_->getTag() == 1) {
        roller_->setPosition(onBoard);
        if (roller_->boundingBox().containsPoint(wrappingRoller_->getPosition())) {
            rollerPhase_ = false;
            wrappingRoller_->setOpacity(255);
            roller_->setVisible(false);
        }
    }
    if (wrappingRoller_->isVisible() && wrappingRoller_->getTag() == 1) setWrapping(true);

    if (mask_->getTag() == 1) {
        mask_->setPosition(p);
        applymask();
    }
}

// --- touch up ---

void TreatmentScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    if (Sprite* still = figure.pieces().stillLips; still && still->getOpacity() == 255) figure.fingerUp();
    figure.returnEyes();
    frame.tryNextButton(p, NextOn::TouchUp);

    if (injectionReady_ && syringe_->getTag() == 1) {
        syringe_->setTag(0);
        injectionTick_->setOpacity(255);
        injectionSpot_->setOpacity(0);
        syringe_->runAction(Sequence::create({MoveTo::create(0, kSyringeHome),
                                              CallFunc::create([this] { Enabletoolstouch(); }), Hide::create()}));
        syringePanel_->setVisible(true);
        playSound("sounds/tool_comes in-1.mp3");
    }
    if (xrayTool_->getTag() == 1) {
        xrayTool_->setVisible(true);
        xrayWindow_->setVisible(false);
        xrayWindow_->stopAllActions();
        XraySkeleton::point = {0, 0};
        xrayTool_->setTag(0);
        Audio::instance().stopAllEffects();
        xrayWindow_->runAction(
            Sequence::create({MoveTo::create(1.0, kXrayHome), CallFunc::create([this] { Enabletoolstouch(); })}));
        playSound("sounds/tool_comes in-1.mp3");
    }
    for (Sprite* piece : trayPieces_) {
        if (piece->getOpacity() != 254) continue;
        piece->setOpacity(255);
        piece->runAction(MoveTo::create(0.5, trayHome(piece->getTag())));
    }
    if (rollerPhase_ && roller_->getTag() == 1) {
        roller_->setTag(0);
        roller_->runAction(MoveTo::create(0.5, kRollerRest));
        wrappingRoller_->setOpacity(255);
        wrappingRoller_->setVisible(false);
    }
    if (wrappingRoller_->isVisible() && wrappingRoller_->getTag() == 1) {
        wrappingRoller_->setTag(0);
        setWrapping(false);
    }
    if (mask_->getTag() == 1) {
        mask_->setTag(0);
        mask_->setPosition(kMaskHome);
        mask_->setVisible(false);
        maskPanel_->setVisible(true);
        playSound("sounds/tool_comes in-1.mp3");
    }
}

// --- injection ---

void TreatmentScene::applyinjection() {
    log(".........injection....");
    if (medicine_->getScaleY() != 1.0f) return;
    if (!needleTip_->boundingBox().containsPoint(syringe_->convertToNodeSpace(injectionSpot_->getPosition()))) return;
    injectionReady_ = false;
    syringe_->setTag(0);
    injectionSpot_->setOpacity(0);
    plunger_->runAction(MoveTo::create(1.0, kPlungerPressed));
    medicine_->runAction(ScaleTo::create(1.0, 1.0f, 0.3f));
    runAction(Sequence::create({DelayTime::create(1.0), CallFunc::create([this] { endinjectionscene(); })}));
    wince_->runAction(Sequence::create({Show::create(), DelayTime::create(0.9), Hide::create()}));
    playSound("sounds/ow.mp3");
}

void TreatmentScene::endinjectionscene() {
    injectionReady_ = true;
    frame.busy = 0;
    syringe_->setPosition(kSyringeHome);
    syringe_->setVisible(false);
    syringePanel_->setVisible(true);
    runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([this] { closeeyes(); })}));
    showtooltick(injectionTick_);
}

// Trixie falls asleep; the x-ray tool calls for attention.
void TreatmentScene::closeeyes() {
    if (Sprite* lids = figure.pieces().eyelids) {
        lids->stopAllActions();
        lids->setOpacity(255);
    }
    xrayTool_->runAction(pulse());
}

// --- x-ray and the bone game ---

void TreatmentScene::applyboneonbody() {
    Sprite* bone = XraySkeleton::_bone;
    if (!bone || bone->getOpacity() != 0 || boneFound_) return;
    if (!xrayWindow_->boundingBox().containsPoint(kBoneSpot)) return;
    log("xray......");
    xrayWindow_->setPosition(kBoneSpot);
    xrayTool_->setTag(0);
    Audio::instance().stopAllEffects();
    playSound("sounds/x_ray_revel.mp3");
    XraySkeleton::point = xrayWindow_->getPosition() + kViewerInset;
    runAction(Sequence::create({DelayTime::create(2.0), CallFunc::create([this] { StartBoneMiniGame(); })}));
    xrayTool_->stopAllActions();
    xrayTool_->setScale(1);
    boneFound_ = true;
}

void TreatmentScene::StartBoneMiniGame() {
    playSound("sounds/tool_comes in-1.mp3");
    board_->runAction(ScaleTo::create(0.35, 1.0f));
    xraySweep_->setPosition(kSweepStart);
    // The skin wipes away and shows the broken arm while the scan bar sweeps across.
    armSkin_->runAction(Sequence::create({DelayTime::create(3.0), ProgressFromTo::create(2.0, 100, 0)}));
    xraySweep_->runAction(Sequence::create({DelayTime::create(3.0), Show::create(), MoveTo::create(2.0, kSweepEnd),
                                            Hide::create(), CallFunc::create([this] { ShowBonesTray(); })}));
}

void TreatmentScene::ShowBonesTray() {
    boneTray_->runAction(MoveTo::create(0.7, {0.5f * W, 0.5f * boneTray_->getContentSize().height}));
}

void TreatmentScene::ShowTrayBandige() {
    playSound("sounds/tool_comes in-1.mp3");
    roller_->setVisible(true);
    roller_->runAction(MoveTo::create(0.7, kRollerRest));
    boneTray_->setOpacity(0);
}

// The wrapping roller and the bandage strips advance only while the finger holds the roller.
void TreatmentScene::setWrapping(bool running) {
    if (running) {
        wrappingRoller_->resumeActions();
        for (ProgressTimer* strip : strips_) strip->resumeActions();
    } else {
        wrappingRoller_->pauseActions();
        for (ProgressTimer* strip : strips_) strip->pauseActions();
    }
}

void TreatmentScene::BandigeMiniGameCompleted() {
    log("bandage game completed");
    board_->runAction(Sequence::create({ScaleTo::create(0.2, 0.0f), CallFunc::create([this] { ShowCatPlaster(); })}));
    playSound("sounds/tool_comes in-1.mp3");
}

void TreatmentScene::ShowCatPlaster() {
    frame.restartBurst();
    playSound("sounds/task complete task.mp3");
    armBandage_->runAction(EaseBounceOut::create(ScaleTo::create(0.2, 1.0f)));
    if (XraySkeleton::_circle) XraySkeleton::_circle->setVisible(false);
    if (XraySkeleton::_bone) XraySkeleton::_bone->setOpacity(255);  // the healed bone, for a look later
    xraysceneended();
    maskReady_ = true;
    maskPanel_->runAction(pulse());
}

void TreatmentScene::xraysceneended() {
    xrayTool_->setVisible(true);
    xrayWindow_->setVisible(false);
    xrayWindow_->stopAllActions();
    XraySkeleton::point = {0, 0};
    xrayWindow_->setPosition(kXrayHome);
    xrayTool_->setTag(0);
    showtooltick(xrayTick_);
    frame.busy = 0;
}

// --- oxygen mask ---

void TreatmentScene::applymask() {
    Sprite* lips = figure.pieces().lips;
    if (!lips || !mask_->isVisible() || maskApplied_) return;
    Vec2 lipsInMask = mask_->convertToNodeSpace(body_->convertToWorldSpace(lips->getPosition()));
    if (!maskHitBox_->boundingBox().containsPoint(lipsInMask)) return;
    mask_->setVisible(false);
    faceMask_->setVisible(true);
    mask_->setTag(0);
    maskReady_ = false;
    // She breathes five times through the mask.
    auto breath = Sequence::create({ScaleTo::create(0.5, 0.945f), ScaleTo::create(0.5, 0.95f)});
    body_->runAction(Sequence::create({Repeat::create(breath, 5), CallFunc::create([this] { MaskSceneCompleted(); })}));
    maskApplied_ = true;
    playSound("sounds/oxygen mask_breathing.mp3", true);
}

void TreatmentScene::MaskSceneCompleted() {
    Audio::instance().stopAllEffects();
    log("oxygen mask done: Trixie wakes up");
    faceMask_->setVisible(false);
    maskPanel_->setVisible(true);
    maskReady_ = true;
    showtooltick(maskTick_);
    if (Sprite* lids = figure.pieces().eyelids) lids->stopAllActions();
    figure.startBlink();  // eyes open again (opacity 0) and the blink loop restarts
}
