// Sammy's treatment (see PandaTreatmentScene.h). Sections: layout table, tools, build, per frame,
// touch, and the screen's own steps (the spray, the torch and the ear game, the cotton ball).
#include "patients/sammy/PandaTreatmentScene.h"

#include "dressup/DressupScene.h"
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

std::vector<Row> PandaTreatmentScene::layoutRows() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    add(backgroundRow("cleaningscene/turtle/bg.jpg"));
    add(bannerRow());
    for (Row& r : sammy::figureRows(stage())) add(r);
    add(trayRow("tray", "cleaningscene/turtle/tray.png"));
    // Never shown: its box and its opacity measure the spray task.
    add(bind(sprayTarget_.items,
             {"sprayTarget", "cleaningscene/dust.png", at(0.5013f * W, 0.502367f * H), "", 0, {.hidden = true}}));
    add(bind(spray_.tool, {"spray",
                           "treatmentscene/panda/Perfume.png",
                           at(kSprayHome.x, kSprayHome.y),
                           "",
                           1,
                           {.hidden = true, .scale = 0.85f}}));
    add(bind(spray_.panel,
             {"sprayPanel", "treatmentscene/panda/perfume_panel.png", at(kSprayHome.x, kSprayHome.y), "", 1}));
    add(bind(
        spray_.tick,
        {"sprayTick", kTickPicture, {{0, 0}, {0, 0.5f}, {0.6f, 0}}, "sprayPanel", 1, {.hidden = true, .scale = 1.0f}}));
    for (Row& r : sammy::topBarRows()) add(r);
    add(bind(torch_.panel, {"torchPanel", earPicture("torch_panel.png"), at(kTorchHome.x, kTorchHome.y), "", 0}));
    add(bind(
        torch_.tick,
        {"torchTick", kTickPicture, {{0, 0}, {0, 0.5f}, {0.7f, 0}}, "torchPanel", 0, {.hidden = true, .scale = 1.0f}}));
    add(bind(torch_.tool,
             {"torch", earPicture("torch_On.png"), at(kTorchHome.x, kTorchHome.y), "", 0, {.hidden = true}}));
    add(bind(lightSpot_,
             {"lightSpot", "", at(41.999573f, 135), "torch", 0, {.hidden = true}, {50, 50}, {255, 255, 255}}));
    add(bind(germsInEar_, sammy::germsInEarRow(0, !flagearminigame)));
    add(bind(handHint_, {"handHint",
                         "cleaningscene/lola/toyhand.png",
                         at(110, 170),
                         "",
                         0,
                         {.opacity = 0, .rotation = -130, .action = bobForever}}));
    add(bind(cottonInEar_, {"cottonInEar",
                            earPicture("cotton_in ear.png"),
                            at(kEarArrow.x, kEarArrow.y),
                            piece::head,
                            0,
                            {.hidden = true}}));
    add(bind(earArrow_, {"earArrow", "cleaningscene/arrow_icon.png", at(kEarArrow.x, kEarArrow.y), piece::head, 0,
                         hiddenPulsing()}));
    add(bind(cotton_.tool,
             {"cotton", earPicture("cotton_panel.png"), at(kCottonHome.x, kCottonHome.y), "", 0, {.hidden = true}}));
    add(bind(cotton_.panel, {"cottonPanel", earPicture("cotton_panel.png"), at(kCottonHome.x, kCottonHome.y), "", 0}));
    add(bind(
        cotton_.tick,
        {"cottonTick", kTickPicture, {{0, 0}, {0, 1}, {0.8f, 0}}, "cottonPanel", 0, {.hidden = true, .scale = 1.0f}}));
    add(homeRow(0));
    add(nextRow(0));
    add(bind(moreApps_, moreAppsRow(0)));
    return rows;
}

// --- tools ---

// The three tools in the order a touch tries their panels. None keeps the stage busy, shows the
// bar by itself or changes its z; the spray and the cotton ball wait for the won ear game, and
// until then their panels answer with the hand pointing at the torch.
void PandaTreatmentScene::toolRows() {
    const Tool plain{
        .showsBar = false, .blinksLips = false, .setsBusy = false, .heldZ = std::nullopt, .restZ = std::nullopt};
    spray_ = plain;
    spray_.home = kSprayHome;
    spray_.homeSeconds = 1.0;  // hidden on its way home
    spray_.mayPick = [] { return !flagearminigame; };
    spray_.refused = [this] {
        Audio::instance().playEffect("sounds/tool_pick_up.mp3");
        showHandHint();
    };
    spray_.picked = [this] { sprayPicked(); };
    spray_.moved = [this](Vec2) { cleandust(); };
    sprayTarget_.stepped = [this](int) {
        frame.setBarFill(sprayProgress());
        log("dirtopacity  = %f", sprayProgress());
    };
    spray_.gone = [this] { sprayLetGo(); };

    torch_ = plain;
    torch_.home = kTorchHome;
    torch_.picked = [this] {
        showHints({earArrow_});
        if (torch_.tick->getTag() != 1) showbar();
    };
    torch_.moved = [this](Vec2) { torchMoved(); };
    torch_.gone = [this] {
        torchOnEar_ = false;
        hidebar();
    };

    cotton_ = plain;
    cotton_.home = kCottonHome;
    cotton_.mayPick = [] { return !flagearminigame; };
    cotton_.refused = [this] { showHandHint(); };
    cotton_.picked = [this] { showHints({earArrow_}); };
    cotton_.moved = [this](Vec2) { cottonMoved(); };
    tools.add({&spray_, &torch_, &cotton_});

    // Five seconds of light on the ear in all (the torch may leave and come back) open the game.
    earLight_.onTarget = [this] { return torchOnEar_; };
    earLight_.seconds = kEarSeconds;
    earLight_.progressed = [this](float fill) {
        frame.setBarFill(fill);
        if (fill < 1) log("colliding with ear ****************");
    };
    earLight_.done = [this] { startEarGame(); };
}

// --- build ---

void PandaTreatmentScene::init() {
    beginStage("PandaTreatmentScene");
    toolRows();
    buildStage(layoutRows());
    head_ = figure.pieces().head;

    // The perfume's mist at its nozzle, yellowish and faint.
    mist_ = ParticleSystem::create("treatmentscene/panda/dryer.plist");
    Size s = spray_.tool->getContentSize();
    mist_->setPosition(0.2f * s.width, 0.85f * s.height);
    mist_->setStartColor({0.9f, 0.9f, 0.2f, 0.1f});
    mist_->setEndColor({0.9f, 0.9f, 0.2f, 0.1f});
    mist_->setScale(0.25f);
    mist_->stopSystem();
    spray_.tool->addChild(mist_, 1);

    head_->setScale(0.95f);
    frame.setMoreAppsButton(moreApps_);
    frame.onNext = [] { flagearminigame = true; };
    frame.onHome = [] { flagearminigame = true; };
    // Back from the won ear game: the torch task is done.
    if (!flagearminigame) showtooltick(torch_.tick);
    finishStage();
    scheduleUpdate();
}

// --- per frame ---

void PandaTreatmentScene::update(float dt) { earLight_.step(dt); }

void PandaTreatmentScene::startEarGame() {
    Director::instance().replaceScene(TransitionFade::create(1.0, EarGermsMiniGame::scene()));
}

// --- touch ---

void PandaTreatmentScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    if (frame.tryNextButton(p, NextOn::TouchDown)) return;
    frame.tryHomeButton(p);
    tryMoreAppsButton(moreApps_, p, DressupScene::developerPageAddress);
    tools.touchDown(p);
}

void PandaTreatmentScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    tools.touchMove(p);
}

void PandaTreatmentScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    figure.reopenEyes();
    figure.returnEyes();
    tools.touchUp(touches[0]->getLocation());
}

void PandaTreatmentScene::showHandHint() {
    handHint_->runAction(Sequence::create({FadeIn::create(0), DelayTime::create(2.0), FadeOut::create(0)}));
}

// --- the spray ---

void PandaTreatmentScene::sprayPicked() {
    Audio::instance().playEffect("sounds/tool_pick_up.mp3");
    figure.shutEyes();
    if (spray_.tick->getTag() != 1) showbar();
    frame.setBarFill(sprayProgress());
    Audio::instance().playEffect("sounds/shower.mp3", true);
    mist_->resetSystem();
    head_->stopAllActions();
    head_->runAction(rockForever());
}

// One spray step while the perfume is over Sammy (the hidden target's box): 255 in all.
void PandaTreatmentScene::cleandust() { sprayTarget_.rub(spray_.tool->getPosition()); }

// Let go: the mist and the shower stop, the head comes upright; once the target is used up the
// task ticks (on this release, not on the move that used it up).
void PandaTreatmentScene::sprayLetGo() {
    Audio::instance().stopAllEffects();
    hidebar();
    mist_->stopSystem();
    head_->stopAllActions();
    head_->runAction(RotateTo::create(1.0, 0));
    if (!sprayTarget_.allClear() || spray_.tick->getTag() == 1) return;
    spray_.tool->stopAllActions();
    spray_.tool->setPosition(kSprayHome);
    BabyGetshappy();
    showtooltick(spray_.tick);
}

// --- the torch ---

void PandaTreatmentScene::torchMoved() {
    if (!flagearminigame) {
        torchOnEar_ = false;
        return;
    }
    Sprite* torch = torch_.tool;
    Vec2 ear = torch->convertToNodeSpace(germsInEar_->getParent()->convertToWorldSpace(germsInEar_->getPosition()));
    torchOnEar_ = lightSpot_->boundingBox().containsPoint(ear);
}

// --- the cotton ball ---

void PandaTreatmentScene::cottonMoved() {
    Vec2 ear = cottonInEar_->getParent()->convertToWorldSpace(cottonInEar_->getPosition());
    if (!cottonInEar_->isVisible() && cotton_.tool->boundingBox().containsPoint(ear)) putCottonInEar();
}

// Done on the move that covers the ear: the ball is no longer held, so later moves and the
// release do nothing more.
void PandaTreatmentScene::putCottonInEar() {
    cottonInEar_->setVisible(true);
    cotton_.tool->setTag(0);
    cotton_.tool->setPosition(kCottonHome);
    earArrow_->setVisible(false);
    cotton_.tool->setVisible(false);
    cotton_.panel->setVisible(true);
    tickThenHappy(cotton_.tick);
    Audio::instance().playEffect("sounds/birthday_candle pick up.mp3");
}
