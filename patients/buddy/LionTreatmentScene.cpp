// Buddy's treatment (see LionTreatmentScene.h). Sections: layout table, tools, build, touch, the
// per-frame drying, and the drip's own steps.
#include "patients/buddy/LionTreatmentScene.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "stagekit/Hit.h"

using namespace engine;
using namespace stagekit;

namespace {

const Vec2 kBottle{132.789f, 96.335f};
const Vec2 kDropperHome{130.763f, 118.63f};
const Vec2 kDryerAt{297.862f, 82.428f};
const Vec2 kDryerHome{316.806f, 82.428f};
// Added to the touch point before the fur test: a finger at (300, 400) tests the air at (235,
// 460).
const Vec2 kNozzle{-65, 60};  // the dryer's nozzle from the finger
const Vec2 kNeedleHome{510.503f, 43.764f};
// Both bag positions share one height, so the bag slides in and out level.
const Vec2 kBagOff{-114.013f, 284.107f};
const Vec2 kBagIn{114.013f, 284.107f};
constexpr float kNeedleTop = 450;  // the needle is never dragged higher
// Shared by the emptying fill and by the steps that follow it, so a change here keeps them
// together.
constexpr double kDripSeconds = 5.0;

// Two blinks a second, forever (the spots wait at opacity 0 until they are shown).
Action* blinking() { return RepeatForever::create(Blink::create(1.0, 2)); }
// Shown for 2 s: opacity 255 at once, back to 0 after 2 s.
Action* flashFor2s() { return Sequence::create({FadeIn::create(0), DelayTime::create(2.0), FadeOut::create(0)}); }
// The callers run this on the screen, not on a sprite, so stopping a sprite's actions does not
// cancel the step.
Action* after(double seconds, std::function<void()> step) {
    return Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(step))});
}

}  // namespace

// --- layout table ---

std::vector<Row> LionTreatmentScene::layoutRows() {
    // The forehead is left out here, so redForehead_ stays null on this screen.
    std::vector<Row> rows = frameRows();
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    for (Row& r : figureRows(false)) add(r);
    for (Row& r : buttonRows()) add(r);

    // Dropper.
    add(bind(bottle_, {"bottle", "treatmentscene/syrup bottle.png", at(kBottle.x, kBottle.y), "", 1, {.scale = 0.9f}}));
    add(bind(dropperTick_, tickRow("dropperTick", "bottle", 62.874f, 24.013f, 1)));
    add(bind(bottleOnly_, {"bottleOnly",
                           "treatmentscene/syrup bottle_only.png",
                           at(130.763f, 96.335f),
                           "",
                           1,
                           {.hidden = true, .scale = 0.9f}}));
    add(bind(
        dropperSprite_,
        {"dropper", "treatmentscene/dropper_empty.png", at(kDropperHome.x, kDropperHome.y), "", 2, {.hidden = true}}));
    add(bind(eyeArrow_,
             {"eyeArrow", "cleaningscene/arrow_icon.png", at(0, 0), "", 2, hiddenPulsing(0.8f, 1.0f, 0.5, 0.7)}));

    // Dryer.
    add(bind(dryer_.tool,
             {"dryer", "treatmentscene/smalldog/dryer.png", at(kDryerAt.x, kDryerAt.y), "", 1, {.hidden = true}}));
    add(bind(dryer_.panel, {"dryerPanel", "treatmentscene/smalldog/dryer_panel.png", at(297.862f, 81.415f), "", 1}));
    add(bind(dryer_.tick, tickRow("dryerTick", "dryerPanel", 108.823f, 27.428f, 1)));

    // Drip: the close-up over a dimmer, the needle, the bag off the left edge, the spot on the body.
    add(bind(closeUp_.backdrop, {"dimmer", "dressupscene/blackbg.png", at(320, 480), "", 1, {.hidden = true}}));
    // Scale 0 keeps the board out of sight until closeUp_.open(). The connection spot is its child
    // and therefore shrinks and grows with it.
    add(bind(closeUp_.board, {"closeUp",
                              "treatmentscene/smalldog/lion_drip_magnifying glass.png",
                              at(327.094f, 498.04f),
                              "",
                              1,
                              {.scale = 0.0f}}));
    add(bind(connection_, {"connection",
                           "checkupscene/circle.png",
                           at(209.02f, 227.031f),
                           "closeUp",
                           1,
                           {.opacity = 0, .action = blinking}}));
    add(bind(dripPanel_, {"dripPanel", "treatmentscene/smalldog/drip icon_panel.png", at(510.503f, 83.441f), "", 1}));
    add(bind(dripTick_, tickRow("dripTick", "dripPanel", 69.922f, 27.428f, 1)));
    // The anchor lies about 85% up the picture, so that point of the needle follows the finger,
    // not its middle.
    add(bind(needle_, {"needle",
                       "treatmentscene/smalldog/lion_drip_needle.png",
                       at(kNeedleHome.x, kNeedleHome.y),
                       "",
                       1,
                       {.hidden = true, .anchor = Vec2{0.5f, 0.852431f}}}));
    // A hidden marker that travels with the needle. Its position is the point tested against the
    // body spot, and its box, halved by the scale, is the target area for the connection.
    add(bind(
        needleTip_,
        {"needleTip", "checkupscene/circle.png", at(7.938f, 561.663f), "needle", 1, {.hidden = true, .scale = 0.5f}}));
    add(bind(bag_, {"bag", "treatmentscene/smalldog/lion_drip.png", at(kBagOff.x, kBagOff.y), "", 1}));
    add(bind(needleSpot_, {"needleSpot",
                           "checkupscene/circle.png",
                           at(272.969f, 96.497f),
                           piece::body,
                           1,
                           {.opacity = 0, .action = blinking}}));
    return rows;
}

// --- tools ---

// The dryer is the stage tools' (tried on every touch); the dropper is the eye-dropper piece's,
// the needle the screen's own.
void LionTreatmentScene::toolRows() {
    // This assignment replaces the whole tool, including its tool, panel and tick pointers, so it
    // has to run before buildStage fills those in.
    dryer_ = {
        .home = kDryerHome,
        .loopSound = "sounds/level 1_shaver.mp3",
        .movesToPanel = false,
        .showsBar = false,
        .blinksLips = false,
        .setsBusy = false,
        .pickWhileBusy = true,
        .heldZ = std::nullopt,
        .restZ = std::nullopt,
        .picked =
            [this] {
                dryer_.tool->runAction(RotateTo::create(0.2, 0));
                dryer_.tool->runAction(ScaleTo::create(0.2, 1.0f));
                // Tag 1 on the tick stands for a finished job: the dryer can still be picked up
                // then, but the bar stays away.
                if (dryer_.tick->getTag() != 1) showbar();
                hotAir_->resetSystem();
            },
        .moved =
            [this](Vec2 p) { drying_ = wetFur_->boundingBox().containsPoint(body_->convertToNodeSpace(p + kNozzle)); },
        .released =
            [this] {
                // Stopped first, because a quick let-go can catch the 0.2 s turn and growth still
                // running, and they would overwrite the resting scale and angle set next.
                dryer_.tool->stopAllActions();
                dryer_.tool->setScale(0.85f);
                dryer_.tool->setRotation(-60);
                hotAir_->stopSystem();
                drying_ = false;
            },
        .gone =
            [this] {
                // The tick waits until the dryer is back, even if the fur was dry earlier.
                // Resetting the timer keeps a later return from earning the tick again.
                if (dry_.progress() >= 1) {
                    dry_.reset();
                    tickThenHappy(dryer_.tick);
                }
                PlayToolComingSound();
            }};
    tools.add(dryer_);

    // 10 s of hot air on the fur in total; the fur fades with it.
    dry_.seconds = 10;
    // drying_ changes only when the finger moves or lets go, so a finger resting on the fur goes
    // on drying. The tick check matters after the reset: progress counted again from 0 would bring
    // the faded fur back.
    dry_.onTarget = [this] { return drying_ && dryer_.tick->getTag() != 1; };
    dry_.progressed = [this](float p) {
        frame.setBarFill(p);
        // Half way, 255 - int(127.5 + 3) gives 125. At the end 255 - 258 gives -3, which the next
        // line holds at 0; cast to uint8_t directly it would wrap to 253 and show the fur again.
        const int opacity = 255 - int(255 * p + 3);
        wetFur_->setOpacity(uint8_t(opacity < 0 ? 0 : opacity));
    };
}

// --- build ---

void LionTreatmentScene::init() {
    // The order matters: toolRows sets up the dryer before its sprites are bound, buildStage
    // creates the pieces, and only then can buildEffects hang children on them and the eye dropper
    // receive their pointers.
    beginStage("LionTreatmentScene");
    toolRows();
    buildStage(layoutRows());
    buildEffects();
    drops_.attach({.screen = this,
                   .bottle = bottle_,
                   .bottleOnly = bottleOnly_,
                   .dropper = dropperSprite_,
                   .arrow = eyeArrow_,
                   .eyelids = figure.pieces().eyelids,
                   .mouth = mouth_,
                   .otherMouth = fluMouth_,
                   .eyes = {{{{266.259f, 627.204f}, {311.519f, 727.768f}, redLeft_},
                             {{375.061f, 627.204f}, {416.370f, 725.741f}, redRight_}}},
                   .home = kDropperHome,
                   .backing = false,
                   .releaseScale = 0.95f,
                   .restScale = 0.9f,
                   .afterDropScale = 0.95f,
                   .done = [this] { tickThenHappy(dropperTick_); }});
    closeUp_.openSeconds = 0.2;
    closeUp_.closeSeconds = 0.2;
    startLion();
    finishStage();
    // Starts the per-frame update calls, without which dry_ would never advance.
    scheduleUpdate();
}

void LionTreatmentScene::buildEffects() {
    hotAir_ = ParticleSystem::create("treatmentscene/smalldog/dryer.plist");
    hotAir_->setPosition(10.033f, 156.681f);
    hotAir_->setRotation(30);
    // As a child of the dryer, the hot air moves, turns and scales with it.
    dryer_.tool->addChild(hotAir_, 1);
    // No air until the dryer is picked up, when resetSystem starts it again.
    hotAir_->stopSystem();

    bagFill_ = ProgressTimer::create(Sprite::create("treatmentscene/smalldog/lion_drip_fill.png"));
    bagFill_->setMidpoint({0.5f, 0});
    bagFill_->setBarChangeRate({0, 1});
    // Full from the start; connectDrip runs it down to 0.
    bagFill_->setPercentage(100);
    bagFill_->setPosition(91.740f, 543.019f);
    // Order -1 draws the fill behind the bag's picture, and as its child it slides along with the
    // bag.
    bag_->addChild(bagFill_, -1);
}

// --- touch ---

void LionTreatmentScene::ccTouchesBegan(const Touches& touches) {
    // Only the first touch of an event is used. Each helper below gets the same point and decides
    // for itself whether it is concerned; a hit in one does not stop the others.
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    frame.tryHomeButton(p);
    frame.tryNextButton(p, NextOn::TouchDown);
    drops_.touchDown(p);
    tools.touchDown(p);
    pickNeedle(p);
}

void LionTreatmentScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    drops_.touchMove(p);
    tools.touchMove(p);
    moveNeedle(p);
}

void LionTreatmentScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.returnEyes();
    drops_.touchUp();
    tools.touchUp(p);
    letGoNeedle();
}

// --- drying ---

void LionTreatmentScene::update(float dt) { dry_.step(dt); }

// --- the drip ---

bool LionTreatmentScene::needleHeld() const { return needle_->getTag() == 1; }

// The needle itself (once it is out) or the drip panel; each shows where it must go for 2 s.
void LionTreatmentScene::pickNeedle(Vec2 p) {
    // The tray panel and the loose needle are two ways to pick up the same tool. Tag 1 marks the
    // needle as held, which moveNeedle and letGoNeedle check.
    if (!needleMovable_) return;
    if (hit(needle_, p, kShownHit)) {
        // From now on a let-go leaves the needle where it is instead of sending it to the tray,
        // until connectDrip sets the flag back.
        needleReturns_ = false;
        needle_->setTag(1);
        connection_->runAction(flashFor2s());
        Audio::instance().playEffect("sounds/tool_pick_up.mp3");
    }
    if (hit(dripPanel_, p, kShownHit)) {
        Audio::instance().playEffect("sounds/tool_pick_up.mp3");
        needle_->setVisible(true);
        dripPanel_->setVisible(false);
        needle_->setTag(1);
        needleSpot_->runAction(flashFor2s());
    }
}

void LionTreatmentScene::moveNeedle(Vec2 p) {
    if (!needleHeld() || !needleMovable_) return;
    // A finger at y 600 leaves the needle at 450, while x follows freely.
    needle_->setPosition(p.x, std::min(p.y, kNeedleTop));
    // A bounding box is in the coordinates of the sprite's parent, so the tip's screen point is
    // converted into the body's space for the spot. The connection test runs the other way round:
    // the connection's screen point goes into the needle's space, against the tip's box.
    const Vec2 tip = screenPointOf(needleTip_);
    if (!needlePlaced_ && needleSpot_->boundingBox().containsPoint(body_->convertToNodeSpace(tip))) placeNeedle();
    // The connection counts only in the open close-up (closed, its spot sits at the board's centre).
    if (needlePlaced_ && !dripDone_ &&
        needleTip_->boundingBox().containsPoint(needle_->convertToNodeSpace(screenPointOf(connection_))))
        connectDrip();
}

// On the body spot: the needle drops away and comes back for the close-up, and the bag arrives.
void LionTreatmentScene::placeNeedle() {
    // The endless blink switches visibility, so it must stop before the spot is hidden or it would
    // show the spot again.
    needleSpot_->stopAllActions();
    needleSpot_->setVisible(false);
    needleMovable_ = false;
    needle_->setTag(0);
    // Only the height changes, so the needle later rises straight up at the x where it touched the
    // spot. It waits 1 s, rises for 0.5 s and can be dragged again after 1.5 s; the bag sets off
    // at 2 s and is in place at 2.5 s.
    needle_->setPositionY(-300);
    const float x = needle_->getPositionX();
    needle_->runAction(
        Sequence::create({DelayTime::create(1.0), CallFunc::create([this] { PlayToolComingSound(); }),
                          MoveTo::create(0.5, {x, kNeedleTop}), CallFunc::create([this] { EnableNiddleDrag(); })}));
    closeUp_.open();
    // Keeps the body test from firing a second time and lets the connection test begin.
    needlePlaced_ = true;
    runAction(after(2.0, [this] {
        PlayToolComingSound();
        bag_->runAction(MoveTo::create(0.5, kBagIn));
    }));
}

// On the connection: the bag runs empty in 5 s; then the bag leaves, the close-up closes, the
// needle goes home and the drip panel comes back with its tick.
void LionTreatmentScene::connectDrip() {
    connection_->stopAllActions();
    connection_->setVisible(false);
    bagFill_->runAction(ProgressFromTo::create(kDripSeconds, 100, 0));
    // At 5 s the bag leaves, the close-up closes and the needle sets off. At 5.5 s the needle is
    // home and hidden, and the panel and its tick appear.
    runAction(after(kDripSeconds, [this] {
        PlayToolComingSound();
        bag_->runAction(MoveTo::create(0.5, kBagOff));
        closeUp_.close();
    }));
    // Locks the needle and drops the hold, so the finger still on the screen cannot pull it away
    // while the bag empties.
    needleMovable_ = false;
    needle_->setTag(0);
    // Set at once, not after the 5 s, so that no further touch on the connection can start the
    // drip again.
    dripDone_ = true;
    needleReturns_ = true;
    runAction(after(kDripSeconds, [this] {
        needle_->runAction(Sequence::create({MoveTo::create(0.5, kNeedleHome), CallFunc::create([this] {
                                                 needleMovable_ = true;
                                                 needle_->setVisible(false);
                                             })}));
    }));
    // The extra 0.5 s is the length of the needle's way home, so the panel returns as the needle
    // vanishes.
    runAction(after(kDripSeconds + 0.5, [this] {
        dripPanel_->setVisible(true);
        DripSceneCompleted();
    }));
}

void LionTreatmentScene::letGoNeedle() {
    // A needle that missed the body spot jumps straight home, without a slide, and the panel takes
    // its place for another try. While the needle is locked by a timed step, lifting the finger
    // changes nothing.
    if (!needleHeld() || !needleMovable_ || !needleReturns_) return;
    needle_->setTag(0);
    needle_->setPosition(kNeedleHome);
    dripPanel_->setVisible(true);
    needle_->setVisible(false);
    PlayToolComingSound();
}

// The tick is a child of the drip panel, so the panel has to be visible again before this call, or
// the tick would not be seen.
void LionTreatmentScene::DripSceneCompleted() {
    log("DripSceneCompleted");
    showtooltick(dripTick_);
}
