// Off-screen canvases against the software renderer: strokes go into the canvas's own target with
// their own blend, earlier strokes survive later begin/end pairs, erasing makes pixels transparent,
// the canvas sprite shows the picture upright, a whole scene can be drawn in, and saving writes a
// straight-alpha PNG. Without a renderer nothing is drawn and nothing fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cpu_renderer.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

class RenderTextureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setCurrentRenderer(&gpu);
        setLogSink([this](const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        EngineTest::TearDown();
        setCurrentRenderer(nullptr);
        setLogSink(nullptr);
    }
    // A square brush of `size` points centred on (x, y).
    static Sprite* brush(float x, float y, Color3B colour, float size = 10) {
        Sprite* s = Sprite::createBlank({size, size}, colour);
        s->setPosition(x, y);
        return s;
    }
    static void stamp(RenderTexture* rt, Node* n) {
        rt->begin();
        rt->visit(n);
        rt->end();
    }
    void expectPixel(const Texture* t, int x, int y, Color4B want) {
        Color4B got = gpu.pixel(t, x, y);
        EXPECT_EQ(got.r, want.r) << "at " << x << "," << y;
        EXPECT_EQ(got.g, want.g) << "at " << x << "," << y;
        EXPECT_EQ(got.b, want.b) << "at " << x << "," << y;
        EXPECT_EQ(got.a, want.a) << "at " << x << "," << y;
    }
    CpuRenderer gpu;
    std::vector<std::string> logs;
};

constexpr Color4B kClear{0, 0, 0, 0};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

TEST_F(RenderTextureTest, StrokesLandInTheCanvasWithTheirBlendAndEarlierStrokesSurvive) {
    RefPtr<RenderTexture> rt(RenderTexture::create(64, 32));
    Texture* target = rt->getTexture();
    ASSERT_EQ(gpu.clearedTargets.size(), 1u);  // transparent when made
    EXPECT_EQ(gpu.clearedTargets[0], target);
    expectPixel(target, 10, 10, kClear);

    stamp(rt.get(), brush(10, 10, {255, 0, 0}));
    stamp(rt.get(), brush(40, 20, {0, 0, 255}));
    ASSERT_EQ(gpu.submissions.size(), 2u);
    for (auto& s : gpu.submissions) {
        EXPECT_EQ(s.target, target);
        ASSERT_EQ(s.blends.size(), 1u);
        EXPECT_EQ(s.blends[0], BlendFunc::normal());
    }
    expectPixel(target, 10, 10, kRed);  // not cleared by the second pair
    expectPixel(target, 40, 20, kBlue);
    expectPixel(target, 60, 30, kClear);
    EXPECT_EQ(gpu.clearedTargets.size(), 1u);

    Sprite* eraser = brush(10, 10, {255, 255, 255}, 4);
    eraser->setBlendFunc(BlendFunc::erase());
    stamp(rt.get(), eraser);
    EXPECT_EQ(gpu.submissions.back().blends[0], BlendFunc::erase());
    expectPixel(target, 10, 10, kClear);  // the hole under the eraser
    expectPixel(target, 6, 10, kRed);     // the rest of the stroke stays
}

TEST_F(RenderTextureTest, ClearFillsTheWholeCanvas) {
    RefPtr<RenderTexture> rt(RenderTexture::create(8, 8));
    stamp(rt.get(), brush(4, 4, {255, 0, 0}));
    rt->clear({0, 255, 0, 255});
    expectPixel(rt->getTexture(), 4, 4, {0, 255, 0, 255});
    expectPixel(rt->getTexture(), 0, 7, {0, 255, 0, 255});
}

TEST_F(RenderTextureTest, TheCanvasSpriteShowsThePictureUpright) {
    RefPtr<RenderTexture> canvas(RenderTexture::create(64, 32));
    stamp(canvas.get(), brush(32, 4, {255, 0, 0}, 8));  // a mark at the bottom
    Sprite* shown = canvas->getSprite();
    EXPECT_EQ(shown->getTexture(), canvas->getTexture());
    EXPECT_EQ(shown->getContentSize(), (Size{64, 32}));
    shown->setPosition(32, 16);

    // Draw the canvas sprite into a second canvas: the mark must stay at the bottom.
    RefPtr<RenderTexture> copy(RenderTexture::create(64, 32));
    stamp(copy.get(), shown);
    expectPixel(copy->getTexture(), 32, 4, kRed);
    expectPixel(copy->getTexture(), 32, 27, kClear);
}

TEST_F(RenderTextureTest, NodesAreDrawnWhereTheSceneHasThem) {
    RefPtr<RenderTexture> rt(RenderTexture::create(640, 960));
    Node* tray = Node::create();
    tray->setPosition(300, 400);
    scene->addChild(tray);
    Sprite* cup = brush(20, 30, {0, 0, 255});
    tray->addChild(cup);
    scene->addChild(brush(100, 100, {255, 0, 0}));

    stamp(rt.get(), cup);  // one node: its parents' transforms apply
    expectPixel(rt->getTexture(), 320, 430, kBlue);
    expectPixel(rt->getTexture(), 100, 100, kClear);

    rt->begin();
    rt->visitRunningScene();
    rt->end();
    expectPixel(rt->getTexture(), 100, 100, kRed);
    expectPixel(rt->getTexture(), 320, 430, kBlue);
}

TEST_F(RenderTextureTest, SavingWritesTopRowFirstWithStraightAlpha) {
    RefPtr<RenderTexture> rt(RenderTexture::create(16, 8));
    rt->clear({0, 255, 0, 128});
    stamp(rt.get(), brush(2, 6, {255, 0, 0}, 4));  // top-left corner
    std::string path = testing::TempDir() + "canvas_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(rt->saveToFile(path));
    Image img;
    ASSERT_TRUE(decodeImage(path, img));
    ::unlink(path.c_str());
    ASSERT_EQ(img.width, 16);
    ASSERT_EQ(img.height, 8);
    const uint8_t* topLeft = &img.rgba[(1 * 16 + 1) * 4];
    EXPECT_EQ(topLeft[0], 255);
    EXPECT_EQ(topLeft[3], 255);
    const uint8_t* bottomRight = &img.rgba[(7 * 16 + 15) * 4];
    EXPECT_NEAR(bottomRight[1], 255, 1);  // premultiplied 128 back to full green
    EXPECT_EQ(bottomRight[0], 0);
    EXPECT_EQ(bottomRight[3], 128);
}

TEST_F(RenderTextureTest, WithoutARendererNothingIsDrawnAndSavingFails) {
    setCurrentRenderer(nullptr);
    RefPtr<RenderTexture> rt(RenderTexture::create(32, 32));
    stamp(rt.get(), brush(5, 5, {255, 0, 0}));
    rt->clear({255, 255, 255, 255});
    EXPECT_FALSE(rt->saveToFile(testing::TempDir() + "never.png"));
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_NE(rt->getSprite(), nullptr);
    setCurrentRenderer(&gpu);
    EXPECT_TRUE(gpu.submissions.empty());
    EXPECT_TRUE(gpu.clearedTargets.empty());
}

TEST_F(RenderTextureTest, AnEmptySizeDrawsNothingAndSaysSo) {
    RefPtr<RenderTexture> rt(RenderTexture::create(0, 10));
    stamp(rt.get(), brush(5, 5, {255, 0, 0}));
    EXPECT_TRUE(gpu.submissions.empty());
    EXPECT_FALSE(rt->saveToFile(testing::TempDir() + "empty.png"));
    EXPECT_FALSE(logs.empty());
}

}  // namespace
