// Lola's checkup: the shower and the mud bar, the stethoscope on the blinking mark, the plasters
// made on the cuts, the ticks and the next button.
#include "tests/game/test_lola_support.h"

#include "core/GameState.h"

using namespace lolatest;
using stagetest::sound;

namespace {

class LolaCheckupTest : public LolaTest {};

TEST_F(LolaCheckupTest, TheWholeCheckupTicksThreeToolsAndTheNextButtonLeadsToTheTreatmentStory) {
    PoneyCheckupScene* s = openCheckup();
    ASSERT_TRUE(s);
    // The helpers share one open scene, so the mud, heartbeat and cut results add up to the three
    // ticks that precede the next button.
    washAllMud(s);
    EXPECT_EQ(s->mudLeft(), 0);
    EXPECT_EQ(s->shower().tick->getTag(), 1);
    EXPECT_FALSE(s->shower().tool->isVisible()) << "put away by the last spot";
    listenToHeart(s);
    EXPECT_EQ(s->stethoscope().tick->getTag(), 1);
    coverAllCuts(s);
    EXPECT_EQ(s->plaster().tick->getTag(), 1);
    pressNext();
    // The shown scene is read only after this wait, which gives the change of scene time to run.
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
    EXPECT_EQ(gamestate::SCENETAG, 3);
}

// A spot takes 17 scrubs; letting go halfway keeps the spot and the bar, and the bar comes back
// with the same fill.
TEST_F(LolaCheckupTest, ReleasingTheShowerHalfwayKeepsTheWashedMudAndTheBarFill) {
    PoneyCheckupScene* s = openCheckup();
    Sprite* spot = s->mudSpots().front();
    Vec2 finger = world(spot) + Vec2{50, 25};
    down(world(s->shower().panel));
    // Each move event counts as a scrub even though the finger stays on one point: 8 events at 15
    // each take the opacity from 255 to 135 and add 120 to the washed total.
    for (int i = 0; i < 8; ++i) move(finger);
    up(finger);
    EXPECT_EQ(spot->getOpacity(), 255 - 8 * 15);
    EXPECT_EQ(s->mudWashed(), 120);
    EXPECT_FALSE(s->stageFrame().barFill()->isVisible());
    down(world(s->shower().panel));
    EXPECT_TRUE(s->stageFrame().barFill()->isVisible());
    // The bar measures all the mud, not this spot: three spots of 255 make 765, so 120 fills about
    // 0.157 of it. It is checked before another move, so the fill must have survived the release.
    EXPECT_FLOAT_EQ(s->stageFrame().barFill()->getScaleY(), 120.0f / 765);
    // Nine more scrubs remove the remaining 135, which leaves two of the three spots.
    for (int i = 0; i < 9; ++i) move(finger);
    EXPECT_EQ(spot->getOpacity(), 0) << "17 scrubs in all";
    EXPECT_EQ(s->mudLeft(), 2);
}

TEST_F(LolaCheckupTest, TheStethoscopeHearsOnlyTheVisibleMarkAndStaysPutUntilTheHeartbeatEnds) {
    PoneyCheckupScene* s = openCheckup();
    down(world(s->stethoscope().panel));
    // A running blink could show the mark again before the move, so it is stopped and the test
    // sets the visibility by hand.
    s->stethoscopeMark()->stopAllActions();
    s->stethoscopeMark()->setVisible(false);  // the blink's hidden phase
    move(stethoscopeFingerFor(s));
    EXPECT_TRUE(s->stethoscopeFree());
    s->stethoscopeMark()->setVisible(true);
    // The finger point is the same as before, so the mark's visibility alone decides whether
    // listening starts.
    move(stethoscopeFingerFor(s));
    EXPECT_FALSE(s->stethoscopeFree());
    EXPECT_TRUE(s->heart()->isVisible());

    Vec2 at = s->stethoscope().tool->getPosition();
    up({320, 300});
    EXPECT_TRUE(s->stethoscope().tool->isVisible()) << "left where it listens";
    EXPECT_EQ(s->stethoscope().tool->getPosition().x, at.x);
    wait(3.1);
    EXPECT_FALSE(s->stethoscope().tool->isVisible());
    EXPECT_TRUE(s->stethoscope().panel->isVisible());
    EXPECT_EQ(s->stethoscope().tick->getTag(), 1);
}

TEST_F(LolaCheckupTest, PlastersCoverEveryCutUnderTheReleaseAndTheThirdTicks) {
    struct Case {
        const char* name;
        // An inner empty list is still one release, made at the default point; an empty outer list
        // would release nothing.
        std::vector<std::vector<int>> releases;  // the cut under each release; empty = away from all
        int covered;
        bool ticked;
    };
    const std::vector<Case> cases = {
        {"away from every cut", {{}}, 0, false},
        {"one by one", {{0}, {1}, {2}}, 3, true},
        {"a covered cut again", {{0}, {0}}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case opens its own checkup, so cuts covered in one case do not count in the next.
        PoneyCheckupScene* s = openCheckup();
        for (const std::vector<int>& under : c.releases) {
            down(world(s->plaster().panel));
            Vec2 p{320, 700};
            if (!under.empty()) p = world(s->cuts()[size_t(under[0])]);
            move(p);
            up(p);
            wait(0.6);
        }
        int covered = 0;
        // Coverage is counted from the hidden cuts, so releasing twice on cut 0 gives 1, not 2,
        // and no tick.
        for (Sprite* cut : s->cuts()) covered += cut->isVisible() ? 0 : 1;
        EXPECT_EQ(covered, c.covered);
        EXPECT_EQ(s->plaster().tick->getTag() == 1, c.ticked);
        EXPECT_EQ(s->plaster().tool->getPosition().x, 531.0527f) << "back home";
    }
}

}  // namespace
