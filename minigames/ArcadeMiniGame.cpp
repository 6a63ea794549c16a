// The shared mini-game frame (see ArcadeMiniGame.h): its nodes, the bar animations, the win, the
// star flight hooks and the ways back to the mini-game menu.
#include "minigames/ArcadeMiniGame.h"

#include <string>

#include "core/GameState.h"
#include "core/ScreenLayout.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "host/AdManager.h"
#include "minigames/MinigamesDialogueScene.h"

namespace {
// Builds the shared frame from one MiniGameFrameStyle row and runs it through to the win. A bar
// animation ends in BarfillActionCompleted, which on a full bar shows the dialog, credits the star
// and stops play; after a delay the star flight is launched, and landed when the launch reports
// back. buildFrame has to run before the touch, bar and win methods, which use its nodes
// unchecked.
constexpr const char* kButtonSound = "fruitsminigame/btnsound.mp3";
constexpr engine::Vec2 kBadgeAt{321.69348f, 798};
constexpr engine::Vec2 kPlusAt{153.74188f, 33.84955f};
constexpr engine::Vec2 kCountAt{99.16708f, 27.162292f};
constexpr engine::Vec2 kCloseAt{588.546f, 803.34f};
constexpr float kDialogY = 410;
// At the win the dimmer (3) covers the play, while the dialog (4) and the badge (5) stay above it.
constexpr int kDimmerZ = 3;
constexpr int kBadgeZ = 5;
constexpr int kDialogZ = 4;
}  // namespace

// ---- build ----

ArcadeMiniGame::~ArcadeMiniGame() {
    // Pieces whose time never came still hold the reference taken in retireAfter; no later sweep
    // would give it back.
    for (const Retired& r : retired_) r.node->release();
}

void ArcadeMiniGame::retireAfter(engine::Node* node, double seconds) {
    // Our own reference keeps the pointer valid until the sweep, even if the node leaves the tree
    // some other way first.
    node->retain();
    retired_.push_back({node, engine::Director::instance().totalTime() + seconds});
}

void ArcadeMiniGame::sweepRetired() {
    const double now = engine::Director::instance().totalTime();
    std::erase_if(retired_, [now](const Retired& r) {
        // A piece retired at clock 12 for 1.5 seconds stays until the first sweep at 13.5 or
        // later.
        if (r.at > now) return false;
        // Detached while our reference still holds it; releasing first could leave a dead pointer
        // here.
        r.node->removeFromParent();
        r.node->release();
        return true;
    });
}

void ArcadeMiniGame::holdPicture(const std::string& file) {
    if (engine::assetExists(file)) heldPictures_.emplace_back(engine::TextureCache::instance().addImage(file));
}

void ArcadeMiniGame::buildFrame() {
    using namespace engine;
    const Size win = Director::instance().getWinSize();
    layout::banner(this);

    barFrame_ = layout::sprite(this, style_.barFrame, style_.barAt.x, style_.barAt.y, style_.barZ);
    // Needs the loaded picture's width, so it can only follow the sprite's creation.
    if (style_.barAtRightEdge)
        barFrame_->setPosition(win.width - 10 - barFrame_->getContentSize().width / 2, win.height / 2);
    barFrame_->setRotation(style_.barRotation);
    barFrame_->setScale(0.9f);
    // The fill grows from its bottom edge; on a frame turned by 90 degrees, from left to right.
    barFill_ = ProgressTimer::create(Sprite::create(style_.barFill));
    barFill_->setMidpoint({0, 0});
    barFill_->setBarChangeRate({0, 1});
    barFill_->setPercentage(0);
    const Size frameSize = barFrame_->getContentSize();
    barFill_->setPosition(frameSize.width / 2, frameSize.height / 2);
    // As a child of the frame the fill turns, scales and flinches with it; order -1 draws it
    // behind the frame picture.
    barFrame_->addChild(barFill_, -1);

    Sprite* strip = layout::sprite(this, style_.topStrip, win.width / 2, 0, style_.topStripZ);
    // The y of 0 above is only a placeholder: the strip's height is known once it is loaded, and
    // half of it puts the top edge on the screen's top.
    strip->setPositionY(win.height - strip->getContentSize().height / 2);
    close_ = layout::sprite(this, style_.close, kCloseAt.x, kCloseAt.y, style_.closeZ);
    dimmer_ = layout::sprite(this, style_.dimmer, win.width / 2, win.height / 2, kDimmerZ);
    dimmer_->setVisible(false);

    badge_ = layout::sprite(this, style_.badge, kBadgeAt.x, kBadgeAt.y, kBadgeZ);
    // Scale 0 hides the badge together with its star number until the win grows it to 1.
    badge_->setScale(0);
    layout::sprite(badge_, style_.plus, kPlusAt.x, kPlusAt.y, 0)->setVisible(false);
    // Shows the balance from before this game's star; the win hands this label to the star flight.
    count_ = layout::label(badge_, std::to_string(gamestate::starBalance()), style_.font, kCountAt.x, kCountAt.y, 0.7f,
                           style_.countZ);

    dialog_ = layout::sprite(this, style_.dialog, win.width / 2, kDialogY, kDialogZ);
    dialog_->setScale(0);
    const Size dialogSize = dialog_->getContentSize();
    thanks_ = layout::sprite(dialog_, style_.thanks, dialogSize.width / 2, dialogSize.height / 4, 1);
}

// ---- touch and Back ----

bool ArcadeMiniGame::touchFrameButtons(engine::Vec2 p) {
    // Asked before the thanks button, so a point on both counts as close.
    if (close_->isVisible() && layout::hit(close_, p)) {
        engine::Audio::instance().playEffect(kButtonSound);
        leaveToMenu();
        return true;
    }
    // Inside the dialog: never hit while the dialog is closed (scale 0).
    if (layout::hit(thanks_, p)) {
        engine::Audio::instance().playEffect(kButtonSound);
        // Returns at once, so the scene change below does not wait for the advert.
        AdManager::getinstance()->showadmobinterstitial();
        leaveToMenu();
        return true;
    }
    return false;
}

void ArcadeMiniGame::keyBackClicked() { leaveToMenu(); }

void ArcadeMiniGame::leaveToMenu() { engine::Director::instance().replaceScene(MinigamesDialogueScene::scene()); }

// ---- the bar ----

void ArcadeMiniGame::moveBar(int steps) {
    using namespace engine;
    // Timed bars have 0 steps; leaving here also avoids the division by zero below.
    if (style_.barSteps <= 0) return;
    // From what the bar shows now, also halfway through an earlier hit's animation; the bar
    // clamps the result to 0..100.
    const float from = barFill_->getPercentage();
    // With 25 steps a hit is worth 4 points, so 40 goes to 44; with 40 steps a penalty takes 2.5.
    const float to = from + float(steps) * 100.0f / float(style_.barSteps);
    barFill_->runAction(Sequence::create(
        {ProgressFromTo::create(0.2, from, to), CallFunc::create([this] { BarfillActionCompleted(); })}));
}

void ArcadeMiniGame::flinchBar() {
    using namespace engine;
    // The targets are absolute scales, so repeated flinches do not add up and shrink the frame.
    barFrame_->runAction(Sequence::create({ScaleTo::create(0.1, 1, 0.8f), ScaleTo::create(0.1, 1, 0.9f)}));
}

void ArcadeMiniGame::shakeScreen() {
    using namespace engine;
    // Absolute positions again: the shake ends at (0, 0), which must be the screen's resting
    // place.
    runAction(Sequence::create({MoveTo::create(0.05, {0, 10}), MoveTo::create(0.05, {0, 0}),
                                MoveTo::create(0.05, {0, 10}), MoveTo::create(0.05, {0, 0})}));
}

// ---- the win ----

void ArcadeMiniGame::BarfillActionCompleted() {
    using namespace engine;
    if (!gameRunning_) return;  // won already: one win and one star per game
    // One hit short is still no win: 24 of 25 steps show 96 %, 39 of 40 show 97.5 %. The margin of
    // 1 tolerates rounding in the summed steps.
    if (barFill_->getPercentage() < 99) return;

    auto& audio = Audio::instance();
    if (style_.lowerUnderDimmerAtWin) {
        // Order 1 lies below the dimmer's 3; a style that draws these two at 5 would otherwise
        // leave them bright above it.
        barFrame_->setLocalZOrder(1);
        close_->setLocalZOrder(1);
    }
    dimmer_->setVisible(true);
    audio.playEffect(style_.winSound);
    badge_->runAction(ScaleTo::create(0.2, 1));
    if (!style_.touchOffAfterDialog) setTouchEnabled(false);
    // Runs on the screen rather than on a game piece, beside the dialog's opening, and is timed
    // from the win.
    runAction(Sequence::create(
        {DelayTime::create(style_.flightDelay), CallFunc::create([this] { StartStarMovBackAnimation(); })}));
    dialog_->runAction(
        Sequence::create({ScaleTo::create(0.2, 1.1f), ScaleTo::create(0.2, 0.9f), ScaleTo::create(0.2, 1)}));
    audio.playEffect(style_.cheerSound);
    if (style_.touchOffAfterDialog) setTouchEnabled(false);
    // Credited at the win, not when the flight lands, so leaving the screen during the flight does
    // not lose the star.
    gamestate::earnStar();
    gameRunning_ = false;
    pauseGameObjects();
}

starflight::Nodes ArcadeMiniGame::flightNodes() {
    return {.screen = this, .dimmer = dimmer_, .badge = badge_, .count = count_};
}

void ArcadeMiniGame::StartStarMovBackAnimation() {
    // The style's flight is dereferenced here and in the landing, and its default is null, so each
    // frame row has to name one.
    starflight::launch(*style_.flight, flightNodes(), [this] { StarsMoveBackAnimCompleted(); });
}

void ArcadeMiniGame::StarsMoveBackAnimCompleted() { starflight::land(*style_.flight, flightNodes()); }
