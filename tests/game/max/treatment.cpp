// Max's treatment played through the script driver: the mask, the capsule and the three snakes to
// the next button and the dress-up's story, and the cases where the screen is easy to get wrong
// (the mask only once, the eaten capsule's panel, one snake at a time, a release away from the
// tray, the tick only after the tray is out, quick drops that once removed a freed snake twice).
#include <gtest/gtest.h>

#include <string>

#include "engine/sprite.h"
#include "tests/game/test_max_support.h"

using engine::Sprite;
using engine::Vec2;
using namespace maxtest;

namespace {

class MaxTreatmentTest : public MaxTest {
protected:
    void SetUp() override {
        MaxTest::SetUp();
        ASSERT_NE(openTreatment(), nullptr);
    }
    Sprite* p(const std::string& id) const { return treatment->piece(id); }
    bool tickShown(const std::string& id) const { return p(id)->getTag() == 1 && p(id)->isVisible(); }
};

TEST_F(MaxTreatmentTest, ThreeTasksBringTheNextButtonWhichLeadsToTheDressupStory) {
    EXPECT_EQ(SelectionScene::characterseleted, 4);
    down(at("maskPanel"));
    move(at("lips"));
    EXPECT_TRUE(p("faceMask")->isVisible());
    EXPECT_EQ(count("\"file\":\"sounds/oxygen mask_breathing.mp3\",\"loop\":true"), 1);
    up(at("lips"));
    wait(0.5);
    EXPECT_NEAR(p("body")->getScale(), 0.895f, 0.001f) << "he breathes in";
    wait(4.6);
    EXPECT_TRUE(tickShown("maskTick"));
    EXPECT_EQ(count(stagetest::kStopAll), 1);
    EXPECT_FLOAT_EQ(p("body")->getScale(), 0.9f);

    feedCapsule();
    EXPECT_TRUE(tickShown("capsuleTick"));
    EXPECT_EQ(count("CapsuleSceneCompleted"), 1);
    EXPECT_TRUE(p("happyLips")->isVisible()) << "he is happy for a moment";
    wait(1.2);
    EXPECT_TRUE(p("lips")->isVisible());
    EXPECT_FALSE(p("hurtMouth")->isVisible());

    removeSnakes();
    EXPECT_EQ(treatment->snakesLeft(), 0u);
    EXPECT_TRUE(tickShown("pluckerTick"));
    EXPECT_EQ(count("TrayMoveCompleted"), 3);
    EXPECT_EQ(heard("sounds/sunny plast.mp3"), 6);
    EXPECT_EQ(heard("sounds/level complete.mp3"), 1);
    EXPECT_EQ(p("plucker")->getTag(), 0) << "the plucker goes home by itself";

    wait(1.1);
    mark();
    tap(at("next"));
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 4);
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
}

TEST_F(MaxTreatmentTest, TheMaskWorksOnceAndTheEatenCapsulesPanelNoLongerReacts) {
    breathe();
    mark();
    down(at("maskPanel"));
    EXPECT_EQ(p("mask")->getPosition(), Vec2(320, 122.892f)) << "where the breathing left it";
    move(at("lips"));
    EXPECT_FALSE(p("faceMask")->isVisible());
    up(at("lips"));
    EXPECT_EQ(heard("sounds/tool_comes in-1.mp3"), 1);
    wait(5.1);
    EXPECT_EQ(count("MaskSceneCompleted"), 0);

    feedCapsule();
    mark();
    tap(at("capsulePanel"));
    EXPECT_EQ(heard("sounds/tool_pick_up.mp3"), 0);
    EXPECT_FALSE(treatment->capsuleUsable());
}

// A tick from another tool during the chewing (the happy reaction stops the mouth's actions) must
// not lose the capsule's completion.
TEST_F(MaxTreatmentTest, TheChewingCompletesThroughAHappyReaction) {
    down(at("capsulePanel"));
    move(at("lips"));
    EXPECT_TRUE(treatment->chewing());
    treatment->BabyGetshappy();
    up(at("lips"));
    wait(3.1);
    EXPECT_FALSE(treatment->chewing());
    EXPECT_TRUE(tickShown("capsuleTick"));
}

// A touch ending while he smiles (the capsule's happy reaction) must not stop the happy face's
// hide-and-show of his mouth, which would leave him without a mouth.
TEST_F(MaxTreatmentTest, HisMouthComesBackAfterATouchDuringTheHappyFace) {
    feedCapsule();
    ASSERT_TRUE(p("happyLips")->isVisible());
    tap({320, 900});
    wait(1.2);
    EXPECT_TRUE(p("lips")->isVisible());
    EXPECT_FALSE(p("happyLips")->isVisible());
    tap({320, 900});
    EXPECT_EQ(p("lips")->getScale(), 1.0f);
}

TEST_F(MaxTreatmentTest, TheSnakePluckerCases) {
    // One snake at a time: over a second snake with one in the plucker nothing happens.
    grabSnake(1);
    ASSERT_EQ(treatment->snakesLeft(), 2u);
    EXPECT_FALSE(treatment->pluckerFree());
    move(centre(p("snake2")) - kGripOffset);
    EXPECT_EQ(treatment->snakesLeft(), 2u);
    EXPECT_TRUE(p("snake2")->isVisible());

    // Released away from the tray: the snake stays in the plucker, which stays in hand.
    up({400, 700});
    EXPECT_TRUE(treatment->snakeInPlucker()->isVisible());
    EXPECT_EQ(p("plucker")->getTag(), 1);
    down({300, 600});
    move({300, 600});
    EXPECT_EQ(p("plucker")->getPosition(), Vec2(300, 600));

    // Dropped on the tray: the plucker stays where it is and is free; the tick waits for the tray.
    dropSnakeOnTray(1);
    EXPECT_TRUE(treatment->pluckerFree());
    EXPECT_EQ(p("plucker")->getTag(), 1);
    ASSERT_NE(treatment->snakeOnTray(), nullptr);
    wait(0.6);
    EXPECT_EQ(treatment->snakeOnTray(), nullptr) << "cleared once the tray is out";

    // A release with nothing in it sends it home.
    down(onScreen(p("plucker")));
    up(onScreen(p("plucker")));
    EXPECT_EQ(p("plucker")->getTag(), 0);
    wait(0.6);
    EXPECT_FALSE(p("plucker")->isVisible());
    EXPECT_TRUE(p("pluckerPanel")->isVisible());
    EXPECT_EQ(count("PluckerMoveCompleted"), 1);

    // The tick comes 0.5 s after the third drop, with no happy reaction.
    grabSnake(2);
    dropSnakeOnTray(2);
    wait(0.6);
    grabSnake(3);
    dropSnakeOnTray(3);
    mark();
    EXPECT_FALSE(tickShown("pluckerTick"));
    wait(0.6);
    EXPECT_TRUE(tickShown("pluckerTick"));
    EXPECT_EQ(heard("sounds/Monkey_Selection.mp3"), 0);
}

// A grab while the tray still slides out after a drop: its completion is stopped with the slide,
// the snake lying on the tray is cleared once, and the tick waits for the third drop's slide.
TEST_F(MaxTreatmentTest, AGrabWhileTheTraySlidesOutRemovesTheTraySnakeOnce) {
    grabSnake(1);
    dropSnakeOnTray(1);
    grabSnake(2);
    dropSnakeOnTray(2);
    wait(0.1);
    grabSnake(3);  // the tray turns back before its completion
    EXPECT_EQ(treatment->snakeOnTray(), nullptr);
    dropSnakeOnTray(3);
    EXPECT_FALSE(tickShown("pluckerTick"));
    wait(0.6);
    EXPECT_TRUE(tickShown("pluckerTick"));
    EXPECT_EQ(treatment->snakeOnTray(), nullptr);
}

}  // namespace
