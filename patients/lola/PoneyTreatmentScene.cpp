// Lola's treatment (see PoneyTreatmentScene.h). Sections: layout table, build, touch down, move,
// up, and the screen's own steps (eye drops, close-up germs, fruit).
#include "patients/lola/PoneyTreatmentScene.h"

#include "core/DesignSize.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "stagekit/Hit.h"

using namespace engine;
using namespace stagekit;

namespace {

using design::H;
using design::W;

// Runs a touch-driven stage with three tasks, eye drops, a germ game and feeding fruit, each
// ending in a tick and the happy reaction. init builds the sprites from layoutRows, and
// attachPieces then hands them to the helper objects. The touch handlers pass the first touch's
// point on to these helpers, which answer through callbacks: the held magnifier opens the
// close-up, taps there reach KillGerms, and the eighth hit starts the ending. Feeding goes from a
// basket tap through a delayed wish to a dragged copy that is compared with the wish.
const Vec2 kDropperHome{73.82692f, 118.63028f};
const Vec2 kMagnifierHome{300.98938f, 86.68903f};
// The eye arrow's place and the dropper's target for the first (left) and second (right) eye.
const Vec2 kEyeArrow[2] = {{241.47552f, 600}, {403.9696f, 600}};
// Same order as the arrows above: index 0 is the left eye, index 1 the right, and attachPieces
// pairs each with its red-eye sprite.
const Vec2 kEyeTarget[2] = {{264.90533f, 727.4309f}, {465.9093f, 727.4309f}};
// Lola chews for a second: the open lips show and hide four times.
const ChewPattern kChew{".s.h.s.h.s.h.s.h", 0.125, 0};
const Vec2 kTrayFruits[3] = {{79.76507f, 493.22665f}, {82.80541f, 327.43442f}, {81.79192f, 161.71564f}};

constexpr int kGerms = 8;
// One eighth for each of the kGerms germs, so 8 * 0.125 = 1 fills the bar exactly; change both
// constants together.
constexpr float kGermBarStep = 0.125f;
const char* const kArrow = "cleaningscene/arrow_icon.png";
const char* const kGermPicture = "treatmentscene/lola/germsminigame/germs/level 5_mini game_germ%d.png";
const char* const kFruitPicture = "treatmentscene/lola/fruits/%d.png";
const char* const kPickUp = "sounds/tool_pick_up.mp3";

}  // namespace

// --- layout table ---

std::vector<Row> PoneyTreatmentScene::layoutRows() {
    // Rows that name a parent come after that parent's row, and bind ties a row to the member that
    // will point at its sprite. Those members are unset until buildStage has run.
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    add(backgroundRow("cleaningscene/bg.jpg"));
    add(bannerRow());
    add(bind(lola_, {piece::body, "character/%d.png", at(0.5f * W, 0.505067f * H), "", 0}));
    add(bind(eyelids_,
             {piece::eyelids, "character/eyes/%d.png", at(207.00092f, 403.1615f), piece::body, 2, {.opacity = 0}}));
    add(bind(lips_, {piece::lips, "character/lips/%d/1.png", at(205.77545f, 297.4447f), piece::body, 0}));
    // The open mouth lies at the same point as the closed lips and starts hidden, so chewing can
    // swap the two without a jump in place.
    add(bind(
        openLips_,
        {piece::happyLips, "character/lips/%d/2.png", at(205.77545f, 297.4447f), piece::body, 0, {.hidden = true}}));
    add(bind(redEyeRight_, {"redEyeRight", "treatmentscene/lola/pony_redeyes_right.png", at(295.83038f, 393.33185f),
                            piece::body, 0}));
    add(bind(redEyeLeft_,
             {"redEyeLeft", "treatmentscene/lola/pony_redeyes_left.png", at(118.06949f, 393.33185f), piece::body, 0}));

    // Syrup bottle and dropper.
    add(bind(bottle_, {"bottle", "treatmentscene/syrup bottle.png", at(113.52394f, 96.638885f), "", 1}));
    add(bind(eyeDropTick_, tickRow("eyeDropTick", "bottle", 58.06845f, 28.124664f, 1)));
    // Same point as the full bottle, so that exchanging the two pictures does not shift the
    // bottle.
    add(bind(
        bottleOnly_,
        {"bottleOnly", "treatmentscene/syrup bottle_only.png", at(113.52394f, 96.638885f), "", 1, {.hidden = true}}));
    add(bind(
        dropper_,
        {"dropper", "treatmentscene/dropper_empty.png", at(kDropperHome.x, kDropperHome.y), "", 2, {.hidden = true}}));
    add(bind(eyeArrow_, {"eyeArrow", kArrow, at(337.9585f, 557.1953f), "", 2, hiddenPulsing(0.8f, 1.0f, 0.5, 0.7)}));

    // Magnifier, mane and the close-up.
    add(bind(maneArrow_,
             {"maneArrow", kArrow, at(251.18948f, 580.1334f), piece::body, 3, {.hidden = true, .action = [] {
                                                                                   return pulse(1.3f, 0.5);
                                                                               }}}));
    add(bind(magnifier_.tool, {"magnifier",
                               "treatmentscene/lola/germsminigame/magnifying_tool.png",
                               at(kMagnifierHome.x, kMagnifierHome.y),
                               "",
                               0,
                               {.hidden = true}}));
    // The panel shares its place with the hidden tool. The tick is a child of the panel and so
    // shows only while the panel does.
    add(bind(magnifier_.panel, {"magnifierPanel", "treatmentscene/lola/germsminigame/magnifying glass_panel.png",
                                at(kMagnifierHome.x, kMagnifierHome.y), "", 0}));
    add(bind(magnifierTick_, tickRow("magnifierTick", "magnifierPanel", 89.34253f, 24.386765f, 1)));
    add(bind(backdrop_, {"backdrop", "dressupscene/blackbg.png", at(0.5f * W, 0.5f * H), "", 2, {.hidden = true}}));
    // Scale 0 keeps the board and its children, hair and germs, out of sight until closeUp_ opens
    // it. At z 3 it lies over the backdrop at z 2.
    add(bind(closeUp_.board, {"closeUp",
                              "treatmentscene/lola/germsminigame/JumpingInsect_minigame_bg.png",
                              at(0.5f * W, 0.5f * H),
                              "",
                              3,
                              {.scale = 0.0f}}));
    // The hair at z 3 is drawn over the germs at z 1 on the same board, so they seem to jump out
    // from behind it.
    add(bind(maneHair_, {"maneHair", "treatmentscene/lola/germsminigame/JumpingInsect_hair.png",
                         at(255.73904f, 168.89249f), "closeUp", 3}));
    for (int i = 0; i < kGerms; ++i) {
        // Gives kinds 1, 2, 3, 4, 1, 2, 3, 4 for i = 0 to 7, two germs of each. The kind picks the
        // picture and is kept as the tag.
        int kind = i % 4 + 1;
        add(bind(bigGerms_, {numbered("germ", i),
                             withNumber(kGermPicture, kind),
                             at(0, 0),
                             "closeUp",
                             1,
                             {.hidden = true, .tag = kind}}));
    }
    // One small germ of each kind sits on Lola herself, not on the close-up, as a sign of what the
    // magnifier will find.
    for (int i = 0; i < 4; ++i)
        add(bind(smallGerms_, {numbered("smallGerm", i),
                               withNumber(kGermPicture, i + 1),
                               at(0, 0),
                               piece::body,
                               1,
                               {.hidden = true, .scale = 0.3f, .tag = i + 1}}));
    add({"barFrame", "cleaningscene/bar/1.png", at(320, 798), "", 10, {.hidden = true, .rotation = 90}});
    // Anchored at the middle of its bottom edge with scaleY 0, the fill grows from one end only.
    // The frame is turned by 90 degrees, so this growth runs sideways on the screen.
    add({"barFill",
         "cleaningscene/bar/2.png",
         at(22.99643f, 18.64029f),
         "barFrame",
         0,
         {.hidden = true, .scaleY = 0.0f, .anchor = Vec2{0.5f, 0}}});

    // Fruit basket, tray and the thought bubble.
    add(bind(basketPanel_,
             {"basketPanel", "treatmentscene/lola/fruit basket_panel.png", at(492.93433f, 86.08075f), "", 1}));
    add(bind(basketTick_, tickRow("basketTick", "basketPanel", 87.01102f, 33.870163f, 1)));
    // Starts one full tray height above the top edge, the same place that attachPieces works out
    // as the tray's rest.
    add(bind(fruitTray_.tray, {"fruitTray", "treatmentscene/lola/cookies_tray.png", {{-5, H}, {0.5f, 1}}, "", 2}));
    add(bind(okButton_,
             {"okButton", "treatmentscene/lola/scroll_ok button.png", at(141.0929f, 567.4972f), "fruitTray", 1}));
    for (int i = 0; i < 3; ++i)
        add(bind(trayFruits_, {numbered("trayFruit", i),
                               withNumber(kFruitPicture, i + 1),
                               at(kTrayFruits[i].x, kTrayFruits[i].y),
                               "fruitTray",
                               1,
                               {.tag = i + 1}}));
    // The anchor in the lower left corner makes the bubble grow out of that corner when
    // ShowRandomThinking scales it up.
    add(bind(bubble_, {"bubble",
                       "treatmentscene/lola/thinking.png",
                       at(365.3637f, 670.33203f),
                       "",
                       2,
                       {.scale = 0.0f, .anchor = Vec2{0, 0}}}));
    add(bind(wishPicture_, {"wishPicture",
                            withNumber(kFruitPicture, 1),
                            at(80.874115f, 93.83368f),
                            "bubble",
                            0,
                            {.hidden = true, .scale = 0.9f}}));

    add(homeRow(0));
    add(nextRow(0));
    return rows;
}

// --- build ---

void PoneyTreatmentScene::init() {
    beginStage("PoneyTreatmentScene");
    // Must come before buildStage: toolRows assigns the whole magnifier_ structure, which would
    // wipe the tool and panel pointers that the build puts into it.
    toolRows();
    buildStage(layoutRows());
    attachPieces();
    // The arrow's position is in Lola's space, while the magnifier is placed on the screen, so the
    // point is converted once here. It stays right only as long as Lola does not move.
    maneTarget_ = lola_->convertToWorldSpace(maneArrow_->getPosition());
    thinkingDelay_ = Node::create();
    addChild(thinkingDelay_, 0);
    // Needs the built maneHair_ as cover, and is set before the germs are added below.
    germs_.setRules({.squash = {.style = GermSquash::Style::GrowThenBurst,
                                .grow = 1.25f,
                                .growSeconds = 0.2,
                                .picture = "treatmentscene/lola/germsminigame/germsdie/germ%d_die sprite.png",
                                .pictureScale = 1.25f,
                                .fadeSeconds = 0.5,
                                .z = 3},
                     .cover = maneHair_,
                     .barStep = kGermBarStep,
                     .setBar = [this](float v) { frame.setBarFill(v); }});
    for (Sprite* g : bigGerms_) germs_.add(g);
    startGerms();
    finishStage();
}

// The dropper (its level and drop are its own children), the close-up board, the fruit tray.
void PoneyTreatmentScene::attachPieces() {
    // Lists the left eye first, then the right. The dropper may not be opened while the close-up
    // is up, and the tick with the happy reaction follows when the helper reports that it is done.
    drops_.attach({.screen = this,
                   .bottle = bottle_,
                   .bottleOnly = bottleOnly_,
                   .dropper = dropper_,
                   .arrow = eyeArrow_,
                   .eyelids = eyelids_,
                   .eyes = {{{kEyeArrow[0], kEyeTarget[0], redEyeLeft_}, {kEyeArrow[1], kEyeTarget[1], redEyeRight_}}},
                   .home = kDropperHome,
                   .mayOpen = [this] { return closeUpClosed(); },
                   .done = [this] { tickThenHappy(eyeDropTick_); }});
    closeUp_.backdrop = backdrop_;
    closeUp_.openSeconds = 0.2;
    closeUp_.closeSeconds = 0.5;
    closeUp_.down = [this](Vec2 p, Vec2) { KillGerms(p); };
    // The tray's x puts its left edge 5 units beyond the screen's left edge. Rest and shown share
    // that x, so the tray slides straight up and down.
    fruitTray_.shown = {0.5f * fruitTray_.tray->getContentSize().width - 5, 0.5f * H};
    fruitTray_.rest = {fruitTray_.shown.x, H + fruitTray_.tray->getContentSize().height};
    fruitTray_.seconds = 0.5;
}

void PoneyTreatmentScene::startGerms() {
    // The big germs start jumping at once, although their board is still at scale 0; only their
    // sound waits for openCloseUp.
    for (Sprite* g : bigGerms_) movetoRandomPoint(g);
    for (Sprite* g : smallGerms_) moveSmalltoRandomPoint(g);
}

// --- tools ---

// The magnifier is tried on every touch down; it neither shows the bar nor makes the stage busy,
// and it jumps back onto its panel when let go.
void PoneyTreatmentScene::toolRows() {
    // The callbacks link the tool to the scene: ready blocks picking it up while the close-up
    // runs, picked and released show and hide the mane arrow, and each move is tested in overMane.
    magnifier_ = {.home = kMagnifierHome,
                  .movesToPanel = false,
                  .showsBar = false,
                  .blinksLips = false,
                  .setsBusy = false,
                  .pickWhileBusy = true,
                  .heldZ = 3,
                  .restZ = 0,
                  .ready = [this] { return magnifierEnabled_; },
                  .picked = [this] { maneArrow_->setVisible(true); },
                  .moved = [this](Vec2) { overMane(); },
                  .released = [this] { maneArrow_->setVisible(false); }};
    tools.add(magnifier_);
}

// --- touch down ---

void PoneyTreatmentScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    // The next and home buttons end the handling, so a tap that leaves the stage does not also
    // start a tool. The steps after them have no such exit: each gets the point and decides for
    // itself.
    if (frame.tryNextButton(p, NextOn::TouchDown)) return;
    if (frame.tryHomeButton(p)) return;
    drops_.touchDown(p);
    tools.touchDown(p);
    closeUp_.touchDown(p);
    touchTrayFruits(p);
    touchBasketPanel(p);
    touchOkButton(p);
}

// A fruit taken off the tray is a new picture on the screen; the tray keeps its own.
void PoneyTreatmentScene::touchTrayFruits(Vec2 p) {
    for (Sprite* fruit : trayFruits_) {
        if (!hit(fruit, p)) continue;
        // Only one copy exists at a time; the one from the last drag, perhaps just hidden, is
        // removed first.
        if (draggedFruit_) draggedFruit_->removeFromParent();
        draggedFruit_ = Sprite::create(withNumber(kFruitPicture, fruit->getTag()));
        // The fruit's position is in the tray's space, but the copy becomes a child of the screen,
        // so it has to be converted to start exactly over the original.
        draggedFruit_->setPosition(fruitTray_.tray->convertToWorldSpace(fruit->getPosition()));
        // On the copy the tag means "being dragged": 1 now, 0 once dropped or refused. The fruit's
        // number therefore has to be kept apart, in draggedFruitNumber_.
        draggedFruit_->setTag(1);
        addChild(draggedFruit_, 3);
        Audio::instance().playEffect("sounds/birthday_candle pick up.mp3");
        draggedFruitNumber_ = fruit->getTag();
        return;
    }
}

// The tray comes down and Lola thinks of a fruit half a second after the last tap.
void PoneyTreatmentScene::touchBasketPanel(Vec2 p) {
    if (!hit(basketPanel_, p) || !closeUpClosed()) return;
    Audio::instance().playEffect(kPickUp);
    PlayToolComingSound();
    fruitTray_.slideIn();
    wishPending_ = true;
    // A new tap within the half second restarts the wait, so quick taps bring one wish and not
    // several. The delay has a node of its own, so stopping its actions touches nothing else.
    thinkingDelay_->stopAllActions();
    thinkingDelay_->runAction(
        Sequence::create({DelayTime::create(0.5), CallFunc::create([this] { ShowRandomThinking(); })}));
}

void PoneyTreatmentScene::touchOkButton(Vec2 p) {
    if (!hit(okButton_, p)) return;
    Audio::instance().playEffect(kPickUp);
    PlayToolComingSound();
    // Sends the tray away but leaves the wish and its bubble as they are.
    fruitTray_.slideOut();
}

// --- touch move ---

void PoneyTreatmentScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    drops_.touchMove(p);
    tools.touchMove(p);
    dragFruit(p);
}

void PoneyTreatmentScene::overMane() {
    // A tag of 1 on the tick marks the germ game as done, so the close-up does not open again. The
    // test uses the magnifier's box, not the finger, against the mane point.
    if (magnifierTick_->getTag() != 1 && magnifier_.tool->boundingBox().containsPoint(maneTarget_)) openCloseUp();
}

void PoneyTreatmentScene::openCloseUp() {
    magnifier_.tool->setPosition(maneTarget_);
    magnifier_.tool->setTag(0);
    magnifier_.tool->setLocalZOrder(0);
    maneArrow_->setVisible(false);
    // Makes the tool's ready callback refuse until GermsMiniGameCompleted sets it again.
    magnifierEnabled_ = false;
    closeUp_.open();
    PlayGermsJumpSound();
    // Emptied before the bar is shown, so no old level flashes up.
    frame.setBarFill(0);
    showbar();
}

void PoneyTreatmentScene::dragFruit(Vec2 p) {
    if (!draggedFruit_ || draggedFruit_->getTag() != 1) return;
    draggedFruit_->setPosition(p);
    // The finger itself must be on the lips; an overlapping fruit picture is not enough.
    if (!hit(lips_, p)) return;
    // With no wish open wishedFruit_ is 0, while dragged fruits are numbered 1 to 3, so each of
    // them is refused.
    if (draggedFruitNumber_ == wishedFruit_)
        feedRightFruit();
    else
        refuseFruit();
}

// The wished fruit goes into the mouth and Lola chews for a second.
void PoneyTreatmentScene::feedRightFruit() {
    PlayToolComingSound();
    fruitTray_.slideOut();
    // Cleared before the chewing starts, so no further fruit can match until ShowRandomThinking
    // picks a new one.
    wishedFruit_ = 0;
    // The helper gets the dragged copy and both mouths, and calls CookieEated at the end; the tick
    // and the happy reaction wait for that.
    chewing_.attach({.screen = this,
                     .panel = basketPanel_,
                     .capsule = draggedFruit_,
                     .mouth = lips_,
                     .otherMouth = openLips_,
                     .chewer = openLips_,
                     .chew = kChew,
                     .below = 0,
                     .shrinkSeconds = 0.25,
                     .eatenLog = "CookieEated",
                     .done = [this] { CookieEated(); }});
    chewing_.eat();
}

void PoneyTreatmentScene::refuseFruit() {
    // Ends the drag at once, so further moves of the same finger cannot refuse the fruit again.
    // The wish stays open for another try.
    draggedFruit_->setTag(0);
    draggedFruit_->setVisible(false);
    // Stops a pulse that is still running, so refusals do not pile up. The new one lasts 3 * (0.1
    // + 0.1) = 0.6 seconds and ends at scale 1.
    lips_->stopAllActions();
    lips_->runAction(Repeat::create(Sequence::create({ScaleTo::create(0.1, 1.1f), ScaleTo::create(0.1, 1.0f)}), 3));
    Audio::instance().playEffect("sounds/wrongcookie.mp3");
}

// --- touch up ---

void PoneyTreatmentScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    drops_.touchUp();
    // A fruit let go away from the mouth just disappears; the next pick or none at all decides
    // what becomes of the hidden copy.
    if (draggedFruit_ && draggedFruit_->getTag() == 1) {
        draggedFruit_->setTag(0);
        draggedFruit_->setVisible(false);
    }
    tools.touchUp(touches[0]->getLocation());
}

// --- close-up ---

Vec2 PoneyTreatmentScene::getrandomStartPoint() { return {117.09894f + germRandom() * 260.56055f, 155.20505f}; }
Vec2 PoneyTreatmentScene::getrandomEndPoint() { return {117.09894f + germRandom() * 260.56055f, 416.90604f}; }
// Points in Lola's space, as the small germs are her children. They rise only 33 units, from 562
// to 595, against about 262 for the big ones.
Vec2 PoneyTreatmentScene::getSmallrandomStartPoint() { return {240.04507f + germRandom() * 42.564728f, 562}; }
Vec2 PoneyTreatmentScene::getSmallrandomEndPoint() { return {240.04507f + germRandom() * 42.564728f, 595}; }

void PoneyTreatmentScene::movetoRandomPoint(Node* germ) {
    stagekit::movetoRandomPoint(germ, {.start = [](Node*) { return getrandomStartPoint(); },
                                       .top =
                                           [](Node*, Vec2 s) {
                                               // Takes just the height from the end point and keeps
                                               // the start's x, so the germ jumps straight up.
                                               return Vec2{s.x, getrandomEndPoint().y};
                                           },
                                       .hiddenWhileResting = true});
}

void PoneyTreatmentScene::moveSmalltoRandomPoint(Node* germ) {
    stagekit::movetoRandomPoint(germ, {.start = [](Node*) { return getSmallrandomStartPoint(); },
                                       .top =
                                           [](Node*, Vec2 s) {
                                               return Vec2{s.x, getSmallrandomEndPoint().y};
                                           },
                                       .hiddenWhileResting = true,
                                       .turnAtTop = 180});
}

// Germs on the closed close-up (scale 0) can never be hit.
void PoneyTreatmentScene::KillGerms(Vec2 p) {
    // A tap that hits no germ is not counted.
    if (!germs_.KillGerms(p)) return;
    // Hits one to seven stop here; the eighth goes on. The half second before the ending equals
    // the fade time of the squashed germ.
    if (++germsHit_ <= kGerms - 1) return;
    runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([this] { GermsMiniGameCompleted(); })}));
}

void PoneyTreatmentScene::GermsMiniGameCompleted() {
    germsHit_ = 0;
    hidebar();
    closeUp_.close();
    // Ends the looping jump sound, but also every other effect, so sounds for the ending have to
    // start after this call.
    Audio::instance().stopAllEffects();
    // Scale 0 removes the small germs for good; their jumps go on and use visibility themselves,
    // so hiding them would not last.
    for (Sprite* g : smallGerms_) g->setScale(0);
    // The tool waits 1.0, flies home in 0.1 and rests 0.5 seconds. At 1.6 Lola is happy and the
    // tool hides, just when the panel below appears in its place.
    magnifier_.tool->runAction(
        Sequence::create({DelayTime::create(1.0), MoveTo::create(0.1, kMagnifierHome), DelayTime::create(0.5),
                          CallFunc::create([this] { BabyGetshappy(); }), Hide::create()}));
    magnifier_.panel->runAction(Sequence::create({DelayTime::create(1.6), Show::create()}));
    showtooltick(magnifierTick_);
    // The magnifier can be picked up again, but the tick keeps overMane from reopening the game.
    magnifierEnabled_ = true;
}

void PoneyTreatmentScene::PlayGermsJumpSound() {
    // The true makes it loop until GermsMiniGameCompleted stops the effects.
    Audio::instance().playEffect("sounds/level 5_mini game_germs jump.mp3", true);
}

// --- fruit ---

void PoneyTreatmentScene::ShowRandomThinking() {
    bubble_->setScale(0);
    wishPicture_->setVisible(false);
    bubble_->runAction(ScaleTo::create(0.7, 1.0f));
    PlayPopUpSound();
    // Without a pending wish the bubble still grows, but stays without a picture.
    if (!wishPending_) return;
    int n = int(germRandom() * 99);
    // Turns the random number into 1 to 3: 0.5 gives n = 49, 49 % 3 = 1, so fruit 2.
    wishedFruit_ = n % 3 + 1;
    wishPicture_->setTexture(withNumber(kFruitPicture, wishedFruit_));
    wishPicture_->setPosition(80.874115f, 93.83368f);
    wishPicture_->setScale(0.9f);
    wishPicture_->setVisible(true);
    Audio::instance().playEffect("sounds/wish_bubble.mp3");
}

void PoneyTreatmentScene::CookieEated() {
    // The visible picture tells that a wish is on show; only then does the bubble need shrinking.
    if (wishPicture_->isVisible()) {
        wishPicture_->setVisible(false);
        bubble_->runAction(ScaleTo::create(0.2, 0.0f));
    }
    BabyGetshappy();
    showtooltick(basketTick_);
    frame.restartBurst();
    wishPending_ = false;
}

void PoneyTreatmentScene::BabyGetshappy() {
    // Restarted before the shared reaction, which is called by its class name so that this
    // override does not call itself.
    frame.restartBurst();
    StageScene::BabyGetshappy();
}
