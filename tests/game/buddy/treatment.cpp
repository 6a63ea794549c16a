// Buddy's treatment: the eye drops in their order, the dryer's progress only while the nozzle is
// on the fur (kept between holds, the tick only on a let-go at 1), the needle clamped below
// 450, back to the tray before the body spot and left where it is once touched in the close-up,
// the drip's timed chain, the three ticks and the next button to the dress-up story.
#include <gtest/gtest.h>

#include "engine/progress_timer.h"
#include "test_buddy_support.h"

using engine::Sprite;
using engine::Vec2;
using namespace buddytest;

namespace {

class LionTreatmentTest : public BuddyTest {
protected:
    void SetUp() override {
        BuddyTest::SetUp();
        s = openStage<LionTreatmentScene>(3, 3);
        ASSERT_NE(s, nullptr);
        mark();
    }
    LionTreatmentScene* s = nullptr;
};

TEST_F(LionTreatmentTest, TheLeftEyeFirstThenTheRightThenTheBottleStaysShut) {
    const auto& eyes = s->dropper().desc().eyes;
    dropInEye(s, eyes[1].target);  // the right eye first: nothing
    EXPECT_TRUE(s->dropper().isFree());
    EXPECT_EQ(s->dropper().dropsGiven(), 0);
    dropBothEyes(s);
    EXPECT_EQ(eyes[0].red->getOpacity(), 0);
    EXPECT_EQ(eyes[1].red->getOpacity(), 0);
    EXPECT_EQ(s->dropper().dropsGiven(), 2);
    EXPECT_EQ(s->dropper().desc().bottle->getChildren().front()->getTag(), 1);
    down(centre(s->dropper().desc().bottle));
    EXPECT_FALSE(s->dropper().desc().dropper->isVisible());
}

TEST_F(LionTreatmentTest, DryingCountsOnlyOnTheFurAndTicksOnALetGoAtFull) {
    down(centre(s->dryer().panel));
    EXPECT_TRUE(s->stageFrame().barFrame()->isVisible());
    move({600, 700});
    wait(1.0);
    EXPECT_FALSE(s->drying());
    EXPECT_FLOAT_EQ(s->dryProgress(), 0);
    move(overTheFur(s));
    EXPECT_TRUE(s->drying());
    wait(5.0);
    EXPECT_NEAR(s->dryProgress(), 0.5f, 0.01f);
    EXPECT_NEAR(s->wetFur()->getOpacity(), 255 - (255 * s->dryProgress() + 3), 1.0);
    up(overTheFur(s));
    EXPECT_FALSE(s->dryer().tool->isVisible());
    EXPECT_FLOAT_EQ(s->dryer().tool->getRotation(), -60);
    EXPECT_EQ(s->dryer().tick->getTag(), 0);
    const float kept = s->dryProgress();
    wait(1.0);
    EXPECT_FLOAT_EQ(s->dryProgress(), kept) << "kept between holds";

    dryFur(s, 4.95);  // just short of 10 s in all
    EXPECT_LT(s->dryProgress(), 1.0f);
    EXPECT_GT(s->dryProgress(), 0.988f);
    EXPECT_EQ(s->wetFur()->getOpacity(), 0) << "transparent from about 0.988 on";
    EXPECT_EQ(s->dryer().tick->getTag(), 0) << "no tick short of full";
    dryFur(s, 0.2);
    EXPECT_EQ(s->dryer().tick->getTag(), 1);
    EXPECT_FLOAT_EQ(s->dryProgress(), 0);
    EXPECT_GE(heard("sounds/tool_comes in-1.mp3"), 3);
}

TEST_F(LionTreatmentTest, TheNeedleGoesBackBeforeTheSpotAndNeverAbove450) {
    down(centre(s->dripPanel()));
    EXPECT_TRUE(s->needle()->isVisible());
    move({300, 800});
    EXPECT_FLOAT_EQ(s->needle()->getPositionY(), 450);
    up({300, 800});
    EXPECT_FALSE(s->needle()->isVisible());
    EXPECT_TRUE(s->dripPanel()->isVisible());
    EXPECT_EQ(s->needle()->getPosition(), (Vec2{510.503f, 43.764f}));
    EXPECT_FALSE(s->needlePlaced());
}

TEST_F(LionTreatmentTest, TheDripRunsItsChainAndTicksAfterFiveAndAHalfSeconds) {
    placeNeedle(s);
    EXPECT_TRUE(s->needlePlaced());
    EXPECT_FALSE(s->needleMovable());
    EXPECT_FLOAT_EQ(s->needle()->getPositionY(), -300);
    EXPECT_TRUE(s->closeUp().isOpen());
    wait(1.6);
    EXPECT_TRUE(s->needleMovable());
    EXPECT_FLOAT_EQ(s->needle()->getPositionY(), 450);
    EXPECT_TRUE(s->closeUp().full());
    wait(1.0);
    EXPECT_FLOAT_EQ(s->bag()->getPositionX(), 114.013f);

    // Touched in the close-up, a let-go leaves the needle where it is.
    down(onScreen(s->needle()) - Vec2{0, 10});
    move({330, 300});
    up({330, 300});
    EXPECT_TRUE(s->needle()->isVisible());
    EXPECT_FALSE(s->dripPanel()->isVisible());

    connectDrip(s);
    EXPECT_TRUE(s->dripDone());
    EXPECT_FALSE(s->needleMovable());
    wait(2.5);
    EXPECT_NEAR(s->bagFill()->getPercentage(), 50, 2);
    wait(2.6);  // 5.1 s
    EXPECT_FALSE(s->closeUp().isOpen());
    EXPECT_EQ(s->dripTick()->getTag(), 0);
    wait(0.5);  // 5.6 s
    EXPECT_EQ(s->dripTick()->getTag(), 1);
    EXPECT_TRUE(s->dripPanel()->isVisible());
    EXPECT_FALSE(s->needle()->isVisible());
    EXPECT_TRUE(s->needleMovable());
    EXPECT_FLOAT_EQ(s->bag()->getPositionX(), -114.013f);
    EXPECT_FLOAT_EQ(s->closeUp().board->getScale(), 0);
}

// The closed close-up's connection spot sits at the board's centre: a needle passing there
// before it was placed does not connect.
TEST_F(LionTreatmentTest, TheNeedleConnectsOnlyInTheOpenCloseUp) {
    down(centre(s->dripPanel()));
    Vec2 p = tipOn(s, onScreen(s->connection()));
    move(p);
    EXPECT_FALSE(s->dripDone());
    up(p);
}

TEST_F(LionTreatmentTest, ThreeTicksBringTheNextButtonToTheDressupStory) {
    doTreatment(s);
    EXPECT_EQ(heard("sounds/level complete.mp3"), 1);
    pressNext();
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 4);
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
}

TEST_F(LionTreatmentTest, BackShowsTheTreatmentStoryAgain) {
    hands.back();
    frames(1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 3);
}

}  // namespace
