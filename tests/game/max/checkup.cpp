// Max's checkup played through the script driver: two eye drops, the stethoscope and the pulse
// wire to the next button and the treatment's story, and the cases the screen's timing makes easy
// to get wrong (the eye order, a tap on the dropper while it gives a drop, the stethoscope only
// during the shown half of the mark's blink, the wire clipped on or sent home).
#include <gtest/gtest.h>

#include <string>

#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "tests/game/test_max_support.h"

using engine::Sprite;
using engine::Vec2;
using namespace maxtest;

namespace {

class MaxCheckupTest : public MaxTest {
protected:
    void SetUp() override {
        MaxTest::SetUp();
        ASSERT_NE(openCheckup(), nullptr);
    }
    Sprite* p(const std::string& id) const { return checkup->piece(id); }
    bool tickShown(const std::string& id) const { return p(id)->getTag() == 1 && p(id)->isVisible(); }
};

TEST_F(MaxCheckupTest, ThreeTasksBringTheNextButtonWhichLeadsToTheTreatmentStory) {
    EXPECT_EQ(SelectionScene::characterseleted, 4);
    giveDrop();
    EXPECT_EQ(checkup->dropsGiven(), 1);
    EXPECT_EQ(p("redEyeLeft")->getOpacity(), 0) << "the first drop treats the left eye";
    EXPECT_EQ(p("redEyeRight")->getOpacity(), 255);
    EXPECT_FLOAT_EQ(p("syrupPanel")->getScale(), 1.05f);
    EXPECT_EQ(heard("sounds/bubleblow.mp3"), 2);
    giveDrop();
    EXPECT_EQ(p("redEyeRight")->getOpacity(), 0);
    EXPECT_TRUE(tickShown("dropTick"));
    mark();
    tap(at("syrupPanel"));
    EXPECT_FALSE(p("dropper")->isVisible()) << "after two drops the bottle stays shut";

    listen();
    EXPECT_TRUE(tickShown("stethoTick"));
    EXPECT_EQ(heard("sounds/level 3_heartbeat.mp3"), 1);
    EXPECT_FALSE(p("heart")->isVisible());
    EXPECT_EQ(p("next")->getOpacity(), 0);

    checkPulse();
    EXPECT_TRUE(tickShown("pulseTick"));
    EXPECT_FALSE(p("monitor")->isVisible());
    EXPECT_EQ(heard("sounds/level complete.mp3"), 1);

    wait(1.1);
    mark();
    tap(at("next"));
    EXPECT_EQ(heard("sounds/btnsound.mp3"), 1);
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 3);
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
}

TEST_F(MaxCheckupTest, TheArrowMovesToTheRightEyeOnlyAfterTheFirstDropIsDone) {
    down(at("syrupPanel"));
    EXPECT_TRUE(p("eyeArrow")->isVisible());
    EXPECT_EQ(p("eyeArrow")->getPosition(), Vec2(260.220f, 595.197f));
    EXPECT_FALSE(p("eyelids")->isVisible()) << "his eyes stay open while the dropper is out";
    EXPECT_TRUE(p("hurtMouth")->isVisible());
    move(Vec2(420.159f, 675.365f));  // the right eye's target does not count yet
    EXPECT_FALSE(checkup->dropperBusy());
    move(checkup->eyeTarget());
    EXPECT_TRUE(checkup->dropperBusy());
    EXPECT_NEAR(checkup->medicineLevel()->getPercentage(), 50, 1) << "the medicine drains from half";
    // A tap on the dropper during the drop takes it in hand; the release puts it away at once,
    // and the drop still counts when its 3 s are over.
    up(checkup->eyeTarget());
    tap(at("dropper"));
    EXPECT_FALSE(p("dropper")->isVisible());
    EXPECT_TRUE(p("syrupPanel")->isVisible());
    EXPECT_EQ(checkup->dropsGiven(), 0);
    wait(3.0);
    EXPECT_EQ(checkup->dropsGiven(), 1);
    EXPECT_EQ(checkup->medicineLevel()->getPercentage(), 100);
    down(at("syrupPanel"));
    EXPECT_EQ(p("eyeArrow")->getPosition(), Vec2(390.159f, 600.365f));
    EXPECT_EQ(checkup->eyeTarget(), Vec2(420.159f, 675.365f));
}

TEST_F(MaxCheckupTest, TheStethoscopeListensOnlyWhileItsMarkShows) {
    down(at("stethoPanel"));
    frames(2);  // the first half of the blink: the mark is hidden
    ASSERT_FALSE(p("listeningMark")->isVisible());
    move(at("listeningMark") + kListeningOffset);
    EXPECT_TRUE(checkup->stethoscopeUsable());
    wait(0.3);
    ASSERT_TRUE(p("listeningMark")->isVisible());
    move(at("listeningMark") + kListeningOffset + Vec2{1, 0});
    EXPECT_FALSE(checkup->stethoscopeUsable());
    EXPECT_TRUE(p("heart")->isVisible());
    // Locked in place while the heart beats: the finger no longer moves it, the release leaves it.
    Vec2 there = p("stethoscope")->getPosition();
    move({100, 100});
    up({100, 100});
    EXPECT_EQ(p("stethoscope")->getPosition(), there);
    EXPECT_TRUE(p("stethoscope")->isVisible());
    wait(3.0);
    EXPECT_TRUE(tickShown("stethoTick"));
    EXPECT_EQ(p("stethoscope")->getPosition(), Vec2(324, 141.430f));
}

TEST_F(MaxCheckupTest, ThePulseWireGoesHomeAtOnceUnlessItIsClippedOn) {
    struct Case {
        const char* name;
        bool onMark;
        Vec2 wireAfterRelease;
        bool monitor;
    };
    const Case cases[] = {
        {"released before the mark", false, {512.680f, -23.296f}, false},
        {"released once clipped on", true, {412.852f, 301.080f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openCheckup();
        down(at("pulsePanel"));
        EXPECT_EQ(count("LipsStartBlink called"), 1);
        move(c.onMark ? at("pulseMark") : Vec2{200, 700});
        up({200, 700});
        EXPECT_EQ(p("wire")->getPosition(), c.wireAfterRelease);
        EXPECT_EQ(p("wire")->isVisible(), c.onMark);
        EXPECT_EQ(p("monitor")->isVisible(), c.monitor);
        EXPECT_EQ(p("pulsePanel")->isVisible(), !c.onMark);
        wait(5.0);
        EXPECT_EQ(tickShown("pulseTick"), c.onMark);
        EXPECT_TRUE(checkup->pulseUsable());
    }
}

}  // namespace
