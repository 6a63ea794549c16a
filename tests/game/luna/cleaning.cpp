// Luna's first aid: the bees before anything else, the shirt and the basket, the gloves and their
// candies, the tissue on the mud, the toothbrush and the teeth close-up, the more-apps button and
// the next button after the three ticks.
#include <gtest/gtest.h>

#include "app/StoryDialogueScene.h"
#include "test_luna_support.h"

using namespace lunatest;

namespace {

// Drives Luna's first aid stage by touches and waits, then reads the resulting state from the
// scene and its nodes. openFirstAid builds the stage and keeps it in s, which is null until then,
// so a test calls it, directly or through readyForTools, before touching s. The order is fixed by
// the stage: the bees have to go before the shirt can be taken, and the shirt has to reach the
// basket before the tool panels come in.
class LunaFirstAidTest : public LunaTest {
protected:
    GirafeCleaningScene* s = nullptr;
    void openFirstAid() {
        s = openStage<GirafeCleaningScene>(1, 1);
        ASSERT_NE(s, nullptr);
    }
    void readyForTools() {
        openFirstAid();
        swatBees();
        shirtIntoBasket();
        // Counts start over here, so later count and heard checks leave out the sounds of the bees
        // and the shirt.
        mark();
    }
};

TEST_F(LunaFirstAidTest, TheBeesComeFirstAndTheLastOneBringsTheBasketAfterTwoSeconds) {
    openFirstAid();
    EXPECT_EQ(SelectionScene::characterseleted, 2);
    EXPECT_EQ(s->bees().left(), 5u);
    EXPECT_EQ(count(stagetest::sound("sounds/fly_loop.mp3")), 0) << "started with the build, before the mark";
    // The shirt cannot be taken yet, and the panels wait off the screen.
    down(centre(node(kShirt)));
    EXPECT_FALSE(s->basket().held());
    up(centre(node(kShirt)));
    EXPECT_GT(panel(kGlovesPanel)->getPositionX(), 640);

    while (s->bees().left() > 1) tap(centre(s->bees().insects().front()));
    // Marked before the last bee, so the stop-all and the killing sound counted below belong to
    // that tap alone.
    mark();
    tap(centre(s->bees().insects().front()));
    EXPECT_EQ(count(stagetest::kStopAll), 1);
    EXPECT_FALSE(s->basket().basketIn());
    // 1.9 s and then 0.2 s more bracket the two second delay: still out at 1.9, in by 2.1.
    wait(1.9);
    EXPECT_FALSE(s->basket().basketIn());
    wait(0.2);
    EXPECT_TRUE(s->basket().basketIn());
    EXPECT_TRUE(node("cleaningscene/lola/toyhand.png")->isVisible());
    EXPECT_EQ(heard("sounds/level 2_bee killing sound.mp3"), 1);
}

TEST_F(LunaFirstAidTest, TheShirtSnapsBackUnderTheHeadAndInTheBasketBringsTheTools) {
    openFirstAid();
    swatBees();
    Node* shirt = node(kShirt);
    down(centre(shirt));
    // A drop away from the basket, so the shirt has to return to its exact starting place.
    move({450, 500});
    up({450, 500});
    EXPECT_EQ(shirt->getPosition(), Vec2(175.7023f, 144.79274f));
    EXPECT_EQ(shirt->getLocalZOrder(), 0) << "drawn under the head, candies and mud";
    shirtIntoBasket();
    EXPECT_EQ(panel(kGlovesPanel)->getPosition(), Vec2(117.308f, 76.39154f));
    EXPECT_EQ(panel(kTissueBox)->getPosition(), Vec2(541.40137f, 81.16669f));
    EXPECT_EQ(panel(kBrushPanel)->getPosition(), Vec2(324.61124f, 72.96912f));
}

TEST_F(LunaFirstAidTest, GlovesLetGoWithACandyPutItBackAndTickOnlyAfterTheFourthDelivery) {
    readyForTools();
    down(centre(panel(kGlovesPanel)));
    Node* first = nullptr;
    // Several nodes can share one candy image; the tag equal to the candy's number picks the one
    // checked here.
    for (Node* c : nodes(candy(1)))
        if (c->getTag() == 1) first = c;
    move(gloveFor(centre(first)));
    EXPECT_FALSE(first->isVisible()) << "in the gloves";
    up({320, 600});
    EXPECT_TRUE(first->isVisible()) << "back on Luna";
    EXPECT_TRUE(panel(kGlovesPanel)->isVisible());
    EXPECT_EQ(s->candiesDelivered(), 0);

    carryCandies();
    // The tick's tag turns 1 when its task is done. It has to be checked as well, since the
    // delivery count is 0 both before any delivery and after the tick.
    EXPECT_EQ(tick(kGlovesPanel)->getTag(), 1);
    EXPECT_EQ(s->candiesDelivered(), 0) << "reset with the tick";
    for (int n = 1; n <= 4; ++n)
        for (Node* c : nodes(candy(n))) {
            if (c->getTag() == n) {
                EXPECT_FALSE(c->isVisible()) << n;
            }
        }
}

TEST_F(LunaFirstAidTest, TheTissueCountsStepsPerPatchAndTicksOnTheReleaseAfterAllThree) {
    readyForTools();
    down(centre(panel(kTissueBox)));
    Vec2 c = centre(node(mud(2)));
    // The finger swings 3 units either side of the centre, so it stays near the patch and each
    // move changes position.
    for (int i = 0; i < 51; ++i) move(c + Vec2(i % 2 ? 3.0f : -3.0f, 0));
    EXPECT_EQ(node(mud(2))->getOpacity(), 0);
    EXPECT_EQ(s->mudCleaned(), 1);
    move(c);  // a clean patch is skipped
    // One step is 1/153 of the bar, so 51 steps give 1/3. Had the extra move on the clean patch
    // counted, 52 steps would give about 0.340, far outside the tolerance.
    EXPECT_NEAR(s->wipeProgress(), 51 * 0.0065359478f, 1e-5);
    up(c);
    // One clean patch of three is not enough, so this release leaves the tick off.
    EXPECT_EQ(tick(kTissueBox)->getTag(), 0);
    wipeAllMud();
    EXPECT_EQ(tick(kTissueBox)->getTag(), 1);
    EXPECT_NEAR(s->stageFrame().barFill()->getScaleY(), 1.0f, 1e-4);
}

TEST_F(LunaFirstAidTest, TheBrushOpensTheCloseUpStaysInHandThereAndTheCloseButtonShutsIt) {
    readyForTools();
    down(centre(panel(kBrushPanel)));
    move(brushFor(centre(node(kFirstAidMouth))));
    EXPECT_TRUE(s->overlayOpen());
    wait(0.6);
    EXPECT_FLOAT_EQ(s->teethOverlay()->getScale(), 1.0f);
    Node* brush = node(kToothbrush);
    up({320, 480});
    EXPECT_EQ(brush->getTag(), 1) << "still in the hand";
    down({200, 300});  // the next drag anywhere moves it
    move({330, 470});
    // Inside the close-up the brush sits exactly at the finger, without jumping back to where the
    // drag began.
    EXPECT_EQ(brush->getPosition(), Vec2(330, 470));
    up({330, 470});

    // The close button; the next lift sends the brush home.
    Node* close = node("cleaningscene/luna/teethcleaning/close_btn.png");
    EXPECT_NEAR(onScreen(close).x, 491.54694f, 0.01);
    EXPECT_NEAR(onScreen(close).y, 679.8185f, 0.01);
    // The button acts on touch down; the brush goes home only with the lift that follows.
    down(onScreen(close));
    EXPECT_FALSE(s->overlayOpen());
    up(onScreen(close));
    EXPECT_FALSE(brush->isVisible());
    EXPECT_TRUE(panel(kBrushPanel)->isVisible());

    wait(0.3);
    // Closing early did not use up the close-up: the teeth can still be brushed to the tick, after
    // which it shuts by itself.
    brushTeeth();
    EXPECT_EQ(s->chocolate()->getOpacity(), 0);
    EXPECT_EQ(tick(kBrushPanel)->getTag(), 1);
    EXPECT_FLOAT_EQ(s->teethOverlay()->getScale(), 0.0f);
    // With the tick shown the mouth no longer opens the close-up.
    down(centre(panel(kBrushPanel)));
    move(brushFor(centre(node("character/lips/2/6.png"))));
    EXPECT_FALSE(s->overlayOpen());
    up({320, 480});
}

TEST_F(LunaFirstAidTest, ThreeTicksBringTheNextButtonToTheCheckupStory) {
    openFirstAid();
    doFirstAid();
    // The tick count is back at 0 by now, so the completion sound and the next button show that
    // all three came.
    EXPECT_EQ(s->stageFrame().tickCount(), 0);
    EXPECT_EQ(heard("sounds/level complete.mp3"), 1);
    pressNext();
    // The story's tag is set at the press, while the story scene is checked only after the 1.1 s
    // wait.
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 2);
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
}

TEST_F(LunaFirstAidTest, TheMoreAppsButtonOpensTheDeveloperPageAndHidesUnderTheBar) {
    readyForTools();
    Node* more = node("mainscene/moreapps.png");
    tap(onScreen(more));
    EXPECT_EQ(count("\"method\":\"SendAnalyticsInfo\",\"args\":[\"Ingame_Moreapps_Btn\""), 1);
    EXPECT_EQ(count("\"method\":\"openUrl\""), 1);
    // Holding the tissue hides the button, and letting go brings it back.
    down(centre(panel(kTissueBox)));
    EXPECT_FALSE(more->isVisible());
    up({320, 600});
    EXPECT_TRUE(more->isVisible());
}

}  // namespace
