// Luna's checkup and the germs game in her throat: the other panels answer with the hand until
// the game is won; the magnifier's 100 frames over the open mouth (one frame off empties the bar);
// the game's sixteen squashes, the throat bottom that protects resting germs, the win on the lift
// and the ignored Back key; the rebuilt checkup with its magnifier tick shown but not counted;
// the towel, stethoscope and pulse checker; what next, home and Back do with the flag.
#include <gtest/gtest.h>

#include "app/StoryDialogueScene.h"
#include "test_luna_support.h"

using namespace lunatest;

namespace {

class LunaCheckupTest : public LunaTest {
protected:
    GirafeCheckupScene* openCheckup(bool won) {
        GirafeCheckupScene::FLAGMINIGAME2 = won;
        return openStage<GirafeCheckupScene>(2, 5);  // opened with another patient selected
    }
};

TEST_F(LunaCheckupTest, BeforeTheGameTheOtherPanelsOnlyShowTheHandOverTheMagnifier) {
    for (const char* file : {kTowelPanel, kStethoPanel, kPulsePanel}) {
        SCOPED_TRACE(file);
        openCheckup(false);
        EXPECT_EQ(SelectionScene::characterseleted, 2);
        Node* hand = node(kHand);
        ASSERT_FALSE(hand->isVisible());
        tap(centre(panel(file)));
        EXPECT_TRUE(panel(file)->isVisible()) << "nothing picked up";
        EXPECT_TRUE(hand->isVisible());
        EXPECT_EQ(count("complete minigame first ************"), 1);
        EXPECT_EQ(heard("sounds/tool_pick_up.mp3"), 0);
        wait(2.05);
        EXPECT_FALSE(hand->isVisible());
    }
}

TEST_F(LunaCheckupTest, TheMagnifierOverTheMouthOpensTheGameOnTheHundredAndFirstFrameInARow) {
    openCheckup(false);
    GirafeCheckupScene* s = checkup();
    Node* fill = s->stageFrame().barFill();
    holdMagnifierOverMouth(60);
    EXPECT_NEAR(s->magnifierFill(), 0.6f, 1e-4);
    EXPECT_FLOAT_EQ(fill->getScaleY(), s->magnifierFill());
    EXPECT_TRUE(node(kCheckupMouth)->isVisible());
    EXPECT_EQ(heard("sounds/aa.mp3"), 1);

    move(magnifierOverMouth() + Vec2(0, 200));  // one frame off the mouth
    EXPECT_EQ(s->magnifierFill(), 0);
    EXPECT_EQ(fill->getScaleY(), 0);

    move(magnifierOverMouth());
    frames(99);  // 100 frames in a row: the single-precision sum is still just under 1
    EXPECT_LT(s->magnifierFill(), 1.0f);
    EXPECT_EQ(count(stagetest::sceneLine("GermsMiniGame")), 0);
    frames(1);
    EXPECT_EQ(count("StartGermsMiniGame **********************"), 1);
    EXPECT_EQ(count("barscaley = "), 1);
    EXPECT_EQ(count(stagetest::sceneLine("GermsMiniGame")), 1);
    wait(1.1);
    EXPECT_EQ(shownScene(), "GermsMiniGame");
}

TEST_F(LunaCheckupTest, TheGermsGameNeedsSixteenSquashesAndEndsOnTheLiftAfterTheLast) {
    openCheckup(false);
    holdMagnifierOverMouth(101);
    up({300, 600});
    wait(1.1);
    GermsMiniGame* game = germsGame();
    ASSERT_NE(game, nullptr);
    mark();
    EXPECT_EQ(game->germGame().germs().size(), 16u);

    // Back does nothing; neither does a tap on the throat bottom, where the germs rest.
    hands.back();
    EXPECT_EQ(shownScene(), "GermsMiniGame");
    tap(centre(game->throatBottom()));
    EXPECT_EQ(game->germGame().kills(), 0);

    // All but the last.
    while (game->germGame().germs().size() > 1) {
        const Sprite* first = nullptr;
        float coverTop = game->throatBottom()->boundingBox().maxY();
        for (const Sprite* g : game->germGame().germs())
            if (g->boundingBox().minY() > coverTop + 5) first = g;
        if (first)
            tap(centre(first));
        else
            frames(1);
    }
    EXPECT_FLOAT_EQ(game->barFill()->getScaleY(), 15 * 0.0625f);
    const Sprite* last = game->germGame().germs().front();
    float coverTop = game->throatBottom()->boundingBox().maxY();
    while (last->boundingBox().minY() <= coverTop + 5) frames(1);
    down(centre(last));
    EXPECT_TRUE(game->germGame().cleared());
    EXPECT_FLOAT_EQ(game->barFill()->getScaleY(), 1.0f);
    frames(5);
    EXPECT_FALSE(GirafeCheckupScene::FLAGMINIGAME2) << "the squash alone does not win";
    EXPECT_EQ(shownScene(), "GermsMiniGame");
    up(centre(last));
    EXPECT_TRUE(GirafeCheckupScene::FLAGMINIGAME2);
    EXPECT_EQ(count("scene completed ****************"), 1);
    EXPECT_EQ(count(stagetest::kStopAll), 1);
    EXPECT_EQ(count(stagetest::sound("sounds/level 5_gems_kill sound 1.mp3")) +
                  count(stagetest::sound("sounds/level 5_germs_kill sound 2.mp3")),
              16);
    wait(1.1);
    ASSERT_EQ(shownScene(), "GirafeCheckupScene");
    Node* magnifierTick = tick(kMagnifier);
    EXPECT_TRUE(magnifierTick->isVisible());
    EXPECT_EQ(checkup()->stageFrame().tickCount(), 0);
    EXPECT_EQ(magnifierTick->getNumberOfRunningActions(), 0) << "shown without its flight";
}

TEST_F(LunaCheckupTest, WonTheMagnifierRestsAndTheThreeToolsTickAndBringTheNextButton) {
    openCheckup(true);
    GirafeCheckupScene* s = checkup();
    down(onScreen(node(kMagnifier)));
    EXPECT_EQ(node(kMagnifier)->getTag(), 0);
    up(onScreen(node(kMagnifier)));

    wipeDust();
    EXPECT_EQ(s->dustWipes(), 255);
    EXPECT_EQ(node(kDust)->getOpacity(), 0);
    EXPECT_EQ(tick(kTowelPanel)->getTag(), 1);
    EXPECT_EQ(s->stageFrame().tickCount(), 1);

    listenToHeart();
    EXPECT_EQ(heard("sounds/level 3_heartbeat.mp3"), 1);
    EXPECT_EQ(tick(kStethoPanel)->getTag(), 1);
    EXPECT_TRUE(panel(kStethoPanel)->isVisible());

    mark();
    measurePulse();
    EXPECT_EQ(heard("sounds/pulse checker.mp3"), 1);
    EXPECT_EQ(tick(kPulsePanel)->getTag(), 1);
    EXPECT_EQ(heard("sounds/level complete.mp3"), 1);

    pressNext();
    EXPECT_FALSE(GirafeCheckupScene::FLAGMINIGAME2);
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 3);
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
}

TEST_F(LunaCheckupTest, TheTowelCountsOnlyMovesOverTheDustAndTheReadingsKeepTheirToolsUntilTheirEnd) {
    openCheckup(true);
    GirafeCheckupScene* s = checkup();
    down(centre(panel(kTowelPanel)));
    move({600, 900});
    move({610, 900});
    EXPECT_EQ(s->dustWipes(), 0);
    move(centre(node(kDust)));
    EXPECT_EQ(s->dustWipes(), 1);
    EXPECT_EQ(node(kDust)->getOpacity(), 254);
    up({600, 900});

    // Let go during the reading: the wire stays clipped on until the 5 s end.
    down(centre(panel(kPulsePanel)));
    Node* wire = node(kWire);
    Node* mark = nullptr;
    for (Node* n : nodes(kMark))
        if (n->getLocalZOrder() == 0) mark = n;
    move(onScreen(mark));
    up({400, 400});
    EXPECT_TRUE(wire->isVisible());
    EXPECT_EQ(wire->getPosition(), Vec2(249.07869f, 179.39566f));
    wait(4.8);
    EXPECT_TRUE(wire->isVisible());
    wait(0.3);
    EXPECT_FALSE(wire->isVisible());
    EXPECT_TRUE(s->pulseReady());
}

TEST_F(LunaCheckupTest, NextAndHomeClearTheWonFlagAndBackKeepsIt) {
    struct Case {
        const char* how;
        bool flagAfter;
    } const cases[] = {{"home", false}, {"back", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        openCheckup(true);
        if (std::string(c.how) == "home") {
            tap(onScreen(node("dressupscene/homebtn.png")));
            EXPECT_EQ(count(stagetest::kRating), 1);
        } else {
            hands.back();
        }
        EXPECT_EQ(GirafeCheckupScene::FLAGMINIGAME2, c.flagAfter);
    }
}

}  // namespace
