// Sandy's first aid (see TurtleCleaningScene.h). Sections: layout table, build, touch down, move,
// up, and the screen's own steps (spiders, hammer and bucket, splinters, tissue).
#include "patients/sandy/TurtleCleaningScene.h"

#include <string>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "patients/sandy/TurtleFigure.h"

using namespace engine;
using namespace stagekit;
using turtle::H;
using turtle::W;

namespace {

// Screen points.
const Vec2 kSplinterPoints[3] = {{236.81613f, 461.67075f}, {417.49384f, 301.65634f}, {348.89426f, 727.70654f}};
const Vec2 kHammerHome{120.40236f, 66.692696f};
const Vec2 kHammerRest{109.36f, 109.6464f};  // where the held hammer jumps when it is put down
const Vec2 kPliersHome{324.963989f, 66.69242f};
const Vec2 kTissueHome{541.40137f, 81.16669f};
const Vec2 kTipOffset{-35, 40};
constexpr int kSplinters = 3;
constexpr int kBlows = 3;

const char* const kArrow = "cleaningscene/arrow_icon.png";
const char* const kSplinter = "cleaningscene/turtle/wood piece_turtle.png";

Action* hammerHintLoop() {
    return RepeatForever::create(
        Sequence::create({MoveTo::create(0.25, {139.87119f, 155}), MoveTo::create(0.25, {139.87119f, 125})}));
}

Action* noseDropLoop() {
    return RepeatForever::create(
        Sequence::create({DelayTime::create(5.0), ScaleTo::create(0.1, 0.2f), ScaleTo::create(0.1, 1.0f)}));
}

std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

}  // namespace

// --- layout table ---

std::vector<Row> TurtleCleaningScene::layoutRows() const {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    auto offRight = [](Vec2 p) { return at(W + p.x, p.y); };
    auto pulsing = [] { return pulse(); };

    add(backgroundRow("cleaningscene/turtle/bg.jpg"));
    add(bannerRow());
    for (Row& r : turtle::figureRows()) add(r);
    add(homeRow(0));
    add(nextRow(0));
    // The tool tray waits below the bottom edge.
    add({"tray", "cleaningscene/turtle/tray.png", {{0.5f * W, 0}, {0, -0.5f}}, "", 0});

    // Hammer and bucket.
    add({"bucket", "cleaningscene/turtle/bucket/1.png", screenPoint(292.5873f, 640.9651f), piece::head, 2});
    add({"hammer", "cleaningscene/turtle/hammer.png", at(kHammerHome.x, kHammerHome.y), "", 2, {.hidden = true}});
    add({"hammerPanel", "cleaningscene/turtle/hammer_panel.png", offRight(kHammerHome), "", 2});
    add(tickRow("hammerTick", "hammerPanel", 114.44223f, 14.122742f, 1));
    add({"bucketHint",
         "cleaningscene/turtle/hand.png",
         at(274.79984f, 574.75775f),
         "",
         3,
         {.hidden = true, .action = pulsing}});
    add({"strikingHammer",
         "cleaningscene/turtle/hammer.png",
         at(246.64117f, 492.88733f),
         "",
         2,
         {.hidden = true, .anchor = Vec2{0.5f, 0}}});
    add({"strikeArrow", kArrow, at(267, 674.75775f), "", 2, {.hidden = true, .action = pulsing}});
    add({"hammerHint",
         "cleaningscene/turtle/hand.png",
         at(139.87119f, 125.96664f),
         "",
         3,
         {.hidden = true, .flipY = true, .action = hammerHintLoop}});

    // Pliers, splinters and the splinter tray.
    add({"pliers", "cleaningscene/turtle/kantaplucker.png", at(kPliersHome.x, kPliersHome.y), "", 3, {.opacity = 0}});
    add({"pliersFull",
         "cleaningscene/turtle/wood_plucker2.png",
         {{0, 0}, {0, 0}, {0.5f, 0.5f}},
         "pliers",
         0,
         {.opacity = 0}});
    add({"pliersPanel", "cleaningscene/turtle/plucker_golden_panel.png", offRight(kPliersHome), "", 1});
    add(tickRow("pliersTick", "pliersPanel", 110.55054f, 11.902252f, 1));
    add({"splinterTray", "cleaningscene/tray.png", {{0, 0.374394f * H}, {-0.5f, 0}}, "", 2});
    add({"splinterOnTray", kSplinter, {{0, 0}, {0, 0}, {0.75f, 0.5f}}, "splinterTray", 0, {.hidden = true}});
    add({"splinter0", kSplinter, screenPoint(kSplinterPoints[0]), piece::body, 0});
    add({"splinter1", kSplinter, screenPoint(kSplinterPoints[1]), piece::body, 1, {.rotation = 15}});
    add({"splinter2", kSplinter, screenPoint(kSplinterPoints[2]), piece::head, 1, {.flipX = true, .rotation = -15}});
    for (int i = 0; i < kSplinters; ++i)
        add({numbered("splinterArrow", i),
             kArrow,
             at(kSplinterPoints[i].x, kSplinterPoints[i].y),
             "",
             3,
             {.opacity = 0, .action = pulsing}});

    // Tissue and the runny nose.
    add({"tissue", "cleaningscene/tissue paper_picked.png", at(kTissueHome.x, kTissueHome.y), "", 1, {.hidden = true}});
    add({"tissuePanel", "cleaningscene/turtle/panel_tissuebox.png", offRight(kTissueHome), "", 0});
    add(tickRow("tissueTick", "tissuePanel", 83.417915f, 15.473877f, 1));
    add({"emptyTissueBox",
         "cleaningscene/turtle/panel_tissuebox_empty.png",
         at(kTissueHome.x, kTissueHome.y),
         "",
         0,
         {.hidden = true}});
    add({"noseDrop",
         "cleaningscene/nosey_drop.png",
         screenPoint(306.6705f, 603.5614f),
         piece::head,
         1,
         {.scale = 0.0f, .action = noseDropLoop}});

    // What the later stages treat.
    for (Row& r : turtle::markRows(0)) add(r);
    for (Row& r : barRows()) add(r);
    return rows;
}

// --- build ---

void TurtleCleaningScene::init() {
    beginStage("TurtleCleaningScene");
    buildStage(layoutRows());
    head_ = figure.pieces().head;
    tray_ = layout["tray"];
    bucket_ = layout["bucket"];
    hammer_ = layout["hammer"];
    hammerPanel_ = layout["hammerPanel"];
    hammerTick_ = layout["hammerTick"];
    strikingHammer_ = layout["strikingHammer"];
    strikeArrow_ = layout["strikeArrow"];
    bucketHint_ = layout["bucketHint"];
    hammerHint_ = layout["hammerHint"];
    pliers_ = layout["pliers"];
    pliersFull_ = layout["pliersFull"];
    pliersPanel_ = layout["pliersPanel"];
    pliersTick_ = layout["pliersTick"];
    splinterTray_ = layout["splinterTray"];
    splinterOnTray_ = layout["splinterOnTray"];
    splinters_ = layout.list("splinter", kSplinters);
    splinterArrows_ = layout.list("splinterArrow", kSplinters);
    tissue_ = layout["tissue"];
    tissuePanel_ = layout["tissuePanel"];
    tissueTick_ = layout["tissueTick"];
    emptyTissueBox_ = layout["emptyTissueBox"];
    noseDrop_ = layout["noseDrop"];

    std::vector<InsectRow> spiders(3, danglingSpider(2));
    for (InsectRow& r : crawlingSpiders(figure.pieces().body, 5)) spiders.push_back(r);
    spiders_.build(this, {.insects = spiders, .done = [this] { SpidersGone(); }});
    finishStage();
}

// --- touch down ---

void TurtleCleaningScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    frame.tryNextButton(p, NextOn::TouchDown);
    frame.tryHomeButton(p);
    LipsStartBlink();
    killSpiders(p);

    if (pliersPanel_->isVisible() && pliersPanel_->boundingBox().containsPoint(p)) {
        if (!hammerDone_) {
            showHammerHint();
        } else {
            pliers_->setOpacity(255);
            pliersPanel_->setVisible(false);
            pliers_->setTag(1);
            Audio::instance().playEffect("sounds/tool_pick_up.mp3");
            for (Sprite* arrow : splinterArrows_)
                arrow->runAction(Sequence::create({FadeIn::create(0), DelayTime::create(2.0), FadeOut::create(0)}));
        }
    }
    if (hammerArmed_ && strikingHammer_->isVisible() && strikingHammer_->boundingBox().containsPoint(p)) StrikeBucket();
    if (hammerPanel_->isVisible() && hammerPanel_->boundingBox().containsPoint(p)) {
        Audio::instance().playEffect("sounds/tool_pick_up.mp3");
        hammer_->setVisible(true);
        hammerPanel_->setVisible(false);
        hammer_->setTag(1);
        strikeArrow_->setVisible(true);
        hammer_->setLocalZOrder(2);
    }
    if (tissuePanel_->isVisible() && tissuePanel_->boundingBox().containsPoint(p)) {
        Audio::instance().playEffect("sounds/tool_pick_up.mp3");
        if (!hammerDone_) {
            showHammerHint();
        } else {
            tissue_->setVisible(true);
            tissue_->setTag(1);
            emptyTissueBox_->setVisible(true);
            tissuePanel_->setVisible(false);
        }
    }
}

// --- touch move ---

void TurtleCleaningScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);

    if (hammer_->getTag() == 1) {
        hammer_->setPosition(p);
        ApplyHammer();
    }
    if (pliers_->getTag() == 1) {
        pliers_->setPosition(p);
        Vec2 tip = pliers_->getPosition() + kTipOffset;
        removkanta(tip);
        dropkanta(tip);
    }
    if (tissue_->getTag() == 1 && noseDrop_->isVisible()) {
        tissue_->setPosition(p);
        wipeNose();
    }
}

// --- touch up ---

void TurtleCleaningScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    turtle::stopTalking(figure);
    figure.returnEyes();

    if (hammer_->getTag() == 1) {
        hammer_->setTag(0);
        hammer_->stopAllActions();
        hammer_->setPosition(kHammerRest);
        strikeArrow_->setVisible(false);
        hammer_->setVisible(false);
        hammerPanel_->setVisible(true);
    }
    if (pliers_->getTag() == 1) {
        pliers_->setTag(0);
        pliers_->setOpacity(0);
        // A splinter still in the pliers goes back into Sandy's skin; only a drop on the tray counts.
        if (heldSplinter_ >= 0) {
            splinters_[size_t(heldSplinter_)]->setVisible(true);
            pliersFull_->setOpacity(0);
            heldSplinter_ = -1;
        }
        pliersPanel_->setVisible(true);
        pliers_->stopAllActions();
        pliers_->setPosition(kPliersHome);
        hidebar();
        // At least three: empty drops at the left edge may have stepped past the count.
        if (splintersRemoved_ >= kSplinters) {
            splintersRemoved_ = 0;
            showtooltick(pliersTick_);
            BabyGetshappy();
        }
    }
    if (tissue_->getTag() == 1) tissuecameback();
}

// --- the screen's own steps ---

void TurtleCleaningScene::killSpiders(Vec2 touch) { spiders_.swat(touch); }

// The last spider is gone: the tray rises and the three panels slide in one after the other.
void TurtleCleaningScene::SpidersGone() {
    BabyGetshappy();
    PlayToolComingSound();
    tray_->runAction(MoveTo::create(0.5, {tray_->getPositionX(), 0.5f * tray_->getContentSize().height}));
    frame.slideIn(hammerPanel_, kHammerHome, 0.5, 1.0);
    frame.slideIn(pliersPanel_, kPliersHome, 0.5, 1.5);
    frame.slideIn(tissuePanel_, kTissueHome, 0.5, 2.0);
}

void TurtleCleaningScene::showHammerHint() {
    log("complete hammer scene first ************");
    hammerHint_->runAction(Sequence::create({Show::create(), DelayTime::create(2.0), Hide::create()}));
}

// The held hammer over the strike arrow turns into the striking hammer above the bucket.
void TurtleCleaningScene::ApplyHammer() {
    if (!hammer_->boundingBox().containsPoint(strikeArrow_->getPosition())) return;
    if (!hammer_->isVisible() || !bucket_ || !bucket_->isVisible()) return;
    hammer_->setVisible(false);
    hammer_->setTag(0);
    strikingHammer_->setVisible(true);
    hammerArmed_ = true;
    strikeArrow_->setVisible(false);
    bucketHint_->setVisible(true);
}

// One swing; taps while it swings are ignored (the hammer is armed again when it lands).
void TurtleCleaningScene::StrikeBucket() {
    hammerArmed_ = false;
    strikingHammer_->runAction(Sequence::create({RotateBy::create(0.5, -45), RotateBy::create(0.5, 45),
                                                 CallFunc::create([this] { PlayHammerSound(); }),
                                                 CallFunc::create([this] { HammerSceneCompleted(); })}));
}

void TurtleCleaningScene::PlayHammerSound() { Audio::instance().playEffect("sounds/hammer.mp3"); }

void TurtleCleaningScene::HammerSceneCompleted() {
    ++blowCount_;
    hammerArmed_ = true;
    // The bucket picture is replaced by a more broken one at the same point.
    Vec2 at = bucket_->getPosition();
    bucket_->removeFromParent();
    bucket_ =
        Sprite::create(blowCount_ == 1 ? "cleaningscene/turtle/bucket/2.png" : "cleaningscene/turtle/bucket/3.png");
    bucket_->setPosition(at);
    head_->addChild(bucket_, 2);
    log("hammer count = %d", blowCount_);
    if (blowCount_ < kBlows) return;

    blowCount_ = 0;
    strikeArrow_->setVisible(false);
    hammerArmed_ = false;
    hammer_->setPosition(kHammerRest);
    hammerPanel_->setVisible(true);
    hammer_->setVisible(false);
    strikingHammer_->setVisible(false);
    bucket_->setVisible(false);
    showtooltick(hammerTick_);
    bucketHint_->setVisible(false);
    hammerDone_ = true;
    BabyGetshappy();
}

// The pliers' tip takes the first splinter under it while they are empty and the tray is clear.
void TurtleCleaningScene::removkanta(Vec2 tip) {
    for (int i = 0; i < kSplinters; ++i) {
        Sprite* splinter = splinters_[size_t(i)];
        if (pliers_->getOpacity() != 255 || !splinter->isVisible() || splinterOnTray_->isVisible()) continue;
        if (!splinter->boundingBox().containsPoint(splinter->getParent()->convertToNodeSpace(tip))) continue;
        splinter->setVisible(false);
        heldSplinter_ = i;
        pliers_->setOpacity(0);
        pliersFull_->setOpacity(255);
        splinterTray_->stopAllActions();
        splinterTray_->runAction(MoveTo::create(1.0, {0.1f * W, splinterTray_->getPositionY()}));
        Audio::instance().playEffect("sounds/birthday_candle pick up.mp3");
    }
}

// Like Trixie's pliers, the drop does not look at whether a splinter is held.
void TurtleCleaningScene::dropkanta(Vec2 tip) {
    if (!splinterTray_->boundingBox().containsPoint(tip) || splinterOnTray_->isVisible()) return;
    splinterOnTray_->setVisible(true);
    splinterTray_->stopAllActions();
    float restX = -0.5f * splinterTray_->getContentSize().width;
    splinterTray_->runAction(Sequence::create(
        {MoveTo::create(1.0, {restX, splinterTray_->getPositionY()}), CallFunc::create([this] { hidetraykanta(); })}));
    pliers_->setOpacity(255);
    pliersFull_->setOpacity(0);
    heldSplinter_ = -1;
    ++splintersRemoved_;
    log("kanta removed = %d", splintersRemoved_);
}

void TurtleCleaningScene::hidetraykanta() { splinterOnTray_->setVisible(false); }

// The tissue over the drop: it jumps there, shakes, waits and flies off to the right.
void TurtleCleaningScene::wipeNose() {
    Vec2 drop = head_->convertToWorldSpace(noseDrop_->getPosition());
    if (!tissue_->boundingBox().containsPoint(drop)) return;
    tissue_->setPosition(drop);
    Action* shake =
        Repeat::create(Sequence::create({MoveBy::create(0.15, {20, 0}), MoveBy::create(0.15, {-20, 0})}), 4);
    tissue_->runAction(Sequence::create({shake, DelayTime::create(1.2), MoveBy::create(0.3, {400, 0}),
                                         CallFunc::create([this] { tissuecameback(); })}));
    tissue_->setTag(0);
    noseDrop_->setVisible(false);
    Audio::instance().playEffect("sounds/tissue_blow_nose.mp3");
}

void TurtleCleaningScene::tissuecameback() {
    tissue_->setPosition(kTissueHome);
    tissue_->setVisible(false);
    emptyTissueBox_->setVisible(false);
    tissuePanel_->setVisible(true);
    tissue_->setTag(0);
    if (!noseDrop_->isVisible() && tissueTick_->getTag() != 1) showtooltick(tissueTick_);
}
