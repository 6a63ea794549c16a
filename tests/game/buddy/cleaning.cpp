// Buddy's first aid: the washing steps and the bar, the shake that throws the insects off, the
// tissue, the flu shiver and the tail, the ticks with the happy reaction, the next button and Back.
#include <gtest/gtest.h>

#include "engine/particle_system.h"
#include "test_buddy_support.h"

using engine::Sprite;
using engine::Vec2;
using namespace buddytest;

namespace {

// Each test starts on a newly opened first-aid stage. The pointer s belongs to that screen, so
// tests that leave it check the shown scene and the stage number afterwards, not s.
class LionCleaningTest : public BuddyTest {
protected:
    void SetUp() override {
        BuddyTest::SetUp();
        s = openStage<LionCleaningScene>(1, 3);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use s
        // without a null check.
        ASSERT_NE(s, nullptr);
        // Keeps the sounds of the opening out of the later heard() counts.
        mark();
    }
    LionCleaningScene* s = nullptr;
};

TEST_F(LionCleaningTest, TheBuildSelectsBuddyAndShowsHisFirstAid) {
    EXPECT_EQ(gamestate::characterseleted, 3);
    EXPECT_TRUE(s->isAccelerometerEnabled());
    EXPECT_EQ(s->mudLeft(), 3u);
    EXPECT_EQ(s->insects().left(), 3);
    EXPECT_TRUE(s->noseDrop()->isVisible());
    EXPECT_TRUE(s->shower().panel->isVisible());
    EXPECT_FALSE(s->shower().tool->isVisible());
}

// 17 steps of 15 per spot; the bar is full exactly with the last spot; a let-go halfway keeps
// every spot's opacity and the total.
TEST_F(LionCleaningTest, WashingStepsFillTheBarExactlyWithTheLastSpot) {
    down(centre(s->shower().panel));
    EXPECT_TRUE(s->stageFrame().barFrame()->isVisible());
    EXPECT_EQ(heard("sounds/shower.mp3"), 1);
    Sprite* first = s->firstMudLeft();
    // Each move counts as one washing step, so eight of them take 8 * 15 = 120 off the spot and
    // leave it at 135.
    for (int i = 0; i < 8; ++i) move(onScreen(first) + Vec2{50, 25});
    EXPECT_EQ(first->getOpacity(), 255 - 8 * 15);
    up({320, 480});
    EXPECT_FALSE(s->stageFrame().barFrame()->isVisible());
    EXPECT_EQ(first->getOpacity(), 255 - 8 * 15);
    const float total = s->washTotal();
    // At least, not exactly, 120: the same moves may also wash a neighbouring spot, which adds to
    // the total.
    EXPECT_GE(total, 8 * 15.0f);

    down(centre(s->shower().panel));
    // 765 is three spots of 255 each. A total of 120 would show the bar at about 0.157 as soon as
    // the shower is picked up again.
    EXPECT_FLOAT_EQ(s->stageFrame().barFill()->getScaleY(), total / 765);
    mark();
    // The spot is looked up anew for each move, since a finished one drops out. Three spots need
    // 51 steps and 8 are done, so about 43 moves suffice; the guard only keeps a broken wash from
    // looping forever.
    for (int guard = 0; s->mudLeft() > 0 && guard < 200; ++guard) move(onScreen(s->firstMudLeft()) + Vec2{50, 25});
    EXPECT_EQ(s->mudLeft(), 0u);
    EXPECT_FLOAT_EQ(s->washTotal(), 765);
    EXPECT_FLOAT_EQ(s->stageFrame().barFill()->getScaleY(), 1.0f);
    EXPECT_EQ(heard("sounds/task complete task.mp3"), 3 + 1) << "three spots and the tick";
    // No let-go is sent after the last move: finishing the last spot itself puts the shower away
    // and hides the bar.
    EXPECT_FALSE(s->shower().tool->isVisible());
    EXPECT_EQ(s->shower().tool->getTag(), 0);
    EXPECT_TRUE(s->shower().panel->isVisible());
    EXPECT_FALSE(s->stageFrame().barFrame()->isVisible());
    wait(1.5);
    EXPECT_EQ(s->shower().tick->getTag(), 1);
    EXPECT_EQ(s->stageFrame().tickCount(), 1);
}

TEST_F(LionCleaningTest, OnlyAShakeFreesThePluckerAndTheThirdInsectTicks) {
    for (int i = 0; i < 3; ++i) {
        // Read again in every round, so each one goes for the insect that is at the front of the
        // list by then.
        const Sprite* insect = s->insects().desc().items.front();
        down(centre(s->insects().desc().panel));
        EXPECT_TRUE(s->fluMouth()->isVisible());
        move(onScreen(insect) - Vec2{0, 77});
        EXPECT_TRUE(s->insects().armed());
        EXPECT_TRUE(s->mouth()->isVisible());
        // Letting go does not free an armed plucker; it stays armed until the shake below.
        up({320, 480});
        hands.accel(0, 0.5, 0);  // exactly 0.5: nothing
        wait(0.6);
        EXPECT_TRUE(s->insects().armed());
        hands.accel(0, 1.5, 0);
        wait(0.6);
        EXPECT_TRUE(s->insects().isFree());
    }
    // All three insects together earn a single tick, not one each.
    wait(1.5);
    EXPECT_EQ(s->stageFrame().tickCount(), 1);
    EXPECT_EQ(s->insects().left(), 0);
}

TEST_F(LionCleaningTest, TheTissueWipesTheNoseOnceAndThenStaysPut) {
    wipeNose(s);
    EXPECT_FALSE(s->noseDrop()->isVisible());
    EXPECT_EQ(heard("sounds/tissue_blow_nose.mp3"), 1);
    EXPECT_EQ(s->tissue().tick->getTag(), 1);
    EXPECT_TRUE(s->tissue().panel->isVisible());
    wait(1.5);
    // Picked again it does not move, and going back it brings no second tick.
    down(centre(s->tissue().panel));
    Vec2 at = s->tissue().tool->getPosition();
    move({300, 600});
    EXPECT_EQ(s->tissue().tool->getPosition(), at);
    up({300, 600});
    EXPECT_TRUE(s->tissue().panel->isVisible());
    wait(1.5);
    EXPECT_EQ(s->stageFrame().tickCount(), 1);
}

// The body shivers every 4.2 s while the nose runs, and no longer once it is wiped.
TEST_F(LionCleaningTest, TheFluShiverStopsWithTheWipedNose) {
    // Looks at every frame because a squash is brief and a single late check could miss it. The
    // 260 frames last longer than the 4.2 s period, so a running shiver must begin within them;
    // 0.995 leaves room for rounding at rest.
    auto shivers = [this] {
        bool squashed = false;
        for (int i = 0; i < 260; ++i) {  // 4.33 s, a frame at a time
            frames(1);
            squashed = squashed || s->body()->getScaleY() < 0.995f;
        }
        return squashed;
    };
    EXPECT_TRUE(shivers());
    wipeNose(s);
    EXPECT_FALSE(shivers());
    // The body must also end at its full height, not stay squashed from a shiver that was cut
    // short.
    EXPECT_FLOAT_EQ(s->body()->getScaleY(), 1.0f);
}

TEST_F(LionCleaningTest, ThreeTicksWithTheHappyReactionBringTheNextButtonToTheCheckupStory) {
    washAll(s);
    wait(1.5);
    EXPECT_EQ(s->stageFrame().tickCount(), 1) << s->mudLeft();
    for (int i = 0; i < 3; ++i) pluckAndShake(s);
    wait(1.5);
    EXPECT_EQ(s->stageFrame().tickCount(), 2) << s->insects().left();
    wipeNose(s);
    wait(1.5);
    EXPECT_EQ(s->tissue().tick->getTag(), 1);
    // One happy sound per tick, so three tasks give three.
    EXPECT_EQ(heard("sounds/Lion_Selection.mp3"), 3);
    EXPECT_EQ(heard("sounds/level complete.mp3"), 1);
    pressNext();
    EXPECT_EQ(heard("sounds/btnsound.mp3"), 1);
    // The stage number changes with the press itself, while the story screen is checked only after
    // a further 1.1 s.
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 2);
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
}

TEST_F(LionCleaningTest, BackShowsTheFirstAidStoryAgain) {
    hands.back();
    frames(1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 1);
}

TEST_F(LionCleaningTest, TheTailWagsByFifteenDegreesAndBack) {
    float widest = 0;
    for (int i = 0; i < 50; ++i) {
        wait(0.1);
        // Keeps the largest swing to either side over 5 s of samples 0.1 s apart. A sample can
        // miss the very peak, hence the tolerance of one degree below.
        widest = std::max(widest, std::abs(s->tail()->getRotation()));
    }
    EXPECT_NEAR(widest, 15, 1.0);
    wait(1.0);
    EXPECT_NEAR(std::fmod(std::abs(s->tail()->getRotation()), 15.0f), 0, 1.0);
}

}  // namespace
