// Trixie's treatment (see TreatmentScene.h). Sections: layout table (with the bone game board),
// tools, build, touch (the tools' dispatcher and the board's own touches), and the screen's own
// steps (injection, x-ray and bone game, bandage, mask).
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

using design::H;
using design::W;

// Fractions of the design size for the three plaster rows; each goes through screenPoint before it
// becomes a position on the body.
const Vec2 kCutPoints[3] = {{0.38f * W, 0.31f * H}, {0.658797f * W, 0.521147f * H}, {0.455205f * W, 0.702183f * H}};

const Vec2 kSyringeHome{107.51788f, 94.97797f};
const Vec2 kPlungerPressed{59.973022f, 46.195496f};  // in the syringe's space
const Vec2 kInjectionSpot{219.01385f, 408.86328f};
const Vec2 kXrayHome{0.202052f * W, 0.09437f * H};
const Vec2 kBoneSpot{0.200475f * W, 0.340987f * H};
const Vec2 kMaskHome{514.64453f, 122.89198f};
// Added to the x-ray window's position to get the point given to XraySkeleton. The window is
// anchored at {0, 0}, so its position is its lower left corner. Dragging and snapping onto the
// bone both use this offset and must stay in step.
const Vec2 kViewerInset{10, 8};

// The bone game board (its own space, the size of the screen).
const Vec2 kArmPoint{319.59766f, 513.36523f};
const Vec2 kSweepStart{-87.926926f, 588.77405f};
const Vec2 kSweepEnd{535.5249f, 588.77405f};
// Indexed by tag - 1, in the tray's space. The same table places the pieces at build time and,
// through trayHome, sends a dropped piece back, so the two cannot drift apart.
const Vec2 kTrayPieceHomes[4] = {
    {519.6516f, 87.96832f}, {368.03802f, 94.04907f}, {116.29456f, 79.86066f}, {240.46143f, 116.13251f}};
// In the arm skeleton's space, in the same order as the tray pieces: entry n - 1 is where tray
// piece n belongs.
const Vec2 kBigPiecePoints[4] = {
    {223.56934f, 339.30646f}, {309.83582f, 375.16663f}, {397.36755f, 417.6015f}, {483.21777f, 441.0578f}};
const Vec2 kRollerRest{461.124f, 135.80371f};
const Vec2 kWrapStart{227.7467f, 780.8607f};
// The wrapping roller's four strokes: each runs down the arm in 2 s, then it jumps to the top of
// the next stroke.
const Vec2 kStrokeEnds[4] = {
    {369.12964f, 375.77008f}, {449.01013f, 401.42242f}, {532.46106f, 441.01794f}, {583.86462f, 474.90173f}};
// One entry fewer than the strokes, because the first stroke starts from kWrapStart, where the
// roller is built.
const Vec2 kStrokeStarts[3] = {{331.53772f, 794.71765f}, {419.01172f, 796.26611f}, {520.29956f, 812.3501f}};
// Shared by the strokes, the roller's shrinking and the strips' delays and fills. With four
// strokes the whole wrap takes 4 * 2 = 8 s of holding; changing the value here keeps them aligned.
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
std::vector<Row> TreatmentScene::rowsBelowViewer() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    add(backgroundRow("cleaningscene/bg.jpg"));
    add(bannerRow());
    for (Row& r : trixieFigureRows(false)) add(r);
    // She winces at the needle: a second pair of closed eyes over the blinking ones.
    add(bind(wince_,
             {"wince", "character/eyes/%d.png", screenPoint(317.909f, 590.6915f), piece::body, 1, {.hidden = true}}));
    add(trayRow("spareTray", "cleaningscene/pugdog/tray_cleaning.png", 1, true));
    for (int i = 0; i < 3; ++i)
        add({"plaster" + std::to_string(i),
             "cleaningscene/bandichsmall.png",
             screenPoint(kCutPoints[i]),
             piece::body,
             1,
             {.flipX = i == 1 || i == 2}});
    // Built at scale 0, so it is on the arm but not to be seen until ShowCatPlaster bounces it up
    // to full size.
    add(bind(armBandage_, {"armBandage",
                           bandageGame("trixie bandage_on arm.png"),
                           at(101.71112f, 239.4873f),
                           piece::body,
                           3,
                           {.scale = 0.0f}}));

    add(bind(syringe_.panel,
             {"syringePanel", "treatmentscene/trixie/injection_panel.png", at(kSyringeHome.x, kSyringeHome.y), "", 1}));
    add(bind(syringe_.tick, tickRow("injectionTick", "syringePanel", 111.885925f, 23.714966f, 1)));
    add(bind(syringe_.tool, {"syringe",
                             "treatmentscene/injection/1.png",
                             at(kSyringeHome.x, kSyringeHome.y),
                             "",
                             1,
                             {.hidden = true, .flipX = true}}));
    add(bind(plunger_,
             {"plunger", "treatmentscene/injection/3.png", at(79.82898f, 8.104462f), "syringe", -1, {.flipX = true}}));
    // Anchored at the middle of its top edge, so the liquid shrinks towards that edge as it is
    // used up. Its vertical scale doubles as the record of the injection: exactly 1 means not
    // given yet, less than 1 means given. takeSyringe, applyinjection and the x-ray's mayPick all
    // read it, so nothing else should scale this sprite.
    add(bind(medicine_, {"medicine",
                         "treatmentscene/injection/2.png",
                         at(26.969528f, 98.297455f),
                         "syringe",
                         -1,
                         {.anchor = Vec2{0.5f, 1.0f}, .rotation = -30}}));
    // A hidden probe, used for its bounding box alone. As a child of the syringe it travels with
    // it, and applyinjection tests the injection spot against that box.
    add(bind(needleTip_, {"needleTip",
                          "cleaningscene/bandich_mark.png",
                          at(16.006317f, 125.61931f),
                          "syringe",
                          1,
                          {.hidden = true, .scale = 0.5f}}));
    // The blink runs from the start and is left running; the spot is shown and hidden through its
    // opacity instead, 255 while the syringe is held before the injection and 0 otherwise.
    add(bind(injectionSpot_, {"injectionSpot",
                              "cleaningscene/bandich_mark.png",
                              at(kInjectionSpot.x, kInjectionSpot.y),
                              "",
                              1,
                              {.opacity = 0, .action = blinkForever}}));

    // The x-ray tool is its own panel; the window is what the finger moves.
    add(bind(xray_.panel, {"xrayTool", "checkupscene/xray.png", at(307.2887f, 88.96968f), "", 2}));
    add(bind(xray_.tick, tickRow("xrayTick", "xrayTool", 111.936615f, 12.458832f, 1)));
    add(bind(xray_.tool, {"xrayWindow",
                          "checkupscene/xraywindow.png",
                          at(kXrayHome.x, kXrayHome.y),
                          "",
                          0,
                          {.hidden = true, .anchor = Vec2{0, 0}}}));
    return rows;
}

std::vector<Row> TreatmentScene::rowsAboveViewer() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    add(nextRow(1));
    add(bind(faceMask_, {"faceMask",
                         "treatmentscene/trixie/oxygen_full.png",
                         at(-116.54028f, 158.69562f),
                         piece::body,
                         2,
                         {.hidden = true}}));
    add(bind(mask_.tool, {"mask",
                          "treatmentscene/trixie/oxygen_full.png",
                          at(kMaskHome.x, kMaskHome.y),
                          "",
                          2,
                          {.hidden = true, .anchor = Vec2{0.95f, 0.95f}}}));
    add(bind(mask_.panel, {"maskPanel", "treatmentscene/trixie/mask_panel.png", at(498.63037f, 82.88887f), "", 2}));
    add(bind(mask_.tick, tickRow("maskTick", "maskPanel", 120.068695f, 22.192902f, 1)));
    // No picture, just a 100 by 100 area in the mask's space. applymask counts the mask as on her
    // face when her lips fall inside it.
    add(bind(maskHitBox_, {"maskHitBox", "", at(698.2323f, 418.59003f), "mask", 1, {.hidden = true}, {100, 100}}));
    add(homeRow(11));
    for (Row& r : barRows()) add(r);
    add(bind(board_.board,
             {"board", boneGame("trixie_bone_minigame_bg.jpg"), at(0.5f * W, 0.5f * H), "", 10, {.scale = 0.0f}}));
    return rows;
}

// The bone game board's children, in drawing order. The skin and the bandage strips are bar
// progress timers; the wrapping roller and the strips get their actions now, paused: they run only
// while the finger holds the roller.
void TreatmentScene::buildBoard() {
    // The skeleton is built by itself, ahead of the other rows, because the skin added below has
    // the same z of 1 and must be drawn over it. Needs board_.board, so buildStage has to run
    // first.
    layout.build(this,
                 {bind(armSkeleton_,
                       {"armSkeleton", boneGame("trixie arm_skeleton.png"), at(kArmPoint.x, kArmPoint.y), "board", 1})},
                 patient());

    armSkin_ = ProgressTimer::create(Sprite::create(boneGame("trixie arm_skin.png")));
    // The bar changes horizontally and is fixed at its right edge: at 40 percent the right 40
    // percent of the skin remains. Running from 100 to 0 therefore uncovers the skeleton from left
    // to right, the way the scan bar travels.
    armSkin_->setMidpoint({1, 0.5f});
    armSkin_->setBarChangeRate({1, 0});
    armSkin_->setPercentage(100);
    armSkin_->setPosition(kArmPoint);
    board_.board->addChild(armSkin_, 1);

    std::vector<Row> rows;
    rows.push_back(bind(xraySweep_, {"xraySweep",
                                     boneGame("xray_image.png"),
                                     at(kSweepEnd.x, kSweepEnd.y),
                                     "board",
                                     1,
                                     {.hidden = true, .scaleY = 1.75f}}));
    // The bone tray waits just below the bottom edge.
    rows.push_back(
        bind(boneTray_.tray,
             {"boneTray", boneGame("trixie_bone_minigame_tray.jpg"), {{0.5f * W, 0}, {0, -0.5f}}, "board", 1}));
    // The tag, 1 to 4, is a piece's identity. trayPieces_ shrinks as pieces are fitted, so an
    // index into it says nothing about which piece it is, while bigPieces_ keeps its four entries
    // and is indexed by tag - 1.
    for (int n = 1; n <= 4; ++n)
        rows.push_back(bind(trayPieces_, {"trayPiece" + std::to_string(n),
                                          boneGame("bone piece " + std::to_string(n) + "_tray.png"),
                                          at(kTrayPieceHomes[n - 1].x, kTrayPieceHomes[n - 1].y),
                                          "boneTray",
                                          1,
                                          {.tag = n}}));
    rows.push_back(bind(boneOutline_, {"boneOutline", boneGame("trixe_bone_outline.png"), at(337.48218f, 391.60101f),
                                       "armSkeleton", 1}));
    for (int n = 1; n <= 4; ++n)
        rows.push_back(bind(bigPieces_, {"bigPiece" + std::to_string(n),
                                         boneGame("bone piece " + std::to_string(n) + "_big.png"),
                                         at(kBigPiecePoints[n - 1].x, kBigPiecePoints[n - 1].y),
                                         "armSkeleton",
                                         1,
                                         {.hidden = true, .tag = n}}));
    // Starts half a screen width to the right of kRollerRest at the same height; ShowTrayBandige
    // makes it visible and slides it in.
    rows.push_back(bind(roller_, {"roller",
                                  bandageGame("trixie_bandage roller.png"),
                                  at(0.5f * W + 461.12415f, 135.80371f),
                                  "board",
                                  1,
                                  {.hidden = true}}));
    // z 3 keeps it above the bandage strips, which are added at z 1.
    rows.push_back(bind(wrappingRoller_, {"wrappingRoller",
                                          bandageGame("trixie_bandage roller.png"),
                                          at(kWrapStart.x, kWrapStart.y),
                                          "board",
                                          3,
                                          {.hidden = true, .scale = 0.9f, .rotation = -15}}));
    layout.build(this, rows, patient());
    // The tray comes up from below once the scan is done.
    boneTray_.restHere();
    // Half the tray's own height puts its lower edge on the bottom of the screen: a tray 200 high
    // would be centred at y 100 and reach from 0 to 200.
    boneTray_.shown = {0.5f * W, 0.5f * boneTray_.tray->getContentSize().height};
    boneTray_.seconds = 0.7;

    std::vector<Action*> strokes;
    for (int i = 0; i < 4; ++i) {
        // Strokes two to four begin with a jump, so stroke i takes start i - 1: the second stroke
        // (i = 1) starts from kStrokeStarts[0].
        if (i > 0) strokes.push_back(engine::Place::create(kStrokeStarts[i - 1]));
        strokes.push_back(MoveTo::create(kStrokeSeconds, kStrokeEnds[i]));
    }
    wrappingRoller_->runAction(Sequence::create(strokes));
    // Runs side by side with the strokes and lasts the same 8 s, so the roller shrinks from 0.9 to
    // 0.5 while it wraps. It then vanishes at scale 0 and the callback ends the game. Since
    // pausing stops both sequences, the callback waits for 8 s of holding, not 8 s of clock time.
    wrappingRoller_->runAction(Sequence::create({ScaleTo::create(4 * kStrokeSeconds, 0.5f), ScaleTo::create(0, 0.0f),
                                                 CallFunc::create([this] { BandigeMiniGameCompleted(); })}));
    // Must follow the runAction calls directly; otherwise the wrap would start playing by itself
    // before the game is even open.
    wrappingRoller_->pauseActions();

    for (int n = 1; n <= 4; ++n) {
        ProgressTimer* strip = ProgressTimer::create(Sprite::create(bandageGame("trixie_bandage piece.png")));
        // The bar changes vertically and is fixed at its top edge, so the strip grows downwards
        // like the stroke that lays it.
        strip->setMidpoint({0.5f, 1});
        strip->setBarChangeRate({0, 1});
        strip->setRotation(-15);
        strip->setPosition(kStrips[n - 1].point);
        strip->setScale(kStrips[n - 1].scale);
        strip->setPercentage(0);
        board_.board->addChild(strip, 1);
        // Strip n waits for the strokes before it, then fills during its own: strip 3 waits 2 * 2
        // = 4 s and fills from 4 s to 6 s, exactly while the roller makes its third stroke.
        strip->runAction(Sequence::create(
            {DelayTime::create(kStrokeSeconds * (n - 1)), ProgressFromTo::create(kStrokeSeconds, 0, 100)}));
        strip->pauseActions();
        strips_.push_back(strip);
    }
}

// --- tools ---

// The syringe and the x-ray take turns (one per touch, while nothing else runs); the mask is
// tried on every touch once it is ready and leaves the busy flag alone. None shows the bar or
// starts the lips; each comes home with the tool's coming sound.
void TreatmentScene::toolRows() {
    auto comingSound = [] { playSound("sounds/tool_comes in-1.mp3"); };
    // Each of these assignments replaces the whole Tool, including its panel, tick and tool
    // pointers. That is why toolRows has to run before buildStage, whose rows bind those pointers.
    // The lambdas read the members when they are called, so they see the sprites bound later.
    syringe_ = {.home = kSyringeHome,
                .showsBar = false,
                .blinksLips = false,
                .heldZ = std::nullopt,
                .restZ = std::nullopt,
                .ready = [this] { return injectionReady_; },
                .picked = [this] { takeSyringe(); },
                .moved = [this](Vec2) { applyinjection(); },
                .released =
                    [this] {
                        syringe_.tick->setOpacity(255);
                        injectionSpot_->setOpacity(0);
                    },
                .gone = comingSound};
    // Before the injection the x-ray only answers with the pick-up sound; the window glides home
    // out of sight and the x-ray is free again when it is there.
    xray_ = {.home = kXrayHome,
             .loopSound = "sounds/x_ray_scan.mp3",
             .movesToPanel = false,
             .showsBar = false,
             .blinksLips = false,
             .heldZ = std::nullopt,
             .restZ = std::nullopt,
             .homeSeconds = 1.0,
             .ready = [this] { return board_.shut(); },
             .mayPick = [this] { return medicine_->getScaleY() < 1.0f; },
             .refused = [] { playSound("sounds/tool_pick_up.mp3"); },
             .moved =
                 [this](Vec2 p) {
                     // Set before applyboneonbody, which overwrites it with the snapped position
                     // when the window reaches the bone. In the other order the dragged point
                     // would win and the view would not match the window.
                     XraySkeleton::point = p + kViewerInset;
                     applyboneonbody();
                 },
             .released =
                 [] {
                     XraySkeleton::point = {0, 0};
                 },
             .gone = comingSound};
    mask_ = {.home = kMaskHome,
             .movesToPanel = false,
             .showsBar = false,
             .blinksLips = false,
             .setsBusy = false,
             .pickWhileBusy = true,
             .heldZ = std::nullopt,
             .restZ = std::nullopt,
             .ready = [this] { return maskReady_; },
             .picked =
                 [this] {
                     // Ends the pulse started by ShowCatPlaster. The scale is reset because the
                     // pulse can be stopped halfway through.
                     mask_.panel->stopAllActions();
                     mask_.panel->setScale(1);
                 },
             .moved = [this](Vec2) { applymask(); },
             .gone = comingSound};
    tools.add({&syringe_, &xray_, &mask_});

    // Both callbacks get the touch twice: p in screen coordinates, for converting into the tray's
    // space, and onBoard in the board's own space, for the rollers that sit directly on it.
    board_.down = [this](Vec2 p, Vec2 onBoard) { boardTouchDown(p, onBoard); };
    board_.moved = [this](Vec2 p, Vec2 onBoard) { boardTouchMove(p, onBoard); };
    board_.up = [this](Vec2, Vec2) { boardTouchUp(); };
}

// Stopping the panel's actions also cancels the 2 s delay set in init, so a syringe taken early
// never gets a late pulse. Once the injection is given the syringe can still be picked, but the
// spot stays hidden. The tick is hidden while the tool is out; release or endinjectionscene brings
// it back.
void TreatmentScene::takeSyringe() {
    syringe_.panel->stopAllActions();
    syringe_.panel->setScale(1);
    if (medicine_->getScaleY() == 1.0f) injectionSpot_->setOpacity(255);
    syringe_.tick->setOpacity(0);
}

// --- build ---

void TreatmentScene::init() {
    beginStage("TreatmentScene");
    // Comes before buildStage, which fills in the sprite pointers of the tools assigned here.
    toolRows();
    viewer_ = XraySkeleton::create();
    buildStage(rowsBelowViewer(), viewer_, rowsAboveViewer());
    body_ = figure.pieces().body;
    buildBoard();

    syringe_.panel->runAction(
        Sequence::create({DelayTime::create(2.0), CallFunc::create([this] { startSyringePanelPulse(); })}));

    // The resting scale of the body. The breathing in applymask swings between 0.945 and this
    // value and ends on it, so a change here has to be made there too.
    body_->setScale(0.95f);
    // The syringe itself is in the list (hidden, so nothing shows in its place).
    frame.popInPanels({syringe_.tool, xray_.panel, mask_.panel});
    finishStage();
}

void TreatmentScene::startSyringePanelPulse() { syringe_.panel->runAction(pulse()); }

// Maps tag 1 to 4 to its place in the table, for instance tag 3 to {116.29, 79.86}; any other tag
// gives {0, 0} instead of reading past the table.
Vec2 TreatmentScene::trayHome(int tag) const { return tag >= 1 && tag <= 4 ? kTrayPieceHomes[tag - 1] : Vec2{0, 0}; }

// A missing tick, or one whose tag is already 1, is left alone. The opacity is restored first
// because takeSyringe turns the injection's tick down to 0.
void TreatmentScene::showtooltick(Sprite* tick) {
    if (!tick || tick->getTag() == 1) return;
    tick->setOpacity(255);
    frame.showtooltick(tick);
}

// --- touch ---

void TreatmentScene::ccTouchesBegan(const Touches& touches) {
    // An empty set is ignored, and just the first touch is read, here and in the other two
    // handlers, so further fingers in the same event have no effect.
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    frame.tryHomeButton(p);  // the handler goes on; the menu takes over after this frame
    figure.fingerDown();
    tools.touchDown(p);
    board_.touchDown(p);
}

void TreatmentScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    tools.touchMove(p);
    board_.touchMove(p);
}

void TreatmentScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    if (Sprite* still = figure.pieces().stillLips; still && still->getOpacity() == 255) figure.fingerUp();
    figure.returnEyes();
    frame.tryNextButton(p, NextOn::TouchUp);
    tools.touchUp(p);
    board_.touchUp(p);
}

// --- the bone game board's touches ---

// A bone piece is picked from the tray (opacity 254 marks it in the finger); the roller is laid
// on its start point; the laid roller is held to wrap.
void TreatmentScene::boardTouchDown(Vec2 p, Vec2 onBoard) {
    // The pieces are children of the tray, so their bounding boxes are in its space and the touch
    // has to be converted. The loop stops at the first hit: where two pieces overlap, one is
    // picked.
    Vec2 onTray = boneTray_.tray->convertToNodeSpace(p);
    for (Sprite* piece : trayPieces_) {
        if (!piece->boundingBox().containsPoint(onTray)) continue;
        piece->setOpacity(254);
        playSound("sounds/tool_pick_up.mp3");
        break;
    }
    if (rollerPhase_ && roller_->boundingBox().containsPoint(onBoard)) {
        roller_->setTag(1);
        wrappingRoller_->setOpacity(125);  // a ghost of where to lay it
        wrappingRoller_->setVisible(true);
        playSound("sounds/tool_pick_up.mp3");
    }
    // This only marks the roller as held. The wrap itself resumes from boardTouchMove and is
    // paused again by boardTouchUp.
    if (wrappingRoller_->isVisible() && wrappingRoller_->boundingBox().containsPoint(onBoard)) {
        wrappingRoller_->setTag(1);
        playSound("sounds/tool_pick_up.mp3");
    }
}

void TreatmentScene::boardTouchMove(Vec2 p, Vec2 onBoard) {
    // The held pieces are copied out first because applyboneonarm erases a fitted piece from
    // trayPieces_, which would invalidate a loop running over that vector.
    std::vector<Sprite*> held;
    for (Sprite* piece : trayPieces_)
        if (piece->getOpacity() == 254) held.push_back(piece);
    for (Sprite* piece : held) {
        // The position must be updated before the call, since applyboneonarm tests where the piece
        // is now.
        piece->setPosition(boneTray_.tray->convertToNodeSpace(p));
        applyboneonarm(piece);
    }
    if (rollerPhase_ && roller_->getTag() == 1) {
        roller_->setPosition(onBoard);
        // The roller counts as laid when its box covers the ghost's position, which is kWrapStart.
        // Clearing rollerPhase_ switches off picking it up and sending it back, and the ghost
        // turns solid and stays as the roller that wraps. Its tag is not set here, so wrapping
        // begins with a new touch.
        if (roller_->boundingBox().containsPoint(wrappingRoller_->getPosition())) {
            rollerPhase_ = false;
            wrappingRoller_->setOpacity(255);
            roller_->setVisible(false);
        }
    }
    if (wrappingRoller_->isVisible() && wrappingRoller_->getTag() == 1) setWrapping(true);
}

void TreatmentScene::boardTouchUp() {
    for (Sprite* piece : trayPieces_) {
        // A piece that was fitted has already left the list, so those still marked 254 were
        // dropped in the wrong place. They lose the mark and glide home in half a second.
        if (piece->getOpacity() != 254) continue;
        piece->setOpacity(255);
        piece->runAction(MoveTo::create(0.5, trayHome(piece->getTag())));
    }
    // Let go before it was laid: the roller returns to its rest and the ghost disappears until the
    // next pick-up.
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
}

// A piece over its place in the arm goes in; the last one brings the skin back, then the roller.
void TreatmentScene::applyboneonarm(Sprite* piece) {
    int tag = piece->getTag();
    if (tag < 1 || tag > 4) return;
    Sprite* big = bigPieces_[size_t(tag - 1)];
    // The piece is a child of the tray and its target a child of the skeleton, so the position
    // goes through world coordinates from one space to the other. It is the piece's position, not
    // its whole outline, that must lie in the target's box.
    Vec2 inArm = armSkeleton_->convertToNodeSpace(boneTray_.tray->convertToWorldSpace(piece->getPosition()));
    if (!big->boundingBox().containsPoint(inArm)) return;
    playSound("sounds/trash.mp3");
    // The piece is erased further down, so a size of 1 here means that this is the last one. If
    // the erase moves above this test, the number has to become 0.
    if (trayPieces_.size() == 1) {
        boneOutline_->setVisible(false);
        // The scan left the skin at 0 percent. It is made transparent, refilled to 100 in no time
        // and then faded in, so it returns as a whole instead of being wiped back. The roller
        // follows 2 + 2 = 4 s after the last piece.
        armSkin_->runAction(Sequence::create({DelayTime::create(2.0), FadeOut::create(0), ProgressTo::create(0, 100),
                                              FadeIn::create(2.0), CallFunc::create([this] { ShowTrayBandige(); })}));
    }
    piece->setOpacity(255);
    std::erase(trayPieces_, piece);
    piece->setVisible(false);
    big->setVisible(true);
}

// --- injection ---

void TreatmentScene::applyinjection() {
    log(".........injection....");
    // Runs on each move of the syringe, but the injection is given once: afterwards the medicine
    // stays at 0.3 and this test ends the call.
    if (medicine_->getScaleY() != 1.0f) return;
    Sprite* syringe = syringe_.tool;
    // The tip's box is in the syringe's space, so the spot is converted into that space before the
    // test.
    if (!needleTip_->boundingBox().containsPoint(syringe->convertToNodeSpace(injectionSpot_->getPosition()))) return;
    // Blocks picking the syringe up while the plunger moves; endinjectionscene allows it again.
    injectionReady_ = false;
    syringe->setTag(0);
    injectionSpot_->setOpacity(0);
    // Plunger, medicine and the call to endinjectionscene share a length of 1 s. The wince is 0.9
    // s, so her eyes are released just before the syringe goes away.
    plunger_->runAction(MoveTo::create(1.0, kPlungerPressed));
    medicine_->runAction(ScaleTo::create(1.0, 1.0f, 0.3f));
    runAction(Sequence::create({DelayTime::create(1.0), CallFunc::create([this] { endinjectionscene(); })}));
    wince_->runAction(Sequence::create({Show::create(), DelayTime::create(0.9), Hide::create()}));
    playSound("sounds/ow.mp3");
}

void TreatmentScene::endinjectionscene() {
    injectionReady_ = true;
    frame.busy = 0;
    syringe_.tool->setPosition(kSyringeHome);
    syringe_.tool->setVisible(false);
    syringe_.panel->setVisible(true);
    runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([this] { closeeyes(); })}));
    showtooltick(syringe_.tick);
}

// Trixie falls asleep; the x-ray tool calls for attention.
void TreatmentScene::closeeyes() {
    // The blink loop has to stop first, or it would go on changing the opacity. At 255 the lids
    // stay shut until MaskSceneCompleted restarts the blinking.
    if (Sprite* lids = figure.pieces().eyelids) {
        lids->stopAllActions();
        lids->setOpacity(255);
    }
    xray_.panel->runAction(pulse());
}

// --- x-ray and the bone game ---

void TreatmentScene::applyboneonbody() {
    Sprite* bone = XraySkeleton::_bone;
    // The find happens once: boneFound_ covers the time from the find on, and ShowCatPlaster later
    // raises the bone's opacity from 0 to 255, so looking at the healed arm does not reopen the
    // game.
    if (!bone || bone->getOpacity() != 0 || boneFound_) return;
    Sprite* window = xray_.tool;
    if (!window->boundingBox().containsPoint(kBoneSpot)) return;
    log("xray......");
    // Snaps the window's lower left corner to the bone spot. The viewer's point is computed again
    // below because the window has just moved.
    window->setPosition(kBoneSpot);
    window->setTag(0);
    // Silences the looping scan sound. It has to come before the reveal sound, which it would
    // otherwise cut off as well.
    Audio::instance().stopAllEffects();
    playSound("sounds/x_ray_revel.mp3");
    XraySkeleton::point = window->getPosition() + kViewerInset;
    runAction(Sequence::create({DelayTime::create(2.0), CallFunc::create([this] { StartBoneMiniGame(); })}));
    xray_.panel->stopAllActions();
    xray_.panel->setScale(1);
    boneFound_ = true;
}

void TreatmentScene::StartBoneMiniGame() {
    playSound("sounds/tool_comes in-1.mp3");
    board_.open();
    // The bar was built at the end of its path, so it is moved to the start before the sweep. Skin
    // and bar both wait 3 s and then take 2 s; the two durations must match for the edge of the
    // skin to keep up with the bar.
    xraySweep_->setPosition(kSweepStart);
    // The skin wipes away and shows the broken arm while the scan bar sweeps across.
    armSkin_->runAction(Sequence::create({DelayTime::create(3.0), ProgressFromTo::create(2.0, 100, 0)}));
    xraySweep_->runAction(Sequence::create({DelayTime::create(3.0), Show::create(), MoveTo::create(2.0, kSweepEnd),
                                            Hide::create(), CallFunc::create([this] { ShowBonesTray(); })}));
}

void TreatmentScene::ShowBonesTray() { boneTray_.slideIn(); }

void TreatmentScene::ShowTrayBandige() {
    playSound("sounds/tool_comes in-1.mp3");
    roller_->setVisible(true);
    roller_->runAction(MoveTo::create(0.7, kRollerRest));
    boneTray_.tray->setOpacity(0);
}

// The wrapping roller and the bandage strips advance only while the finger holds the roller.
void TreatmentScene::setWrapping(bool running) {
    // Roller and strips are always switched together. If one were left running, the strips would
    // no longer fill under the roller's strokes.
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
    // The follow-up is handed to close as a callback instead of being called here.
    board_.close([this] { ShowCatPlaster(); });
    playSound("sounds/tool_comes in-1.mp3");
}

void TreatmentScene::ShowCatPlaster() {
    frame.restartBurst();
    playSound("sounds/task complete task.mp3");
    armBandage_->runAction(EaseBounceOut::create(ScaleTo::create(0.2, 1.0f)));
    if (XraySkeleton::_circle) XraySkeleton::_circle->setVisible(false);
    if (XraySkeleton::_bone) XraySkeleton::_bone->setOpacity(255);  // the healed bone, for a look later
    xraysceneended();
    // The mask becomes available only now, after the bandage. The pulse on its panel shows that it
    // is next, and picking the mask stops it.
    maskReady_ = true;
    mask_.panel->runAction(pulse());
}

// Does what a normal release would: window hidden and back home without a glide, viewer point
// cleared, panel shown, busy flag freed. It is needed because the window was left on the bone when
// the board opened.
void TreatmentScene::xraysceneended() {
    xray_.panel->setVisible(true);
    xray_.tool->setVisible(false);
    xray_.tool->stopAllActions();
    XraySkeleton::point = {0, 0};
    xray_.tool->setPosition(kXrayHome);
    xray_.tool->setTag(0);
    showtooltick(xray_.tick);
    frame.busy = 0;
}

// --- oxygen mask ---

void TreatmentScene::applymask() {
    Sprite* lips = figure.pieces().lips;
    Sprite* mask = mask_.tool;
    if (!lips || !mask->isVisible() || maskApplied_) return;
    // The lips are in the body's space and the hit box in the mask's, so the lips' position is
    // taken through world coordinates.
    Vec2 lipsInMask = mask->convertToNodeSpace(body_->convertToWorldSpace(lips->getPosition()));
    if (!maskHitBox_->boundingBox().containsPoint(lipsInMask)) return;
    // The mask in the finger is swapped for the one fixed to the body, which moves along with her
    // breathing.
    mask->setVisible(false);
    faceMask_->setVisible(true);
    mask->setTag(0);
    maskReady_ = false;
    // She breathes five times through the mask.
    auto breath = Sequence::create({ScaleTo::create(0.5, 0.945f), ScaleTo::create(0.5, 0.95f)});
    // Each breath is 0.5 + 0.5 = 1 s, so MaskSceneCompleted comes after 5 s. The looping sound
    // started below plays until that method stops it.
    body_->runAction(Sequence::create({Repeat::create(breath, 5), CallFunc::create([this] { MaskSceneCompleted(); })}));
    maskApplied_ = true;
    playSound("sounds/oxygen mask_breathing.mp3", true);
}

void TreatmentScene::MaskSceneCompleted() {
    Audio::instance().stopAllEffects();
    log("oxygen mask done: Trixie wakes up");
    faceMask_->setVisible(false);
    mask_.panel->setVisible(true);
    // The mask can be picked up again, but maskApplied_ stays true, so applymask returns early and
    // the breathing is not repeated.
    maskReady_ = true;
    showtooltick(mask_.tick);
    if (Sprite* lids = figure.pieces().eyelids) lids->stopAllActions();
    figure.startBlink();  // eyes open again (opacity 0) and the blink loop restarts
}
