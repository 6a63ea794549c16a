// The frame the arcade games share, run on each of the three hit-driven games: the bar's steps,
// clamping and overlapping animations, the win after exactly the game's number of net hits, one
// star per game even when two hits finish together, the reward flight, and the ways out (close,
// thanks, Back), and the bar overlay another mini game drives. Hits go through each game's own
// reward step; the games' own tests play them through the input.
#include <functional>

#include "engine/director.h"
#include "engine/sprite.h"
#include "minigames/FruitsMiniGame.h"
#include "minigames/HammerMiniGame.h"
#include "minigames/MiniGameBarLayer.h"
#include "minigames/PopBaloonMiniGame.h"
#include "test_minigames_support.h"

using namespace minitest;

namespace {

// One game as the frame tests see it.
struct Game {
    const char* name;
    int steps;
    const char* winSound;
    const char* dialog;
    const char* badge;
    const char* close;
    engine::Scene* (*scene)();
    // A hit (good) or a penalty on the running screen.
    std::function<void(engine::Node* screen, bool good)> hit;
    double flightDelay;
};

const char* kFruitsDialog = "fruitsminigame/great_job_diag.png";
const char* kBadge = "selectionscene/total stars_hud_bg.png";
const char* kClose = "selectionscene/characterunlock/close_btn.png";

const Game kGames[] = {
    {"catch fruits", 25, kWinSound, kFruitsDialog, kBadge, kClose, &FruitsMiniGame::scene,
     [](engine::Node* s, bool good) { static_cast<FruitsMiniGame*>(s)->GenerateReward(good ? 1 : 4); }, 1.5},
    {"whack pets", 20, kWinSound, kFruitsDialog, kBadge, kClose, &HammerMiniGame::scene,
     [](engine::Node* s, bool good) {
         auto* game = static_cast<HammerMiniGame*>(s);
         game->GenerateReward(good ? 2 : 5, game->towers()[4]);
     },
     0.7},
    {"pop balloons", 40, "popbaloonminigame/tool_comes in-1.mp3", "popbaloonminigame/great_job_diag.png",
     "popbaloonminigame/total stars_hud_bg.png", "popbaloonminigame/close_btn.png", &PopBaloonMiniGame::scene,
     [](engine::Node* s, bool good) {
         static_cast<PopBaloonMiniGame*>(s)->GenerateReward(good ? 2 : 4, {320, 480});
     },
     1.5},
};

class FrameTest : public MiniGameTest {
protected:
    ArcadeMiniGame* start(const Game& g, int storedStars = -1) {
        bootToMenu();
        if (storedStars >= 0) engine::SettingsStore::instance().setIntegerForKey("stars", storedStars);
        open(g.scene());
        // Catch fruits: the basket goes far off the side, so that no falling item is caught.
        if (screen<FruitsMiniGame>()) driver->drag(320, 100, -2000, 100, 2);
        mark();
        return screen<ArcadeMiniGame>();
    }
    // Hits spaced so that each bar animation ends before the next starts.
    void hits(const Game& g, ArcadeMiniGame* s, int n, bool good = true) {
        for (int i = 0; i < n; ++i) {
            g.hit(s, good);
            driver->wait(0.25);
        }
    }
};

}  // namespace

TEST_F(FrameTest, TheWinComesAfterExactlyTheGamesNumberOfNetHits) {
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.name);
        ArcadeMiniGame* s = start(g);
        ASSERT_NE(s, nullptr);
        hits(g, s, 2);
        hits(g, s, 1, false);  // a penalty takes one step back
        hits(g, s, g.steps - 2);
        EXPECT_FLOAT_EQ(s->bar()->getPercentage(), 100.0f * float(g.steps - 1) / float(g.steps));
        EXPECT_EQ(count(sound(g.winSound)), 0);
        EXPECT_TRUE(s->gameRunning());
        EXPECT_EQ(node(g.dialog)->getScale(), 0);

        hits(g, s, 1);
        EXPECT_FLOAT_EQ(s->bar()->getPercentage(), 100);
        EXPECT_FALSE(s->gameRunning());
        EXPECT_FALSE(s->isTouchEnabled());
        EXPECT_EQ(count(sound(g.winSound)), 1);
        EXPECT_EQ(count(kStarsWrite + ",\"value\":3"), 1);  // no stored count: 2 + 1
        driver->wait(0.6);
        EXPECT_FLOAT_EQ(node(g.dialog)->getScale(), 1);
        EXPECT_FLOAT_EQ(node(g.badge)->getScale(), 1);
    }
}

TEST_F(FrameTest, TheBarClampsAtBothEndsAndAHitMidAnimationStartsFromTheShownValue) {
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.name);
        ArcadeMiniGame* s = start(g);
        hits(g, s, 1, false);
        EXPECT_EQ(s->bar()->getPercentage(), 0);  // a penalty at 0 stays at 0
        const float step = 100.0f / float(g.steps);

        g.hit(s, true);
        driver->wait(0.1);  // halfway through the first hit's animation
        const float shown = s->bar()->getPercentage();
        EXPECT_GT(shown, 0);
        EXPECT_LT(shown, step);
        g.hit(s, true);
        driver->wait(0.3);
        EXPECT_NEAR(s->bar()->getPercentage(), shown + step, 0.01);
        EXPECT_LT(s->bar()->getPercentage(), 2 * step);
    }
}

TEST_F(FrameTest, TwoHitsFinishingTogetherAtTheEndWinOnceAndStoreOneStar) {
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.name);
        ArcadeMiniGame* s = start(g, 7);
        hits(g, s, g.steps - 1);
        g.hit(s, true);
        driver->frames(3);
        g.hit(s, true);  // both animations end at 99 % or more
        driver->wait(4 + g.flightDelay);
        EXPECT_EQ(count(sound(g.winSound)), 1);
        EXPECT_EQ(count(kStarsWrite), 1);
        EXPECT_EQ(stars(), 8);
        EXPECT_EQ(count(sound(g.name == std::string("pop balloons") ? "popbaloonminigame/task complete task.mp3"
                                                                    : "sounds/task complete task.mp3")),
                  1);
        // More hits after the win change nothing either.
        hits(g, s, 2);
        EXPECT_EQ(count(kStarsWrite), 1);
    }
}

TEST_F(FrameTest, TheBadgeShowsTheOldCountUntilTheStarLandsThenTouchComesBack) {
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.name);
        ArcadeMiniGame* s = start(g, 5);
        engine::Node* badge = node(g.badge);
        EXPECT_EQ(labelOf(badge), "5");
        hits(g, s, g.steps);  // the win came 0.05 s ago
        EXPECT_EQ(stars(), 6);
        driver->wait(g.flightDelay + 0.7 + 1.4);
        EXPECT_EQ(labelOf(badge), "5");
        EXPECT_FALSE(s->isTouchEnabled());
        driver->wait(0.2);
        EXPECT_EQ(labelOf(badge), "6");
        EXPECT_TRUE(s->isTouchEnabled());
        EXPECT_TRUE(node(g.name == std::string("pop balloons") ? "popbaloonminigame/blackbg.png"
                                                               : "selectionscene/characterunlock/black_bg.png")
                        ->isVisible());
    }
}

TEST_F(FrameTest, ThanksLeadsOutOnlyOnceTheDialogIsOpenAndCloseAndBackAlwaysDo) {
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.name);
        const char* thanks = g.name == std::string("pop balloons") ? "popbaloonminigame/thanks_btn.png"
                                                                   : "fruitsminigame/thanks_btn.png";
        ArcadeMiniGame* s = start(g);
        // Where the thanks button will be once the dialog has opened.
        const engine::Vec2 thanksAt{320, 410 - node(g.dialog)->getContentSize().height / 4};
        tapAt(thanksAt);
        EXPECT_EQ(driver->runningSceneName(), s->getParent()->getName());
        EXPECT_EQ(count("ShowInterstitial"), 0);

        hits(g, s, g.steps);
        driver->wait(g.flightDelay + 2.3);
        ASSERT_TRUE(s->isTouchEnabled());
        EXPECT_NEAR(centre(node(thanks)).y, thanksAt.y, 1);
        tapAt(thanksAt);
        EXPECT_EQ(driver->runningSceneName(), "MinigamesDialogueScene");
        EXPECT_EQ(count("ShowInterstitial"), 1);
        EXPECT_EQ(count(sound("fruitsminigame/btnsound.mp3")), 1);

        open(g.scene());
        mark();
        tapNode(g.close);
        EXPECT_EQ(driver->runningSceneName(), "MinigamesDialogueScene");
        EXPECT_EQ(count(sound("fruitsminigame/btnsound.mp3")), 1);

        open(g.scene());
        driver->back();
        driver->frame();
        EXPECT_EQ(driver->runningSceneName(), "MinigamesDialogueScene");
        EXPECT_FALSE(driver->quitRequested());
    }
}

TEST_F(FrameTest, PopBalloonsLowersItsBarAndCloseButtonUnderTheDimmerAtTheWin) {
    const Game& g = kGames[2];
    ArcadeMiniGame* s = start(g);
    engine::Node* bar = node("popbaloonminigame/minigames_bar.png");
    engine::Node* close = node(g.close);
    EXPECT_EQ(bar->getLocalZOrder(), 5);
    hits(g, s, g.steps);
    EXPECT_EQ(bar->getLocalZOrder(), 1);
    EXPECT_EQ(close->getLocalZOrder(), 1);
    EXPECT_TRUE(node("popbaloonminigame/blackbg.png")->isVisible());
}

// The bar overlay another mini game drives: a frame on its side near the top, a fill that grows
// from the frame's left end to the right as its vertical scale goes from 0 to 1.
TEST_F(FrameTest, TheBarLayerFillGrowsFromLeftToRightWithItsScale) {
    bootToMenu();
    open(MinigamesDialogueScene::scene());
    MiniGameBarLayer* bar = MiniGameBarLayer::create();
    engine::Director::instance().getRunningScene()->addChild(bar, 20);
    engine::Node* frame = node("cleaningscene/bar/1.png");
    engine::Node* fill = node("cleaningscene/bar/2.png");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(frame->getPosition(), (engine::Vec2{320, 820}));
    EXPECT_EQ(frame->getLocalZOrder(), 10);
    EXPECT_EQ(frame->getRotation(), 90);
    EXPECT_EQ(bar->getBarScale(), 0);

    float left = 0, right = 0;
    for (float s : {0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(s);
        bar->setBarScale(s);
        EXPECT_EQ(bar->getBarScale(), s);
        const engine::Vec2 a =
            fill->getParent()->convertToWorldSpace({fill->boundingBox().minX(), fill->boundingBox().minY()});
        const engine::Vec2 b =
            fill->getParent()->convertToWorldSpace({fill->boundingBox().maxX(), fill->boundingBox().maxY()});
        const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        if (s > 0.25f) {
            EXPECT_NEAR(x0, left, 0.01);  // the left end stays
            EXPECT_GT(x1, right);         // the right end moves on
        }
        left = x0;
        right = x1;
    }
}
