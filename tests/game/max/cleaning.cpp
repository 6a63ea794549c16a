// Max's first aid played through the script driver: the plucker, towel, tissue and acid-burn bottle
// to the next button and the checkup's story, and the cases where the screen is easy to get wrong
// (empty drops at the left edge, an insect kept in the plucker, the tray that must slide out
// first, a fading burn, the tissue after the nose is clean, the home button and Back).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "tests/game/test_max_support.h"

using engine::Sprite;
using engine::Vec2;
using namespace maxtest;

namespace {

class MaxCleaningTest : public MaxTest {
protected:
    void SetUp() override {
        MaxTest::SetUp();
        ASSERT_NE(openCleaning(), nullptr);
    }
    Sprite* p(const std::string& id) const { return cleaning->piece(id); }
    bool tickShown(const std::string& id) const { return p(id)->getTag() == 1 && p(id)->isVisible(); }
};

TEST_F(MaxCleaningTest, FourTasksBringTheNextButtonWhichLeadsToTheCheckupStory) {
    EXPECT_EQ(SelectionScene::characterseleted, 4);
    EXPECT_EQ(cleaning->stageFrame().tickBurst()->getPosition(), Vec2(320, 320));

    for (int i = 0; i < 3; ++i) carryInsect(i);
    EXPECT_TRUE(tickShown("pluckerTick"));
    EXPECT_EQ(heard("sounds/birthday_candle pick up.mp3"), 3);
    EXPECT_EQ(count("kanta removed = 3"), 1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(p("insect" + std::to_string(i))->isVisible());

    rubDust(254);
    EXPECT_EQ(p("dust")->getOpacity(), 1);
    EXPECT_FLOAT_EQ(p("barFill")->getScaleY(), 254.0f / 255);
    EXPECT_FALSE(tickShown("towelTick")) << "the dust is not gone yet";
    EXPECT_FALSE(p("barFrame")->isVisible()) << "the bar hides on release";
    rubDust(1);
    EXPECT_EQ(p("dust")->getOpacity(), 0);
    EXPECT_TRUE(tickShown("towelTick"));
    EXPECT_EQ(cleaning->stageFrame().tickBurst()->getPosition(), at("dust")) << "the burst marks the cleaned dust";

    wipeNose();
    EXPECT_TRUE(tickShown("tissueTick"));
    EXPECT_EQ(heard("sounds/tissue_blow_nose.mp3"), 1);
    EXPECT_TRUE(p("tissuePanel")->isVisible());
    EXPECT_EQ(p("tissue")->getPosition(), Vec2(551.735f, 89.996f));

    for (const char* burn : {"burn0", "burn1"}) treatBurn(burn);
    EXPECT_FALSE(tickShown("bottleTick"));
    EXPECT_EQ(p("next")->getOpacity(), 0);
    treatBurn("burn2");
    EXPECT_TRUE(tickShown("bottleTick"));
    EXPECT_EQ(heard("sounds/level 2_cream sound.mp3"), 3);
    EXPECT_EQ(heard("sounds/level complete.mp3"), 1);

    // The next button reacts on touch down once it has faded in: the checkup's story slides in.
    down(at("next"));
    EXPECT_EQ(shownScene(), "MonkeyCleaningScene") << "still fading in";
    up(at("next"));
    wait(1.1);
    mark();
    down(at("next"));
    EXPECT_EQ(heard("sounds/btnsound.mp3"), 1);
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 2);
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
}

// Empty "drops" with the tip in the resting tray's box (the finger at the left edge) count as
// drops: the count stops at three and the tick comes at three or more, so a fourth can never
// lock the stage.
TEST_F(MaxCleaningTest, EmptyDropsAtTheLeftEdgeCannotCarryTheCountPastTheTick) {
    down(at("pluckerPanel"));
    for (int drop = 1; drop <= 4; ++drop) {
        move({10, 300});  // the tip at (-15, 373), inside the tray resting off the edge
        EXPECT_EQ(cleaning->insectsRemoved(), std::min(drop, 3));
        wait(1.1);  // the tray has "slid out" and is empty again
    }
    up({10, 300});
    EXPECT_TRUE(tickShown("pluckerTick"));
    EXPECT_EQ(cleaning->insectsRemoved(), 0) << "the count restarts after the tick";
    EXPECT_TRUE(p("insect0")->isVisible()) << "the early tick leaves the insects where they are";
}

TEST_F(MaxCleaningTest, PluckerCases) {
    struct Case {
        const char* name;
        std::function<void()> play;
        bool insect0Visible;
        bool pluckerHeld;
        bool insectInPlucker;
    };
    const Case cases[] = {
        // Releasing with an insect in the closed plucker keeps it in hand; the next move carries it on.
        {"release while holding",
         [this] {
             down(at("pluckerPanel"));
             move(at("insect0") - kTipOffset);
             up({300, 300});
             down({200, 200});
             move({200, 200});
             EXPECT_EQ(p("closedPlucker")->getPosition(), Vec2(200, 200));
         },
         false, true, true},
        // The tray still holds the dropped insect while it slides out: no second grab until it is ou
        {"grab while the tray slides out",
         [this] {
             down(at("pluckerPanel"));
             move(at("insect1") - kTipOffset);
             wait(1.0);
             dropOnTray();
             wait(0.5);
             move(at("insect0") - kTipOffset);
         },
         true, true, false},
        // A plain release puts the plucker back at its rest point, transparent, and the mouth back.
        {"release empty",
         [this] {
             down(at("pluckerPanel"));
             EXPECT_TRUE(p("hurtMouth")->isVisible());
             move({300, 700});
             up({300, 700});
             EXPECT_EQ(p("plucker")->getPosition(), Vec2(400.649f, 96.692f));
             EXPECT_EQ(p("plucker")->getOpacity(), 0);
             EXPECT_TRUE(p("lips")->isVisible());
             EXPECT_FALSE(p("hurtMouth")->isVisible());
         },
         true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openCleaning();
        c.play();
        EXPECT_EQ(p("insect0")->isVisible(), c.insect0Visible);
        EXPECT_EQ(p("plucker")->getTag() == 1, c.pluckerHeld);
        EXPECT_EQ(p("closedPlucker")->isVisible(), c.insectInPlucker);
    }
}

TEST_F(MaxCleaningTest, AFadingBurnIsNotTreatedTwiceAndTheBottleWaitsForIt) {
    down(at("bottlePanel"));
    move(at("burn0") - kBottleDropOffset);
    EXPECT_EQ(cleaning->burnsLeft(), 2u);
    EXPECT_FALSE(cleaning->bottleUsable());
    move(at("burn0") - kBottleDropOffset + Vec2{1, 0});
    up({300, 300});
    EXPECT_TRUE(p("bottle")->isVisible()) << "the bottle stays on the burn while it works";
    mark();
    tap(at("bottlePanel"));  // the panel is hidden: nothing
    EXPECT_EQ(heard("sounds/tool_pick_up.mp3"), 0);
    wait(2.0);
    EXPECT_TRUE(cleaning->bottleUsable());
    EXPECT_TRUE(p("bottlePanel")->isVisible());
    EXPECT_EQ(p("burn0")->getOpacity(), 0);
    EXPECT_EQ(heard("sounds/level 2_cream sound.mp3"), 0);
    EXPECT_FALSE(tickShown("bottleTick"));
}

TEST_F(MaxCleaningTest, TheTissueStillFollowsAfterTheNoseIsClean) {
    wipeNose();
    mark();
    down(at("tissuePanel"));
    move({200, 600});
    EXPECT_EQ(p("tissue")->getPosition(), Vec2(200, 600));
    move(at("noseDrop"));
    EXPECT_EQ(heard("sounds/tissue_blow_nose.mp3"), 0);
    EXPECT_EQ(count("\"op\":\"play\""), 1) << "only the pick-up sound";
    up({0, 0});
    EXPECT_FALSE(p("tissue")->isVisible());
    EXPECT_TRUE(p("tissuePanel")->isVisible());
}

TEST_F(MaxCleaningTest, TheTowelShutsHisEyesAndTheDustKeepsItsOpacityBetweenHolds) {
    down(at("towelPanel"));
    EXPECT_EQ(p("eyelids")->getOpacity(), 255);
    EXPECT_EQ(heard("sounds/cotton_swab.mp3"), 1);
    EXPECT_TRUE(p("barFrame")->isVisible());
    up({300, 300});
    EXPECT_EQ(p("eyelids")->getOpacity(), 0);
    EXPECT_EQ(count(stagetest::kStopAll), 1);
    rubDust(10);
    rubDust(10);
    EXPECT_EQ(p("dust")->getOpacity(), 235);
    EXPECT_EQ(cleaning->dustCount(), 20);
    EXPECT_EQ(p("towel")->getPosition(), Vec2(160, 0.114215f * 960));
}

TEST_F(MaxCleaningTest, HomeAndBackLeaveTheScreen) {
    tap(at("home"));
    EXPECT_EQ(count(stagetest::kRating), 1);
    EXPECT_EQ(heard("sounds/btnsound.mp3"), 1);
    EXPECT_EQ(count(stagetest::kStopAll), 0) << "the effects play on";
    wait(1.1);
    EXPECT_EQ(shownScene(), "MenuScene");

    openCleaning();
    driver->back();
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 1);
}

}  // namespace
