// Max's first aid (see MonkeyCleaningScene.h). Sections: layout table, build, touch down, move,
// up, and the screen's own steps (insects, dust, nose, burns).
#include "patients/max/MonkeyCleaningScene.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "patients/max/MaxFigure.h"
#include "stagekit/NoseWipe.h"

using namespace engine;
using namespace stagekit;
using maxstage::playSound;
using maxstage::tickAt;

namespace {

constexpr float W = 640, H = 960;

const Vec2 kTissueHome{551.735f, 89.996f};
const Vec2 kTowelPanel{108.107f, 88.682f};
const Vec2 kTowelHome{0.25f * W, 0.114215f * H};
const Vec2 kPluckerRest{400.649f, 96.692f};
const Vec2 kBottlePanel{259.75f, 107.224f};
const Vec2 kTipOffset{-25, 73};  // the plucker's jaws from its centre
constexpr float kTrayInX = 0.1f * W;
constexpr float kTrayY = 0.374394f * H;

// Figure space.
struct InsectRow {
    Vec2 point;
    bool mirrored;
    float rotation;
};
const InsectRow kInsects[3] = {
    {{201.870f, 465.543f}, false, 7}, {{392.709f, 202.864f}, false, 0}, {{107.473f, 93.297f}, true, -15}};
const Vec2 kBurns[3] = {{137.554f, 329.042f}, {359.074f, 328.370f}, {246.591f, 407.422f}};

constexpr int kInsectCount = 3;
constexpr int kDustSteps = 255;
constexpr double kBurnSeconds = 2.0;

const char* const kArrow = "cleaningscene/arrow_icon.png";
const char* const kInsect = "cleaningscene/pugdog/Korvid Max, Insects.png";

}  // namespace

// --- tools ---

// The four tools in the order a touch tries their panels. None of them sets a busy flag; only the
// towel shows the bar and makes him talk.
void MonkeyCleaningScene::toolRows() {
    plucker_ = {.home = kPluckerRest,
                .byOpacity = true,
                .showsBar = false,
                .blinksLips = false,
                .setsBusy = false,
                .pickWhileBusy = true,
                .heldZ = std::nullopt,
                .restZ = std::nullopt,
                .picked =
                    [this] {
                        mouth_->setVisible(false);
                        hurtMouth_->setVisible(true);
                        showHints(insects_.arrows);
                    },
                .moved =
                    [this](Vec2) {
                        insects_.closed->setPosition(plucker_.tool->getPosition());
                        removkanta();
                        dropkanta();
                    },
                // With an insect in the closed plucker it stays in hand: the next move carries it on.
                .keep = [this] { return insects_.holding(); },
                .gone = [this] { pluckerPutAway(); }};
    towel_ = {.home = kTowelHome,
              .loopSound = "sounds/cotton_swab.mp3",
              .setsBusy = false,
              .pickWhileBusy = true,
              .heldZ = std::nullopt,
              .restZ = std::nullopt,
              .fill = [this] { return float(dust_.steps()) / kDustSteps; },
              .picked =
                  [this] {
                      figure.shutEyes();  // Max keeps his eyes shut while he is rubbed
                      showHints(dustArrows_);
                  },
              .moved = [this](Vec2) { cleandust(); },
              .gone = [this] { towelPutAway(); }};
    // The tissue comes back by itself (tissuecameback), also after a wipe.
    tissue_ = {.home = kTissueHome,
               .showsBar = false,
               .blinksLips = false,
               .setsBusy = false,
               .pickWhileBusy = true,
               .heldZ = std::nullopt,
               .restZ = std::nullopt,
               .goesHome = GoesHome::Stays,
               .picked = [this] { emptyBox_->setVisible(true); },
               .moved = [this](Vec2) { wipeNose(); },
               .released = [this] { tissuecameback(); }};
    bottle_ = {.home = kBottlePanel,
               .showsBar = false,
               .blinksLips = false,
               .setsBusy = false,
               .pickWhileBusy = true,
               .mayPick = [this] { return bottleUsable_; },
               .picked = [this] { flashHints(burnArrows_); },
               .moved = [this](Vec2) { treatBurnUnderBottle(); },
               .gone =
                   [this] {
                       for (Sprite* arrow : allBurnArrows_) arrow->setVisible(false);
                   }};
    tools.add({&plucker_, &towel_, &tissue_, &bottle_});
}

// The insects go one at a time onto the tray, which slides in while one is carried and back once
// it lies there; only an empty tray takes the next. Drops with an empty plucker over the tray
// (resting off the left edge) count too, up to the three the tick needs.
void MonkeyCleaningScene::carryRows() {
    tray_.restHere();
    tray_.shown = {kTrayInX, kTrayY};
    tray_.seconds = 1.0;
    insects_.open = plucker_.tool;
    insects_.tray = &tray_;
    insects_.needed = kInsectCount;
    insects_.dropNeedsItem = false;
    insects_.taken = [this](int) {
        heldInsect_->setOpacity(255);
        playSound("sounds/birthday_candle pick up.mp3");
    };
    insects_.dropped = [this] {
        heldInsect_->setOpacity(0);
        log("kanta removed = %d", insects_.count());
    };
}

// --- layout table ---

std::vector<Row> MonkeyCleaningScene::layoutRows() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    auto addAll = [&rows](const std::vector<Row>& more) { rows.insert(rows.end(), more.begin(), more.end()); };

    add(backgroundRow("cleaningscene/bg.jpg"));
    add(bannerRow());
    addAll(maxfigure::rows({}));
    add(nextRow(1));
    add(homeRow(1));
    add(bind(noseDrop_, noseDropRow(at(250.633f, 325.385f), piece::body, 2)));

    // Tissue.
    add(bind(tissue_.tool, {"tissue",
                            "cleaningscene/tissue paper_picked.png",
                            at(kTissueHome.x, kTissueHome.y),
                            "",
                            1,
                            {.hidden = true}}));
    add(bind(tissue_.panel,
             {"tissuePanel", "cleaningscene/tissue box_filled.png", at(kTissueHome.x, kTissueHome.y), "", 0}));
    add(bind(
        emptyBox_,
        {"emptyBox", "cleaningscene/tissue box_empty.png", at(kTissueHome.x, kTissueHome.y), "", 0, {.hidden = true}}));
    add(bind(tissue_.tick, tickAt("tissueTick", "tissuePanel", kTissueHome.x)));

    // Towel and dust.
    add(bind(towel_.tool,
             {"towel", "cleaningscene/towel.png", at(kTowelPanel.x, kTowelPanel.y), "", 1, {.hidden = true}}));
    add(bind(towel_.panel,
             {"towelPanel", "cleaningscene/pugdog/towel_dirt_panel.png", at(kTowelPanel.x, kTowelPanel.y), "", 1}));
    add(bind(towel_.tick, tickAt("towelTick", "towelPanel", kTowelPanel.x)));
    add(bind(dustPicture_, {"dust", "cleaningscene/dust.png", at(240.846f, 292.222f), piece::body, 1}));
    add(bind(dustArrows_, {"dustArrow0", kArrow, at(237.888f, 484.115f), piece::body, 2, hiddenPulsing()}));
    add(bind(dustArrows_, {"dustArrow1", kArrow, at(323.347f, 69.961f), piece::body, 2, hiddenPulsing()}));

    // The progress bar lies across the top.
    add({"barFrame", "cleaningscene/bar/1.png", at(320, 798), "", 10, {.hidden = true, .rotation = 90}});
    add({"barFill",
         "cleaningscene/bar/2.png",
         at(22.996f, 18.640f),
         "barFrame",
         0,
         {.hidden = true, .scaleY = 0.0f, .anchor = Vec2{0.5f, 0}}});

    // Acid-burn bottle and burns.
    add(bind(bottle_.panel,
             {"bottlePanel", "cleaningscene/acid bottle_A.png", at(kBottlePanel.x, kBottlePanel.y), "", 1}));
    add(bind(
        bottle_.tool,
        {"bottle", "cleaningscene/acid bottle_B.png", at(kBottlePanel.x, kBottlePanel.y), "", 1, {.hidden = true}}));
    add(bind(bottleDrop_,
             {"bottleDrop", "cleaningscene/acid bottle_drop.png", at(86.110f, 176.814f), "bottle", 1, {.opacity = 0}}));
    for (int i = 0; i < 3; ++i)
        add(bind(burns_, {numbered("burn", i),
                          "cleaningscene/acid wound_tim.png",
                          at(kBurns[i].x, kBurns[i].y),
                          piece::body,
                          2,
                          {.flipX = i == 2}}));
    for (int i = 0; i < 3; ++i)
        add(bind(burnArrows_, {numbered("burnArrow", i), kArrow, at(kBurns[i].x, kBurns[i].y), piece::body, 2,
                               hiddenPulsing(0.6f, 0.8f)}));
    add(bind(creamSplash_,
             {"creamSplash", "cleaningscene/rash cream_ splash.png", at(242.825f, 126.277f), "", 1, {.opacity = 0}}));
    add(bind(bottle_.tick, tickAt("bottleTick", "bottlePanel", kBottlePanel.x)));

    // Insects, the plucker and the insect tray.
    for (int i = 0; i < kInsectCount; ++i)
        add(bind(insects_.items, {numbered("insect", i),
                                  kInsect,
                                  at(kInsects[i].point.x, kInsects[i].point.y),
                                  piece::body,
                                  3,
                                  {.flipX = kInsects[i].mirrored, .rotation = kInsects[i].rotation}}));
    for (int i = 0; i < kInsectCount; ++i)
        add(bind(insects_.arrows, {numbered("insectArrow", i), kArrow, at(kInsects[i].point.x, kInsects[i].point.y),
                                   piece::body, 3, hiddenPulsing()}));
    add(bind(plucker_.tool, {"plucker",
                             "cleaningscene/tools adam_plie open.png",
                             at(kPluckerRest.x, kPluckerRest.y),
                             "",
                             1,
                             {.opacity = 0}}));
    add(bind(plucker_.panel, {"pluckerPanel", "cleaningscene/turtle/plucker_golden_panel.png",
                              at(kPluckerRest.x, kPluckerRest.y), "", 1}));
    add(bind(plucker_.tick, tickAt("pluckerTick", "pluckerPanel", kPluckerRest.x)));
    add(bind(heldInsect_,
             {"heldInsect", "cleaningscene/kanta.png", at(16.682f, 171.631f), "plucker", 0, {.opacity = 0}}));
    add(bind(insects_.closed, {"closedPlucker",
                               "cleaningscene/insect plucker_closed.png",
                               at(kPluckerRest.x, kPluckerRest.y),
                               "",
                               1,
                               {.hidden = true}}));
    // The tray rests just off the left edge.
    add(bind(tray_.tray, {"tray", "cleaningscene/tray.png", {{0, kTrayY}, {-0.5f, 0}}, "", 0}));
    add(bind(insects_.onTray, {"insectOnTray", kInsect, {{0, 0}, {0, 0}, {0.75f, 0.5f}}, "tray", 0, {.hidden = true}}));

    addAll(maxfigure::redEyeRows());
    addAll(maxfigure::snakeRows());
    return rows;
}

// --- build ---

void MonkeyCleaningScene::init() {
    toolRows();
    buildMaxStage("MonkeyCleaningScene", layoutRows());
    allBurnArrows_ = burnArrows_;
    dust_.items = {dustPicture_};
    dustRows();
    carryRows();
    finishStage();
}

Vec2 MonkeyCleaningScene::pluckerTip() const { return plucker_.tool->getPosition() + kTipOffset; }
Vec2 MonkeyCleaningScene::bottleDropPoint() const {
    return bottle_.tool->convertToWorldSpace(bottleDrop_->getPosition());
}

// --- touch ---

void MonkeyCleaningScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    // Each step on its own: a touch may fire more than one.
    frame.tryHomeButton(p);
    frame.tryNextButton(p, NextOn::TouchDown);
    tools.touchDown(p);
}

void MonkeyCleaningScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    tools.touchMove(p);
}

void MonkeyCleaningScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    figure.stopTalking();  // the talking stops where it is
    figure.returnEyes();
    tools.touchUp(touches[0]->getLocation());
}

// The tissue snaps onto the drop, wipes four times to and fro and flies off to the right.
void MonkeyCleaningScene::wipeNose() {
    stagekit::wipeNose(tissue_.tool, noseDrop_, {}, [this] { tissuecameback(); });
}

// The first burn in list order under the bottle's dropping point that is not already fading.
void MonkeyCleaningScene::treatBurnUnderBottle() {
    Vec2 drop = toFigure(bottleDropPoint());
    for (size_t i = 0; i < burns_.size(); ++i) {
        Sprite* burn = burns_[i];
        if (!burn->boundingBox().containsPoint(drop) || burn->getOpacity() != 255) continue;
        bottleUsable_ = false;
        bottle_.tool->setTag(0);
        burn->setOpacity(250);
        for (Sprite* arrow : allBurnArrows_) arrow->setVisible(false);
        burn->runAction(FadeOut::create(kBurnSeconds));
        runAction(Sequence::create(
            {DelayTime::create(kBurnSeconds), CallFunc::create([this] { AcidWoundCleaningCompleted(); })}));
        creamSplash_->setPosition(toScreen(burn));
        creamSplash_->stopAllActions();
        creamSplash_->setOpacity(255);
        creamSplash_->runAction(FadeOut::create(2.0));
        burns_.erase(burns_.begin() + long(i));
        burnArrows_.erase(burnArrows_.begin() + long(i));
        playSound("sounds/level 2_cream sound.mp3");
        return;
    }
}

// The plucker is back at its rest point (transparent, its panel shown): the mouth comes back, and
// the tick comes after the third drop. Empty drops at the left edge count too, so the tick comes
// at three or more.
void MonkeyCleaningScene::pluckerPutAway() {
    mouth_->setVisible(true);
    hurtMouth_->setVisible(false);
    hidebar();
    if (insects_.done()) {
        insects_.resetCount();
        tickThenHappy(plucker_.tick);
    }
}

void MonkeyCleaningScene::towelPutAway() {
    towel_.tool->setVisible(false);
    if (dust_.allClear()) showtooltick(towel_.tick);
    figure.reopenEyes();
    for (Sprite* arrow : dustArrows_) arrow->setVisible(false);
}

// --- the screen's own steps ---

void MonkeyCleaningScene::removkanta() { insects_.take(pluckerTip()); }

void MonkeyCleaningScene::dropkanta() { insects_.drop(pluckerTip()); }

// The towel rubs the dust a step per move (dustRows); each call writes its log line.
void MonkeyCleaningScene::cleandust() {
    dust_.rub(towel_.tool->getPosition());
    log("dust opacity  = %u scale  = %f", unsigned(dustPicture_->getOpacity()), double(frame.barFill()->getScaleY()));
}

// One opacity step per move of the towel over the dust, however far it moved; 255 steps clear it,
// which the tick burst marks where the dust was.
void MonkeyCleaningScene::dustRows() {
    dust_.stepped = [this](int) { frame.setBarFill(float(dust_.steps()) / kDustSteps); };
    dust_.cleared = [this](int) {
        if (ParticleSystem* burst = frame.tickBurst()) burst->setPosition(toScreen(dustPicture_));
        frame.restartBurst();
        playSound("sounds/task complete task.mp3");
        BabyGetshappy();
    };
}

void MonkeyCleaningScene::AcidWoundCleaningCompleted() {
    bottle_.panel->setVisible(true);
    bottle_.tool->setVisible(false);
    bottle_.tool->setPosition(bottle_.home);
    bottleUsable_ = true;
    if (burns_.empty()) showtooltick(bottle_.tick);
}

void MonkeyCleaningScene::tissuecameback() {
    tissue_.tool->setPosition(kTissueHome);
    tissue_.tool->setVisible(false);
    emptyBox_->setVisible(false);
    tissue_.panel->setVisible(true);
    tissue_.tool->setTag(0);
    if (!noseDrop_->isVisible()) showtooltick(tissue_.tick);
}
