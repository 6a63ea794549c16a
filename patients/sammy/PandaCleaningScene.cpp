// Sammy's first aid (see PandaCleaningScene.h). Sections: layout table, tools, build, touch, the
// spiders, the plucker and its tray, the shaver, the cream.
#include "patients/sammy/PandaCleaningScene.h"

#include "dressup/DressupScene.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "patients/sammy/SammyStage.h"
#include "stagekit/Hit.h"
#include "stagekit/MoreAppsButton.h"

using namespace engine;
using namespace stagekit;

namespace {

constexpr float W = 640, H = 960;

const Vec2 kPluckerHome{105.02295f, 64.66631f};
const Vec2 kShaverHome{319.67035f, 67.80588f};
const Vec2 kTubeHome{517.90344f, 65.45883f};
const Vec2 kTipOffset{-35, 40};     // the plucker's tip from its position
const Vec2 kBladeOffset{-25, 75};   // the shaver's blade from the finger
const Vec2 kNozzleOffset{-43, 75};  // the cream tube's nozzle from the finger

struct Placed {
    Vec2 at;
    const char* parent;
};
// Splinters in the head; tufts (rest points) and stings in the head or the body.
const Placed kThornAt[3] = {{{311.62415f, -122.99689f}, piece::head},
                            {{109.04152f, 268.73923f}, piece::head},
                            {{133.30937f, -12.597443f}, piece::head}};
const Placed kTuftAt[3] = {{{403.981f, 288.85193f}, piece::head},
                           {{351.59708f, 60.914673f}, piece::body},
                           {{45.401497f, 174.10696f}, piece::body}};
const Placed kStingAt[5] = {{{206.51472f, 267.5569f}, piece::head},
                            {{97.72099f, 59.57657f}, piece::head},
                            {{291.94528f, 48.83551f}, piece::head},
                            {{167.51318f, 179.88237f}, piece::body},
                            {{141.51956f, 116.0083f}, piece::body}};

const char* const kArrow = "cleaningscene/arrow_icon.png";
const char* const kThornPicture = "cleaningscene/turtle/wood piece_turtle.png";

Action* buzz(Vec2 rest) {
    return RepeatForever::create(
        Sequence::create({MoveTo::create(0.1, rest + Vec2{0, 3.5f}), MoveTo::create(0.1, rest)}));
}

}  // namespace

// --- layout table ---

std::vector<Row> PandaCleaningScene::layoutRows() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    add(backgroundRow("cleaningscene/turtle/bg.jpg"));
    add(bannerRow());
    for (Row& r : sammy::figureRows(stage())) add(r);

    // Splinters, the plucker and the thorn tray (off the left edge until a splinter is pulled).
    for (int i = 0; i < kThorns; ++i)
        add(bind(thorns_.items, {numbered("thorn", i),
                                 kThornPicture,
                                 at(kThornAt[i].at.x, kThornAt[i].at.y),
                                 kThornAt[i].parent,
                                 3,
                                 {.flipX = i == 2,
                                  .rotation = i == 0   ? 7.0f
                                              : i == 2 ? -15.0f
                                                       : 0.0f}}));
    for (int i = 0; i < kThorns; ++i)
        add(bind(thornArrows_, {numbered("thornArrow", i),
                                kArrow,
                                at(kThornAt[i].at.x, kThornAt[i].at.y),
                                kThornAt[i].parent,
                                3,
                                {.opacity = 0, .action = [] { return pulse(); }}}));
    add(bind(plucker_.tool, {"plucker",
                             "cleaningscene/turtle/kantaplucker.png",
                             at(kPluckerHome.x, kPluckerHome.y),
                             "",
                             1,
                             {.opacity = 0}}));
    add(bind(plucker_.panel, {"pluckerPanel", "cleaningscene/turtle/plucker_golden_panel.png",
                              at(W + kPluckerHome.x, kPluckerHome.y), "", 1}));
    add(bind(plucker_.tick, tickRow("pluckerTick", "pluckerPanel", 126.45557f, 10.947769f, 1)));
    add(bind(thorns_.closed, {"pluckerWithThorn",
                              "cleaningscene/turtle/wood_plucker2.png",
                              {{0, 0}, {0, 0}, {0.5f, 0.5f}},
                              "plucker",
                              0,
                              {.hidden = true}}));
    add(bind(thornTray_.tray, {"thornTray", "cleaningscene/tray.png", {{0, 0.374394f * H}, {-0.5f, 0}}, "", 0}));
    add(bind(thorns_.onTray,
             {"trayThorn", kThornPicture, {{0, 0}, {0, 0}, {0.75f, 0.5f}}, "thornTray", 0, {.hidden = true}}));
    for (Row r : sammy::topBarRows()) {
        if (r.id == "barFrame") r.look.hidden = true;
        add(r);
    }
    add(bind(tray_, {"tray", "cleaningscene/turtle/tray.png", {{0.5f * W, 0}, {0, -0.5f}}, "", 0}));

    // The shaver and the tufts.
    add(bind(shaver_.tool,
             {"shaver", "cleaningscene/panda/shaver.png", at(kShaverHome.x, kShaverHome.y), "", 1, {.hidden = true}}));
    add(bind(shaver_.panel,
             {"shaverPanel", "cleaningscene/panda/shaver_panel.png", at(W + kShaverHome.x, kShaverHome.y), "", 1}));
    add(bind(shaver_.tick, tickRow("shaverTick", "shaverPanel", 106.42887f, 17.83847f, 1)));
    for (int i = 0; i < kTufts; ++i) {
        const char* picture = i == 1 ? "cleaningscene/panda/Hair Panda_2.png" : "cleaningscene/panda/Hair Panda_1.png";
        add(bind(tufts_.items, {numbered("tuft", i),
                                picture,
                                at(kTuftAt[i].at.x, kTuftAt[i].at.y),
                                kTuftAt[i].parent,
                                1,
                                {.flipX = i == 2}}));
        Row arrow{numbered("tuftArrow", i), kArrow, {{0, 0}, {0, 0}, {0.5f, 0.5f}},
                  numbered("tuft", i),      3,      hiddenPulsing()};
        arrow.look.tag = 1;
        add(bind(tufts_.faders, arrow));
    }

    // The stings and the cream tube.
    for (int i = 0; i < kStings; ++i)
        add(bind(stingArrows_, {numbered("stingArrow", i), kArrow, at(kStingAt[i].at.x + 7, kStingAt[i].at.y),
                                kStingAt[i].parent, 3, hiddenPulsing()}));
    for (int i = 0; i < kStings; ++i)
        add(bind(stings_, {numbered("sting", i), "cleaningscene/panda/bees_wound.png",
                           at(kStingAt[i].at.x, kStingAt[i].at.y), kStingAt[i].parent, 1}));
    add(bind(tube_.panel,
             {"creamPanel", "cleaningscene/panda/skin tube_panel.png", at(W + kTubeHome.x, kTubeHome.y), "", 2}));
    add(bind(tube_.tick, tickRow("creamTick", "creamPanel", 120.61864f, 19.927063f, 1)));
    add(bind(
        tube_.tool,
        {"tube", "cleaningscene/panda/rash_cream open.png", at(kTubeHome.x, kTubeHome.y), "", 2, {.hidden = true}}));

    add(homeRow(0));
    add(nextRow(0));
    add(bind(moreApps_, moreAppsRow(0)));
    add(sammy::germsInEarRow(1));
    return rows;
}

// --- tools ---

// The three tools in the order a touch tries their panels. None keeps the stage busy, shows the
// bar or makes the lips talk; each goes home at once when let go.
void PandaCleaningScene::toolRows() {
    const Tool plain{
        .showsBar = false, .blinksLips = false, .setsBusy = false, .heldZ = std::nullopt, .restZ = std::nullopt};
    plucker_ = plain;
    plucker_.home = kPluckerHome;
    plucker_.byOpacity = true;  // on its panel at opacity 0; at 255 while held and empty
    plucker_.picked = [this] {
        for (Sprite* a : thornArrows_)
            a->runAction(Sequence::create({FadeIn::create(0), DelayTime::create(2.0), FadeOut::create(0)}));
    };
    plucker_.moved = [this](Vec2 p) { thorns_.carry(p + kTipOffset); };
    plucker_.gone = [this] { pluckerLetGo(); };

    shaver_ = plain;
    shaver_.home = kShaverHome;
    shaver_.pickSound = "";
    shaver_.loopSound = "sounds/level 1_shaver.mp3";
    shaver_.picked = [this] {
        log("began *******");
        for (Sprite* a : tufts_.faders) a->setVisible(true);
    };
    shaver_.moved = [this](Vec2 p) { shave(p + kBladeOffset); };
    shaver_.gone = [this] { shaverLetGo(); };

    tube_ = plain;
    tube_.home = kTubeHome;
    tube_.movesToPanel = false;  // it appears under the finger
    tube_.pickRule = kAnyHit;
    tube_.moved = [this](Vec2 p) {
        Vec2 nozzle = p + kNozzleOffset;
        for (int i = kStings - 1; i >= 0; --i) {
            Sprite* s = stings_[size_t(i)];
            if (s->getOpacity() != 255 || !s->boundingBox().containsPoint(s->getParent()->convertToNodeSpace(nozzle)))
                continue;
            s->setOpacity(250);
            applycream(s->getParent()->convertToWorldSpace(s->getPosition()), i + 1);
            s->runAction(FadeTo::create(1.0, 0));
        }
    };
    tube_.gone = [this] { creamLetGo(); };
    tools.add({&plucker_, &shaver_, &tube_});
}

// --- build ---

void PandaCleaningScene::init() {
    beginStage("PandaCleaningScene");
    toolRows();
    buildStage(layoutRows());

    // Three spiders dangle on their threads, two crawl over his body; the fly buzz loops.
    std::vector<InsectRow> insects(3, danglingSpider(1));
    for (InsectRow& r : crawlingSpiders(figure.pieces().body, 3)) insects.push_back(r);
    spiders_.build(this, {.insects = insects, .done = [this] { spidersGone(); }});

    carryRules();
    makeFurParticle();
    frame.setMoreAppsButton(moreApps_);
    finishStage();
}

void PandaCleaningScene::makeFurParticle() {
    fur_ = ParticleSystem::create("cleaningscene/panda/hairparticle.plist");
    fur_->setPosition(50, 0);
    fur_->setStartColor({0, 0, 0, 1});
    fur_->setEndColor({0, 0, 0, 1});
    fur_->setVisible(false);
    fur_->setEmitterModeGravity();
    fur_->stopSystem();
    shaver_.tool->addChild(fur_, -1);
}

// --- touch ---

void PandaCleaningScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    if (frame.tryNextButton(p, NextOn::TouchDown)) return;
    if (frame.tryHomeButton(p)) return;
    tryMoreAppsButton(moreApps_, p, DressupScene::developerPageAddress);
    spiders_.swat(p);
    tools.touchDown(p);
    if (tube_.held()) {  // just picked: it appears under the finger
        tube_.tool->setPosition(p);
        showHints(stingArrows_);
    }
}

void PandaCleaningScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    tools.touchMove(p);
}

void PandaCleaningScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    figure.returnEyes();
    tools.touchUp(touches[0]->getLocation());
}

// --- the spiders ---

// The last spider is gone (the buzz has stopped): the tray rises and the panels slide in.
void PandaCleaningScene::spidersGone() {
    BabyGetshappy();
    PlayToolComingSound();
    tray_->runAction(MoveTo::create(0.5, {tray_->getPositionX(), 0.5f * tray_->getContentSize().height}));
    frame.slideIn(plucker_.panel, kPluckerHome, 0.5, 1.0);
    frame.slideIn(shaver_.panel, kShaverHome, 0.5, 1.5);
    frame.slideIn(tube_.panel, kTubeHome, 0.5, 2.0);
}

// --- the plucker and its tray ---

// A splinter in the tip brings the tray in from the left; over the tray it drops (an empty
// plucker over the empty tray counts too), the tray slides back and empties. Nothing is taken or
// dropped while the tray still shows the last one. The strength of the tufts goes the same way:
// three off each arrow per move of the blade, 85 moves a tuft.
void PandaCleaningScene::carryRules() {
    thornTray_.restHere();
    thornTray_.shown = {0.1f * W, thornTray_.rest.y};
    thornTray_.seconds = 1.0;
    thorns_.open = plucker_.tool;
    thorns_.openByOpacity = true;
    thorns_.tray = &thornTray_;
    thorns_.needed = kThorns;
    thorns_.dropNeedsItem = false;
    thorns_.taken = [](int) { Audio::instance().playEffect("sounds/birthday_candle pick up.mp3"); };

    tufts_.step = kShaveStep;
    tufts_.stepped = [this](int i) {
        Sprite* tuft = tufts_.items[size_t(i)];
        tuft->stopAllActions();
        tuft->runAction(buzz(kTuftAt[i].at));
        if (!currentTuft_) {
            // White fur flies off the white tuft, black off the others.
            Color4F c = i == 1 ? Color4F{1, 1, 1, 1} : Color4F{0, 0, 0, 1};
            fur_->setStartColor(c);
            fur_->setEndColor(c);
            fur_->resetSystem();
        }
        fur_->setVisible(true);
        currentTuft_ = tuft;
    };
    tufts_.cleared = [this](int i) {
        Sprite* tuft = tufts_.items[size_t(i)];
        tuft->stopAllActions();
        tuft->runAction(MoveBy::create(0.5, {0, -H}));  // it falls off the screen
        ++tuftsShaved_;
    };
}

// Let go with a splinter still in the tip: it goes back where it was in Sammy, so the three
// drops can still be made. The tick comes once three or more drops were made.
void PandaCleaningScene::pluckerLetGo() {
    thorns_.letGo();
    hidebar();
    if (!thorns_.done()) return;
    thorns_.resetCount();
    tickThenHappy(plucker_.tick);
}

// --- the shaver ---

// One move of the blade: the tufts not under it stop buzzing; the one under it buzzes, loses
// strength and sheds fur; once the blade leaves the current tuft the fur stops.
void PandaCleaningScene::shave(Vec2 blade) {
    auto under = [blade](const Sprite* tuft) { return hit(tuft, blade); };
    for (size_t i = 0; i < tufts_.items.size(); ++i)
        if (!tufts_.clear(int(i)) && !under(tufts_.items[i])) tufts_.items[i]->stopAllActions();
    tufts_.rub(blade);
    if (currentTuft_ && !under(currentTuft_)) {
        fur_->setVisible(false);
        currentTuft_ = nullptr;
    }
}

// Let go: the tufts still on Sammy stop buzzing where they rest; the tick at the third tuft.
void PandaCleaningScene::shaverLetGo() {
    for (int i = 0; i < kTufts; ++i) {
        if (tufts_.clear(i)) continue;
        tufts_.items[size_t(i)]->stopAllActions();
        tufts_.items[size_t(i)]->setPosition(kTuftAt[i].at);
    }
    for (Sprite* a : tufts_.faders) a->setVisible(false);
    if (tuftsShaved_ < kTufts || shaver_.tick->getTag() == 1) return;
    tuftsShaved_ = 0;
    tickThenHappy(shaver_.tick);
}

// --- the cream ---

void PandaCleaningScene::applycream(Vec2 point, int number) {
    Sprite* dab = Sprite::create("cleaningscene/panda/rash cream_ splash.png");
    dab->setPosition(point);
    dab->setTag(number);
    addChild(dab, 0);
    creamDabs_.push_back(dab);
    dab->setScale(0);
    dab->runAction(ScaleTo::create(0.1, 1.0f));
    dab->runAction(FadeTo::create(1.0, 0));
    Audio::instance().playEffect("sounds/level 2_cream sound.mp3");
    creamProgress_ += 0.2f;
    if (Sprite* fill = frame.barFill()) fill->runAction(ScaleTo::create(0.2, 1.0f, creamProgress_));
}

void PandaCleaningScene::creamLetGo() {
    hidebar();
    for (Sprite* a : stingArrows_) a->setVisible(false);
    if (creamProgress_ < 1 || tube_.tick->getTag() == 1) return;
    for (Sprite* a : stingArrows_) a->setOpacity(0);
    BabyGetshappy();
    showtooltick(tube_.tick);
}
