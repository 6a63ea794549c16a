// Max's treatment (see MonkeyTreatmentScene.h). Sections: layout table, build, touch down, move,
// up, and the screen's own steps (mask, capsule, snakes and their tray).
#include "patients/max/MonkeyTreatmentScene.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "patients/max/MaxFigure.h"

using namespace engine;
using namespace stagekit;
using maxstage::playSound;

namespace {

const Vec2 kMaskRest{329.016f, 82.889f};
const Vec2 kMaskAfterBreathing{320, 122.892f};
const Vec2 kCapsulePanel{516.609f, 88.156f};
const Vec2 kCapsuleAway{355, 96.263f};
const Vec2 kPluckerRest{135.520f, 87.856f};
constexpr float kTrayY = 359.418f;
constexpr double kTraySeconds = 0.5;
constexpr double kPluckerHomeSeconds = 0.5;

// Where a snake sits in the plucker: snake 1 and snakes 2 and 3 hang differently.
Vec2 inPlucker(int number) { return number == 1 ? Vec2{46.890f, 160.634f} : Vec2{58.003f, 170.854f}; }

}  // namespace

// --- tools ---

// The mask and the snake plucker as tool rows, tried each on their own on every touch; neither
// shows the bar or makes him talk. The capsule is the chewed capsule's (capsuleRows).
void MonkeyTreatmentScene::toolRows() {
    // Shown where it was last put; after the breathing it no longer goes on his face.
    mask_ = {.home = kMaskRest,
             .movesToPanel = false,
             .showsBar = false,
             .blinksLips = false,
             .setsBusy = false,
             .pickWhileBusy = true,
             .heldZ = 3,
             .restZ = 0,
             .mayPick = [this] { return maskUsable_; },
             .picked =
                 [this] {
                     mask_.panel->stopAllActions();
                     mask_.panel->setScale(1);
                 },
             .moved = [this](Vec2) { applymask(); },
             .gone = [] { playSound("sounds/tool_comes in-1.mp3"); }};
    // Empty, it glides home; with a snake in it, the snake is dropped if it is over the tray, and
    // the plucker stays in hand either way.
    plucker_ = {.home = kPluckerRest,
                .showsBar = false,
                .blinksLips = false,
                .setsBusy = false,
                .pickWhileBusy = true,
                .heldZ = std::nullopt,
                .restZ = std::nullopt,
                .goesHome = GoesHome::Glide,
                .homeSeconds = kPluckerHomeSeconds,
                .mayPick = [this] { return pluckerFree_; },
                .moved = [this](Vec2) { RemoveSnacks(); },
                .keep =
                    [this] {
                        if (pluckerFree_) return false;
                        DropSnack();
                        return true;
                    },
                .atHome = [this] { PluckerMoveCompleted(); }};
    tools.add({&mask_, &plucker_});
}

// --- layout table ---

std::vector<Row> MonkeyTreatmentScene::layoutRows() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    auto addAll = [&rows](const std::vector<Row>& more) { rows.insert(rows.end(), more.begin(), more.end()); };

    add(backgroundRow("cleaningscene/bg.jpg"));
    add(bannerRow());
    addAll(maxfigure::rows({.eyelidsZ = 0, .hurtMouthQuivers = false}));
    add(nextRow(1));
    add(homeRow(1));
    addAll(maxfigure::snakeRows());

    // Oxygen mask.
    add(bind(faceMask_, {"faceMask",
                         "treatmentscene/trixie/oxygen_full.png",
                         at(-78.739f, 159.709f),
                         piece::body,
                         2,
                         {.hidden = true}}));
    add(bind(mask_.tool, {"mask",
                          "treatmentscene/trixie/oxygen_full.png",
                          at(kMaskRest.x, kMaskRest.y),
                          "",
                          2,
                          {.hidden = true, .anchor = Vec2{0.95f, 0.95f}}}));
    add(bind(mask_.panel, {"maskPanel", "treatmentscene/trixie/mask_panel.png", at(kMaskRest.x, kMaskRest.y), "", 2}));
    add(bind(mask_.tick, tickRow("maskTick", "maskPanel", 85.104f, 21.179f, 1)));
    add(bind(contactArea_, {"contactArea", "", at(698.232f, 418.590f), "mask", 1, {.hidden = true}, {100, 100}}));

    // Capsule.
    add(bind(capsulePanel_, {"capsulePanel", "checkupscene/turtle/capsule bottle_panel.png",
                             at(kCapsulePanel.x, kCapsulePanel.y), "", 0}));
    add(bind(capsuleTick_, tickRow("capsuleTick", "capsulePanel", 72.868f, 21.891f, 1)));
    add(bind(capsulePicture_, {"capsule",
                               "treatmentscene/tools adam_capsule big.png",
                               at(kCapsulePanel.x, kCapsulePanel.y),
                               "",
                               0,
                               {.hidden = true}}));
    add(bind(mouthArrow_, {"mouthArrow", "cleaningscene/arrow_icon.png", at(244.800f, 315.851f), piece::body, 5,
                           hiddenPulsing(0.6f, 0.8f)}));

    // Snake plucker and tray.
    add(bind(plucker_.panel, {"pluckerPanel", "treatmentscene/monkey/snake plucker_panel.png",
                              at(kPluckerRest.x, kPluckerRest.y), "", 2}));
    add(bind(plucker_.tick, tickRow("pluckerTick", "pluckerPanel", 98.085f, 31.108f, 1)));
    add(bind(plucker_.tool, {"plucker",
                             "treatmentscene/monkey/snake plucker_big.png",
                             at(kPluckerRest.x, kPluckerRest.y),
                             "",
                             2,
                             {.hidden = true}}));
    add(bind(grip_, {"grip", "", at(40.938f, 169.702f), "plucker", 1, {.hidden = true}, {30, 30}}));
    maxfigure::CarriedSnake first = maxfigure::carriedSnake(1);
    add(bind(snakeInPlucker_, {"snakeInPlucker",
                               first.file,
                               at(inPlucker(1).x, inPlucker(1).y),
                               "plucker",
                               1,
                               {.hidden = true, .anchor = first.anchor, .rotation = first.rotation}}));
    // The tray rests just off the left edge.
    add(bind(tray_.tray, {"tray", "cleaningscene/tray.png", {{0, kTrayY}, {-0.5f, 0}}, "", 0}));
    return rows;
}

// --- build ---

void MonkeyTreatmentScene::init() {
    toolRows();
    buildMaxStage("MonkeyTreatmentScene", layoutRows());
    snakes_ = {layout["snake1"], layout["snake2"], layout["snake3"]};
    tray_.restHere();
    tray_.shown = {0.3f * tray_.tray->getContentSize().width, kTrayY};
    tray_.seconds = kTraySeconds;
    capsuleRows();
    finishStage();
}

// He chews with the hurt mouth and the mouth taking turns every 0.17 s, then 2 s on, the tick.
void MonkeyTreatmentScene::capsuleRows() {
    capsule_.attach({.screen = this,
                     .panel = capsulePanel_,
                     .capsule = capsulePicture_,
                     .arrow = mouthArrow_,
                     .mouth = mouth_,
                     .otherMouth = hurtMouth_,
                     .chewer = hurtMouth_,
                     .home = kCapsuleAway,
                     .chew = {"s.h.s.h.s.h.h", 0.17, 2.0},
                     .done = [this] { tickThenHappy(capsuleTick_); }});
}

Vec2 MonkeyTreatmentScene::gripPoint() const {
    Rect box = grip_->boundingBox();
    return plucker_.tool->convertToWorldSpace({box.midX(), box.midY()});
}

// --- touch ---

void MonkeyTreatmentScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    // Each step on its own, in this order: mask, capsule, plucker.
    frame.tryHomeButton(p);
    frame.tryNextButton(p, NextOn::TouchDown);
    tools.tryPick(mask_, p);
    capsule_.touchDown(p);
    tools.tryPick(plucker_, p);
}

void MonkeyTreatmentScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    tools.touchMove(p);
    capsule_.touchMove(p);
}

void MonkeyTreatmentScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    // From here on the mouth keeps scale 1. While he smiles, the happy face's own hide-and-show of
    // the mouth runs on (stopping it would leave him without a mouth for good).
    if (!chewing() && !figure.pieces().happyLips->isVisible()) {
        mouth_->stopAllActions();
        mouth_->setScale(1);
    }
    figure.returnEyes();
    tools.touchUp(touches[0]->getLocation());
    capsule_.touchUp();
}

// The plucker's panel shows again once the plucker is home.
void MonkeyTreatmentScene::pluckerGoesHome() {
    plucker_.tool->stopAllActions();
    plucker_.panel->stopAllActions();
    plucker_.panel->runAction(Sequence::create({DelayTime::create(kPluckerHomeSeconds), Show::create()}));
}

// --- the screen's own steps ---

void MonkeyTreatmentScene::applymask() {
    Sprite* mask = mask_.tool;
    Vec2 mouth = mask->convertToNodeSpace(toScreen(mouth_));
    if (!contactArea_->boundingBox().containsPoint(mouth) || !mask->isVisible() || maskApplied_) return;
    mask->setVisible(false);
    faceMask_->setVisible(true);
    mask->setTag(0);
    maskUsable_ = false;
    // He breathes with the mask five times.
    auto breath = Sequence::create({ScaleTo::create(0.5, 0.895f), ScaleTo::create(0.5, maxfigure::kFigureScale)});
    body_->runAction(Sequence::create({Repeat::create(breath, 5), CallFunc::create([this] { MaskSceneCompleted(); })}));
    maskApplied_ = true;
    playSound("sounds/oxygen mask_breathing.mp3", true);
}

void MonkeyTreatmentScene::MaskSceneCompleted() {
    Audio::instance().stopAllEffects();
    log(".........MaskSceneCompleted...........");
    faceMask_->setVisible(false);
    mask_.panel->setVisible(true);
    maskUsable_ = true;
    showtooltick(mask_.tick);
    mask_.tool->setPosition(kMaskAfterBreathing);
    mask_.tool->setLocalZOrder(0);
}

Sprite* MonkeyTreatmentScene::carriedSnakePicture(int number, Vec2 at) const {
    maxfigure::CarriedSnake look = maxfigure::carriedSnake(number);
    Sprite* snake = Sprite::create(look.file);
    snake->setPosition(at);
    snake->setAnchorPoint(look.anchor);
    snake->setFlipX(look.mirrored);
    snake->setRotation(look.rotation);
    snake->setTag(number);
    snake->runAction(maxfigure::wriggle(number));
    return snake;
}

// One snake at a time: the first remaining snake under the grip point, while the plucker is empty.
void MonkeyTreatmentScene::RemoveSnacks() {
    if (snakeInPlucker_ && snakeInPlucker_->isVisible()) return;
    Vec2 grip = toFigure(gripPoint());
    for (auto it = snakes_.begin(); it != snakes_.end(); ++it) {
        Sprite* snake = *it;
        if (!snake->boundingBox().containsPoint(grip)) continue;
        int number = snake->getTag();
        snake->setVisible(false);
        pluckerFree_ = false;
        snakes_.erase(it);
        if (snakeInPlucker_) snakeInPlucker_->removeFromParent();
        snakeInPlucker_ = carriedSnakePicture(number, inPlucker(number));
        plucker_.tool->addChild(snakeInPlucker_, 1);
        // The tray turns back in (its slide out stops, with its completion): a snake it still
        // carries from the last drop is cleared first.
        removeSnakeOnTray();
        tray_.slideIn();
        playSound("sounds/sunny plast.mp3");
        return;
    }
}

void MonkeyTreatmentScene::DropSnack() {
    if (!snakeInPlucker_ || !snakeInPlucker_->isVisible()) return;
    Vec2 snake = plucker_.tool->convertToWorldSpace(snakeInPlucker_->getPosition());
    if (!tray_.tray->boundingBox().containsPoint(snake)) return;
    snakeInPlucker_->setVisible(false);
    removeSnakeOnTray();
    Size traySize = tray_.tray->getContentSize();
    snakeOnTray_ = carriedSnakePicture(snakeInPlucker_->getTag(), {0.85f * traySize.width, 0.35f * traySize.height});
    tray_.tray->addChild(snakeOnTray_, 0);
    tray_.slideOut([this] { TrayMoveCompleted(); });  // one slide, one completion pending at a time
    playSound("sounds/sunny plast.mp3");
    pluckerFree_ = true;  // the plucker stays where it is, in hand
}

// The snake lying on the tray goes only while it is still there; the reference is cleared with it.
void MonkeyTreatmentScene::removeSnakeOnTray() {
    if (snakeOnTray_ && snakeOnTray_->getParent() == tray_.tray) snakeOnTray_->removeFromParent();
    snakeOnTray_ = nullptr;
}

// After the last snake the plucker goes home by itself.
void MonkeyTreatmentScene::TrayMoveCompleted() {
    log("......TrayMoveCompleted.............");
    removeSnakeOnTray();
    if (!snakes_.empty()) return;
    showtooltick(plucker_.tick);
    plucker_.tool->setTag(0);
    pluckerGoesHome();
    plucker_.tool->runAction(Sequence::create({MoveTo::create(kPluckerHomeSeconds, kPluckerRest), Hide::create()}));
}

void MonkeyTreatmentScene::PluckerMoveCompleted() { log("............PluckerMoveCompleted.................."); }
