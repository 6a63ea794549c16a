// Sandy's checkup: the whole stage to the treatment's story; the zoom keeping the cotton under the
// finger and the wound under the finger the one cleaned; a release with a wound left keeping the
// opacity for the next pick-up; one cut per plaster release; the capsule returning when dropped
// elsewhere, never given twice, and its tick coming even when a happy reaction falls in its chewing.
#include <cmath>
#include <string>

#include "engine/sprite.h"
#include "sandy/sandy_support.h"

using engine::Node;
using engine::Vec2;
using namespace sandytest;

namespace {

const char* const kCottonPanel = "checkupscene/turtle/cotton_panel.png";
const char* const kPlasterPanel = "checkupscene/turtle/turtle_bandage_panel.png";
const char* const kCapsulePanel = "checkupscene/turtle/capsule bottle_panel.png";
const char* const kWound = "cleaningscene/wound.png";

class SandyCheckupTest : public SandyTest {
protected:
    TurtleCheckupScene* openCheckup() { return openStage<TurtleCheckupScene>(2); }
};

TEST_F(SandyCheckupTest, WholeStageLeadsToTheTreatmentStory) {
    TurtleCheckupScene* s = openCheckup();
    doCheckup(s);
    EXPECT_EQ(s->cottonCount(), 765);
    for (const char* p : {kCottonPanel, kPlasterPanel, kCapsulePanel}) EXPECT_EQ(tick(p)->getTag(), 1) << p;
    EXPECT_EQ(count("CapsuleSceneCompleted...................."), 1);
    EXPECT_FLOAT_EQ(s->getScale(), 1.0f);
    pressNext();
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 3);
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
}

// Zoomed in to 1.05 about the screen's centre, the cotton stays under the finger and the wound
// the finger is on is the one that loses its opacity; the layer zooms back on release.
TEST_F(SandyCheckupTest, ZoomKeepsTheCottonAndTheWoundsUnderTheFinger) {
    TurtleCheckupScene* s = openCheckup();
    ASSERT_NE(s, nullptr);
    down(centre(panel(kCottonPanel)));
    wait(1.0);
    ASSERT_FLOAT_EQ(s->getScale(), 1.05f);
    EXPECT_TRUE(node("cleaningscene/bar/1.png")->isVisible());
    Node* cotton = node("cleaningscene/cotton.png");
    for (int w = 0; w < 3; ++w) {
        SCOPED_TRACE(w);
        Node* wound = node(kWound, size_t(w));
        // The edge of the wound's box on the zoomed screen: unzoomed, this point is off the wound.
        engine::Rect box = wound->boundingBox();
        Vec2 edge = wound->getParent()->convertToWorldSpace({box.maxX() - 2, box.midY()});
        move(edge);
        Vec2 cottonOnScreen = onScreen(cotton);
        EXPECT_NEAR(cottonOnScreen.x, edge.x, 0.01);
        EXPECT_NEAR(cottonOnScreen.y, edge.y, 0.01);
        EXPECT_EQ(wound->getOpacity(), 252);
        for (int other = w + 1; other < 3; ++other) EXPECT_EQ(node(kWound, size_t(other))->getOpacity(), 255);
    }
    up({320, 480});
    wait(1.0);
    EXPECT_FLOAT_EQ(s->getScale(), 1.0f);
    EXPECT_FALSE(node("cleaningscene/bar/1.png")->isVisible());
}

// Right after the cotton's release the layer is still zoomed: a plaster let go with the cut just
// inside its upper edge, as both show on the screen, covers that cut.
TEST_F(SandyCheckupTest, PlasterLetGoWhileTheLayerZoomsBackCoversTheCutUnderIt) {
    TurtleCheckupScene* s = openCheckup();
    ASSERT_NE(s, nullptr);
    down(centre(panel(kCottonPanel)));
    wait(1.0);
    up({320, 480});
    ASSERT_GT(s->getScale(), 1.04f);
    Node* cut = nodes("cleaningscene/cut.png")[0];
    const float halfHeight = 0.5f * node("checkupscene/turtle/bandich.png")->getContentSize().height;
    // The plaster's centre a little less than half its zoomed height below the cut, towards the
    // screen's centre (the cut lies above it).
    ASSERT_GT(onScreen(cut).y, 480);
    Vec2 touch = onScreen(cut) - Vec2{0, 0.95f * halfHeight * s->getScale()};
    pickAndMove(kPlasterPanel, touch);
    up(touch);
    EXPECT_FALSE(cut->isVisible());
    EXPECT_EQ(s->plastersPlaced(), 1);
}

TEST_F(SandyCheckupTest, CapsuleStaysUnderTheFingerWhileTheLayerZoomsBack) {
    TurtleCheckupScene* s = openCheckup();
    ASSERT_NE(s, nullptr);
    down(centre(panel(kCottonPanel)));
    wait(1.0);
    up({320, 480});
    const Vec2 finger{150, 250};
    pickAndMove(kCapsulePanel, finger);
    ASSERT_GT(s->getScale(), 1.04f);
    // The layer zooms on during the frame after the move, by a fraction of a point there; a
    // capsule placed in screen points would be off by some 10 points.
    Vec2 capsule = onScreen(node("treatmentscene/tools adam_capsule big.png"));
    EXPECT_NEAR(capsule.x, finger.x, 1.0);
    EXPECT_NEAR(capsule.y, finger.y, 1.0);
    up(finger);
}

TEST_F(SandyCheckupTest, CottonReleasedWithAWoundLeftGivesNoTickAndKeepsTheOpacity) {
    TurtleCheckupScene* s = openCheckup();
    ASSERT_NE(s, nullptr);
    down(centre(panel(kCottonPanel)));
    wait(1.0);
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < 85; ++i) move(centre(node(kWound, size_t(w))));
    Node* last = node(kWound, 2);
    for (int i = 0; i < 40; ++i) move(centre(last));
    up({320, 480});
    wait(1.0);
    EXPECT_EQ(tick(kCottonPanel)->getTag(), 0);
    EXPECT_EQ(last->getOpacity(), 255 - 120);
    EXPECT_EQ(s->cottonCount(), 2 * 255 + 120);

    down(centre(panel(kCottonPanel)));
    EXPECT_NEAR(node("cleaningscene/bar/2.png")->getScaleY(), float(630) / 765, 1e-4);
    wait(1.0);
    for (int i = 0; i < 45; ++i) move(centre(last));
    EXPECT_EQ(last->getOpacity(), 0);
    up({320, 480});
    EXPECT_EQ(tick(kCottonPanel)->getTag(), 1);
}

// One cut per release, even with the plaster over two; the third plaster ticks; each stuck plaster
// is mirrored the other way from its cut.
TEST_F(SandyCheckupTest, PlastersCoverOneCutPerRelease) {
    TurtleCheckupScene* s = openCheckup();
    ASSERT_NE(s, nullptr);
    std::vector<Node*> cuts = nodes("cleaningscene/cut.png");
    ASSERT_EQ(cuts.size(), 3u);
    pickAndMove(kPlasterPanel, onScreen(cuts[0]));
    EXPECT_TRUE(node("cleaningscene/bandich_mark.png")->getNumberOfRunningActions() > 0);  // marks blink
    up(onScreen(cuts[0]));
    EXPECT_FALSE(cuts[0]->isVisible());
    EXPECT_EQ(s->plastersPlaced(), 1);
    for (Node* mark : nodes("cleaningscene/bandich_mark.png")) EXPECT_FALSE(mark->isVisible());
    wait(0.6);
    for (int c = 1; c < 3; ++c) {
        pickAndMove(kPlasterPanel, onScreen(cuts[size_t(c)]));
        up(onScreen(cuts[size_t(c)]));
        wait(0.6);
    }
    EXPECT_EQ(tick(kPlasterPanel)->getTag(), 1);
    EXPECT_EQ(s->plastersPlaced(), 0);
    std::vector<Node*> stuck;
    for (Node* n : nodes("checkupscene/turtle/bandich.png"))
        if (n->getParent() != s) stuck.push_back(n);
    ASSERT_EQ(stuck.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto* plaster = static_cast<engine::Sprite*>(stuck[i]);
        EXPECT_NEAR(plaster->getScale(), 0.7f, 1e-4);
        EXPECT_EQ(plaster->isFlipX(), !static_cast<engine::Sprite*>(cuts[i])->isFlipX());
    }
    EXPECT_EQ(heard("sounds/sunny plast.mp3"), 3);
}

TEST_F(SandyCheckupTest, CapsuleDroppedElsewhereReturnsAndOnceEatenIsNotGivenAgain) {
    TurtleCheckupScene* s = openCheckup();
    ASSERT_NE(s, nullptr);
    Node* capsule = node("treatmentscene/tools adam_capsule big.png");
    Node* lips = s->patientFigure().pieces().lips;
    pickAndMove(kCapsulePanel, {320, 250});
    EXPECT_FALSE(lips->isVisible());
    up({320, 250});
    frames(1);
    EXPECT_FALSE(capsule->isVisible());
    EXPECT_TRUE(lips->isVisible());
    EXPECT_NEAR(capsule->getPositionX(), 529.96674f, 0.01);
    EXPECT_TRUE(s->capsuleAllowed());

    feedCapsule(s);
    EXPECT_FALSE(s->capsuleAllowed());
    EXPECT_EQ(tick(kCapsulePanel)->getTag(), 1);
    EXPECT_TRUE(lips->isVisible());
    EXPECT_EQ(heard("sounds/level 5_kid eating sound.mp3"), 1);
    mark();
    down(centre(panel(kCapsulePanel)));
    EXPECT_EQ(heard("sounds/tool_pick_up.mp3"), 0);
    EXPECT_EQ(capsule->getTag(), 0);
    up(centre(panel(kCapsulePanel)));
}

// A happy reaction in the middle of the chewing (the third plaster) stops the lips' actions; the
// chewing runs on the open mouth and still ends with the capsule's tick.
TEST_F(SandyCheckupTest, CapsuleTicksEvenWhenTheHappyReactionFallsInTheChewing) {
    TurtleCheckupScene* s = openCheckup();
    ASSERT_NE(s, nullptr);
    std::vector<Node*> cuts = nodes("cleaningscene/cut.png");
    for (int c = 0; c < 2; ++c) {
        pickAndMove(kPlasterPanel, onScreen(cuts[size_t(c)]));
        up(onScreen(cuts[size_t(c)]));
        wait(0.6);  // the plaster's way home
    }
    Vec2 mouth = onScreen(s->patientFigure().pieces().lips);
    pickAndMove(kCapsulePanel, mouth);
    up(mouth);
    wait(0.3);
    pickAndMove(kPlasterPanel, onScreen(cuts[2]));
    up(onScreen(cuts[2]));  // the third plaster: tick and happy reaction
    EXPECT_EQ(tick(kPlasterPanel)->getTag(), 1);
    wait(1.2);
    EXPECT_EQ(tick(kCapsulePanel)->getTag(), 1);
    EXPECT_EQ(count("CapsuleSceneCompleted...................."), 1);
}

}  // namespace
