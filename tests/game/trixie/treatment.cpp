// Trixie's treatment played through the script driver: the injection that puts her to sleep, the
// x-ray search that opens the bone game board (skin wipe, sweep, four pieces, the roller and the
// held wrapping), the bandage, the oxygen mask that wakes her, and the next button's
// rotate-and-zoom to the dress-up stage's story; and the cases that are easy to get wrong (the
// order of the treatments, wrapping that pauses with the finger, pieces on the wrong place, the
// healed bone seen again).
#include <gtest/gtest.h>

#include <vector>

#include "engine/director.h"
#include "engine/progress_timer.h"
#include "engine/transitions.h"
#include "test_trixie_checkup_support.h"

using engine::Node;
using engine::Vec2;
using namespace trixietest;

namespace {

const char* const kEyelids = "character/eyes/1.png";  // the blinking eyelids, then the wince
const Vec2 kWrapStart{227.7467f, 780.8607f};
const Vec2 kTrayHomes[4] = {
    {519.6516f, 87.96832f}, {368.03802f, 94.04907f}, {116.29456f, 79.86066f}, {240.46143f, 116.13251f}};

class TreatmentTest : public TrixieTest {
protected:
    void SetUp() override {
        TrixieTest::SetUp();
        screen = openStage<TreatmentScene>(3);
        ASSERT_NE(screen, nullptr);
    }
    std::vector<float> stripPercentages() const {
        std::vector<float> out;
        for (engine::ProgressTimer* s : screen->bandageStrips()) out.push_back(s->getPercentage());
        return out;
    }
    // Injection, bone found, pieces in and the roller laid: the wrapping can start.
    void playToWrapping() {
        giveInjection();
        findBone();
        placePieces();
        layRoller();
        ASSERT_FALSE(screen->rollerPhase());
    }
    TreatmentScene* screen = nullptr;
};

TEST_F(TreatmentTest, ThreeTreatmentsTickAndTheNextButtonRotatesIntoTheDressupStory) {
    // The injection: she winces, the medicine goes in, and half a second later she sleeps.
    mark();
    giveInjection();
    EXPECT_EQ(heard("sounds/ow.mp3"), 1);
    EXPECT_FLOAT_EQ(node(kMedicine)->getScaleY(), 0.3f);
    EXPECT_EQ(node("treatmentscene/injection/3.png")->getPosition(), Vec2(59.973022f, 46.195496f));
    EXPECT_EQ(tick(kSyringePanel)->getTag(), 1);
    EXPECT_TRUE(screen->injectionReady());
    EXPECT_EQ(screen->busyFlag(), 0);
    EXPECT_FALSE(node(kSyringe)->isVisible());
    wait(4.0);
    EXPECT_EQ(node(kEyelids, 0)->getOpacity(), 255) << "her eyes stay shut: no more blinking";
    EXPECT_FALSE(node(kEyelids, 1)->isVisible()) << "the wince is over";

    // The x-ray finds the bone; the board opens, the skin wipes away and the tray comes up.
    mark();
    findBone();
    EXPECT_TRUE(screen->boneFound());
    EXPECT_EQ(heard("sounds/x_ray_revel.mp3"), 1);
    EXPECT_EQ(XraySkeleton::point, kBoneSpot + Vec2(10, 8));
    EXPECT_FLOAT_EQ(screen->board()->getScale(), 1.0f);
    auto* skin = dynamic_cast<engine::ProgressTimer*>(node("treatmentscene/trixie/boneminigame/trixie arm_skin.png"));
    ASSERT_NE(skin, nullptr);
    EXPECT_FLOAT_EQ(skin->getPercentage(), 0);
    EXPECT_FALSE(node("treatmentscene/trixie/boneminigame/xray_image.png")->isVisible()) << "the sweep is done";
    EXPECT_EQ(screen->busyFlag(), 1) << "the x-ray is busy until the bandage";

    // The pieces go in; the skin comes back and the roller arrives.
    mark();
    placePieces();
    EXPECT_EQ(heard("sounds/trash.mp3"), 4);
    EXPECT_EQ(screen->trayPiecesLeft(), 0u);
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(node(bigPiece(n))->isVisible()) << n;
    EXPECT_FALSE(node("treatmentscene/trixie/boneminigame/trixe_bone_outline.png")->isVisible());
    EXPECT_FLOAT_EQ(skin->getPercentage(), 100);
    EXPECT_EQ(skin->getOpacity(), 255);
    Node* roller = node(kRoller, 0);
    EXPECT_TRUE(roller->isVisible());
    EXPECT_EQ(roller->getPosition(), Vec2(461.124f, 135.80371f));

    // The roller on its ghost, then eight seconds of wrapping: the board closes on the bandage.
    layRoller();
    EXPECT_EQ(screen->wrappingRoller()->getOpacity(), 255);
    EXPECT_FALSE(roller->isVisible());
    mark();
    wrapFor(8.5);
    wait(0.5);
    EXPECT_EQ(stripPercentages(), std::vector<float>(4, 100.0f));
    EXPECT_FLOAT_EQ(screen->board()->getScale(), 0);
    EXPECT_FLOAT_EQ(node(kArmBandage)->getScale(), 1.0f);
    EXPECT_FALSE(XraySkeleton::_circle->isVisible());
    EXPECT_EQ(XraySkeleton::_bone->getOpacity(), 255);
    EXPECT_EQ(XraySkeleton::point, Vec2(0, 0));
    EXPECT_TRUE(node(kXrayTool)->isVisible());
    EXPECT_EQ(tick(kXrayTool)->getTag(), 1);
    EXPECT_EQ(screen->busyFlag(), 0);
    EXPECT_TRUE(screen->maskReady());

    // Let go of the mask away from her face: it is back on its panel at once.
    down(centre(panel(kMaskPanel)));
    move({450, 250});
    up({450, 250});
    EXPECT_FALSE(node(kMask, 1)->isVisible());
    EXPECT_EQ(node(kMask, 1)->getPosition(), Vec2(514.64453f, 122.89198f));
    EXPECT_TRUE(panel(kMaskPanel)->isVisible());
    EXPECT_FALSE(screen->maskApplied());

    // The mask on her face: five breaths, then she wakes and the third tick brings the next button.
    mark();
    putOnMask();
    EXPECT_TRUE(screen->maskApplied());
    EXPECT_EQ(tick(kMaskPanel)->getTag(), 1);
    EXPECT_FALSE(node(kMask, 0)->isVisible()) << "the face mask is off again";
    EXPECT_EQ(count(stagetest::kStopAll), 1) << "the breathing stops";
    EXPECT_EQ(count(stagetest::sound("sounds/level complete.mp3")), 1);
    EXPECT_EQ(node(kEyelids, 0)->getOpacity(), 0) << "she opens her eyes";
    wait(3.05);
    EXPECT_GT(node(kEyelids, 0)->getOpacity(), 0) << "and blinks again";

    mark();
    pressNext();
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 4);
    EXPECT_NE(dynamic_cast<engine::TransitionRotoZoom*>(engine::Director::instance().getRunningScene()), nullptr);
    EXPECT_EQ(count(stagetest::sceneLine("StoryDialogueScene")), 1);
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
    EXPECT_FALSE(engine::Director::instance().isTransitionRunning());
}

// The injection comes first: before it the x-ray tool only makes its pick-up sound; the mask
// waits for the bandage.
TEST_F(TreatmentTest, TheXrayWaitsForTheInjectionAndTheMaskForTheBandage) {
    mark();
    down(centre(node(kXrayTool)));
    EXPECT_EQ(count("\"op\":\"play\""), 1);
    EXPECT_EQ(heard("sounds/tool_pick_up.mp3"), 1);
    EXPECT_FALSE(node(kXrayWindow)->isVisible());
    EXPECT_TRUE(node(kXrayTool)->isVisible());
    EXPECT_EQ(screen->busyFlag(), 0);
    move(kBoneSpot - Vec2(20, 20));
    EXPECT_EQ(XraySkeleton::point, Vec2(0, 0));
    up(kBoneSpot - Vec2(20, 20));
    wait(2.5);
    EXPECT_FALSE(screen->boneFound());
    EXPECT_FLOAT_EQ(screen->board()->getScale(), 0);
    EXPECT_EQ(count("\"op\":\"play\""), 1) << "nothing else happened";

    down(centre(panel(kMaskPanel)));
    EXPECT_FALSE(node(kMask, 1)->isVisible());
    EXPECT_TRUE(panel(kMaskPanel)->isVisible());
    up({320, 700});

    // After the injection the same pick-up starts the scan.
    giveInjection();
    mark();
    down(centre(node(kXrayTool)));
    EXPECT_EQ(heard("sounds/x_ray_scan.mp3"), 1);
    EXPECT_TRUE(node(kXrayWindow)->isVisible());
    EXPECT_EQ(screen->busyFlag(), 1);
}

// The wrapping roller and the strips were paused when the screen was built and stay paused after
// its entry; later they advance only while the finger holds the roller, and stop exactly where
// they are when it lifts.
TEST_F(TreatmentTest, LiftingTheFingerWhileWrappingPausesExactlyWhereItIs) {
    wait(3.0);
    EXPECT_EQ(screen->wrappingRoller()->getPosition(), kWrapStart);
    EXPECT_FLOAT_EQ(screen->wrappingRoller()->getScale(), 0.9f);
    EXPECT_EQ(stripPercentages(), std::vector<float>(4, 0.0f));

    playToWrapping();
    EXPECT_EQ(screen->wrappingRoller()->getPosition(), kWrapStart) << "laying the roller wraps nothing";

    wrapFor(3.0);  // one and a half strokes
    Vec2 at = screen->wrappingRoller()->getPosition();
    float scale = screen->wrappingRoller()->getScale();
    std::vector<float> strips = stripPercentages();
    EXPECT_FLOAT_EQ(strips[0], 100);
    EXPECT_GT(strips[1], 40);
    EXPECT_LT(strips[1], 60);
    EXPECT_FLOAT_EQ(strips[2], 0);
    EXPECT_NE(at, kWrapStart);
    EXPECT_LT(scale, 0.9f);

    wait(2.0);
    EXPECT_EQ(screen->wrappingRoller()->getPosition(), at);
    EXPECT_FLOAT_EQ(screen->wrappingRoller()->getScale(), scale);
    EXPECT_EQ(stripPercentages(), strips);

    // Touching the roller without moving does not wrap; the next hold goes on from there.
    Vec2 roller = onScreen(screen->wrappingRoller());
    down(roller);
    wait(1.0);
    up(roller);
    EXPECT_EQ(stripPercentages(), strips);
    wrapFor(2.0);
    strips = stripPercentages();
    EXPECT_FLOAT_EQ(strips[1], 100);
    EXPECT_GT(strips[2], 0);
    EXPECT_LT(strips[2], 100);
    EXPECT_FLOAT_EQ(screen->board()->getScale(), 1.0f);

    wrapFor(3.5);
    wait(0.5);
    EXPECT_FLOAT_EQ(screen->board()->getScale(), 0) << "eight seconds of holding in all";
    EXPECT_EQ(tick(kXrayTool)->getTag(), 1);
}

// A piece dropped anywhere but its own place (another piece's place included) glides back to
// its own slot on the tray in 0.5 s.
TEST_F(TreatmentTest, APieceOffItsPlaceReturnsToItsOwnSlot) {
    giveInjection();
    findBone();
    struct Case {
        int piece;
        Vec2 dropAt;  // a screen point; {0, 0} = the place of `otherPlace`
        int otherPlace;
    };
    const Case cases[] = {{1, {0, 0}, 2}, {4, {0, 0}, 1}, {3, {320, 800}, 0}, {2, {600, 300}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "piece " << c.piece);
        Node* piece = node(trayPiece(c.piece));
        Vec2 drop = c.otherPlace ? onScreen(node(bigPiece(c.otherPlace))) : c.dropAt;
        mark();
        down(onScreen(piece));
        EXPECT_EQ(piece->getOpacity(), 254) << "in the finger";
        move(drop);
        EXPECT_EQ(onScreen(piece), drop);
        up(drop);
        EXPECT_EQ(piece->getOpacity(), 255);
        wait(0.6);
        EXPECT_EQ(piece->getPosition(), kTrayHomes[c.piece - 1]);
        EXPECT_TRUE(piece->isVisible());
        EXPECT_EQ(heard("sounds/trash.mp3"), 0);
        EXPECT_EQ(screen->trayPiecesLeft(), 4u);
        for (int n = 1; n <= 4; ++n) EXPECT_FALSE(node(bigPiece(n))->isVisible()) << n;
    }
    // On its own place it sticks.
    placePiece(1);
    EXPECT_FALSE(node(trayPiece(1))->isVisible());
    EXPECT_TRUE(node(bigPiece(1))->isVisible());
    EXPECT_EQ(screen->trayPiecesLeft(), 3u);
}

// Once the bandage is on, the x-ray window shows the healed bone where the circle was, and the
// bone game does not start again.
TEST_F(TreatmentTest, AfterTheBandageTheViewerShowsTheHealedBoneAndNoGameStarts) {
    playToWrapping();
    wrapFor(8.5);
    wait(0.5);
    ASSERT_FLOAT_EQ(screen->board()->getScale(), 0);

    mark();
    down(centre(node(kXrayTool)));
    EXPECT_EQ(heard("sounds/x_ray_scan.mp3"), 1);
    Vec2 finger = kBoneSpot - Vec2(20, 20);
    move(finger);
    EXPECT_EQ(XraySkeleton::point, finger + Vec2(10, 8)) << "the window follows the finger, no snapping";
    EXPECT_TRUE(XraySkeleton::viewRect().containsPoint(XraySkeleton::_bone->getPosition()));
    EXPECT_EQ(XraySkeleton::_bone->getOpacity(), 255);
    EXPECT_FALSE(XraySkeleton::_circle->isVisible());
    wait(3.0);
    EXPECT_EQ(heard("sounds/x_ray_revel.mp3"), 0);
    EXPECT_FLOAT_EQ(screen->board()->getScale(), 0);
    up(finger);
    EXPECT_EQ(XraySkeleton::point, Vec2(0, 0));
    wait(1.1);
    EXPECT_EQ(screen->busyFlag(), 0);
    EXPECT_EQ(screen->stageFrame().tickCount(), 2) << "no second x-ray tick";
}

// The home button stays above the bone game board. Leaving that way while the viewer looks at the
// bone puts the viewer's rectangle away with the screen, so the next viewer starts without a
// stray patch of skeleton; building a viewer itself leaves the point alone.
TEST_F(TreatmentTest, LeavingDuringTheBoneGamePutsTheViewerAway) {
    giveInjection();
    findBone();
    ASSERT_FLOAT_EQ(screen->board()->getScale(), 1.0f);
    ASSERT_EQ(XraySkeleton::point, kBoneSpot + Vec2(10, 8));

    mark();
    tap(onScreen(node("dressupscene/homebtn.png")));
    EXPECT_EQ(count(stagetest::kRating), 1);
    wait(1.1);
    ASSERT_EQ(shownScene(), "MenuScene");
    EXPECT_EQ(XraySkeleton::point, Vec2(0, 0));

    XraySkeleton::point = {100, 100};
    open<CheckupScene>(CheckupScene::scene());
    EXPECT_EQ(XraySkeleton::point, Vec2(100, 100));
}

}  // namespace
