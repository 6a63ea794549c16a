// Nodes: transforms, conversion (including through scale 0), bounding boxes under rotation, scale
// and flip, z-order drawing order, opacity that does not cascade, removal with cleanup.
#include <gtest/gtest.h>
#include <cmath>

#include "engine/actions.h"
#include "engine/draw_list.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

using namespace engine;

// Tests here build small trees under the fixture's scene, then check either the converted points
// or the quads a DrawList collects. Anything that needs time to pass goes through frames().
class NodeTest : public EngineTest {};

// Compares the four edges rather than origin and size. The tolerance absorbs the rounding that
// sine and cosine leave in rotated boxes.
static void expectRect(const Rect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.minX(), x0, 1e-3);
    EXPECT_NEAR(r.minY(), y0, 1e-3);
    EXPECT_NEAR(r.maxX(), x1, 1e-3);
    EXPECT_NEAR(r.maxY(), y1, 1e-3);
}

TEST_F(NodeTest, BoundingBoxesFollowAnchorScaleRotationButNotFlip) {
    const struct {
        const char* name;
        Vec2 anchor;
        float sx, sy, rot;
        bool flip;
        // Expected edges in the order left, bottom, right, top. Every row starts from a 100 by 40
        // sprite at (100, 100). At 45 degrees the half extent on both axes is (50 + 20) * 0.7071 =
        // 49.4975.
        float x0, y0, x1, y1;
    } rows[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, false, 50, 80, 150, 120},
        {"bottom anchor", {0.5f, 0}, 1, 1, 0, false, 50, 100, 150, 140},
        {"scaled x/y", {0.5f, 0.5f}, 2, 0.5f, 0, false, 0, 90, 200, 110},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, false, 80, 50, 120, 150},
        {"45 degrees encloses",
         {0.5f, 0.5f},
         1,
         1,
         45,
         false,
         100 - 49.4975f,
         100 - 49.4975f,
         100 + 49.4975f,
         100 + 49.4975f},
        {"mirrored both ways", {0, 0}, 1, 1, 0, true, 100, 100, 200, 140},
        {"scale 0", {0.5f, 0.5f}, 0, 0, 0, false, 100, 100, 100, 100},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The sprite gets no parent, so the box has to come from its own size and transform alone.
        Sprite* s = Sprite::createBlank({100, 40});
        s->setPosition(100, 100);
        s->setAnchorPoint(r.anchor);
        s->setScale(r.sx, r.sy);
        s->setRotation(r.rot);
        // Flipping must not move the box: with anchor (0, 0) it still runs right and up from the
        // position, 100..200 by 100..140.
        s->setFlipX(r.flip);
        s->setFlipY(r.flip);
        expectRect(s->boundingBox(), r.x0, r.y0, r.x1, r.y1);
    }
}

// Seen from the anchor, corner (0, 100) is at (-50, 50). A clockwise quarter turn takes (x, y) to
// (y, -x), giving (50, 50) and so (250, 250) in the world. Turning the other way would give (150,
// 150).
TEST_F(NodeTest, RotationIsClockwiseAboutTheAnchor) {
    Node* n = Node::create();
    n->setContentSize({100, 100});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 200);
    n->setRotation(90);
    scene->addChild(n);
    // The node's top-left corner (0, 100) ends at the top-right on screen.
    Vec2 p = n->convertToWorldSpace({0, 100});
    EXPECT_NEAR(p.x, 250, 1e-3);
    EXPECT_NEAR(p.y, 250, 1e-3);
}

// The body's centre is at (320, 480), so its bottom-left corner is at (320 - 150, 480 - 200) =
// (170, 280). Node-space points count from that corner, not from the anchor.
TEST_F(NodeTest, ConversionsMeasureFromTheBottomLeftCornerAndRoundTrip) {
    Node* body = Node::create();
    body->setContentSize({300, 400});
    body->setAnchorPoint({0.5f, 0.5f});
    body->setPosition(320, 480);
    scene->addChild(body);
    Node* head = Node::create();
    head->setContentSize({100, 100});
    // Anchored by its bottom middle to the middle of the body's top edge. At half scale,
    // conversions through the head must undo its own scale as well as the body's offset.
    head->setAnchorPoint({0.5f, 0});
    head->setPosition(150, 400);
    head->setScale(0.5f);
    body->addChild(head);
    Vec2 world = body->convertToWorldSpace({0, 0});
    EXPECT_EQ(world, Vec2(170, 280));
    Vec2 local = body->convertToNodeSpace({320, 480});
    EXPECT_EQ(local, Vec2(150, 200));
    Vec2 round = head->convertToNodeSpace(head->convertToWorldSpace({12, 34}));
    EXPECT_NEAR(round.x, 12, 1e-3);
    EXPECT_NEAR(round.y, 34, 1e-3);
    // Conversion works during a build: before the node is in any running scene.
    Node* loose = Node::create();
    // With no content size the anchor adds no offset, so only the position is subtracted.
    loose->setPosition(10, 20);
    EXPECT_EQ(loose->convertToNodeSpace({15, 25}), Vec2(5, 5));

    // Transforms are current right after every setter, for the node and for its subtree: a build
    // converts points into the body at scale 1 and only then shrinks it.
    Vec2 before = head->convertToNodeSpace({320, 700});
    // Only the parent changes, yet the head's conversion must change too. The point (320, 700) is
    // (50, 40) in the head before, and about (50, 63.16) after, because 220 / 0.95 = 231.58
    // replaces 220 above the body's centre.
    body->setScale(0.95f);
    Vec2 after = head->convertToNodeSpace({320, 700});
    // A round trip alone would also pass if both directions used the same stale transform, so the
    // inequality is needed as well.
    EXPECT_NE(before, after);
    Vec2 back = head->convertToWorldSpace(after);
    EXPECT_NEAR(back.x, 320, 1e-3);
    EXPECT_NEAR(back.y, 700, 1e-3);
    body->setPosition(0, 0);
    body->setRotation(90);
    head->setAnchorPoint({0, 0});
    back = head->convertToWorldSpace(head->convertToNodeSpace({320, 700}));
    EXPECT_NEAR(back.x, 320, 1e-3);
    EXPECT_NEAR(back.y, 700, 1e-3);
    // (150, 200) is the centre of the 300 by 400 body, which is its anchor. It lands on the
    // position whatever the rotation and scale.
    EXPECT_NEAR(body->convertToWorldSpace({150, 200}).x, 0, 1e-3) << "the anchor stays the pivot";
}

TEST_F(NodeTest, TagsBelongToTheGame) {
    Sprite* s = Sprite::createBlank({10, 10});
    EXPECT_EQ(s->getTag(), 0) << "a node is 'tag 0 until shown'";
    scene->addChild(s, 3);
    s->runAction(MoveBy::create(0.1, {1, 0}));
    s->setTag(1);
    s->setLocalZOrder(-1);
    // Ten frames outlast the 0.1 s move, so the tag is read after the action has ended.
    frames(10);
    EXPECT_EQ(s->getTag(), 1) << "running, reordering and finishing actions leave the tag alone";
    Node* tower = Node::create();
    scene->addChild(tower);
    Sprite* popup = Sprite::createBlank({5, 5});
    // The arguments are z order, then tag: the popup draws behind the tower and is found by 4, no
    // longer by the initial 0.
    tower->addChild(popup, -1, 4);
    EXPECT_EQ(tower->getChildByTag(4), popup);
    EXPECT_EQ(tower->getChildByTag(0), nullptr);
}

// A scale of 0 has no inverse, so the conversion has to yield a point that no hit test accepts.
TEST_F(NodeTest, ConvertingIntoANodeUnderScaleZeroHitsNoRectangle) {
    Node* dialog = Node::create();
    dialog->setContentSize({400, 300});
    dialog->setAnchorPoint({0.5f, 0.5f});
    dialog->setPosition(320, 480);
    dialog->setScale(0);
    scene->addChild(dialog);
    Sprite* button = Sprite::createBlank({100, 50});
    button->setPosition(200, 150);
    dialog->addChild(button);
    // (200, 150) is the button's own centre in dialog space. It would count as a hit if the
    // conversion handed the touch back unchanged.
    for (Vec2 touch : {Vec2(320, 480), Vec2(0, 0), Vec2(200, 150)}) {
        Vec2 p = dialog->convertToNodeSpace(touch);
        EXPECT_FALSE(button->boundingBox().containsPoint(p));
        // The huge rectangle also rules out falling back to an ordinary point such as the origin.
        EXPECT_FALSE(Rect(-1e9f, -1e9f, 2e9f, 2e9f).containsPoint(p));
    }
}

TEST_F(NodeTest, RectanglesIncludeTheirEdges) {
    // Rect takes origin and size: b begins exactly where a ends, and c leaves a gap of 0.01.
    Rect a(0, 0, 10, 10), b(10, 0, 5, 5), c(10.01f, 0, 5, 5);
    EXPECT_TRUE(a.containsPoint({10, 10}));
    EXPECT_TRUE(a.intersectsRect(b));
    EXPECT_FALSE(a.intersectsRect(c));
}

TEST_F(NodeTest, ChildrenDrawByZThenInsertionAndNegativeZBehindTheParent) {
    Sprite* parent = Sprite::createBlank({10, 10}, {1, 0, 0});
    scene->addChild(parent);
    // The red byte serves as an identity, so the draw order can be read back from the vertices.
    // The parent carries 1.
    auto child = [&](int z, uint8_t id) {
        Sprite* s = Sprite::createBlank({10, 10}, {id, 0, 0});
        parent->addChild(s, z);
        return s;
    };
    child(2, 10);
    child(-1, 20);
    Sprite* late = child(0, 30);
    child(0, 40);
    child(-2, 50);
    auto order = [&] {
        DrawList list;
        Director::instance().visitRunningScene(list);
        std::vector<int> ids;
        for (auto& q : list.quads) ids.push_back(q.v[0].r);
        return ids;
    };
    // Insertion order was 10, 20, 30, 40, 50. Z orders -2 and -1 come before the parent, the two
    // children at 0 keep their insertion order, and 2 comes last.
    EXPECT_EQ(order(), (std::vector<int>{50, 20, 1, 30, 40, 10}));
    late->setLocalZOrder(0);  // goes last among its z
    EXPECT_EQ(order(), (std::vector<int>{50, 20, 1, 40, 30, 10}));
    late->setVisible(false);
    EXPECT_EQ(order(), (std::vector<int>{50, 20, 1, 40, 10}));
    parent->setVisible(false);
    EXPECT_TRUE(order().empty()) << "a hidden node hides its subtree";
}

TEST_F(NodeTest, OpacityDoesNotCascade) {
    Sprite* tool = Sprite::createBlank({10, 10});
    tool->setOpacity(0);
    scene->addChild(tool);
    Sprite* held = Sprite::createBlank({10, 10});
    tool->addChild(held);
    DrawList list;
    Director::instance().visitRunningScene(list);
    // A fully transparent sprite still emits its quad, so the parent is at index 0 and the child
    // at 1.
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_EQ(list.quads[0].v[0].a, 0);
    EXPECT_EQ(list.quads[1].v[0].a, 255);
}

TEST_F(NodeTest, FlipMirrorsTheTextureCoordinatesOnly) {
    Sprite* s = Sprite::createBlank({10, 10});
    s->setFlipX(true);
    scene->addChild(s);
    Sprite* child = Sprite::createBlank({4, 4});
    // Centred on (2, 2) and 4 wide, the child has its left edge at the parent's x = 0. It would
    // land elsewhere if the flip mirrored the subtree too.
    child->setPosition(2, 2);
    s->addChild(child);
    DrawList list;
    Director::instance().visitRunningScene(list);
    EXPECT_GT(list.quads[0].v[0].u, list.quads[0].v[1].u);
    EXPECT_NEAR(list.quads[1].v[0].x, s->convertToWorldSpace({0, 0}).x, 1e-3);
}

TEST_F(NodeTest, LayersScaleAboutTheScreenCentreAndArePlacedByTheirCorner) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(0, 0));
    layer->setScale(1.05f);
    Vec2 c = layer->convertToWorldSpace({320, 480});
    EXPECT_NEAR(c.x, 320, 1e-3);
    EXPECT_NEAR(c.y, 480, 1e-3);
    // Touches go through the zoom: a screen point converted into the zoomed layer lands where the
    // layer shows that point.
    Vec2 edge = layer->convertToNodeSpace({640, 960});
    // Distances from the centre shrink by the zoom: 320 + 320 / 1.05 is about 624.76, and 480 +
    // 480 / 1.05 about 937.14.
    EXPECT_NEAR(edge.x, 320 + 320 / 1.05f, 1e-3);
    EXPECT_NEAR(edge.y, 480 + 480 / 1.05f, 1e-3);
    // Back to scale 1, so that only the position shifts the points below.
    layer->setScale(1);
    layer->setPosition(0, 10);
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Vec2(0, 10));
    EXPECT_EQ(layer->convertToNodeSpace({100, 100}), Vec2(100, 90)) << "a shaken layer moves its touches too";
}

TEST_F(NodeTest, RemovingASubtreeStopsItsActionsAndTimersAndFreesIt) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* child = Node::create();
    parent->addChild(child);
    int ticks = 0;
    child->schedule("t", 0.1f, [&](float) { ++ticks; });
    child->scheduleOnce("once", 0.05f, [&](float) { ++ticks; });
    // Two frames are shorter than both delays, so neither timer has fired when the subtree is
    // removed.
    frames(2);
    parent->removeFromParent();
    // Both node pointers must be left alone from here on. The counter is captured by reference and
    // outlives the frames below, so a timer that survived would show up in it.
    drainAutoreleasePool();
    frames(30);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(Director::instance().getActionManager().targetCount(), 0u);
}
