// The mini-game menu (see MinigamesDialogueScene.h): layout, the five buttons, leaving, and the
// rewarded-video star with its flight.
#include "minigames/MinigamesDialogueScene.h"

#include <string>

#include "core/GameState.h"
#include "core/Navigation.h"
#include "core/ScreenLayout.h"
#include "core/StarFlight.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "host/AnalyticsManager.h"
#include "minigames/CarRacingMiniGame.h"
#include "minigames/FruitsMiniGame.h"
#include "minigames/HammerMiniGame.h"
#include "minigames/PopBaloonMiniGame.h"

// Shows the game cards and turns a tap into a scene change, and stages the star earned by a
// rewarded video. One table drives both the building of the buttons and the handling of touches.
// The video path is a chain of delayed steps: didWatchedFullVideo stores the star, Unlockitem
// blocks touches, StartStarMovBackAnimation launches the flight and StarsMoveBackAnimCompleted
// lands it. The static flag below outlives the scene, so the screen that opens the menu can set it
// beforehand, and leave() uses it up.
bool MinigamesDialogueScene::flagselection = false;

namespace {

using engine::Vec2;

constexpr int kHomeTag = 5;

// The cards and the home button, by tag ("minigamesdialogue/<tag>.png").
struct Button {
    int tag;
    Vec2 at;
    const char* event;         // sent when the game is chosen (none for home)
    // A function pointer, so a game's scene is built only when its card is tapped.
    engine::Scene* (*open)();  // the game (none for home)
};
// Row order matters: init fills buttons_ in this order, and ccTouchesBegan uses the index of the
// sprite hit to find its row here.
const Button kButtons[] = {
    {1, {169.26f, 566.1939f}, "Minigames_CatchFruits_Load", &FruitsMiniGame::scene},
    {2, {470.7417f, 566.1939f}, "Minigames_WhackPets_Load", &HammerMiniGame::scene},
    {3, {169.26f, 285}, "Minigames_PopBalloons_Load", &PopBaloonMiniGame::scene},
    {4, {470.7417f, 285}, "Minigames_CarRacing_Load", &CarRacingMiniGame::scene},
    {kHomeTag, {591.744f, 818}, nullptr, nullptr},
};

constexpr Vec2 kBadgeAt{321.69348f, 813};
// In the badge's own space, since the label is a child of the badge.
constexpr Vec2 kCountAt{99.16708f, 27.162292f};

}  // namespace

// The ad bridge was handed a pointer to this layer in init; without this it could call a destroyed
// object.
MinigamesDialogueScene::~MinigamesDialogueScene() { ALX::sharedALX()->removeDelegate(this); }

// ---- build ----

void MinigamesDialogueScene::init() {
    AnalyticsManager::getinstance()->SendAnalyticsInfo("Minigames_SelectionScreen_Load");

    layout::sprite(this, "minigamesdialogue/bg.jpg", 320, 480, 0);
    layout::banner(this);
    for (const Button& b : kButtons) {
        engine::Sprite* s =
            layout::sprite(this, "minigamesdialogue/" + std::to_string(b.tag) + ".png", b.at.x, b.at.y, 1);
        s->setTag(b.tag);
        buttons_.push_back(s);
    }
    dimmer_ = layout::sprite(this, "dressupscene/blackbg.png", 320, 480, 1);
    dimmer_->setVisible(false);
    badge_ = layout::sprite(this, "selectionscene/total stars_hud_bg.png", kBadgeAt.x, kBadgeAt.y, 5);
    count_ = layout::label(badge_, std::to_string(gamestate::starBalance()), layout::kScoreFont, kCountAt.x, kCountAt.y,
                           0.7f, 1);

    // Registered after the dimmer, badge and count exist, because a reported video leads to a
    // flight that is handed all three.
    ALX::sharedALX()->setDelegate(this);
    setKeypadEnabled(true);
    setTouchEnabled(true);
}

// ---- touch and Back ----

void MinigamesDialogueScene::ccTouchesBegan(const engine::Touches& touches) {
    if (touches.empty()) return;
    const Vec2 p = touches[0]->getLocation();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (!layout::hit(buttons_[i], p)) continue;
        engine::Audio::instance().playEffect("sounds/btnsound.mp3");
        const Button& b = kButtons[i];
        // Home must be told apart before the other branch, as its row has a null event and a null
        // open.
        if (b.tag == kHomeTag) {
            leave();
        } else {
            AnalyticsManager::getinstance()->SendAnalyticsInfo(b.event);
            engine::Director::instance().replaceScene(b.open());
        }
    }
}

void MinigamesDialogueScene::keyBackClicked() { leave(); }

// Back to patient selection once after it opened the menu, otherwise to the main menu.
void MinigamesDialogueScene::leave() {
    auto& director = engine::Director::instance();
    if (flagselection) {
        // Cleared on use, so the next time the menu is left it leads to the main menu unless the
        // flag is set again.
        flagselection = false;
        director.replaceScene(navigation::selectionScene());
    } else {
        director.replaceScene(navigation::menuScene());
    }
}

// ---- rewarded video ----

void MinigamesDialogueScene::didLoadAd(const char* text) { engine::log("minigames: ad loaded (%s)", text ? text : ""); }

void MinigamesDialogueScene::didFailToLoadAdWithError(int code) {
    engine::log("minigames: ad failed to load (%d)", code);
}

// The star is stored as soon as the video is reported, so leaving the menu before the flight
// loses nothing; the delays only stage the flight.
void MinigamesDialogueScene::didWatchedFullVideo() {
    engine::log("minigames: rewarded video watched");
    // Comes before any delay; the count label is not updated here but handed to the star flight
    // later.
    gamestate::earnStar();
    runAction(
        engine::Sequence::create({engine::DelayTime::create(1.0), engine::CallFunc::create([this] { Unlockitem(); })}));
}

void MinigamesDialogueScene::Unlockitem() {
    // Touches stop 1 s after the video is reported, and the flight starts 0.5 s later, so no card
    // or home tap can replace the scene in between. Back is not blocked here.
    setTouchEnabled(false);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5), engine::CallFunc::create([this] { StartStarMovBackAnimation(); })}));
}

void MinigamesDialogueScene::StartStarMovBackAnimation() {
    // The callback runs the landing step, which gets the same flight kind and the same nodes as
    // the launch; keep the two calls in step.
    starflight::launch(starflight::kMinigameMenu, {.screen = this, .dimmer = dimmer_, .badge = badge_, .count = count_},
                       [this] { StarsMoveBackAnimCompleted(); });
}

void MinigamesDialogueScene::StarsMoveBackAnimCompleted() {
    starflight::land(starflight::kMinigameMenu, {.screen = this, .dimmer = dimmer_, .badge = badge_, .count = count_});
}
