// Clipped drawing and the scroll view: quads the screen's draw list leaves out (wholly off the
// screen or outside their scissor) while other lists keep them; the scissor rectangles a clip layer and a scroll view
// put on their quads (nested, off screen, following a moving parent) and give back afterwards; scroll offsets clamped
// to the content; drags that scroll while the screen's own layer still sees every touch, taps that do not scroll, and
// hidden views that ignore touches.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/clipping_layer.h"
#include "engine/renderer.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

// The rectangle matters only when the scissor is expected on. If it is off by mistake, the first
// check reports that and the rectangle is not compared. The small tolerance allows for float
// rounding.
void expectScissor(const Scissor& s, bool enabled, Rect r = {}) {
    EXPECT_EQ(s.enabled, enabled);
    if (!enabled || !s.enabled) return;
    EXPECT_NEAR(s.rect.minX(), r.minX(), 1e-3);
    EXPECT_NEAR(s.rect.minY(), r.minY(), 1e-3);
    EXPECT_NEAR(s.rect.size.width, r.size.width, 1e-3);
    EXPECT_NEAR(s.rect.size.height, r.size.height, 1e-3);
}

// The first quad drawn by a node (a blank sprite draws exactly one).
const Quad* quadOf(const DrawList& list, float x, float y) {
    // The centre is the average of the opposite corners v[0] and v[3], matched to within half a
    // point. The result points into the list, so it must be looked up again once the list is
    // replaced.
    for (const Quad& q : list.quads)
        if (std::abs((q.v[0].x + q.v[3].x) / 2 - x) < 0.5f && std::abs((q.v[0].y + q.v[3].y) / 2 - y) < 0.5f) return &q;
    return nullptr;
}

class ClipTest : public EngineTest {
protected:
    // Visits the scene straight into a new list instead of running a frame, so no time passes and
    // quads off the screen stay in the list.
    DrawList draw() {
        DrawList list;
        Director::instance().visitRunningScene(list);
        return list;
    }
};

TEST_F(ClipTest, ClipLayerScissorsItsSubtreeAndRestoresTheScissorItFound) {
    // The third row's overlap runs in x from 100 to min(200, 261) = 200 and in y from 200 to
    // min(250, 361) = 250, giving 100x50. In the last row the outer clip ends at 50, before the
    // inner one starts. The result keeps the inner corner with zero size and stays enabled, since
    // a disabled scissor would let everything show.
    const struct {
        const char* name;
        bool outer;
        Rect outerRect;
        Rect clip;
        Rect expected;
    } rows[] = {
        {"alone", false, {}, {100, 200, 161, 161}, {100, 200, 161, 161}},
        {"partly off the screen is kept as given", false, {}, {-50, 900, 161, 161}, {-50, 900, 161, 161}},
        {"inside another clip: the overlap", true, {0, 0, 200, 250}, {100, 200, 161, 161}, {100, 200, 100, 50}},
        {"no overlap: nothing shows", true, {0, 0, 50, 50}, {100, 200, 161, 161}, {100, 200, 0, 0}},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.name);
        scene->removeAllChildren();
        Node* host = scene;
        if (r.outer) {
            ClippingRectLayer* outer = ClippingRectLayer::create();
            outer->setClipRect(r.outerRect);
            scene->addChild(outer);
            host = outer;
        }
        // The z orders 0, 1 and 2 fix the drawing order: a sprite before the clip layer, one
        // inside it and one after it. The clip layers add no quads themselves, so the list holds
        // exactly three.
        host->addChild(Sprite::createBlank({4, 4}), 0);
        ClippingRectLayer* clip = ClippingRectLayer::create();
        clip->setClipRect(r.clip);
        host->addChild(clip, 1);
        Sprite* inside = Sprite::createBlank({4, 4});
        inside->setPosition(150, 250);
        clip->addChild(inside);
        Sprite* after = Sprite::createBlank({4, 4});
        after->setPosition(500, 500);
        host->addChild(after, 2);

        DrawList list = draw();
        ASSERT_EQ(list.quads.size(), 3u);
        expectScissor(list.quads[0].scissor, r.outer, r.outerRect);
        expectScissor(list.quads[1].scissor, true, r.expected);
        expectScissor(list.quads[2].scissor, r.outer, r.outerRect);  // given back
        // After the visit the list's own scissor is off again, even when an outer clip was in use.
        expectScissor(list.scissor, false);
    }
}

// Records the quads of each screen frame.
class ScreenRecorder : public Renderer {
public:
    // Holds just the latest screen submission, since each one replaces the one before.
    std::vector<Quad> screen;
    void submit(const DrawList& list, Texture* target) override {
        // A null target stands for the screen; drawing into a texture is not recorded.
        if (!target) screen = list.quads;
    }
    void clearScreen(Color4B) override {}
    void clearTarget(Texture*, Color4B) override {}
    bool readPixels(Texture*, int&, int&, std::vector<uint8_t>&) override { return false; }
    void releaseTexture(Texture*) override {}
};

// The screen is 640x960 points. A square at x = -21 ends at -1 and is left out, while one at 640
// only touches the edge and is still drawn. The clip window ends at 300, so a square from 290 to
// 310 overlaps it and one starting at 400 does not.
TEST_F(ClipTest, ScreenFrameLeavesOutQuadsOffTheScreenOrOutsideTheirScissor) {
    // A 20x20 square at each place, under a clip window of (100, 100, 200, 200).
    const struct {
        const char* name;
        Vec2 at;       // bottom-left corner
        bool clipped;  // under the clip window
        bool drawn;
    } rows[] = {
        {"on the screen", {300, 400}, false, true},
        {"over the left edge", {-10, 400}, false, true},
        {"over the top edge", {300, 950}, false, true},
        {"touching the right edge", {640, 400}, false, true},
        {"left of the screen", {-21, 400}, false, false},
        {"above the screen", {300, 961}, false, false},
        {"far below", {300, -5000}, false, false},
        {"inside the clip window", {150, 150}, true, true},
        {"over the clip window's edge", {290, 150}, true, true},
        {"on the screen, outside the clip window", {400, 150}, true, false},
        {"off the screen and outside the clip window", {-100, -100}, true, false},
    };
    ScreenRecorder recorder;
    // The recorder is a local object, so it must be unset as the current renderer before the test
    // returns.
    setCurrentRenderer(&recorder);
    for (auto& r : rows) {
        SCOPED_TRACE(r.name);
        scene->removeAllChildren();
        ClippingRectLayer* clip = ClippingRectLayer::create();
        clip->setClipRect({100, 100, 200, 200});
        scene->addChild(clip);
        Sprite* square = Sprite::createBlank({20, 20});
        // With the anchor at the bottom-left corner, the position is the corner given in the
        // table.
        square->setAnchorPoint({0, 0});
        square->setPosition(r.at.x, r.at.y);
        (r.clipped ? static_cast<Node*>(clip) : scene)->addChild(square);
        Sprite* marker = Sprite::createBlank({4, 4});  // always on screen: the frame is drawn
        marker->setPosition(320, 480);
        scene->addChild(marker);

        frames(1);
        // The marker sits outside the clip layer and counts in each row, so the size is two when
        // the square is drawn and one when it is left out.
        EXPECT_EQ(recorder.screen.size(), r.drawn ? 2u : 1u);
        EXPECT_EQ(draw().quads.size(), 2u) << "a list built for a dump or a test keeps every quad";
    }
    setCurrentRenderer(nullptr);
}

// A layer whose window follows a point, as a torch beam or an x-ray window would.
class WindowLayer : public ClippingRectLayer {
public:
    Vec2 corner;

protected:
    // Runs during drawing, so changing corner is enough to move the window at the next draw.
    void updateClipRect() override { setClipRect({corner.x, corner.y, 161, 161}); }
};

TEST_F(ClipTest, ClipRectangleIsRecomputedAtEveryDraw) {
    // WindowLayer declares no create() of its own, so the test allocates it and calls autorelease,
    // leaving the scene to keep it alive.
    auto* layer = new WindowLayer();
    layer->autorelease();
    scene->addChild(layer);
    layer->addChild(Sprite::createBlank({10, 10}));
    layer->corner = {10, 20};
    // The temporary list lives until the end of the full statement, so passing a reference into it
    // is valid here.
    expectScissor(draw().quads.at(0).scissor, true, {10, 20, 161, 161});
    layer->corner = {300, 400};
    expectScissor(draw().quads.at(0).scissor, true, {300, 400, 161, 161});

    // The rectangle is in screen design points: a scene turning and zooming away (a
    // rotate-and-zoom exit) moves the drawing but not the window.
    const float cornerBefore = draw().quads.at(0).v[0].x;
    scene->setRotation(120);
    scene->setScale(0.4f);
    DrawList list = draw();
    expectScissor(list.quads.at(0).scissor, true, {300, 400, 161, 161});
    EXPECT_GT(std::fabs(list.quads.at(0).v[0].x - cornerBefore), 1) << "the sprite itself did move";
}

// A screen layer that records what reaches it.
class ScreenLayer : public Layer {
public:
    // One letter for each handler call: b for began, m for moved, e for ended.
    std::vector<char> phases;
    Vec2 down, up;
    void ccTouchesBegan(const Touches& t) override {
        phases.push_back('b');
        down = t[0]->getLocation();
    }
    void ccTouchesMoved(const Touches&) override { phases.push_back('m'); }
    void ccTouchesEnded(const Touches& t) override {
        phases.push_back('e');
        up = t[0]->getLocation();
    }
};

// Builds the nesting scene, screen layer, panel, scroll view. The pointers are borrowed, as the
// scene tree owns the nodes.
class ScrollTest : public ClipTest {
protected:
    void SetUp() override {
        // Must come first, because it provides the scene that the nodes are added to.
        ClipTest::SetUp();
        screen = new ScreenLayer();
        screen->autorelease();
        screen->setTouchEnabled(true);
        scene->addChild(screen);
        panel = Sprite::createBlank({640, 200});
        panel->setAnchorPoint({0, 0});
        panel->setPosition(0, 100);
        screen->addChild(panel);
        // The panel stands at y 100 and the strip 1 above that, so on screen the strip covers x 0
        // to 640 and y 101 to 197. Content 2250 wide in a 640 view allows offsets from 640 - 2250
        // = -1610 up to 0.
        strip = ScrollView::create({640, 96});
        strip->setPosition(0, 1);
        strip->getContainer()->setContentSize({2250, 96});
        panel->addChild(strip, 3);
    }
    // Runs one frame for each event, so each phase is handled before the next is queued.
    void touch(TouchPhase phase, float x, float y) {
        Director::instance().input().pushTouch(phase, 1, {x, y});
        frames(1);
    }
    // Needs at least one point. The touch ends at the last point again, so lifting the finger adds
    // no movement.
    void drag(std::vector<Vec2> points) {
        touch(TouchPhase::Began, points[0].x, points[0].y);
        for (size_t i = 1; i < points.size(); ++i) touch(TouchPhase::Moved, points[i].x, points[i].y);
        touch(TouchPhase::Ended, points.back().x, points.back().y);
    }
    ScreenLayer* screen = nullptr;
    Sprite* panel = nullptr;
    ScrollView* strip = nullptr;
};

TEST_F(ScrollTest, OffsetIsClampedToTheContent) {
    // Offsets below -1610 stop there and positive ones stop at 0. Content of 300 is narrower than
    // the view, so there is nothing to scroll and the offset stays 0.
    const struct {
        float content, asked, expected;
    } rows[] = {
        // clang-format off
        {2250, 0, 0},
        {2250, 120, 0},
        {2250, -500, -500},
        {2250, -1610, -1610},
        {2250, -5000, -1610},
        {300, -100, 0},
        // clang-format on
    };
    for (auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.content << " / " << r.asked);
        // The size is set before the offset, because the limits follow from it.
        strip->getContainer()->setContentSize({r.content, 96});
        strip->setContentOffset({r.asked, 0});
        EXPECT_FLOAT_EQ(strip->getContentOffset().x, r.expected);
    }
}

TEST_F(ScrollTest, DragsScrollTapsDoNotAndTheScreenSeesEveryTouch) {
    // A drag from 300 to 180 moves the content by -120. The far drag of -2600 stops at -1610. The
    // touch at y 250 starts on the panel but above the strip's top at 197, so it must not scroll
    // even after it moves onto the strip.
    const struct {
        const char* name;
        std::vector<Vec2> path;
        float offset;
    } rows[] = {
        {"tap", {{200, 150}, {200, 150}}, 0},
        {"drag left", {{300, 150}, {250, 150}, {180, 150}}, -120},
        {"drag right past the left end", {{300, 150}, {400, 150}}, 0},
        {"drag far left stops at the right end", {{600, 150}, {-2000, 150}}, -1610},
        {"starts above the strip", {{300, 250}, {100, 150}}, 0},
        {"vertical moves do not scroll", {{300, 120}, {300, 180}}, 0},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The strip is shared by the rows, so each must start from a known offset.
        strip->setContentOffset({0, 0});
        screen->phases.clear();
        drag(r.path);
        EXPECT_FLOAT_EQ(strip->getContentOffset().x, r.offset);
        EXPECT_FLOAT_EQ(strip->getContentOffset().y, 0);
        EXPECT_FALSE(strip->isDragging());
        // One b, one m for each point after the first, and one e: three points give b, m, m, e.
        std::vector<char> expected{'b'};
        expected.insert(expected.end(), r.path.size() - 1, 'm');
        expected.push_back('e');
        EXPECT_EQ(screen->phases, expected);
        // The screen layer sees the finger's full travel, including the part beyond the strip's
        // limit.
        EXPECT_EQ(screen->up.x - screen->down.x, r.path.back().x - r.path.front().x);
    }
}

TEST_F(ScrollTest, HiddenStripsIgnoreTouches) {
    // Hides first the strip itself, then its parent: a hidden ancestor must stop the scrolling
    // too. The screen layer stays visible and still hears the touch end.
    for (Node* hidden : std::vector<Node*>{strip, panel}) {
        hidden->setVisible(false);
        drag({{300, 150}, {100, 150}});
        EXPECT_FLOAT_EQ(strip->getContentOffset().x, 0);
        EXPECT_EQ(screen->phases.back(), 'e');
        hidden->setVisible(true);
    }
    // The same drag scrolls once both are visible, so the zeros above came from hiding and not
    // from a drag that misses.
    drag({{300, 150}, {100, 150}});
    EXPECT_FLOAT_EQ(strip->getContentOffset().x, -200);
}

TEST_F(ScrollTest, ContentIsClippedToTheViewportWhereverTheViewIs) {
    Sprite* thumb = Sprite::createBlank({80, 80});
    // The thumb's centre is at x 820 in the container. It is 80 high and centred at y 10, so it
    // reaches below the viewport.
    thumb->setPosition(50 + 110 * 7, 10);
    strip->getContainer()->addChild(thumb);
    panel->addChild(Sprite::createBlank({10, 10}), 4);  // drawn after the strip

    strip->setContentOffset({-300, 0});
    DrawList list = draw();
    // On screen the centre is at x 820 - 300 = 520 and y 100 + 1 + 10 = 111, the sum of the panel,
    // strip and thumb positions.
    const Quad* q = quadOf(list, 50 + 770 - 300, 100 + 1 + 10);
    ASSERT_NE(q, nullptr);
    expectScissor(q->scissor, true, {0, 101, 640, 96});
    expectScissor(list.quads.back().scissor, false);

    panel->setPosition(40, 300);  // the panel slides up: the window goes with it
    panel->setScale(0.5f);
    list = draw();
    // The same 520 and 11 inside the panel are halved and moved: x 40 + 260 = 300 and y 300 + 5.5
    // = 305.5. The window scales in the same way, to 320x48 with its bottom at 300 + 0.5. Unlike
    // the plain clip layer's rectangle, it follows its parents.
    q = quadOf(list, 40 + (770 - 300 + 50) * 0.5f, 300 + (1 + 10) * 0.5f);
    ASSERT_NE(q, nullptr);
    expectScissor(q->scissor, true, {40, 300.5f, 320, 48});
}

}  // namespace
