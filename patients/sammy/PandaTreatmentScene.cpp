// Sammy's treatment (see PandaTreatmentScene.h). Sections: layout table, build, per frame, touch
// down, move, up, and the screen's own steps (torch and ear game, spray, cotton ball).
#include "patients/sammy/PandaTreatmentScene.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/transitions.h"
#include "patients/sammy/EarGermsMiniGame.h"
#include "patients/sammy/SammyStage.h"
#include "stagekit/MoreAppsButton.h"

using namespace engine;
using namespace stagekit;

bool PandaTreatmentScene::flagearminigame = true;

namespace {

constexpr float W = 640, H = 960;

const Vec2 kSprayHome{560, 123.38208f};
const Vec2 kTorchHome{110, 70};
const Vec2 kCottonHome{320, 60};
const Vec2 kEarArrow{347.8781f, 242.56442f};
constexpr const char* kEarGame = "treatmentscene/panda/earminigame/";

std::string earPicture(const char* name) { return std::string(kEarGame) + name; }

Action* bobForever() {
    return RepeatForever::create(Sequence::create({MoveBy::create(0.5, {0, 30}), MoveBy::create(0.5, {0, -30})}));
}

Action* rockForever() {
    return RepeatForever::create(Sequence::create({RotateTo::create(1.0, 3.5f), RotateTo::create(1.0, -3.5f)}));
}

}  // namespace

// --- layout table ---

std::vector<Row> PandaTreatmentScene::layoutRows() const {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    add(backgroundRow("cleaningscene/turtle/bg.jpg"));
    add(bannerRow());
    for (Row& r : sammy::figureRows(stage())) add(r);
    add({"tray", "cleaningscene/turtle/tray.png", {{0.5f * W, 0}, {0, 0.5f}}, "", 0});
    // Never shown: its box and its opacity measure the spray task.
    add({"sprayTarget", "cleaningscene/dust.png", at(0.5013f * W, 0.502367f * H), "", 0, {.hidden = true}});
    add({"spray", "treatmentscene/panda/Perfume.png", at(kSprayHome.x, kSprayHome.y), "", 1,
         {.hidden = true, .scale = 0.85f}});
    add({"sprayPanel", "treatmentscene/panda/perfume_panel.png", at(kSprayHome.x, kSprayHome.y), "", 1});
    add({"sprayTick", kTickPicture, {{0, 0}, {0, 0.5f}, {0.6f, 0}}, "sprayPanel", 1, {.hidden = true, .scale = 1.0f}});
    for (Row& r : sammy::topBarRows()) add(r);
    add({"torchPanel", earPicture("torch_panel.png"), at(kTorchHome.x, kTorchHome.y), "", 0});
    add({"torchTick", kTickPicture, {{0, 0}, {0, 0.5f}, {0.7f, 0}}, "torchPanel", 0, {.hidden = true, .scale = 1.0f}});
    add({"torch", earPicture("torch_On.png"), at(kTorchHome.x, kTorchHome.y), "", 0, {.hidden = true}});
    add({"lightSpot", "", at(41.999573f, 135), "torch", 0, {.hidden = true}, {50, 50}, {255, 255, 255}});
    add(sammy::germsInEarRow(0, !flagearminigame));
    add({"handHint", "cleaningscene/lola/toyhand.png", at(110, 170), "", 0,
         {.opacity = 0, .rotation = -130, .action = bobForever}});
    add({"cottonInEar", earPicture("cotton_in ear.png"), at(kEarArrow.x, kEarArrow.y), piece::head, 0,
         {.hidden = true}});
    add({"earArrow", "cleaningscene/arrow_icon.png", at(kEarArrow.x, kEarArrow.y), piece::head, 0,
         {.hidden = true, .action = [] { return pulse(); }}});
    add({"cotton", earPicture("cotton_panel.png"), at(kCottonHome.x, kCottonHome.y), "", 0, {.hidden = true}});
    add({"cottonPanel", earPicture("cotton_panel.png"), at(kCottonHome.x, kCottonHome.y), "", 0});
    add({"cottonTick", kTickPicture, {{0, 0}, {0, 1}, {0.8f, 0}}, "cottonPanel", 0, {.hidden = true, .scale = 1.0f}});
    add(homeRow(0));
    add(nextRow(0));
    add(moreAppsRow(0));
    return rows;
}

// --- build ---

void PandaTreatmentScene::init() {
    beginStage("PandaTreatmentScene");
    buildStage(layoutRows());
    head_ = figure.pieces().head;
    moreApps_ = layout["moreApps"];
    handHint_ = layout["handHint"];
    earArrow_ = layout["earArrow"];
    germsInEar_ = layout["germsInEar"];
    spray_ = layout["spray"];
    sprayPanel_ = layout["sprayPanel"];
    sprayTick_ = layout["sprayTick"];
    sprayTarget_ = layout["sprayTarget"];
    torch_ = layout["torch"];
    torchPanel_ = layout["torchPanel"];
    torchTick_ = layout["torchTick"];
    lightSpot_ = layout["lightSpot"];
    cotton_ = layout["cotton"];
    cottonPanel_ = layout["cottonPanel"];
    cottonTick_ = layout["cottonTick"];
    cottonInEar_ = layout["cottonInEar"];

    // The perfume's mist at its nozzle, yellowish and faint.
    mist_ = ParticleSystem::create("treatmentscene/panda/dryer.plist");
    Size s = spray_->getContentSize();
    mist_->setPosition(0.2f * s.width, 0.85f * s.height);
    mist_->setStartColor({0.9f, 0.9f, 0.2f, 0.1f});
    mist_->setEndColor({0.9f, 0.9f, 0.2f, 0.1f});
    mist_->setScale(0.25f);
    mist_->stopSystem();
    spray_->addChild(mist_, 1);

    head_->setScale(0.95f);
    frame.setMoreAppsButton(moreApps_);
    frame.onNext = [] { flagearminigame = true; };
    frame.onHome = [] { flagearminigame = true; };
    // Back from the won ear game: the torch task is done.
    if (!flagearminigame) showtooltick(torchTick_);
    finishStage();
    scheduleUpdate();
}

// --- per frame ---

void PandaTreatmentScene::update(float dt) {
    if (!torchOnEar_ || earFill_ > 1) return;
    earFill_ += dt * kEarFillPerSecond;
    frame.setBarFill(earFill_);
    if (earFill_ >= 1 && startGuard_) {
        startGuard_ = false;
        startEarGame();
    } else {
        log("colliding with ear ****************");
    }
}

void PandaTreatmentScene::startEarGame() {
    Director::instance().replaceScene(TransitionFade::create(1.0, EarGermsMiniGame::scene()));
}

// --- touch down ---

void PandaTreatmentScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    if (frame.tryNextButton(p, NextOn::TouchDown)) return;
    frame.tryHomeButton(p);
    tryMoreAppsButton(moreApps_, p);
    if (sprayPanel_->isVisible() && sprayPanel_->boundingBox().containsPoint(p)) pickSpray();
    if (torchPanel_->isVisible() && torchPanel_->boundingBox().containsPoint(p)) pickTorch();
    if (cottonPanel_->isVisible() && cottonPanel_->boundingBox().containsPoint(p)) pickCotton();
}

void PandaTreatmentScene::showHandHint() {
    handHint_->runAction(Sequence::create({FadeIn::create(0), DelayTime::create(2.0), FadeOut::create(0)}));
}

void PandaTreatmentScene::pickSpray() {
    Audio::instance().playEffect("sounds/tool_pick_up.mp3");
    if (flagearminigame) {
        showHandHint();
        return;
    }
    Audio::instance().playEffect("sounds/tool_pick_up.mp3");
    spray_->setTag(1);
    sprayPanel_->setVisible(false);
    spray_->setVisible(true);
    figure.shutEyes();
    if (sprayTick_->getTag() != 1) showbar();
    frame.setBarFill(sprayProgress_);
    Audio::instance().playEffect("sounds/shower.mp3", true);
    mist_->resetSystem();
    head_->stopAllActions();
    head_->runAction(rockForever());
}

void PandaTreatmentScene::pickTorch() {
    Audio::instance().playEffect("sounds/tool_pick_up.mp3");
    torchPanel_->setVisible(false);
    torch_->setVisible(true);
    torch_->setTag(1);
    showHints({earArrow_});
    if (torchTick_->getTag() != 1) showbar();
}

void PandaTreatmentScene::pickCotton() {
    if (flagearminigame) {
        showHandHint();
        return;
    }
    Audio::instance().playEffect("sounds/tool_pick_up.mp3");
    cotton_->setVisible(true);
    cottonPanel_->setVisible(false);
    cotton_->setTag(1);
    showHints({earArrow_});
}

// --- touch move ---

void PandaTreatmentScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    if (spray_->getTag() == 1) {
        spray_->setPosition(p);
        cleandust();
    }
    if (torch_->getTag() == 1) moveTorch(p);
    if (cotton_->getTag() == 1) moveCotton(p);
}

void PandaTreatmentScene::cleandust() {
    if (!sprayTarget_->boundingBox().containsPoint(spray_->getPosition()) || sprayTarget_->getOpacity() == 0) return;
    sprayTarget_->setOpacity(uint8_t(sprayTarget_->getOpacity() - 1));
    sprayProgress_ += 1.0f / kSpraySteps;
    frame.setBarFill(sprayProgress_);
    log("dirtopacity  = %f", sprayProgress_);
}

void PandaTreatmentScene::moveTorch(Vec2 touch) {
    torch_->setPosition(touch);
    if (!flagearminigame) {
        torchOnEar_ = false;
        return;
    }
    Vec2 ear = torch_->convertToNodeSpace(germsInEar_->getParent()->convertToWorldSpace(germsInEar_->getPosition()));
    torchOnEar_ = lightSpot_->boundingBox().containsPoint(ear);
}

void PandaTreatmentScene::moveCotton(Vec2 touch) {
    cotton_->setPosition(touch);
    Vec2 ear = cottonInEar_->getParent()->convertToWorldSpace(cottonInEar_->getPosition());
    if (!cottonInEar_->isVisible() && cotton_->boundingBox().containsPoint(ear)) putCottonInEar();
}

void PandaTreatmentScene::putCottonInEar() {
    cottonInEar_->setVisible(true);
    cotton_->setTag(0);
    cotton_->setPosition(kCottonHome);
    earArrow_->stopAllActions();
    earArrow_->setVisible(false);
    earArrow_->runAction(pulse());
    cotton_->setVisible(false);
    cottonPanel_->setVisible(true);
    showtooltick(cottonTick_);
    BabyGetshappy();
    Audio::instance().playEffect("sounds/birthday_candle pick up.mp3");
}

// --- touch up ---

void PandaTreatmentScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    figure.reopenEyes();
    figure.returnEyes();
    if (spray_->getTag() == 1) releaseSpray();
    if (torch_->getTag() == 1) releaseTorch();
    if (cotton_->getTag() == 1) releaseCotton();
}

void PandaTreatmentScene::releaseSpray() {
    spray_->setTag(0);
    sprayPanel_->setVisible(true);
    spray_->setVisible(false);
    spray_->stopAllActions();
    spray_->runAction(MoveTo::create(1.0, kSprayHome));
    Audio::instance().stopAllEffects();
    hidebar();
    mist_->stopSystem();
    head_->stopAllActions();
    head_->runAction(RotateTo::create(1.0, 0));
    if (sprayTarget_->getOpacity() != 0 || sprayTick_->getTag() == 1) return;
    spray_->stopAllActions();
    spray_->setPosition(kSprayHome);
    BabyGetshappy();
    showtooltick(sprayTick_);
}

void PandaTreatmentScene::releaseTorch() {
    torchOnEar_ = false;
    torch_->setTag(0);
    torch_->setVisible(false);
    torchPanel_->setVisible(true);
    torch_->setPosition(kTorchHome);
    hidebar();
}

void PandaTreatmentScene::releaseCotton() {
    cotton_->setTag(0);
    cotton_->setPosition(kCottonHome);
    cotton_->setVisible(false);
    cottonPanel_->setVisible(true);
}
