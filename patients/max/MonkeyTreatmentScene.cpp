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

// Chewing: the hurt mouth and the mouth take turns every 0.17 s, three times each.
Action* chewSteps(bool startShown, int steps, Action* last) {
    std::vector<Action*> all;
    for (int i = 0; i < steps; ++i) {
        bool shown = (i % 2 == 0) == startShown;
        all.push_back(shown ? static_cast<Action*>(Show::create()) : Hide::create());
        all.push_back(DelayTime::create(0.17));
    }
    all.push_back(last);
    return Sequence::create(all);
}

}  // namespace

// --- layout table ---

std::vector<Row> MonkeyTreatmentScene::layoutRows() const {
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
    add({"faceMask", "treatmentscene/trixie/oxygen_full.png", at(-78.739f, 159.709f), piece::body, 2, {.hidden = true}});
    add({"mask", "treatmentscene/trixie/oxygen_full.png", at(kMaskRest.x, kMaskRest.y), "", 2,
         {.hidden = true, .anchor = Vec2{0.95f, 0.95f}}});
    add({"maskPanel", "treatmentscene/trixie/mask_panel.png", at(kMaskRest.x, kMaskRest.y), "", 2});
    add(tickRow("maskTick", "maskPanel", 85.104f, 21.179f, 1));
    add({"contactArea", "", at(698.232f, 418.590f), "mask", 1, {.hidden = true}, {100, 100}});

    // Capsule.
    add({"capsulePanel", "checkupscene/turtle/capsule bottle_panel.png", at(kCapsulePanel.x, kCapsulePanel.y), "", 0});
    add(tickRow("capsuleTick", "capsulePanel", 72.868f, 21.891f, 1));
    add({"capsule", "treatmentscene/tools adam_capsule big.png", at(kCapsulePanel.x, kCapsulePanel.y), "", 0,
         {.hidden = true}});
    add({"mouthArrow", "cleaningscene/arrow_icon.png", at(244.800f, 315.851f), piece::body, 5,
         {.hidden = true, .action = [] { return maxstage::pulseBetween(0.6f, 0.8f); }}});

    // Snake plucker and tray.
    add({"pluckerPanel", "treatmentscene/monkey/snake plucker_panel.png", at(kPluckerRest.x, kPluckerRest.y), "", 2});
    add(tickRow("pluckerTick", "pluckerPanel", 98.085f, 31.108f, 1));
    add({"plucker", "treatmentscene/monkey/snake plucker_big.png", at(kPluckerRest.x, kPluckerRest.y), "", 2,
         {.hidden = true}});
    add({"grip", "", at(40.938f, 169.702f), "plucker", 1, {.hidden = true}, {30, 30}});
    maxfigure::CarriedSnake first = maxfigure::carriedSnake(1);
    add({"snakeInPlucker", first.file, at(inPlucker(1).x, inPlucker(1).y), "plucker", 1,
         {.hidden = true, .anchor = first.anchor, .rotation = first.rotation}});
    // The tray rests just off the left edge.
    add({"tray", "cleaningscene/tray.png", {{0, kTrayY}, {-0.5f, 0}}, "", 0});
    return rows;
}

// --- build ---

void MonkeyTreatmentScene::init() {
    buildMaxStage("MonkeyTreatmentScene", layoutRows());
    eyelids_ = figure.pieces().eyelids;

    faceMask_ = layout["faceMask"];
    mask_ = layout["mask"];
    maskPanel_ = layout["maskPanel"];
    maskTick_ = layout["maskTick"];
    contactArea_ = layout["contactArea"];

    capsulePanel_ = layout["capsulePanel"];
    capsule_ = layout["capsule"];
    capsuleTick_ = layout["capsuleTick"];
    mouthArrow_ = layout["mouthArrow"];

    pluckerPanel_ = layout["pluckerPanel"];
    plucker_ = layout["plucker"];
    pluckerTick_ = layout["pluckerTick"];
    grip_ = layout["grip"];
    snakeInPlucker_ = layout["snakeInPlucker"];
    tray_ = layout["tray"];
    snakes_ = {layout["snake1"], layout["snake2"], layout["snake3"]};

    finishStage();
}

bool MonkeyTreatmentScene::chewing() const { return mouth_->getTag() == 1; }

Vec2 MonkeyTreatmentScene::gripPoint() const {
    Rect box = grip_->boundingBox();
    return plucker_->convertToWorldSpace({box.midX(), box.midY()});
}

// --- touch down ---

void MonkeyTreatmentScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    // Each step on its own, in this order.
    frame.tryHomeButton(p);
    frame.tryNextButton(p, NextOn::TouchDown);
    auto hit = [&p](Sprite* panel) { return panel->isVisible() && panel->boundingBox().containsPoint(p); };
    if (maskUsable_ && hit(maskPanel_)) pickMask();
    // The eaten capsule, shrunk to nothing, still counts as shown: its panel no longer reacts.
    if (hit(capsulePanel_) && !capsule_->isVisible()) pickCapsule();
    if (pluckerFree_ && hit(pluckerPanel_)) pickPlucker();
}

void MonkeyTreatmentScene::pickMask() {
    playSound("sounds/tool_pick_up.mp3");
    mask_->setVisible(true);
    maskPanel_->setVisible(false);
    mask_->setTag(1);
    maskPanel_->stopAllActions();
    maskPanel_->setScale(1);
    mask_->setLocalZOrder(3);
}

void MonkeyTreatmentScene::pickCapsule() {
    playSound("sounds/tool_pick_up.mp3");
    capsule_->setVisible(true);
    capsulePanel_->setVisible(false);
    capsule_->setTag(1);
    showHints({mouthArrow_});
    hurtMouth_->setVisible(true);
    mouth_->setVisible(false);
}

void MonkeyTreatmentScene::pickPlucker() {
    playSound("sounds/tool_pick_up.mp3");
    plucker_->setVisible(true);
    pluckerPanel_->setVisible(false);
    plucker_->setTag(1);
}

// --- touch move ---

void MonkeyTreatmentScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);

    if (mask_->getTag() == 1) {
        mask_->setPosition(p);
        applymask();
    }
    if (capsule_->getTag() == 1 && capsuleUsable_) {
        capsule_->setPosition(p);
        if (mouth_->boundingBox().containsPoint(toFigure(capsule_->getPosition()))) feedCapsule();
    }
    if (plucker_->getTag() == 1) {
        plucker_->setPosition(p);
        RemoveSnacks();
    }
}

// The capsule shrinks into his mouth and he chews; the chewing ends with the capsule's tick. The
// completion runs on the hurt mouth, which the happy reaction never stops.
void MonkeyTreatmentScene::feedCapsule() {
    log("eat animation******");
    mouthArrow_->setVisible(false);
    capsuleUsable_ = false;
    capsule_->setTag(0);
    capsule_->setPosition(toScreen(mouth_));
    capsule_->runAction(ScaleTo::create(1.0, 0.0f));
    mouth_->setTag(1);
    mouth_->setVisible(false);
    hurtMouth_->setVisible(true);
    capsule_->setPosition(capsule_->getPosition() + Vec2{0, -15});
    hurtMouth_->runAction(chewSteps(true, 6, Sequence::create({Hide::create(), DelayTime::create(2.0),
                                                               CallFunc::create([this] { CapsuleSceneCompleted(); })})));
    mouth_->runAction(chewSteps(false, 6, Show::create()));
    playSound("sounds/level 5_kid eating sound.mp3");
}

// --- touch up ---

void MonkeyTreatmentScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    if (!chewing()) {
        mouth_->stopAllActions();
        mouth_->setScale(1);  // from here on the mouth keeps scale 1
    }
    figure.returnEyes();

    if (mask_->getTag() == 1) releaseMask();
    if (capsuleUsable_ && capsule_->getTag() == 1) releaseCapsule();
    if (plucker_->getTag() == 1) releasePlucker();
}

void MonkeyTreatmentScene::releaseMask() {
    mask_->setTag(0);
    mask_->setPosition(kMaskRest);
    mask_->setVisible(false);
    maskPanel_->setVisible(true);
    mask_->setLocalZOrder(0);
    playSound("sounds/tool_comes in-1.mp3");
}

void MonkeyTreatmentScene::releaseCapsule() {
    capsule_->setTag(0);
    capsule_->stopAllActions();
    capsulePanel_->setVisible(true);
    capsule_->setVisible(false);
    capsule_->setPosition(kCapsuleAway);
    mouthArrow_->setVisible(false);
    if (!chewing()) {
        mouth_->setVisible(true);
        hurtMouth_->setVisible(false);
    }
}

// Empty, the plucker glides home; with a snake in it, the snake is dropped if it is over the tray
// and otherwise stays in the plucker, which stays in hand.
void MonkeyTreatmentScene::releasePlucker() {
    if (!pluckerFree_) {
        DropSnack();
        return;
    }
    plucker_->setTag(0);
    pluckerGoesHome();
    plucker_->runAction(Sequence::create({MoveTo::create(kPluckerHomeSeconds, kPluckerRest), Hide::create(),
                                          CallFunc::create([this] { PluckerMoveCompleted(); })}));
}

// The plucker's panel shows again once the plucker is home.
void MonkeyTreatmentScene::pluckerGoesHome() {
    plucker_->stopAllActions();
    pluckerPanel_->stopAllActions();
    pluckerPanel_->runAction(Sequence::create({DelayTime::create(kPluckerHomeSeconds), Show::create()}));
}

// --- the screen's own steps ---

void MonkeyTreatmentScene::applymask() {
    Vec2 mouth = mask_->convertToNodeSpace(toScreen(mouth_));
    if (!contactArea_->boundingBox().containsPoint(mouth) || !mask_->isVisible() || maskApplied_) return;
    mask_->setVisible(false);
    faceMask_->setVisible(true);
    mask_->setTag(0);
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
    maskPanel_->setVisible(true);
    maskUsable_ = true;
    showtooltick(maskTick_);
    mask_->setPosition(kMaskAfterBreathing);
    mask_->setLocalZOrder(0);
}

void MonkeyTreatmentScene::CapsuleSceneCompleted() {
    log("CapsuleSceneCompleted....................");
    capsulePanel_->setVisible(true);
    mouth_->setVisible(true);
    hurtMouth_->setVisible(false);
    mouth_->setTag(0);
    showtooltick(capsuleTick_);
    BabyGetshappy();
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
        plucker_->addChild(snakeInPlucker_, 1);
        // The tray comes back in: a snake it still carried from the last drop is cleared first.
        removeSnakeOnTray();
        slideTray(0.3f * tray_->getContentSize().width, false);
        playSound("sounds/sunny plast.mp3");
        return;
    }
}

void MonkeyTreatmentScene::DropSnack() {
    if (!snakeInPlucker_ || !snakeInPlucker_->isVisible()) return;
    if (!tray_->boundingBox().containsPoint(plucker_->convertToWorldSpace(snakeInPlucker_->getPosition()))) return;
    snakeInPlucker_->setVisible(false);
    removeSnakeOnTray();
    Size traySize = tray_->getContentSize();
    snakeOnTray_ = carriedSnakePicture(snakeInPlucker_->getTag(), {0.85f * traySize.width, 0.35f * traySize.height});
    tray_->addChild(snakeOnTray_, 0);
    slideTray(-0.5f * traySize.width, true);
    playSound("sounds/sunny plast.mp3");
    pluckerFree_ = true;  // the plucker stays where it is, in hand
}

// One slide at a time, so at most one completion is ever pending.
void MonkeyTreatmentScene::slideTray(float x, bool thenCompleted) {
    tray_->stopAllActions();
    if (!thenCompleted) {
        tray_->runAction(MoveTo::create(kTraySeconds, {x, kTrayY}));
        return;
    }
    tray_->runAction(Sequence::create(
        {MoveTo::create(kTraySeconds, {x, kTrayY}), CallFunc::create([this] { TrayMoveCompleted(); })}));
}

// The snake lying on the tray goes only while it is still there; the reference is cleared with it.
void MonkeyTreatmentScene::removeSnakeOnTray() {
    if (snakeOnTray_ && snakeOnTray_->getParent() == tray_) snakeOnTray_->removeFromParent();
    snakeOnTray_ = nullptr;
}

void MonkeyTreatmentScene::TrayMoveCompleted() {
    log("......TrayMoveCompleted.............");
    removeSnakeOnTray();
    if (!snakes_.empty()) return;
    showtooltick(pluckerTick_);
    plucker_->setTag(0);
    pluckerGoesHome();
    plucker_->runAction(Sequence::create({MoveTo::create(kPluckerHomeSeconds, kPluckerRest), Hide::create()}));
}

void MonkeyTreatmentScene::PluckerMoveCompleted() { log("............PluckerMoveCompleted.................."); }
