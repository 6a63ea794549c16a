// Sandy's treatment: the whole stage to the dress-up stage's story (rotate-and-zoom, stage 4);
// the bandage doing nothing on the wound before the ice pack's tick; the ice pack shrinking the
// swelling in 2.5 s and having no further effect once it has ticked.
#include "engine/sprite.h"
#include "sandy/sandy_support.h"

using engine::Node;
using engine::Vec2;
using namespace sandytest;

namespace {

const char* const kIcePackPanel = "treatmentscene/turtle/icepack_panel.png";
const char* const kBandagePanel = "treatmentscene/turtle/headbandage_panel.png";

class SandyTreatmentTest : public SandyTest {
protected:
    TurtleTreatmentScene* openTreatment() { return openStage<TurtleTreatmentScene>(3); }
    Node* wound() const { return node("treatmentscene/turtle/turtle head wound.png"); }
};

TEST_F(SandyTreatmentTest, WholeStageLeadsToTheDressupStory) {
    TurtleTreatmentScene* s = openTreatment();
    doTreatment(s);
    EXPECT_TRUE(s->icePackDone());
    EXPECT_TRUE(s->bandageOn());
    EXPECT_EQ(tick(kBandagePanel)->getTag(), 1);
    EXPECT_EQ(s->stageFrame().tickCount(), 0);  // the second tick brought the next button
    pressNext();
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 4);
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
}

TEST_F(SandyTreatmentTest, BandageBeforeTheIcePackDoesNothingAndGoesBack) {
    TurtleTreatmentScene* s = openTreatment();
    ASSERT_NE(s, nullptr);
    Node* held = node("treatmentscene/turtle/bandage_in hand.png");
    pickAndMove(kBandagePanel, headWound());
    EXPECT_FALSE(s->bandageOn());
    EXPECT_TRUE(held->isVisible());
    up(headWound());
    frames(1);
    EXPECT_FALSE(held->isVisible());
    EXPECT_TRUE(panel(kBandagePanel)->isVisible());
    EXPECT_NEAR(held->getPositionX(), 442.3186f, 0.01);
    EXPECT_EQ(tick(kBandagePanel)->getTag(), 0);
}

TEST_F(SandyTreatmentTest, IcePackShrinksTheSwellingOnceAndThenDoesNothing) {
    TurtleTreatmentScene* s = openTreatment();
    ASSERT_NE(s, nullptr);
    pickAndMove(kIcePackPanel, headWound());
    up(headWound());
    wait(1.25);
    EXPECT_NEAR(wound()->getScaleY(), 1 - 0.55f / 2, 0.02);  // half way
    EXPECT_FALSE(s->icePackDone());
    wait(1.3);
    EXPECT_TRUE(s->icePackDone());
    EXPECT_FLOAT_EQ(wound()->getScaleX(), 0.85f);
    EXPECT_FLOAT_EQ(wound()->getScaleY(), 0.45f);
    EXPECT_EQ(heard("sounds/level 3_Ice Pack.mp3"), 1);
    wait(0.3);  // her voice after the happy reaction

    mark();
    Node* pack = node("treatmentscene/turtle/icepack_turtle.png");
    pickAndMove(kIcePackPanel, headWound());
    EXPECT_TRUE(pack->isVisible());
    EXPECT_EQ(heard("sounds/level 3_Ice Pack.mp3"), 0);
    up(headWound());
    wait(2.6);
    EXPECT_EQ(count("\"op\":\"play\""), 1);  // the pick-up sound only
}

}  // namespace
