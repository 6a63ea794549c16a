// Luna's first aid (see GirafeCleaningScene.h). Sections: tool rows, layout table, build, touch
// down, move, up, and the screen's own steps (bees, basket, candies, mud, teeth).
#include "patients/luna/GirafeCleaningScene.h"

#include "dressup/DressupScene.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "patients/luna/LunaFigure.h"
#include "stagekit/MoreAppsButton.h"

using namespace engine;
using namespace stagekit;

namespace {

constexpr float W = 640, H = 960;
constexpr int kBees = 5;
constexpr int kCandies = 4;
constexpr int kMudPatches = 3;
constexpr int kMudStep = 5;                               // opacity per wipe: 51 wipes a patch
constexpr float kWipeStep = 0.0065359478f;                // 1/153: the three patches fill the bar
constexpr float kCandyTrayIn = 50, kCandyTrayOut = -175;  // x of the small tray in and at rest

const Vec2 kGloveHome{117.308f, 76.39154f};
const Vec2 kTissueHome{541.40137f, 81.16669f};
const Vec2 kBrushHome{324.61124f, 72.96912f};
const Vec2 kHeldCandy{22.141235f, 57.859222f};
const Vec2 kMudOneInHead{200.6651f, -12.161469f};
const Vec2 kCloseButtonOnScreen{491.54694f, 679.8185f};

const char* const kTick = "cleaningscene/luna/tick icon.png";
const char* const kArrow = "cleaningscene/arrow_icon.png";
const char* const kCandy = "cleaningscene/luna/candy_%d.png";
const char* const kBrushLoop = "sounds/baby bath_brush teeth.mp3";
const char* const kCandySound = "sounds/birthday_candle pick up.mp3";

}  // namespace

// --- tool rows ---

// Each tool is tried on every touch (no busy flag here); none talks, and only the tissue shows the bar.
void GirafeCleaningScene::toolRows() {
    gloves_ = {.home = kGloveHome,
               .movesToPanel = false,
               .showsBar = false,
               .blinksLips = false,
               .setsBusy = false,
               .pickWhileBusy = true,
               .heldZ = std::nullopt,
               .restZ = std::nullopt};
    gloves_.moved = [this](Vec2) {
        candies_.carry(heldCandy_->getParent()->convertToWorldSpace(heldCandy_->getPosition()));
    };
    // Let go with a candy in the gloves: the candy goes back on Luna.
    gloves_.released = [this] {
        candies_.letGo();
        gloves_.tool->setOpacity(255);
        candyTray_.slideOut();
    };
    gloves_.gone = [this] {
        if (!candies_.done()) return;
        Audio::instance().playEffect("sounds/task complete task.mp3");
        candies_.resetCount();
        tickThenHappy(gloves_.tick);
    };

    tissue_ = {.home = kTissueHome,
               .loopSound = "sounds/cotton_swab.mp3",
               .blinksLips = false,
               .setsBusy = false,
               .pickWhileBusy = true,
               .heldZ = std::nullopt,
               .restZ = std::nullopt};
    tissue_.fill = [this] { return wipeProgress_; };
    tissue_.picked = [this] {
        emptyTissueBox_->setVisible(true);
        showHints(mudArrows_);
    };
    tissue_.moved = [this](Vec2 p) {
        tissueAt_ = p;
        mud_.rub(p);
    };
    tissue_.released = [this] {
        emptyTissueBox_->setVisible(false);
        for (Sprite* arrow : mudArrows_) arrow->setVisible(false);
    };
    tissue_.gone = [this] {
        if (mudCleaned_ <= kMudPatches - 1) return;
        Audio::instance().playEffect("sounds/task complete task.mp3");
        mudCleaned_ = 0;
        tickThenHappy(tissue_.tick);
    };

    // The toothbrush: while it flies into the open close-up (opacity 254) it does not follow; with
    // the close-up open it stays in the hand when the finger lifts.
    brush_ = {.home = kBrushHome,
              .loopSound = kBrushLoop,
              .showsBar = false,
              .blinksLips = false,
              .setsBusy = false,
              .pickWhileBusy = true,
              .heldZ = std::nullopt,
              .restZ = std::nullopt};
    brush_.ready = [this] { return brush_.tool->getOpacity() == 255; };
    brush_.picked = [this] {
        brush_.tool->setScale(0.6f);
        brush_.tool->runAction(ScaleTo::create(0.2, 1.0f));
        figure.pieces().lips->setVisible(false);
        figure.pieces().openMouth->setVisible(true);
    };
    brush_.moved = [this](Vec2) { brush(); };
    brush_.released = [] { Audio::instance().stopAllEffects(); };
    brush_.keep = [this] { return teeth_.isOpen(); };
    brush_.gone = [this] {
        figure.pieces().lips->setVisible(true);
        figure.pieces().openMouth->setVisible(false);
        PlayToolComingSound();
    };
}

// --- layout table ---

std::vector<Row> GirafeCleaningScene::layoutRows() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    add(backgroundRow("cleaningscene/smalldog/bg.jpg"));
    add(bannerRow());
    for (Row& r : luna::figureRows(stage(), 3)) add(r);
    add({piece::openMouth, "character/lips/%d/5.png", at(225.59616f, 46.416504f), piece::head, 0, {.hidden = true}});

    // The shirt and the laundry basket waiting off the left edge.
    add(bind(
        shirt_,
        {"", "cleaningscene/lola/dirty shirt_pony.png", at(179.65326f, 166.67482f), piece::body, 2, {.scale = 1.0f}}));
    add(bind(basketBack_, {"", "cleaningscene/luna/basket_02.png", at(-792.9746f, 265.58612f), "", 1}));
    add(bind(
        shirtInBasket_,
        {"", "cleaningscene/luna/shirt dirty_in basket.png", at(-796.92554f, 212.70444f), "", 2, {.hidden = true}}));
    add(bind(basketFront_, {"", "cleaningscene/luna/basket_01.png", at(-792.9746f, 265.58612f), "", 3}));
    add(bind(hand_, {"",
                     "cleaningscene/lola/toyhand.png",
                     at(299.61353f, 408.1059f),
                     "",
                     3,
                     {.hidden = true, .anchor = Vec2{0, 1}, .action = basketHintLoop}}));

    // Candies stuck on her head and neck.
    const Vec2 candyPlaces[kCandies] = {
        {201.16f, 305.08038f}, {72.18535f, 292.09192f}, {357.70825f, 253.69843f}, {186.18842f, 124.4671f}};
    for (int i = 0; i < kCandies; ++i)
        add(bind(candiesOnLuna_, {"",
                                  withNumber(kCandy, i + 1),
                                  at(candyPlaces[i].x, candyPlaces[i].y),
                                  i < 3 ? piece::head : piece::body,
                                  1,
                                  {.tag = i + 1}}));

    // The tray and the tools, all off the screen until the shirt is in the basket.
    add(bind(tray_, {"", "cleaningscene/turtle/tray.png", {{0.5f * W, 0}, {0, -0.5f}}, "", 0}));
    add(bind(gloves_.panel,
             {"glovesPanel", "cleaningscene/luna/gloves_panel.png", at(W + 117.307999f, 76.39154f), "", 0}));
    add(bind(gloves_.tick, {"", kTick, {{0, 0}, {0, 0.5f}, {0.9f, 0}}, "glovesPanel", 1, {.hidden = true}}));
    add(bind(
        gloves_.tool,
        {"openGlove", "cleaningscene/luna/gloves big_1.png", at(kGloveHome.x, kGloveHome.y), "", 1, {.hidden = true}}));
    add(bind(closedGlove_, {"closedGlove",
                            "cleaningscene/luna/gloves big_2.png",
                            {{0, 0}, {0, 0}, {0.5f, 0.5f}},
                            "openGlove",
                            1,
                            {.hidden = true}}));
    add(bind(heldCandy_, {"", withNumber(kCandy, 1), at(kHeldCandy.x, kHeldCandy.y), "closedGlove", -1}));
    add(bind(candyTray_.tray, {"candyTray", "cleaningscene/tray.png", at(kCandyTrayOut, 0.374394f * H), "", 0}));
    add(bind(trayCandy_,
             {"", withNumber(kCandy, 1), {{0, 0}, {0, 0}, {0.75f, 0.5f}}, "candyTray", 0, {.hidden = true}}));
    add(bind(tissue_.tool,
             {"", "cleaningscene/tissue paper_picked.png", at(kTissueHome.x, kTissueHome.y), "", 1, {.hidden = true}}));
    add(bind(tissue_.panel,
             {"tissueBox", "cleaningscene/turtle/panel_tissuebox.png", at(W + 541.401367f, 81.16669f), "", 0}));
    add(bind(emptyTissueBox_, {"",
                               "cleaningscene/turtle/panel_tissuebox_empty.png",
                               at(kTissueHome.x, kTissueHome.y),
                               "",
                               0,
                               {.hidden = true}}));

    // Mud: the first patch's place is a head point, set in the body once the figure is built.
    add(bind(mud_.items, {"mud0", "cleaningscene/luna/mud/mud_1.png", at(0, 0), piece::body, 1}));
    add(bind(mud_.items, {"", "cleaningscene/luna/mud/mud_2.png", at(222.75026f, 154.863f), piece::head, 1}));
    add(bind(mud_.items, {"", "cleaningscene/luna/mud/mud_3.png", at(307.68643f, 71.95563f), piece::head, 1}));
    auto mudArrow = hiddenPulsing();
    add(bind(mudArrows_, {"", kArrow, at(0, 0), piece::body, 1, mudArrow}));
    add(bind(mudArrows_, {"", kArrow, at(222.75026f, 154.863f), piece::head, 1, mudArrow}));
    add(bind(mudArrows_, {"", kArrow, at(307.68643f, 71.95563f), piece::head, 1, mudArrow}));
    add(bind(tissue_.tick, {"", kTick, at(83.417915f, 15.473877f), "tissueBox", 1, {.hidden = true}}));

    // The bar lies along the top, under the banner.
    add({"barFrame", "cleaningscene/bar/1.png", at(320, 798), "", 10, {.rotation = 90}});
    add({"barFill",
         "cleaningscene/bar/2.png",
         at(22.99643f, 18.64029f),
         "barFrame",
         0,
         {.scaleY = 0.0f, .anchor = Vec2{0.5f, 0}}});

    // The toothbrush and the close-up of the teeth.
    add(bind(teeth_.backdrop, {"", "dressupscene/blackbg.png", at(0.5f * W, 0.5f * H), "", 0, {.hidden = true}}));
    add(bind(brush_.panel, {"brushPanel", "cleaningscene/luna/teethcleaning/brush_panel.png",
                            at(W + kBrushHome.x, kBrushHome.y), "", 0}));
    add(bind(brush_.tick, {"", kTick, at(154.69412f, 28.97348f), "brushPanel", 1, {.hidden = true}}));
    add(bind(brush_.tool, {"toothbrush",
                           "cleaningscene/luna/teethcleaning/brush_big.png",
                           at(kBrushHome.x, kBrushHome.y),
                           "",
                           2,
                           {.hidden = true}}));
    add(bind(bristles_, {"", "", at(42.852417f, 18.03244f), "toothbrush", 0, {.hidden = true}, {30, 30}}));
    add(bind(teeth_.board, {"teethOverlay",
                            "cleaningscene/luna/teethcleaning/teeth_minigame_bg.png",
                            at(0.5f * W, 0.5f * H),
                            "",
                            1,
                            {.scale = 0.0f}}));
    add(bind(chocolate_, {"", "cleaningscene/luna/teethcleaning/chocolate_in teeth.png", at(217.74582f, 227.57733f),
                          "teethOverlay", 1}));
    // Placed so that it shows at its screen point once the close-up is open at scale 1.
    add(bind(teeth_.closeButton, {"",
                                  "cleaningscene/luna/teethcleaning/close_btn.png",
                                  {kCloseButtonOnScreen - Vec2(0.5f * W, 0.5f * H), {0, 0}, {0.5f, 0.5f}},
                                  "teethOverlay",
                                  1}));

    add(homeRow(0));
    add(nextRow(0));
    add(bind(moreApps_, moreAppsRow(0)));
    return rows;
}

// --- build ---

void GirafeCleaningScene::init() {
    beginStage("GirafeCleaningScene");
    toolRows();
    buildStage(layoutRows());
    tools.add({&gloves_, &tissue_, &brush_});
    head_ = figure.pieces().head;
    Sprite* body = figure.pieces().body;
    Vec2 mudOne = body->convertToNodeSpace(head_->convertToWorldSpace(kMudOneInHead));
    mud_.items[0]->setPosition(mudOne);
    mudArrows_[0]->setPosition(mudOne);

    setUpCandies();
    setUpMudAndTeeth();
    basket_.attach({.shirt = shirt_,
                    .basketBack = basketBack_,
                    .shirtInBasket = shirtInBasket_,
                    .basketFront = basketFront_,
                    .hand = hand_,
                    .restPoint = {175.7023f, 144.79274f},
                    .restZ = 0},
                   &frame, [this] { bringTools(); });

    starBurst_ = ParticleSystem::create("cleaningscene/luna/starparticle.plist");
    starBurst_->setPosition(0.5f * W, 0.5f * H);
    addChild(starBurst_, 3);
    starBurst_->setBlendFunc({BlendFactor::One, BlendFactor::OneMinusSrcAlpha});
    starBurst_->setStartColor({0.9764706f, 0.45882353f, 0.92156863f, 1});
    starBurst_->setEndColor({1, 0, 0, 1});
    starBurst_->setStartSize(5);
    starBurst_->setEndSize(15);
    starBurst_->stopSystem();

    buildBees();
    body->setScale(0.9f);

    frame.setMoreAppsButton(moreApps_);
    frame.buildGlow({1, 1, 0, 0.75f}, {1, 1, 0, 0.25f});
    finishStage();
}

// Five bees flap and fly from random point to random point until tapped; the last one brings
// the basket after 2 s and a happy Luna at once (the buzzing has stopped).
void GirafeCleaningScene::buildBees() {
    InsectRow bee{.kind = InsectKind::Flying,
                  .picture = "black bee_f1.png",
                  .sheet = "cleaningscene/luna/blackbeeanimation.plist",
                  .legs = {.frames = 2, .pattern = "black bee_f%d.png", .delay = 0.1f, .restore = true},
                  .z = 2};
    TapAwayDesc desc;
    desc.insects = std::vector<InsectRow>(kBees, bee);
    desc.puffAtInsect = true;
    desc.onSwat = [this](int) { beeProgress_ += 0.2f; };
    desc.done = [this] {
        runAction(Sequence::create({DelayTime::create(2.0), CallFunc::create([this] { BucketMovesIn(); })}));
        BabyGetshappy();
    };
    bees_.build(this, std::move(desc));
}

// --- touch down ---

void GirafeCleaningScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    frame.tryNextButton(p, NextOn::TouchDown);
    frame.tryHomeButton(p);
    pressMoreApps(p);
    tools.tryPick(gloves_, p);
    basket_.pick(p);
    tools.tryPick(tissue_, p);
    killmakhi(p);
    tools.tryPick(brush_, p);
    teeth_.tryCloseButton(p);
    // Inside the open close-up the brush is picked again where it lies.
    if (hit(brush_.tool, p, kShownHit)) {
        brush_.tool->setTag(1);
        Audio::instance().playEffect("sounds/tool_pick_up.mp3");
        Audio::instance().playEffect(kBrushLoop, true);
    }
}

// --- touch move ---

void GirafeCleaningScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    basket_.drag(p);
    tools.touchMove(p);
}

// --- touch up ---

void GirafeCleaningScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    figure.returnEyes();
    basket_.release();
    tools.touchUp(touches[0]->getLocation());
}

// --- the screen's own steps ---

void GirafeCleaningScene::bringTools() {
    tray_->runAction(MoveTo::create(0.5, {tray_->getPositionX(), 0.5f * tray_->getContentSize().height}));
    frame.slideIn(gloves_.panel, kGloveHome, 0.5, 1.0);
    frame.slideIn(tissue_.panel, kTissueHome, 0.5, 2.0);
    frame.slideIn(brush_.panel, kBrushHome, 0.5, 1.5);
}

void GirafeCleaningScene::pressMoreApps(Vec2 p) { tryMoreAppsButton(moreApps_, p, DressupScene::developerPageAddress); }

// The gloves grip where the held candy's picture sits: an empty glove takes the first candy
// there (the small tray slides in from the left), a full one drops it on the tray's candy.
void GirafeCleaningScene::setUpCandies() {
    candyTray_.restHere();
    candyTray_.shown = {kCandyTrayIn, candyTray_.rest.y};
    candyTray_.seconds = 0.5;
    candies_.items = candiesOnLuna_;
    candies_.open = gloves_.tool;
    candies_.closed = closedGlove_;
    candies_.onTray = trayCandy_;
    candies_.tray = &candyTray_;
    candies_.dropTarget = trayCandy_;
    candies_.needed = kCandies;
    candies_.waitsForEmptyTray = false;
    candies_.openByOpacity = true;
    candies_.taken = [this](int i) {
        carried_ = candiesOnLuna_[size_t(i)]->getTag();
        heldCandy_->setTexture(withNumber(kCandy, carried_));
        heldCandy_->setPosition(kHeldCandy);
        Audio::instance().playEffect(kCandySound);
    };
    candies_.dropped = [this] {
        trayCandy_->setTexture(withNumber(kCandy, carried_));
        Audio::instance().playEffect(kCandySound);
    };
}

// Each patch under the tissue fades five steps of opacity per move (51 moves a patch); a patch
// already clean is skipped. The close-up of the teeth opens over a dark backdrop.
void GirafeCleaningScene::setUpMudAndTeeth() {
    mud_.step = kMudStep;
    mud_.stepped = [this](int) {
        wipeProgress_ += kWipeStep;
        frame.setBarFill(wipeProgress_);
    };
    mud_.cleared = [this](int) {
        ++mudCleaned_;
        starBurst_->setPosition(tissueAt_);
        starBurst_->resetSystem();
        Audio::instance().playEffect("sounds/task complete task.mp3");
    };
    teeth_.openSeconds = 0.2;
}

// Inside the open close-up every move of the bristles over the chocolate takes one step off it
// (255 in all); at the open mouth the brush opens the close-up.
void GirafeCleaningScene::brush() {
    Vec2 bristles = bristles_->getParent()->convertToWorldSpace(bristles_->getPosition());
    if (teeth_.full()) {
        if (chocolate_->getOpacity() > 0 && hit(chocolate_, bristles)) {
            chocolate_->setOpacity(uint8_t(chocolate_->getOpacity() - 1));
            log("cleaning teehth *********");
            if (chocolate_->getOpacity() == 0) {
                brush_.panel->setVisible(true);
                brush_.tool->setVisible(false);
                brush_.tool->setTag(0);
                brush_.tool->setPosition(brush_.home);
                teeth_.close();
                Audio::instance().stopAllEffects();
                figure.pieces().openMouth->setTexture("character/lips/2/6.png");
                runAction(
                    Sequence::create({DelayTime::create(1.0), CallFunc::create([this] { BrushMiniGameCompleted(); })}));
            }
        }
    }
    Sprite* mouth = figure.pieces().openMouth;
    if (!teeth_.isOpen() && teeth_.shut() && !brush_.tick->isVisible() &&
        mouth->boundingBox().containsPoint(head_->convertToNodeSpace(bristles)))
        openTeeth();
}

void GirafeCleaningScene::openTeeth() {
    Audio::instance().stopAllEffects();
    Sprite* tool = brush_.tool;
    tool->setOpacity(254);  // flying in: it does not follow the finger
    tool->stopAllActions();
    tool->setPosition(1.5f * W, 480);
    tool->runAction(Sequence::create({MoveTo::create(0.5, {320, 480}), FadeTo::create(0, 255)}));
    teeth_.open();
    PlayToolComingSound();
}

void GirafeCleaningScene::BrushMiniGameCompleted() {
    log(" ................BrushMiniGameCompleted ............");
    figure.pieces().openMouth->setVisible(false);
    Audio::instance().playEffect("sounds/task complete task.mp3");
    tickThenHappy(brush_.tick);
}
