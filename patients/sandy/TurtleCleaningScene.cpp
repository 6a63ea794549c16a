// Sandy's first aid (see TurtleCleaningScene.h). Sections: layout table, tools, build, touch, and
// the screen's own steps (spiders, hammer and bucket, splinters, tissue).
#include "patients/sandy/TurtleCleaningScene.h"

#include <string>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "patients/sandy/TurtleFigure.h"
#include "stagekit/NoseWipe.h"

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

}  // namespace

// --- layout table ---

std::vector<Row> TurtleCleaningScene::layoutRows() {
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
    add(bind(tray_, {"tray", "cleaningscene/turtle/tray.png", {{0.5f * W, 0}, {0, -0.5f}}, "", 0}));

    // Hammer and bucket.
    add(bind(bucket_,
             {"bucket", "cleaningscene/turtle/bucket/1.png", screenPoint(292.5873f, 640.9651f), piece::head, 2}));
    add(bind(hammer_.tool,
             {"hammer", "cleaningscene/turtle/hammer.png", at(kHammerHome.x, kHammerHome.y), "", 2, {.hidden = true}}));
    add(bind(hammer_.panel, {"hammerPanel", "cleaningscene/turtle/hammer_panel.png", offRight(kHammerHome), "", 2}));
    add(bind(hammer_.tick, tickRow("hammerTick", "hammerPanel", 114.44223f, 14.122742f, 1)));
    add(bind(bucketHint_, {"bucketHint",
                           "cleaningscene/turtle/hand.png",
                           at(274.79984f, 574.75775f),
                           "",
                           3,
                           {.hidden = true, .action = pulsing}}));
    add(bind(strikingHammer_, {"strikingHammer",
                               "cleaningscene/turtle/hammer.png",
                               at(246.64117f, 492.88733f),
                               "",
                               2,
                               {.hidden = true, .anchor = Vec2{0.5f, 0}}}));
    add(bind(strikeArrow_, {"strikeArrow", kArrow, at(267, 674.75775f), "", 2, {.hidden = true, .action = pulsing}}));
    add(bind(hammerHint_, {"hammerHint",
                           "cleaningscene/turtle/hand.png",
                           at(139.87119f, 125.96664f),
                           "",
                           3,
                           {.hidden = true, .flipY = true, .action = hammerHintLoop}}));

    // Pliers, splinters and the splinter tray.
    add(bind(
        pliers_.tool,
        {"pliers", "cleaningscene/turtle/kantaplucker.png", at(kPliersHome.x, kPliersHome.y), "", 3, {.opacity = 0}}));
    // The pliers holding a splinter: shown instead of the empty pliers' picture, which fades out.
    add(bind(splinters_.closed, {"pliersFull",
                                 "cleaningscene/turtle/wood_plucker2.png",
                                 {{0, 0}, {0, 0}, {0.5f, 0.5f}},
                                 "pliers",
                                 0,
                                 {.hidden = true}}));
    add(bind(pliers_.panel,
             {"pliersPanel", "cleaningscene/turtle/plucker_golden_panel.png", offRight(kPliersHome), "", 1}));
    add(bind(pliers_.tick, tickRow("pliersTick", "pliersPanel", 110.55054f, 11.902252f, 1)));
    add(bind(splinterTray_.tray, {"splinterTray", "cleaningscene/tray.png", {{0, 0.374394f * H}, {-0.5f, 0}}, "", 2}));
    add(bind(splinters_.onTray,
             {"splinterOnTray", kSplinter, {{0, 0}, {0, 0}, {0.75f, 0.5f}}, "splinterTray", 0, {.hidden = true}}));
    add(bind(splinters_.items, {"splinter0", kSplinter, screenPoint(kSplinterPoints[0]), piece::body, 0}));
    add(bind(splinters_.items,
             {"splinter1", kSplinter, screenPoint(kSplinterPoints[1]), piece::body, 1, {.rotation = 15}}));
    add(bind(
        splinters_.items,
        {"splinter2", kSplinter, screenPoint(kSplinterPoints[2]), piece::head, 1, {.flipX = true, .rotation = -15}}));
    for (int i = 0; i < kSplinters; ++i)
        add(bind(splinterArrows_, {numbered("splinterArrow", i),
                                   kArrow,
                                   at(kSplinterPoints[i].x, kSplinterPoints[i].y),
                                   "",
                                   3,
                                   {.opacity = 0, .action = pulsing}}));

    // Tissue and the runny nose.
    add(bind(tissue_.tool, {"tissue",
                            "cleaningscene/tissue paper_picked.png",
                            at(kTissueHome.x, kTissueHome.y),
                            "",
                            1,
                            {.hidden = true}}));
    add(bind(tissue_.panel, {"tissuePanel", "cleaningscene/turtle/panel_tissuebox.png", offRight(kTissueHome), "", 0}));
    add(bind(tissue_.tick, tickRow("tissueTick", "tissuePanel", 83.417915f, 15.473877f, 1)));
    add(bind(emptyTissueBox_, {"emptyTissueBox",
                               "cleaningscene/turtle/panel_tissuebox_empty.png",
                               at(kTissueHome.x, kTissueHome.y),
                               "",
                               0,
                               {.hidden = true}}));
    add(bind(noseDrop_, noseDropRow(screenPoint(306.6705f, 603.5614f), piece::head, 1)));

    // What the later stages treat.
    for (Row& r : turtle::markRows(0)) add(r);
    for (Row& r : barRows()) add(r);
    return rows;
}

// --- tools ---

// The three tools, tried by every touch down (each on its own: none makes the stage busy). None
// shows the bar or starts the talking loop: every touch does that.
void TurtleCleaningScene::toolRows() {
    // The held hammer is put down beside its panel; its task is the striking hammer's.
    hammer_ = {.home = kHammerRest,
               .movesToPanel = false,
               .showsBar = false,
               .blinksLips = false,
               .setsBusy = false,
               .pickWhileBusy = true,
               .restZ = std::nullopt,
               .picked = [this] { strikeArrow_->setVisible(true); },
               .moved = [this](Vec2) { ApplyHammer(); },
               .released = [this] { strikeArrow_->setVisible(false); }};
    pliers_ = {.home = kPliersHome,
               .byOpacity = true,
               .showsBar = false,
               .blinksLips = false,
               .setsBusy = false,
               .pickWhileBusy = true,
               .heldZ = std::nullopt,
               .restZ = std::nullopt,
               .mayPick = [this] { return hammerDone_; },
               .refused = [this] { showHammerHint(); },
               .picked = [this] { flashHints(splinterArrows_); },
               .moved =
                   [this](Vec2) {
                       Vec2 tip = pliers_.tool->getPosition() + kTipOffset;
                       removkanta(tip);
                       dropkanta(tip);
                   },
               // A splinter still in the pliers goes back into Sandy's skin: only a drop on the tray counts.
               .released = [this] { splinters_.letGo(); },
               .gone =
                   [this] {
                       // At least three: empty drops at the left edge count too.
                       if (!splinters_.done()) return;
                       splinters_.resetCount();
                       tickThenHappy(pliers_.tick);
                   }};
    // A tissue refused still makes its pick-up sound.
    tissue_ = {.home = kTissueHome,
               .showsBar = false,
               .blinksLips = false,
               .setsBusy = false,
               .pickWhileBusy = true,
               .heldZ = std::nullopt,
               .restZ = std::nullopt,
               .mayPick = [this] { return hammerDone_; },
               .refused =
                   [this] {
                       Audio::instance().playEffect("sounds/tool_pick_up.mp3");
                       showHammerHint();
                   },
               .picked = [this] { emptyTissueBox_->setVisible(true); },
               // Once the nose is clean the tissue stays where it is.
               .follows = [this] { return noseDrop_->isVisible(); },
               .moved = [this](Vec2) { wipeNose(); },
               .gone = [this] { tissuecameback(); }};
    tools.add({&pliers_, &hammer_, &tissue_});
}

// --- build ---

void TurtleCleaningScene::init() {
    beginStage("TurtleCleaningScene");
    toolRows();
    buildStage(layoutRows());
    head_ = figure.pieces().head;
    splinterSteps();

    std::vector<InsectRow> spiders(3, danglingSpider(2));
    for (InsectRow& r : crawlingSpiders(figure.pieces().body, 5)) spiders.push_back(r);
    spiders_.build(this, {.insects = spiders, .done = [this] { SpidersGone(); }});
    finishStage();
}

// --- touch ---

void TurtleCleaningScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    frame.tryNextButton(p, NextOn::TouchDown);
    frame.tryHomeButton(p);
    LipsStartBlink();
    killSpiders(p);
    tools.touchDown(p);
    if (hammerArmed_ && hit(strikingHammer_, p, kShownHit)) StrikeBucket();
}

void TurtleCleaningScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    tools.touchMove(p);
}

void TurtleCleaningScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    figure.stopTalking();
    figure.returnEyes();
    tools.touchUp(touches[0]->getLocation());
}

// --- the screen's own steps ---

void TurtleCleaningScene::killSpiders(Vec2 touch) { spiders_.swat(touch); }

// The last spider is gone: the tray rises and the three panels slide in one after the other.
void TurtleCleaningScene::SpidersGone() {
    BabyGetshappy();
    PlayToolComingSound();
    tray_->runAction(MoveTo::create(0.5, {tray_->getPositionX(), 0.5f * tray_->getContentSize().height}));
    frame.slideIn(hammer_.panel, kHammerHome, 0.5, 1.0);
    frame.slideIn(pliers_.panel, kPliersHome, 0.5, 1.5);
    frame.slideIn(tissue_.panel, kTissueHome, 0.5, 2.0);
}

void TurtleCleaningScene::showHammerHint() {
    log("complete hammer scene first ************");
    hammerHint_->runAction(Sequence::create({Show::create(), DelayTime::create(2.0), Hide::create()}));
}

// The held hammer over the strike arrow turns into the striking hammer above the bucket.
void TurtleCleaningScene::ApplyHammer() {
    Sprite* hammer = hammer_.tool;
    if (!hammer->boundingBox().containsPoint(strikeArrow_->getPosition())) return;
    if (!hammer->isVisible() || !bucket_ || !bucket_->isVisible()) return;
    hammer->setVisible(false);
    hammer->setTag(0);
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
    hammer_.tool->setPosition(kHammerRest);
    hammer_.panel->setVisible(true);
    hammer_.tool->setVisible(false);
    strikingHammer_->setVisible(false);
    bucket_->setVisible(false);
    showtooltick(hammer_.tick);
    bucketHint_->setVisible(false);
    hammerDone_ = true;
    BabyGetshappy();
}

// The pliers' tip takes the first splinter under it while they are empty and the tray is clear.
void TurtleCleaningScene::removkanta(Vec2 tip) { splinters_.take(tip); }

// Like Trixie's pliers, the drop does not look at whether a splinter is held.
void TurtleCleaningScene::dropkanta(Vec2 tip) { splinters_.drop(tip); }

// The pliers, the splinter tray and the splinters' sounds, once the rows are built.
void TurtleCleaningScene::splinterSteps() {
    splinterTray_.restHere();
    splinterTray_.shown = {0.1f * W, splinterTray_.rest.y};
    splinterTray_.seconds = 1.0;
    splinters_.open = pliers_.tool;
    splinters_.openByOpacity = true;
    splinters_.tray = &splinterTray_;
    splinters_.needed = kSplinters;
    splinters_.dropNeedsItem = false;
    splinters_.taken = [](int) { Audio::instance().playEffect("sounds/birthday_candle pick up.mp3"); };
    splinters_.dropped = [this] { log("kanta removed = %d", splinters_.count()); };
}

// The tissue over the drop: it jumps there, shakes, waits and flies off to the right.
void TurtleCleaningScene::wipeNose() {
    stagekit::wipeNose(tissue_.tool, noseDrop_, {.fliesAfterTheWipe = true, .stopsTheDrop = false},
                       [this] { tissuecameback(); });
}

void TurtleCleaningScene::tissuecameback() {
    tissue_.tool->setPosition(kTissueHome);
    tissue_.tool->setVisible(false);
    emptyTissueBox_->setVisible(false);
    tissue_.panel->setVisible(true);
    tissue_.tool->setTag(0);
    if (!noseDrop_->isVisible() && tissue_.tick->getTag() != 1) showtooltick(tissue_.tick);
}
