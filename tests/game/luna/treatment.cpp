// Luna's treatment: the capsule eaten once and chewed to its end, the teeth close-up (three taps a
// tooth, taps during a wiggle ignored, the tray of the matching kind, drops outside a gap or on a
// gap still holding its dirty tooth), the close-up blocking the other panels and never opening
// again, the spray's 10 s bar kept across lets-go, and the three ticks on to the dress-up story.
#include <gtest/gtest.h>

#include "app/StoryDialogueScene.h"
#include "test_luna_support.h"

using namespace lunatest;

namespace {

class LunaTreatmentTest : public LunaTest {
protected:
    GirafeTreatmentScene* s = nullptr;
    void openTreatment() {
        s = openStage<GirafeTreatmentScene>(3, 4);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(SelectionScene::characterseleted, 2);
    }
    void openCloseUp() {
        down(centre(panel(kPluckerPanel)));
        gripAt(onScreen(node(kWideMouth)));
        up({320, 600});
        wait(1.1);
    }
};

TEST_F(LunaTreatmentTest, TheCapsuleIsEatenOnceAndItsTickComesAtTheEndOfTheChewEvenThroughAHappyFace) {
    openTreatment();
    down(centre(panel(kCapsulePanel)));
    move(onScreen(node(kLips)));
    EXPECT_EQ(count("eat animation******"), 1);
    up({320, 600});
    wait(1.0);
    // A happy reaction in the middle of the chewing stops the lips' actions.
    s->BabyGetshappy();
    wait(2.1);
    EXPECT_EQ(count("CapsuleSceneCompleted...................."), 1);
    EXPECT_EQ(tick(kCapsulePanel)->getTag(), 1);

    mark();
    down(centre(panel(kCapsulePanel)));
    move(onScreen(node(kLips)));
    up({320, 600});
    EXPECT_EQ(count("eat animation******"), 0) << "the panel only shows its tick now";
}

TEST_F(LunaTreatmentTest, AToothNeedsThreeTapsAndTapsDuringAWiggleDoNotCount) {
    openTreatment();
    openCloseUp();
    EXPECT_TRUE(s->overlayOpen());
    EXPECT_FLOAT_EQ(s->closeUp()->getScale(), 1.0f);
    down(onScreen(s->pluckerTool()));
    gripAt(onScreen(s->dirtyTooth(1)));
    up({320, 600});
    Node* pulled = s->pulledTeeth()[0];
    ASSERT_TRUE(pulled->isVisible());
    EXPECT_FALSE(s->dirtyTooth(1)->isVisible());

    tap(centre(pulled));
    wait(0.5);
    tap(centre(pulled));  // during the wiggle: ignored
    wait(0.55);
    tap(centre(pulled));
    wait(1.05);
    EXPECT_TRUE(pulled->isVisible()) << "two counted taps: still in";
    float y = pulled->getPositionY();
    tap(centre(pulled));
    wait(1.05);  // the third wiggle
    EXPECT_TRUE(pulled->isVisible());
    wait(1.0);
    EXPECT_FALSE(pulled->isVisible());
    EXPECT_GT(pulled->getPositionY(), y + 290) << "the lower tooth leaves upwards";
    EXPECT_LT(s->replacementTray()->getPositionY(), 0) << "the tray waits 2 s";
    wait(1.6);
    for (const Sprite* t : s->replacementTeeth()) EXPECT_EQ(t->isVisible(), t->getTag() == 1);
    EXPECT_NEAR(s->replacementTray()->getPositionY(), 0.5f * s->replacementTray()->getContentSize().height, 0.5);
}

TEST_F(LunaTreatmentTest, ANewToothFitsOnlyAnEmptyGapAndOtherwiseGoesBackToItsPlace) {
    openTreatment();
    openCloseUp();
    down(onScreen(s->pluckerTool()));
    gripAt(onScreen(s->dirtyTooth(1)));
    up({320, 600});
    wiggleOut(s->pulledTeeth()[0]);

    Sprite* tooth = s->replacementTeeth()[1];  // lower 2
    Vec2 place = tooth->getPosition();
    // Dropped on the upper gap, whose dirty tooth is still there: nothing; back on the tray.
    down(centre(tooth));
    move(centre(s->gaps()[1]));
    EXPECT_FALSE(s->gaps()[1]->isVisible());
    up(centre(s->gaps()[1]));
    EXPECT_EQ(tooth->getPosition(), place);
    EXPECT_EQ(tooth->getOpacity(), 255);

    down(centre(tooth));
    move(centre(s->gaps()[0]));
    up(centre(s->gaps()[0]));
    EXPECT_TRUE(s->gaps()[0]->isVisible());
    EXPECT_EQ(s->gaps()[0]->sourceFile(), tooth->sourceFile());
    EXPECT_FALSE(tooth->isVisible());
}

TEST_F(LunaTreatmentTest, TheCloseUpBlocksTheOtherPanelsAndNeverOpensAgain) {
    openTreatment();
    openCloseUp();
    for (const char* file : {kCapsulePanel, kSprayPanel}) {
        SCOPED_TRACE(file);
        tap(centre(panel(file)));
        EXPECT_TRUE(panel(file)->isVisible());
    }
    // Finish the teeth from here.
    for (int kind = 1; kind <= 2; ++kind) {
        down(onScreen(s->pluckerTool()));
        gripAt(onScreen(s->dirtyTooth(kind)));
        up({320, 600});
        wiggleOut(s->pulledTeeth()[size_t(kind - 1)]);
        if (kind == 2) {
            EXPECT_LT(s->pulledTeeth()[1]->getPositionY(), 0) << "the upper tooth leaves downwards";
        }
        fitTooth(kind);
        wait(0.6);
    }
    wait(1.0);
    EXPECT_EQ(tick(kPluckerPanel)->getTag(), 1);
    EXPECT_FALSE(s->overlayOpen());
    EXPECT_FALSE(s->teethGameAvailable());

    down(centre(panel(kPluckerPanel)));
    gripAt(onScreen(node(kWideMouth)));
    EXPECT_FALSE(s->overlayOpen());
    EXPECT_FLOAT_EQ(s->closeUp()->getScale(), 0.0f);
    up({320, 600});
}

TEST_F(LunaTreatmentTest, TheSprayKeepsItsFillAcrossLetsGoAndTicksOnTheReleaseWithAFullBar) {
    openTreatment();
    sprayMouth(6.0);
    EXPECT_NEAR(s->sprayFill(), 0.6f, 0.01f);
    EXPECT_EQ(tick(kSprayPanel)->getTag(), 0);
    sprayMouth(2.0);
    EXPECT_NEAR(s->sprayFill(), 0.8f, 0.01f);
    // Off the mouth the bar stands still.
    down(centre(panel(kSprayPanel)));
    move({600, 700});
    wait(1.0);
    EXPECT_NEAR(s->sprayFill(), 0.8f, 0.01f);
    up({600, 700});
    sprayMouth(2.1);
    EXPECT_EQ(tick(kSprayPanel)->getTag(), 1);
    EXPECT_EQ(s->sprayFill(), 0);
}

TEST_F(LunaTreatmentTest, ThreeTicksBringTheNextButtonToTheDressupStory) {
    openTreatment();
    doTreatment();
    EXPECT_EQ(heard("sounds/level complete.mp3"), 1);
    pressNext();
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 4);
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
}

}  // namespace
