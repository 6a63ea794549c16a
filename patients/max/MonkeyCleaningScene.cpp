// Max's first aid (see MonkeyCleaningScene.h). Sections: layout table, build, touch down, move,
// up, and the screen's own steps (insects, dust, nose, burns).
#include "patients/max/MonkeyCleaningScene.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "patients/max/MaxFigure.h"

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
const InsectRow kInsects[3] = {{{201.870f, 465.543f}, false, 7}, {{392.709f, 202.864f}, false, 0},
                               {{107.473f, 93.297f}, true, -15}};
const Vec2 kBurns[3] = {{137.554f, 329.042f}, {359.074f, 328.370f}, {246.591f, 407.422f}};

constexpr int kInsectCount = 3;
constexpr int kDustSteps = 255;
constexpr double kBurnSeconds = 2.0;

const char* const kArrow = "cleaningscene/arrow_icon.png";
const char* const kInsect = "cleaningscene/pugdog/Korvid Max, Insects.png";

// The pulse of the hint arrows, which show for 2 s at a time.
Look hiddenArrow(float low, float high) {
    return {.hidden = true, .action = [low, high] { return maxstage::pulseBetween(low, high); }};
}
std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

}  // namespace

// --- layout table ---

std::vector<Row> MonkeyCleaningScene::layoutRows() const {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    auto addAll = [&rows](const std::vector<Row>& more) { rows.insert(rows.end(), more.begin(), more.end()); };

    add(backgroundRow("cleaningscene/bg.jpg"));
    add(bannerRow());
    addAll(maxfigure::rows({}));
    add(nextRow(1));
    add(homeRow(1));
    add({"noseDrop", "cleaningscene/nosey_drop.png", at(250.633f, 325.385f), piece::body, 2,
         {.scale = 0.0f, .action = [] {
              return RepeatForever::create(Sequence::create(
                  {DelayTime::create(5.0), ScaleTo::create(0.1, 0.2f), ScaleTo::create(0.1, 1.0f)}));
          }}});

    // Tissue.
    add({"tissue", "cleaningscene/tissue paper_picked.png", at(kTissueHome.x, kTissueHome.y), "", 1, {.hidden = true}});
    add({"tissuePanel", "cleaningscene/tissue box_filled.png", at(kTissueHome.x, kTissueHome.y), "", 0});
    add({"emptyBox", "cleaningscene/tissue box_empty.png", at(kTissueHome.x, kTissueHome.y), "", 0, {.hidden = true}});
    add(tickAt("tissueTick", "tissuePanel", kTissueHome.x));

    // Towel and dust.
    add({"towel", "cleaningscene/towel.png", at(kTowelPanel.x, kTowelPanel.y), "", 1, {.hidden = true}});
    add({"towelPanel", "cleaningscene/pugdog/towel_dirt_panel.png", at(kTowelPanel.x, kTowelPanel.y), "", 1});
    add(tickAt("towelTick", "towelPanel", kTowelPanel.x));
    add({"dust", "cleaningscene/dust.png", at(240.846f, 292.222f), piece::body, 1});
    add({"dustArrow0", kArrow, at(237.888f, 484.115f), piece::body, 2, hiddenArrow(0.8f, 1)});
    add({"dustArrow1", kArrow, at(323.347f, 69.961f), piece::body, 2, hiddenArrow(0.8f, 1)});

    // The progress bar lies across the top.
    add({"barFrame", "cleaningscene/bar/1.png", at(320, 798), "", 10, {.hidden = true, .rotation = 90}});
    add({"barFill", "cleaningscene/bar/2.png", at(22.996f, 18.640f), "barFrame", 0,
         {.hidden = true, .scaleY = 0.0f, .anchor = Vec2{0.5f, 0}}});

    // Acid-burn bottle and burns.
    add({"bottlePanel", "cleaningscene/acid bottle_A.png", at(kBottlePanel.x, kBottlePanel.y), "", 1});
    add({"bottle", "cleaningscene/acid bottle_B.png", at(kBottlePanel.x, kBottlePanel.y), "", 1, {.hidden = true}});
    add({"bottleDrop", "cleaningscene/acid bottle_drop.png", at(86.110f, 176.814f), "bottle", 1, {.opacity = 0}});
    for (int i = 0; i < 3; ++i)
        add({numbered("burn", i), "cleaningscene/acid wound_tim.png", at(kBurns[i].x, kBurns[i].y), piece::body, 2,
             {.flipX = i == 2}});
    for (int i = 0; i < 3; ++i)
        add({numbered("burnArrow", i), kArrow, at(kBurns[i].x, kBurns[i].y), piece::body, 2, hiddenArrow(0.6f, 0.8f)});
    add({"creamSplash", "cleaningscene/rash cream_ splash.png", at(242.825f, 126.277f), "", 1, {.opacity = 0}});
    add(tickAt("bottleTick", "bottlePanel", kBottlePanel.x));

    // Insects, the plucker and the insect tray.
    for (int i = 0; i < kInsectCount; ++i)
        add({numbered("insect", i), kInsect, at(kInsects[i].point.x, kInsects[i].point.y), piece::body, 3,
             {.flipX = kInsects[i].mirrored, .rotation = kInsects[i].rotation}});
    for (int i = 0; i < kInsectCount; ++i)
        add({numbered("insectArrow", i), kArrow, at(kInsects[i].point.x, kInsects[i].point.y), piece::body, 3,
             hiddenArrow(0.8f, 1)});
    add({"plucker", "cleaningscene/tools adam_plie open.png", at(kPluckerRest.x, kPluckerRest.y), "", 1,
         {.opacity = 0}});
    add({"pluckerPanel", "cleaningscene/turtle/plucker_golden_panel.png", at(kPluckerRest.x, kPluckerRest.y), "", 1});
    add(tickAt("pluckerTick", "pluckerPanel", kPluckerRest.x));
    add({"heldInsect", "cleaningscene/kanta.png", at(16.682f, 171.631f), "plucker", 0, {.opacity = 0}});
    add({"closedPlucker", "cleaningscene/insect plucker_closed.png", at(kPluckerRest.x, kPluckerRest.y), "", 1,
         {.hidden = true}});
    // The tray rests just off the left edge.
    add({"tray", "cleaningscene/tray.png", {{0, kTrayY}, {-0.5f, 0}}, "", 0});
    add({"insectOnTray", kInsect, {{0, 0}, {0, 0}, {0.75f, 0.5f}}, "tray", 0, {.hidden = true}});

    addAll(maxfigure::redEyeRows());
    addAll(maxfigure::snakeRows());
    return rows;
}

// --- build ---

void MonkeyCleaningScene::init() {
    buildMaxStage("MonkeyCleaningScene", layoutRows());

    pluckerPanel_ = layout["pluckerPanel"];
    plucker_ = layout["plucker"];
    closedPlucker_ = layout["closedPlucker"];
    heldInsect_ = layout["heldInsect"];
    pluckerTick_ = layout["pluckerTick"];
    tray_ = layout["tray"];
    insectOnTray_ = layout["insectOnTray"];
    insects_ = layout.list("insect", kInsectCount);
    insectArrows_ = layout.list("insectArrow", kInsectCount);

    towelPanel_ = layout["towelPanel"];
    towel_ = layout["towel"];
    towelTick_ = layout["towelTick"];
    dust_ = layout["dust"];
    dustArrows_ = layout.list("dustArrow", 2);

    tissuePanel_ = layout["tissuePanel"];
    tissue_ = layout["tissue"];
    emptyBox_ = layout["emptyBox"];
    tissueTick_ = layout["tissueTick"];
    noseDrop_ = layout["noseDrop"];

    bottlePanel_ = layout["bottlePanel"];
    bottle_ = layout["bottle"];
    bottleDrop_ = layout["bottleDrop"];
    bottleTick_ = layout["bottleTick"];
    creamSplash_ = layout["creamSplash"];
    burns_ = layout.list("burn", 3);
    burnArrows_ = layout.list("burnArrow", 3);
    allBurnArrows_ = burnArrows_;

    finishStage();
}

Vec2 MonkeyCleaningScene::pluckerTip() const { return plucker_->getPosition() + kTipOffset; }
Vec2 MonkeyCleaningScene::bottleDropPoint() const { return bottle_->convertToWorldSpace(bottleDrop_->getPosition()); }

// --- touch down ---

void MonkeyCleaningScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    // Each step on its own: a touch may fire more than one.
    frame.tryHomeButton(p);
    frame.tryNextButton(p, NextOn::TouchDown);
    auto hit = [&p](Sprite* panel) { return panel->isVisible() && panel->boundingBox().containsPoint(p); };
    if (hit(pluckerPanel_)) pickPlucker();
    if (hit(towelPanel_)) pickTowel();
    if (hit(tissuePanel_)) pickTissue();
    if (hit(bottlePanel_) && bottleUsable_) pickBottle();
}

void MonkeyCleaningScene::pickPlucker() {
    plucker_->setOpacity(255);
    pluckerPanel_->setVisible(false);
    plucker_->setTag(1);
    mouth_->setVisible(false);
    hurtMouth_->setVisible(true);
    playSound("sounds/tool_pick_up.mp3");
    showHints(insectArrows_);
}

void MonkeyCleaningScene::pickTowel() {
    towel_->setPosition(towelPanel_->getPosition());
    towel_->setVisible(true);
    towelPanel_->setVisible(false);
    figure.shutEyes();  // Max keeps his eyes shut while he is rubbed
    towel_->setTag(1);
    showbar();
    LipsStartBlink();
    playSound("sounds/tool_pick_up.mp3");
    playSound("sounds/cotton_swab.mp3", true);
    showHints(dustArrows_);
}

void MonkeyCleaningScene::pickTissue() {
    playSound("sounds/tool_pick_up.mp3");
    tissue_->setVisible(true);
    tissue_->setTag(1);
    emptyBox_->setVisible(true);
    tissuePanel_->setVisible(false);
}

void MonkeyCleaningScene::pickBottle() {
    bottle_->setVisible(true);
    bottle_->setTag(1);
    bottlePanel_->setVisible(false);
    playSound("sounds/tool_pick_up.mp3");
    for (Sprite* arrow : burnArrows_) maxstage::flashFor2s(arrow);
    bottle_->setLocalZOrder(2);
}

// --- touch move ---

void MonkeyCleaningScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);

    if (plucker_->getTag() == 1) {
        plucker_->setPosition(p);
        closedPlucker_->setPosition(plucker_->getPosition());
        removkanta();
        dropkanta();
    }
    if (towel_->getTag() == 1) {
        towel_->setPosition(p);
        cleandust();
    }
    if (tissue_->getTag() == 1) {
        tissue_->setPosition(p);
        if (noseDrop_->isVisible() && tissue_->boundingBox().containsPoint(toScreen(noseDrop_))) wipeNose();
    }
    if (bottle_->getTag() == 1) {
        bottle_->setPosition(p);
        treatBurnUnderBottle();
    }
}

// The tissue snaps onto the drop, wipes four times to and fro and flies off to the right.
void MonkeyCleaningScene::wipeNose() {
    tissue_->setPosition(toScreen(noseDrop_));
    auto wiggle = Sequence::create({MoveBy::create(0.15, {20, 0}), MoveBy::create(0.15, {-20, 0})});
    tissue_->runAction(Repeat::create(wiggle, 4));
    tissue_->runAction(Sequence::create({DelayTime::create(1.2), MoveBy::create(0.3, {400, 0}),
                                         CallFunc::create([this] { tissuecameback(); })}));
    tissue_->setTag(0);
    noseDrop_->stopAllActions();
    noseDrop_->setVisible(false);
    playSound("sounds/tissue_blow_nose.mp3");
}

// The first burn in list order under the bottle's dropping point that is not already fading.
void MonkeyCleaningScene::treatBurnUnderBottle() {
    Vec2 drop = toFigure(bottleDropPoint());
    for (size_t i = 0; i < burns_.size(); ++i) {
        Sprite* burn = burns_[i];
        if (!burn->boundingBox().containsPoint(drop) || burn->getOpacity() != 255) continue;
        bottleUsable_ = false;
        bottle_->setTag(0);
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

// --- touch up ---

void MonkeyCleaningScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    if (mouth_->isVisible()) mouth_->stopAllActions();  // the talking stops where it is
    figure.returnEyes();

    // With an insect in the closed plucker the plucker stays in hand: the next move carries it on.
    if (plucker_->getTag() == 1 && !closedPlucker_->isVisible()) releasePlucker();
    if (towel_->getTag() == 1) releaseTowel();
    if (tissue_->getTag() == 1) tissuecameback();
    if (bottle_->getTag() == 1) releaseBottle();
}

void MonkeyCleaningScene::releasePlucker() {
    plucker_->setTag(0);
    plucker_->setOpacity(0);
    mouth_->setVisible(true);
    hurtMouth_->setVisible(false);
    pluckerPanel_->setVisible(true);
    plucker_->stopAllActions();
    plucker_->setPosition(kPluckerRest);
    hidebar();
    // Empty drops at the left edge count too: the tick comes at three or more.
    if (insectsRemoved_ >= kInsectCount) {
        insectsRemoved_ = 0;
        showtooltick(pluckerTick_);
        BabyGetshappy();
    }
}

void MonkeyCleaningScene::releaseTowel() {
    towel_->setTag(0);
    towel_->stopAllActions();
    towel_->setPosition(kTowelHome);
    towel_->setVisible(false);
    Audio::instance().stopAllEffects();
    hidebar();
    towelPanel_->setVisible(true);
    if (dust_->getOpacity() == 0) showtooltick(towelTick_);
    figure.reopenEyes();
    for (Sprite* arrow : dustArrows_) arrow->setVisible(false);
}

void MonkeyCleaningScene::releaseBottle() {
    bottle_->setTag(0);
    bottlePanel_->setVisible(true);
    bottle_->setVisible(false);
    bottle_->setPosition(bottlePanel_->getPosition());
    for (Sprite* arrow : allBurnArrows_) arrow->setVisible(false);
    bottle_->setLocalZOrder(1);
}

// --- the screen's own steps ---

void MonkeyCleaningScene::removkanta() {
    Vec2 tip = toFigure(pluckerTip());
    for (int i = 0; i < kInsectCount; ++i) {
        Sprite* insect = insects_[i];
        if (!insect->boundingBox().containsPoint(tip)) continue;
        if (plucker_->getOpacity() != 255 || !insect->isVisible() || insectOnTray_->isVisible()) continue;
        insectArrows_[i]->setOpacity(0);
        insect->setVisible(false);
        plucker_->setOpacity(0);
        heldInsect_->setOpacity(255);
        closedPlucker_->setVisible(true);
        tray_->stopAllActions();
        tray_->runAction(MoveTo::create(1.0, {kTrayInX, kTrayY}));
        playSound("sounds/birthday_candle pick up.mp3");
    }
}

// The drop looks at the tray only: a tip in the tray's box counts while the tray is empty, also
// with the tray resting off the left edge and nothing in the plucker.
void MonkeyCleaningScene::dropkanta() {
    if (!tray_->boundingBox().containsPoint(pluckerTip()) || insectOnTray_->isVisible()) return;
    insectOnTray_->setVisible(true);
    tray_->stopAllActions();
    float restX = -0.5f * tray_->getContentSize().width;
    tray_->runAction(
        Sequence::create({MoveTo::create(1.0, {restX, kTrayY}), CallFunc::create([this] { hidetraykanta(); })}));
    plucker_->setOpacity(255);
    heldInsect_->setOpacity(0);
    closedPlucker_->setVisible(false);
    ++insectsRemoved_;
    log("kanta removed = %d", insectsRemoved_);
}

void MonkeyCleaningScene::hidetraykanta() { insectOnTray_->setVisible(false); }

// One opacity step per move event over the dust, however far the towel moved.
void MonkeyCleaningScene::cleandust() {
    if (dust_->boundingBox().containsPoint(toFigure(towel_->getPosition())) && dust_->getOpacity() > 0) {
        dust_->setOpacity(uint8_t(dust_->getOpacity() - 1));
        ++dustCount_;
        frame.setBarFill(float(dustCount_) / kDustSteps);
        if (dust_->getOpacity() == 0) {
            if (ParticleSystem* burst = frame.tickBurst()) burst->setPosition(toScreen(dust_));
            frame.restartBurst();
            playSound("sounds/task complete task.mp3");
            BabyGetshappy();
        }
    }
    log("dust opacity  = %u scale  = %f", unsigned(dust_->getOpacity()), double(frame.barFill()->getScaleY()));
}

void MonkeyCleaningScene::AcidWoundCleaningCompleted() {
    bottlePanel_->setVisible(true);
    bottle_->setVisible(false);
    bottle_->setPosition(bottlePanel_->getPosition());
    bottleUsable_ = true;
    if (burns_.empty()) showtooltick(bottleTick_);
}

void MonkeyCleaningScene::tissuecameback() {
    tissue_->setPosition(kTissueHome);
    tissue_->setVisible(false);
    emptyBox_->setVisible(false);
    tissuePanel_->setVisible(true);
    tissue_->setTag(0);
    if (!noseDrop_->isVisible()) showtooltick(tissueTick_);
}
