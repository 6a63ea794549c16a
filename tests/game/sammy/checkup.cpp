// Sammy's checkup: the stethoscope counts only on the blinking mark and reads three seconds, the
// pulse clip five, the thermometer three in his mouth; the chatter on pick-up; tools let go during
// a reading stay until it ends; three ticks bring the next button to the treatment.
#include "test_sammy_support.h"

using namespace sammytest;

namespace {

const char* const kStethoPanel = "checkupscene/panda/stetho_panel.png";
const char* const kPulsePanel = "checkupscene/panda/pulse checker_panel.png";
const char* const kThermoPanel = "checkupscene/panda/thermo_panel.png";
const char* const kStethoscope = "checkupscene/stethoscope.png";
const char* const kWire = "checkupscene/pulsecheckwire.png";
const char* const kMark = "cleaningscene/bandich_mark.png";  // the chest's, then the arm's
const char* const kInMouth = "checkupscene/panda/thermometer 2_in mouth.png";
const char* const kLips = "character/lips/7/1.png";

class PandaCheckupTest : public SammyTest {
protected:
    // The finger point that puts the stethoscope's chest piece on the chest mark.
    Vec2 chestPieceOnMark() const {
        const Node* st = node(kStethoscope);
        const Node* piece = st->getChildren().front();
        Vec2 anchor{st->getAnchorPoint().x * st->getContentSize().width,
                    st->getAnchorPoint().y * st->getContentSize().height};
        return onScreen(node(kMark, 0)) - (piece->getPosition() - anchor);
    }
    // Moves the stethoscope onto the mark until the blinking mark is seen; returns the moves made.
    int listen() {
        for (int i = 0; i < 120; ++i) {
            move(chestPieceOnMark());
            if (!layerOf<PandaCheckupScene>()->stethoscopeReady()) return i + 1;
        }
        return -1;
    }
};

TEST_F(PandaCheckupTest, TheStethoscopeCountsOnlyOnTheVisibleMarkAndReadsThreeSeconds) {
    auto* s = openCheckup();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SelectionScene::characterseleted, 7);
    EXPECT_TRUE(node(kGermsInEar)->isVisible());
    down(centre(node(kStethoPanel)));
    EXPECT_GT(node(kLips)->getNumberOfRunningActions(), 0u) << "he chatters";

    // While the blinking mark is hidden a move over it counts nothing.
    for (int i = 0; i < 120 && node(kMark, 0)->isVisible(); ++i) driver->frame();
    ASSERT_FALSE(node(kMark, 0)->isVisible());
    move(chestPieceOnMark());
    EXPECT_TRUE(s->stethoscopeReady());
    ASSERT_GT(listen(), 0);
    EXPECT_TRUE(node("checkupscene/heart.png")->isVisible());

    up({320, 480});  // let go during the heartbeat: it stays until the end
    EXPECT_TRUE(node(kStethoscope)->isVisible());
    wait(2.9);
    EXPECT_FALSE(node(kTick)->isVisible());
    wait(0.2);
    EXPECT_TRUE(node(kTick)->isVisible());
    EXPECT_FALSE(node(kStethoscope)->isVisible());
    EXPECT_TRUE(node(kStethoPanel)->isVisible());
    EXPECT_TRUE(s->stethoscopeReady());
}

TEST_F(PandaCheckupTest, ThePulseClipReadsFiveSecondsEvenWhenLetGo) {
    auto* s = openCheckup();
    down(centre(node(kPulsePanel)));
    EXPECT_GT(node(kLips)->getNumberOfRunningActions(), 0u) << "he chatters";
    move(onScreen(node(kMark, 1)) + Vec2{0, -50});  // the mark lies in the wire's upper part
    EXPECT_FALSE(s->pulseReady());
    EXPECT_TRUE(node("checkupscene/pulsemonitor.png")->isVisible());
    up({320, 480});
    EXPECT_TRUE(node(kWire)->isVisible()) << "it stays clipped on";
    wait(4.9);
    EXPECT_FALSE(node(kTick, 1)->isVisible());
    wait(0.2);
    EXPECT_TRUE(node(kTick, 1)->isVisible());
    EXPECT_FALSE(node("checkupscene/pulsemonitor.png")->isVisible());
    EXPECT_TRUE(s->pulseReady());
}

TEST_F(PandaCheckupTest, TheThermometerReadsInTheMouthAndTheThirdTickLeadsToTheTreatment) {
    openCheckup();
    mark();
    down(centre(node(kThermoPanel)));
    EXPECT_EQ(count(stagetest::sound("sounds/aa.mp3")), 1);
    EXPECT_TRUE(node("checkupscene/panda/panda_mout open.png")->isVisible());
    EXPECT_FALSE(node(kLips)->isVisible());
    move({320, 700});  // not yet in the mouth
    EXPECT_FALSE(node(kInMouth)->isVisible());
    move(onScreen(node(kInMouth)));
    EXPECT_TRUE(node(kInMouth)->isVisible());
    EXPECT_FALSE(node(kThermoPanel)->isVisible()) << "no second thermometer during the reading";
    up({320, 480});
    wait(2.9);
    EXPECT_FALSE(node(kTick, 2)->isVisible());
    wait(0.2);
    EXPECT_TRUE(node(kTick, 2)->isVisible());
    EXPECT_TRUE(node(kThermoPanel)->isVisible());

    down(centre(node(kStethoPanel)));
    ASSERT_GT(listen(), 0);
    up({320, 480});
    wait(3.1);
    down(centre(node(kPulsePanel)));
    move(onScreen(node(kMark, 1)) + Vec2{0, -50});
    up({320, 480});
    wait(6.2);
    tap(centre(node("cleaningscene/nextbtn.png")));
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 3);
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
}

}  // namespace
