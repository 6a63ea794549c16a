// Sandy's first aid: the whole stage to the checkup's story; the pliers and tissue waiting for the
// hammer; the striking hammer ignoring taps while it swings; a splinter let go in the pliers going
// back into her skin; empty drops at the left edge stepping past three and still ticking.
#include <string>

#include "engine/sprite.h"
#include "sandy/sandy_support.h"

using engine::Node;
using engine::Vec2;
using namespace sandytest;

namespace {

const char* const kPliersPanel = "cleaningscene/turtle/plucker_golden_panel.png";
const char* const kTissuePanel = "cleaningscene/turtle/panel_tissuebox.png";
const char* const kHammerPanel = "cleaningscene/turtle/hammer_panel.png";

class SandyFirstAidTest : public SandyTest {
protected:
    TurtleCleaningScene* openFirstAid() { return openStage<TurtleCleaningScene>(1); }
    // The spiders gone and the panels in.
    TurtleCleaningScene* openTools() {
        TurtleCleaningScene* s = openFirstAid();
        if (s) tapAwaySpiders(s);
        mark();
        return s;
    }
};

TEST_F(SandyFirstAidTest, WholeStageLeadsToTheCheckupStory) {
    TurtleCleaningScene* s = openFirstAid();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SelectionScene::characterseleted, 5);
    // Before the spiders are gone the panels wait off the right edge.
    for (const char* p : {kHammerPanel, kPliersPanel, kTissuePanel}) EXPECT_GT(onScreen(panel(p)).x, 640) << p;

    tapAwaySpiders(s);
    EXPECT_EQ(count(stagetest::kStopAll), 1);  // the buzzing ends
    EXPECT_EQ(heard("sounds/tool_comes in-1.mp3"), 4);
    for (const char* p : {kHammerPanel, kPliersPanel, kTissuePanel}) EXPECT_LT(onScreen(panel(p)).x, 640) << p;

    // Three blows: the bucket is replaced after each, cracked, more cracked, then gone.
    std::vector<std::string> buckets;
    pickAndMove(kHammerPanel, {267, 674.75775f});
    up({267, 674.75775f});
    EXPECT_TRUE(s->hammerArmed());
    for (int blow = 0; blow < 3; ++blow) {
        tap(centre(s->strikingHammer()));
        wait(1.1);
        buckets.push_back(s->bucket()->sourceFile());
    }
    EXPECT_EQ(buckets,
              (std::vector<std::string>{"cleaningscene/turtle/bucket/2.png", "cleaningscene/turtle/bucket/3.png",
                                        "cleaningscene/turtle/bucket/3.png"}));
    EXPECT_FALSE(s->bucket()->isVisible());
    EXPECT_TRUE(s->hammerDone());
    EXPECT_EQ(tick(kHammerPanel)->getTag(), 1);
    EXPECT_EQ(heard("sounds/hammer.mp3"), 3);

    for (int i = 0; i < 3; ++i) carrySplinter(splinterOnSandy());
    EXPECT_EQ(splinterOnSandy(), nullptr);
    EXPECT_EQ(tick(kPliersPanel)->getTag(), 1);
    wipeNose();
    EXPECT_EQ(tick(kTissuePanel)->getTag(), 1);
    EXPECT_EQ(heard("sounds/tissue_blow_nose.mp3"), 1);

    pressNext();
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 2);
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
}

// Before the bucket is off, the pliers and the tissue show the hammer's hint and stay on their
// panels; only the tissue makes its pick-up sound.
TEST_F(SandyFirstAidTest, PliersAndTissueWaitForTheHammer) {
    struct Case {
        const char* panel;
        int pickSounds;
    };
    for (const Case& c : {Case{kPliersPanel, 0}, Case{kTissuePanel, 1}}) {
        SCOPED_TRACE(c.panel);
        TurtleCleaningScene* s = openTools();
        ASSERT_NE(s, nullptr);
        Node* hint = childOf("cleaningscene/turtle/hand.png", "");
        Node* hammerHint = nodes("cleaningscene/turtle/hand.png").back();
        ASSERT_NE(hint, nullptr);
        down(centre(panel(c.panel)));
        EXPECT_EQ(count("complete hammer scene first ************"), 1);
        EXPECT_EQ(heard("sounds/tool_pick_up.mp3"), c.pickSounds);
        EXPECT_TRUE(panel(c.panel)->isVisible());
        wait(1.0);
        EXPECT_TRUE(hammerHint->isVisible());
        up(centre(panel(c.panel)));
        wait(1.1);
        EXPECT_FALSE(hammerHint->isVisible());
        EXPECT_TRUE(panel(c.panel)->isVisible());
    }
}

TEST_F(SandyFirstAidTest, StrikingHammerIgnoresTapsWhileItSwings) {
    TurtleCleaningScene* s = openTools();
    ASSERT_NE(s, nullptr);
    pickAndMove(kHammerPanel, {267, 674.75775f});
    up({267, 674.75775f});
    Vec2 striking = centre(s->strikingHammer());
    tap(striking);
    EXPECT_FALSE(s->hammerArmed());
    wait(0.3);
    tap(striking);
    wait(0.3);
    tap(striking);
    wait(0.6);  // the first swing lands
    EXPECT_EQ(s->blowCount(), 1);
    EXPECT_EQ(heard("sounds/hammer.mp3"), 1);
    EXPECT_TRUE(s->hammerArmed());
}

// A splinter taken by the pliers and let go before the tray is back in Sandy's skin: the drops can
// still reach three and tick.
TEST_F(SandyFirstAidTest, SplinterLetGoInThePliersGoesBack) {
    TurtleCleaningScene* s = openTools();
    ASSERT_NE(s, nullptr);
    breakBucket(s);
    Node* splinter = splinterOnSandy();
    ASSERT_NE(splinter, nullptr);
    pickAndMove(kPliersPanel, onScreen(splinter) - kPliersTip);
    EXPECT_FALSE(splinter->isVisible());
    EXPECT_TRUE(node("cleaningscene/turtle/wood_plucker2.png")->isVisible());
    up({320, 300});
    wait(1.2);
    EXPECT_TRUE(splinter->isVisible());
    EXPECT_FALSE(node("cleaningscene/turtle/wood_plucker2.png")->isVisible());
    EXPECT_EQ(s->splintersRemoved(), 0);
    EXPECT_TRUE(panel(kPliersPanel)->isVisible());

    for (int i = 0; i < 3; ++i) carrySplinter(splinterOnSandy());
    EXPECT_EQ(tick(kPliersPanel)->getTag(), 1);
}

// Empty drops with the tip on the tray resting off the left edge count too; a fourth one does not
// carry the count past three, and the release still ticks.
TEST_F(SandyFirstAidTest, EmptyDropsAtTheLeftEdgeStillTick) {
    TurtleCleaningScene* s = openTools();
    ASSERT_NE(s, nullptr);
    breakBucket(s);
    Node* tray = node("cleaningscene/tray.png");
    Vec2 offEdge = onScreen(tray) + Vec2{0.4f * tray->getContentSize().width, 0} - kPliersTip;
    ASSERT_LT(onScreen(tray).x + 0.4f * tray->getContentSize().width, 0);
    down(centre(panel(kPliersPanel)));
    for (int drop = 0; drop < 4; ++drop) {
        move(offEdge);
        wait(1.1);  // the tray's empty copy is hidden again
        move({320, 300});
    }
    EXPECT_EQ(s->splintersRemoved(), 3);  // the count stops at three
    up({320, 300});
    EXPECT_EQ(tick(kPliersPanel)->getTag(), 1);
    EXPECT_EQ(s->splintersRemoved(), 0);
}

}  // namespace
