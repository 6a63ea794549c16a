// Lola's first aid: the insect phase, the shirt, the plucker and the shake, the scissors, the
// gloves and the leaf tray, the ticks and the next button.
#include "tests/game/test_lola_support.h"

#include "core/GameState.h"

using namespace lolatest;
using stagetest::sound;

namespace {

class LolaCleaningTest : public LolaTest {};

TEST_F(LolaCleaningTest, TheWholeFirstAidTicksThreeToolsAndTheNextButtonLeadsToTheCheckupStory) {
    PoneyCleaningScene* s = openCleaning();
    ASSERT_TRUE(s);
    EXPECT_EQ(gamestate::characterseleted, 6);
    EXPECT_EQ(s->insectsLeft(), 7u);

    swatAllInsects(s);
    EXPECT_EQ(s->insectsLeft(), 0u);
    dropShirt(s);
    EXPECT_TRUE(s->shirtInBasket());
    EXPECT_TRUE(s->pluckerPanel()->isVisible());
    pluckAllThorns(s);
    EXPECT_EQ(s->pluckerTick()->getTag(), 1);
    cutAllTufts(s);
    EXPECT_EQ(s->scissors().tick->getTag(), 1);
    carryAllLeaves(s);
    EXPECT_EQ(s->gloves().tick->getTag(), 1);
    pressNext();
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
    EXPECT_EQ(gamestate::SCENETAG, 2);
}

TEST_F(LolaCleaningTest, TheShirtCannotBeTakenWhileInsectsAreLeftAndGoesBackOnLolaWhenDroppedAway) {
    PoneyCleaningScene* s = openCleaning();
    Vec2 rest = s->shirt()->getPosition();
    down(centre(s->shirt()));
    EXPECT_EQ(s->shirt()->getTag(), 0) << "insects still there";
    up(centre(s->shirt()));

    swatAllInsects(s);
    wait(0.6);
    down(centre(s->shirt()));
    EXPECT_EQ(s->shirt()->getTag(), 1);
    move({400, 600});
    up({400, 600});
    EXPECT_EQ(s->shirt()->getTag(), 0);
    EXPECT_EQ(s->shirt()->getPosition().x, rest.x);
    EXPECT_EQ(s->shirt()->getScale(), 1.0f);
    EXPECT_FALSE(s->shirtInBasket());
}

// While a pulled thorn waits, the plucker panel is hidden and only a shake above 0.5 frees it.
TEST_F(LolaCleaningTest, APulledThornWaitsForAShakeAboveHalfAG) {
    PoneyCleaningScene* s = openCleaning();
    swatAllInsects(s);
    dropShirt(s);
    Vec2 thorn = world(s->thorns().front());
    down(world(s->pluckerPanel()));
    move(thorn - Vec2{0, 77});
    up(thorn - Vec2{0, 77});
    ASSERT_EQ(s->thornsLeft(), 2u);
    EXPECT_TRUE(s->shakeArmed());
    EXPECT_FALSE(s->pluckerPanel()->isVisible());

    struct Case {
        double y;
        bool throwsOff;
    };
    for (Case c : {Case{0.5, false}, Case{-1.0, false}, Case{0.51, true}}) {
        SCOPED_TRACE(c.y);
        hands.accel(0, c.y, 0);
        wait(0.6);
        EXPECT_EQ(s->pluckerFree(), c.throwsOff);
    }
    EXPECT_TRUE(s->pluckerPanel()->isVisible());
    EXPECT_FALSE(s->plucker()->isVisible());
    EXPECT_EQ(s->pluckerTick()->getTag(), 0) << "two thorns left";
}

// One tuft per move event; a cut tuft never counts again; the tick comes on the touch up.
TEST_F(LolaCleaningTest, ScissorsCutOneTuftPerMoveAndTickOnTheTouchUpAfterTheSixth) {
    PoneyCleaningScene* s = openCleaning();
    swatAllInsects(s);
    dropShirt(s);
    down(world(s->scissors().panel));
    Vec2 first = scissorsFingerFor(s, world(s->tufts()[0]));
    move(first);
    move(first);  // the same, already cut tuft
    EXPECT_EQ(s->tuftsCut(), 1);
    mark();
    for (size_t i = 1; i < s->tufts().size(); ++i) move(scissorsFingerFor(s, world(s->tufts()[i])));
    EXPECT_EQ(s->tuftsCut(), 6);
    EXPECT_EQ(count(sound("sounds/scissor.mp3")), 5);
    EXPECT_EQ(s->scissors().tick->getTag(), 0) << "not before the touch up";
    up(first);
    EXPECT_EQ(s->scissors().tick->getTag(), 1);
    wait(1.3);
    for (Sprite* tuft : s->tufts()) EXPECT_FALSE(tuft->isVisible());
}

// Scissors put away while a cut tuft still falls stay away: they do not come back to the finger
// unseen and cut on the next drag (of another tool).
TEST_F(LolaCleaningTest, ScissorsLetGoDuringAFallingTuftStayAwayAndCutNothingMore) {
    PoneyCleaningScene* s = openCleaning();
    swatAllInsects(s);
    dropShirt(s);
    down(world(s->scissors().panel));
    move(scissorsFingerFor(s, world(s->tufts()[0])));
    up({320, 300});
    wait(1.3);  // the tuft has fallen
    EXPECT_EQ(s->scissors().tool->getTag(), 0);
    down(world(s->gloves().panel));
    for (size_t i = 1; i < s->tufts().size(); ++i) move(scissorsFingerFor(s, world(s->tufts()[i])));
    up({320, 300});
    EXPECT_EQ(s->tuftsCut(), 1);
    EXPECT_TRUE(s->scissors().panel->isVisible());
}

TEST_F(LolaCleaningTest, GlovesLetGoWithALeafPutItBackAndTheFourthDeliveredLeafTicksOnTouchUp) {
    PoneyCleaningScene* s = openCleaning();
    swatAllInsects(s);
    dropShirt(s);
    Sprite* leaf = s->leaves()[0];
    down(world(s->gloves().panel));
    move(glovesFingerFor(s, world(leaf)));
    EXPECT_FALSE(leaf->isVisible());
    up({320, 600});
    EXPECT_TRUE(leaf->isVisible()) << "back on Lola";
    EXPECT_EQ(s->leavesDelivered(), 0);

    carryAllLeaves(s);
    EXPECT_EQ(s->gloves().tick->getTag(), 1);
    EXPECT_EQ(s->leavesDelivered(), 0) << "reset with the tick";
    for (Sprite* l : s->leaves()) EXPECT_FALSE(l->isVisible());
}

}  // namespace
