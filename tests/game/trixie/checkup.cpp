// Trixie's checkup played through the script driver: the four examinations (stethoscope,
// thermometer, pulse checker, x-ray window) with their ready and busy flags, the fourth tick's
// next button to the treatment's story, and the cases that are easy to get wrong (the heartbeat
// holding the stethoscope, the chest piece's small hit box, the x-ray window put away early, an
// examination repeated after its tick).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "test_trixie_checkup_support.h"

using engine::Node;
using engine::Vec2;
using namespace trixietest;

namespace {

class CheckupTest : public TrixieTest {
protected:
    void SetUp() override {
        TrixieTest::SetUp();
        screen = openStage<CheckupScene>(2);
        ASSERT_NE(screen, nullptr);
    }
    CheckupScene* screen = nullptr;
};

TEST_F(CheckupTest, FourExaminationsTickAndTheNextButtonLeadsToTheTreatmentStory) {
    struct Examination {
        const char* name;
        const char* panel;
        std::function<void()> start;        // pick the tool and bring it to its spot; finger stays down
        std::function<bool()> ready;        // the examination's ready flag
        double seconds;                     // how long its effect keeps the tool
        const char* sound;                  // heard when it starts
        std::function<void()> during = {};  // extra checks while it runs
    };
    const std::vector<Examination> examinations = {
        {"stethoscope", kStethoPanel, [this] { startHeartbeat(); }, [this] { return screen->stethoscopeReady(); }, 3.0,
         "sounds/level 3_heartbeat.mp3",
         [this] {
             EXPECT_TRUE(node(kHeart)->isVisible());
             EXPECT_FALSE(screen->pulseReady()) << "no pulse while the heart beats";
         }},
        {"thermometer", kThermoPanel,
         [this] {
             down(centre(panel(kThermoPanel)));
             move(kMouthPoint);
         },
         [this] { return screen->thermometerReady(); }, 3.0, "sounds/thermometer_progress_scale_4.mp3",
         [this] {
             Node* column = node("checkupscene/thermobar.png");
             EXPECT_TRUE(column->isVisible());
             EXPECT_GT(column->getScaleY(), 0.1f);
             EXPECT_LT(column->getScaleY(), 0.9f) << "the column rises over 3 s";
             EXPECT_TRUE(node("checkupscene/panda/thermometer 2_in mouth.png")->isVisible());
             up({320, 700});
             EXPECT_TRUE(node(kLips)->isVisible()) << "her mouth keeps moving around the thermometer";
         }},
        {"pulse checker", kPulsePanel,
         [this] {
             down(centre(panel(kPulsePanel)));
             move(onScreen(childOf(kMark, "")));
         },
         [this] { return screen->pulseReady(); }, 5.0, "sounds/pulse checker.mp3",
         [this] {
             EXPECT_TRUE(node(kMonitor)->isVisible());
             EXPECT_EQ(onScreen(node(kWire)), Vec2(413.6515f, 297.9879f)) << "the clip snaps onto the arm";
         }},
        {"x-ray", kXrayTool,
         [this] {
             down(centre(node(kXrayTool)));
             move(XraySkeleton::_circle->getPosition() - Vec2(20, 20));
         },
         [this] { return screen->xrayReady(); }, 2.0, "sounds/x_ray_revel.mp3",
         [this] {
             Node* window = node(kXrayWindow);
             EXPECT_EQ(window->getPosition(), Vec2(0.200475f * 640, 0.340987f * 960)) << "the window snaps";
             EXPECT_EQ(XraySkeleton::point, window->getPosition() + Vec2(10, 8));
         }},
    };

    for (const Examination& e : examinations) {
        SCOPED_TRACE(e.name);
        mark();
        e.start();
        EXPECT_FALSE(e.ready());
        EXPECT_EQ(screen->busyFlag(), 1);
        EXPECT_EQ(heard(e.sound), 1);
        wait(0.5);
        if (e.during) e.during();
        EXPECT_EQ(tick(e.panel)->getTag(), 0) << "no tick before the examination ends";
        wait(e.seconds - 0.4);
        EXPECT_TRUE(e.ready());
        EXPECT_EQ(screen->busyFlag(), 0);
        EXPECT_EQ(tick(e.panel)->getTag(), 1);
        EXPECT_TRUE(panel(e.panel)->isVisible());
        up({320, 700});
        driver->frames(2);
    }
    EXPECT_EQ(XraySkeleton::point, Vec2(0, 0)) << "the viewer is put away";
    EXPECT_FALSE(node(kXrayWindow)->isVisible());
    EXPECT_EQ(screen->stageFrame().tickCount(), 0) << "the fourth tick restarts the count";
    EXPECT_EQ(count(stagetest::sound("sounds/level complete.mp3")), 1);

    mark();
    pressNext();
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 3);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
    EXPECT_EQ(count(stagetest::sceneLine("StoryDialogueScene")), 1);
    tap(centre(node("storydialogue/play.png")));
    driver->frame();
    EXPECT_EQ(shownScene(), "TreatmentScene");
}

// The heart beats for 3 s with the stethoscope where it is: lifting the finger does not take it
// away, and no other tool can be picked meanwhile.
TEST_F(CheckupTest, ReleasingDuringTheHeartbeatKeepsTheStethoscopeUntilItEnds) {
    startHeartbeat();
    Node* stethoscope = node(kStethoscope);
    Vec2 held = stethoscope->getPosition();
    up({500, 700});
    move({500, 650});
    EXPECT_TRUE(stethoscope->isVisible());
    EXPECT_EQ(stethoscope->getPosition(), held);
    EXPECT_FALSE(panel(kStethoPanel)->isVisible());

    mark();
    tap(centre(panel(kThermoPanel)));
    tap(centre(panel(kPulsePanel)));
    EXPECT_EQ(heard("sounds/tool_pick_up.mp3"), 0) << "the busy flag holds every panel";
    EXPECT_FALSE(node(kThermometer)->isVisible());

    wait(3.0);
    EXPECT_FALSE(stethoscope->isVisible());
    EXPECT_EQ(stethoscope->getPosition(), Vec2(0.417254f * 640, 0.163989f * 960)) << "back at its home";
    EXPECT_EQ(stethoscope->getTag(), 0);
    EXPECT_TRUE(panel(kStethoPanel)->isVisible());
    EXPECT_FALSE(node(kHeart)->isVisible());
    EXPECT_EQ(screen->busyFlag(), 0);
    EXPECT_EQ(tick(kStethoPanel)->getTag(), 1);
}

// Only the 50 x 50 chest piece near the stethoscope's top counts; the rest of the stethoscope over
// the heart spot does nothing, however long it stays there.
TEST_F(CheckupTest, OnlyTheChestPieceOverTheHeartSpotStartsTheHeartbeat) {
    struct Case {
        Vec2 chestFromSpot;  // where the chest piece's centre is, relative to the spot
        bool beats;
    };
    const Case cases[] = {
        {{0, 0}, true},   {{20, -20}, true},  // anywhere inside the chest piece
        {{0, 60}, false}, {{0, 120}, false},  // the spot further down the stethoscope
        {{40, 0}, false}, {{-40, 0}, false},  // beside it, still on the stethoscope
    };
    Node* spot = childOf(kMark, kBody);
    Node* stethoscope = node(kStethoscope);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chest piece at spot + (" << c.chestFromSpot.x << ", " << c.chestFromSpot.y
                                        << ")");
        mark();
        down(centre(panel(kStethoPanel)));
        Vec2 target = onScreen(spot);
        move(target);
        Vec2 chestBelowFinger = onScreen(stethoscope->getChildren().front()) - target;
        Vec2 finger = target + c.chestFromSpot - chestBelowFinger;
        if (!c.beats) {
            // The stethoscope itself does cover the spot.
            move(finger);
            EXPECT_TRUE(stethoscope->boundingBox().containsPoint(target));
        }
        for (int i = 0; i < 60 && screen->stethoscopeReady(); ++i) move(finger);  // a whole second of blinks
        EXPECT_EQ(!screen->stethoscopeReady(), c.beats);
        EXPECT_EQ(heard("sounds/level 3_heartbeat.mp3"), c.beats ? 1 : 0);
        if (c.beats) wait(3.1);
        up({320, 700});
        driver->frames(2);
        EXPECT_EQ(screen->busyFlag(), 0);
    }
}

// Put away before it found the circle, the window goes home and the viewer's rectangle goes back
// to the bottom-left corner (where it only shows the background): the x-ray picture disappears.
TEST_F(CheckupTest, ReleasingTheXrayWindowEarlyPutsItAwayAndEmptiesTheViewer) {
    mark();
    down(centre(node(kXrayTool)));
    EXPECT_EQ(heard("sounds/x_ray_scan.mp3"), 1);
    Node* window = node(kXrayWindow);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(node(kXrayTool)->isVisible());
    move({400, 600});
    EXPECT_EQ(XraySkeleton::point, Vec2(410, 608));
    EXPECT_TRUE(screen->xrayReady()) << "the circle is far away";

    up({400, 600});
    EXPECT_EQ(XraySkeleton::point, Vec2(0, 0));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(node(kXrayTool)->isVisible());
    EXPECT_EQ(window->getPosition(), Vec2(0.202052f * 640, 0.09437f * 960));
    EXPECT_EQ(count(stagetest::kStopAll), 1) << "the scan sound stops";
    EXPECT_EQ(screen->busyFlag(), 0);
    EXPECT_EQ(tick(kXrayTool)->getTag(), 0);

    // The next pick starts over and can still find the circle.
    findHurtSpot();
    EXPECT_EQ(tick(kXrayTool)->getTag(), 1);
}

// Every examination can be done again after its tick: it plays once more but counts no tick.
TEST_F(CheckupTest, RepeatingAnExaminationReplaysItWithoutASecondTick) {
    takeTemperature();
    listenToHeart();
    EXPECT_EQ(screen->stageFrame().tickCount(), 2);
    mark();
    takeTemperature();
    listenToHeart();
    EXPECT_EQ(heard("sounds/thermometer_progress_scale_4.mp3"), 1);
    EXPECT_EQ(heard("sounds/level 3_heartbeat.mp3"), 1);
    EXPECT_EQ(heard("sounds/task complete task.mp3"), 0);
    EXPECT_EQ(screen->stageFrame().tickCount(), 2);
    EXPECT_EQ(node(kNext)->getOpacity(), 0);

    measurePulse();
    findHurtSpot();
    EXPECT_EQ(count(stagetest::sound("sounds/level complete.mp3")), 1) << "the fourth distinct tick";
}

}  // namespace
