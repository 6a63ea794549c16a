// Buddy's checkup: the stethoscope only on the visible mark, the thermometer's column, the towel
// that fades the red forehead once and for good, the capsule back on a let-go and gone once
// eaten, the capsule's tick surviving a happy reaction during the chewing, and the four ticks.
#include <gtest/gtest.h>

#include "test_buddy_support.h"

using engine::Sprite;
using engine::Vec2;
using namespace buddytest;

namespace {

class LionCheckupTest : public BuddyTest {
protected:
    void SetUp() override {
        BuddyTest::SetUp();
        s = openStage<LionCheckupScene>(2, 3);
        ASSERT_NE(s, nullptr);
        mark();
    }
    LionCheckupScene* s = nullptr;
};

TEST_F(LionCheckupTest, TheStethoscopeListensOnlyOnTheShownMark) {
    down(centre(s->stethoscope().tool.panel));
    EXPECT_TRUE(s->fluMouth()->isVisible());
    Sprite* mark = s->stethoscope().mark;
    Vec2 onMark = onScreen(mark) + Vec2{0, 7};
    // A move in the hidden half of the blink does not count.
    for (int i = 0; i < 60 && mark->isVisible(); ++i) frames(1);
    ASSERT_FALSE(mark->isVisible());
    move(onMark);
    EXPECT_TRUE(s->stethoscope().ready());
    for (int i = 0; i < 60 && !mark->isVisible(); ++i) frames(1);
    move(onMark + Vec2{1, 0});
    EXPECT_FALSE(s->stethoscope().ready());
    EXPECT_TRUE(s->stethoscope().heart->isVisible());
    EXPECT_EQ(heard("sounds/level 3_heartbeat.mp3"), 1);
    up(onMark);
    EXPECT_TRUE(s->stethoscope().tool.tool->isVisible()) << "it stays on the chest while listening";
    wait(3.05);
    EXPECT_EQ(s->stethoscope().tool.tick->getTag(), 1);
    EXPECT_FALSE(s->fluMouth()->isVisible());
    EXPECT_FALSE(s->stethoscope().heart->isVisible());
    EXPECT_TRUE(s->stethoscope().tool.panel->isVisible());
}

TEST_F(LionCheckupTest, TheThermometerInTheMouthRaisesTheColumnAfterAQuarterSecond) {
    down(centre(s->thermometer().tool.panel));
    EXPECT_EQ(heard("sounds/aa.mp3"), 1);
    move(onScreen(s->thermometer().inMouth));
    EXPECT_TRUE(s->thermometer().inMouth->isVisible());
    EXPECT_TRUE(s->mouth()->isVisible());
    frames(6);
    EXPECT_FLOAT_EQ(s->column()->getScaleY(), 0.0f);
    up({320, 480});
    wait(2.9);
    EXPECT_EQ(s->thermometer().tool.tick->getTag(), 1);
    EXPECT_FALSE(s->column()->isVisible());
    EXPECT_TRUE(s->thermometer().tool.panel->isVisible());
}

// The forehead fades in the first 3 s; the second towel fades what is already gone, and the
// tick is not repeated.
TEST_F(LionCheckupTest, TheTowelFadesTheRedForeheadForGood) {
    coolForehead(s);
    EXPECT_FALSE(s->towelUsable());
    EXPECT_TRUE(s->towelOnForehead()->isVisible());
    EXPECT_TRUE(s->column()->isVisible());
    wait(1.5);
    EXPECT_NEAR(s->column()->getScaleY(), 0.75f, 0.02f);
    EXPECT_GT(s->redForehead()->getOpacity(), 0);
    wait(1.6);
    EXPECT_EQ(s->redForehead()->getOpacity(), 0);
    EXPECT_EQ(s->towel().tick->getTag(), 1);
    EXPECT_TRUE(s->towelUsable());
    EXPECT_FALSE(s->towelOnForehead()->isVisible());
    EXPECT_EQ(s->towel().tool->getPosition(), s->towel().home);
    coolForehead(s);
    wait(3.1);
    EXPECT_EQ(s->redForehead()->getOpacity(), 0);
    EXPECT_TRUE(s->towel().panel->isVisible());
}

TEST_F(LionCheckupTest, TheTowelLetGoElsewhereGlidesHome) {
    down(centre(s->towel().panel));
    move({400, 600});
    up({400, 600});
    EXPECT_TRUE(s->towel().tool->isVisible());
    EXPECT_FALSE(s->towel().panel->isVisible());
    wait(1.05);
    EXPECT_FALSE(s->towel().tool->isVisible());
    EXPECT_TRUE(s->towel().panel->isVisible());
    EXPECT_EQ(s->towel().tool->getPosition(), s->towel().home);
}

TEST_F(LionCheckupTest, TheCapsuleGoesBackOnALetGoAndOnceEatenThePanelGivesNothing) {
    down(centre(s->capsule().desc().panel));
    move({320, 300});
    up({320, 300});
    EXPECT_FALSE(s->capsule().desc().capsule->isVisible());
    EXPECT_EQ(s->capsule().desc().capsule->getPosition(), (Vec2{529.967f, 90.385f}));
    EXPECT_TRUE(s->mouth()->isVisible());
    feedCapsule(s);
    EXPECT_FALSE(s->capsule().usable());
    wait(2.1);
    EXPECT_EQ(s->capsule().desc().panel->getChildren().front()->getTag(), 1);
    mark();
    down(centre(s->capsule().desc().panel));
    EXPECT_EQ(heard("sounds/tool_pick_up.mp3"), 0);
}

// The stethoscope's tick comes during the chewing: its happy reaction stops every action of the
// lips, and the capsule still earns its tick, so the checkup can be finished.
TEST_F(LionCheckupTest, AHappyReactionDuringTheChewingDoesNotLoseTheCapsuleTask) {
    listen(s);
    ASSERT_FALSE(s->stethoscope().ready());
    wait(2.0);
    feedCapsule(s);
    ASSERT_TRUE(s->capsule().chewingNow());
    wait(1.2);  // the stethoscope's tick and happy reaction
    ASSERT_EQ(s->stethoscope().tool.tick->getTag(), 1);
    wait(1.2);
    EXPECT_EQ(s->capsule().desc().panel->getChildren().front()->getTag(), 1);
    EXPECT_FALSE(s->capsule().chewingNow());
    measure(s);
    wait(3.2);
    coolForehead(s);
    wait(3.2);
    wait(1.1);
    EXPECT_EQ(s->stageFrame().next()->getOpacity(), 255);
}

TEST_F(LionCheckupTest, FourTicksBringTheNextButtonToTheTreatmentStory) {
    doCheckup(s);
    EXPECT_EQ(heard("sounds/level complete.mp3"), 1);
    pressNext();
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 3);
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
}

TEST_F(LionCheckupTest, BackShowsTheCheckupStoryAgain) {
    hands.back();
    frames(1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 2);
}

}  // namespace
