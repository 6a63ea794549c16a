// The GL renderer on an offscreen context: what a small scene puts on the screen at several window
// sizes, blend functions, scissor clipping in design points, painting into render targets, PNG
// files, batching, lazy and failed uploads, and giving everything back after a lost context.
#include <filesystem>
#include <fstream>

#include "engine/gl/capture.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "tests/render/render_fixture.h"

using engine::BlendFunc;
using engine::Color4B;
using engine::DrawList;
using engine::Rect;
using engine::Scissor;
using engine::Sprite;
using engine::Texture;

namespace {

const Pixel kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// Where a design point lands in a picture read back from a w x h screen (top row first).
struct Spot {
    int x, y;
};
Spot pixelOf(float designX, float designY, int w, int h) {
    return {int(designX * float(w) / 640.0f), int((960.0f - designY) * float(h) / 960.0f)};
}

engine::RefPtr<Texture> newTarget(int w, int h) { return engine::RefPtr<Texture>(Texture::createRenderTarget(w, h)); }

DrawList listOf(std::initializer_list<engine::Quad> quads) {
    DrawList list;
    list.quads = quads;
    return list;
}

}  // namespace

// ---------------------------------------------------------------------------
// The screen

TEST_F(RenderTest, SceneAppearsWhereItsDesignPointsSayAtEveryWindowSize) {
    // A grey backdrop, the halves picture stretched over the top-left quarter, a white square at
    // half opacity in the bottom-right corner and the hole picture (transparent bottom row).
    auto* backdrop = Sprite::createBlank({640, 960}, {60, 60, 60});
    backdrop->setAnchorPoint({0, 0});
    scene->addChild(backdrop);
    auto* halves = Sprite::create("halves.png");
    halves->setAnchorPoint({0, 0});
    halves->setPosition(0, 480);
    halves->setScaleX(320.0f / 4);
    halves->setScaleY(480.0f / 2);
    scene->addChild(halves);
    auto* faded = Sprite::createBlank({160, 160}, {255, 255, 255});
    faded->setAnchorPoint({0, 0});
    faded->setPosition(480, 0);
    faded->setOpacity(128);
    scene->addChild(faded);
    auto* hole = Sprite::create("hole.png");
    hole->setAnchorPoint({0, 0});
    hole->setPosition(320, 480);
    hole->setScale(100);
    scene->addChild(hole);

    struct Size {
        int w, h;
    } sizes[] = {{640, 960}, {320, 480}, {480, 480}, {600, 200}};
    for (Size s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        screenSize(s.w, s.h);
        frame();
        Picture p = screen();
        ASSERT_EQ(p.w, s.w);
        ASSERT_EQ(p.h, s.h);
        auto at = [&](float x, float y) {
            Spot sp = pixelOf(x, y, s.w, s.h);
            return p.at(sp.x, sp.y);
        };
        EXPECT_TRUE(near(at(40, 900), kRed));                  // top-left: the red half
        EXPECT_TRUE(near(at(280, 520), kBlue));                // the blue half reaches the middle
        EXPECT_TRUE(near(at(560, 80), {158, 158, 158, 255}));  // 255 * 0.5 + 60 * 0.5
        EXPECT_TRUE(near(at(400, 660), {0, 255, 0, 255}));     // the hole picture's opaque top row
        EXPECT_TRUE(near(at(400, 520), {60, 60, 60, 255}));    // its transparent row shows the backdrop
        EXPECT_TRUE(near(at(600, 900), {60, 60, 60, 255}));
    }
}

TEST_F(RenderTest, BlendFunctionsCombinePremultipliedColours) {
    // Onto opaque blue, a red quad at half alpha.
    struct Case {
        const char* name;
        BlendFunc blend;
        Pixel expected;
    } cases[] = {
        {"normal", BlendFunc::normal(), {128, 0, 127, 255}},
        {"additive", BlendFunc::additive(), {64, 0, 255, 255}},
        {"erase", BlendFunc::erase(), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto canvas = newTarget(8, 8);
        renderer->clearTarget(canvas.get(), {0, 0, 255, 255});
        renderer->submit(listOf({solidQuad({0, 0, 4, 8}, {255, 0, 0, 128}, c.blend)}), canvas.get());
        Picture p = target(canvas.get());
        EXPECT_TRUE(near(p.at(1, 4), c.expected));
        EXPECT_TRUE(near(p.at(6, 4), kBlue));  // beside the quad nothing changed
    }
}

TEST_F(RenderTest, OpaquePicturesAtFullOpacityLookTheSameWhetherBlendedOrNot) {
    // Onto opaque blue: the white dot (opaque) tinted red, and the picture with clear pixels below
    // its green row. Only the first case may skip blending; every case must show its blend.
    struct Case {
        const char* name;
        const char* picture;
        Color4B colour;
        BlendFunc blend;
        Pixel top, bottom;  // inside the quad, its upper and lower half
    } cases[] = {
        {"opaque at full opacity", "dot.png", {255, 0, 0, 255}, BlendFunc::normal(), kRed, kRed},
        {"opaque at half opacity",
         "dot.png",
         {255, 0, 0, 128},
         BlendFunc::normal(),
         {128, 0, 127, 255},
         {128, 0, 127, 255}},
        {"opaque, added", "dot.png", {255, 0, 0, 255}, BlendFunc::additive(), {255, 0, 255, 255}, {255, 0, 255, 255}},
        {"clear pixels at full opacity",
         "hole.png",
         {255, 255, 255, 255},
         BlendFunc::normal(),
         {0, 255, 0, 255},
         kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture* picture = engine::TextureCache::instance().addImage(c.picture);
        auto canvas = newTarget(8, 8);
        renderer->clearTarget(canvas.get(), {0, 0, 255, 255});
        renderer->submit(listOf({solidQuad({0, 0, 4, 8}, c.colour, c.blend, {}, picture)}), canvas.get());
        Picture p = target(canvas.get());
        EXPECT_TRUE(near(p.at(1, 1), c.top));
        EXPECT_TRUE(near(p.at(1, 6), c.bottom));
        EXPECT_TRUE(near(p.at(6, 4), kBlue));
    }
}

// ---------------------------------------------------------------------------
// Scissor clipping

TEST_F(RenderTest, ScissorKeepsDrawingInsideItsRectangleInDesignPoints) {
    // A white full-screen quad clipped to 165 x 115 points at (100, 200), on a half-size screen.
    screenSize(320, 480);
    Scissor clip{true, Rect(100, 200, 165, 115)};
    renderer->clearScreen({0, 0, 0, 255});
    renderer->submit(listOf({solidQuad({0, 0, 640, 960}, {255, 255, 255, 255}, BlendFunc::normal(), clip)}), nullptr);
    Picture p = screen();
    // Pixels 50 up to 132.5 (rounded) across; rows 100 up to 157.5 from the bottom, 322..379 from the top.
    int whites = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            bool inside = x >= 50 && x < 133 && y >= 322 && y < 380;
            Pixel px = p.at(x, y);
            if (px.r == 255) ++whites;
            if (inside != (px.r == 255)) {
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << px.r << (inside ? " inside" : " outside");
                return;
            }
        }
    EXPECT_EQ(whites, 83 * 58);
}

TEST_F(RenderTest, ScissorPartlyOffScreenKeepsItsVisiblePartAndOffScreenDrawsNothing) {
    struct Case {
        const char* name;
        Rect clip;
        int expectedWhite;  // pixels on a 640 x 960 screen
    } cases[] = {
        {"off the left and top", Rect(-50, 900, 200, 200), 150 * 60},
        {"off the right and bottom", Rect(600, -30, 100, 60), 40 * 30},
        {"wholly off screen", Rect(700, 100, 50, 50), 0},
        {"negative size is the same rectangle", Rect(150, 100, -50, -100), 100 * 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->clearScreen({0, 0, 0, 255});
        renderer->submit(
            listOf({solidQuad({-100, -100, 900, 1200}, {255, 255, 255, 255}, BlendFunc::normal(), {true, c.clip})}),
            nullptr);
        renderer->present();
        Picture p = screen();
        int whites = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) whites += p.rgba[i] == 255;
        EXPECT_EQ(whites, c.expectedWhite);
        if (c.expectedWhite == 0) {
            EXPECT_EQ(renderer->drawCallsLastFrame(), 0);
        }
    }
    // The first case's visible corner is the screen's top-left one.
    renderer->clearScreen({0, 0, 0, 255});
    renderer->submit(listOf({solidQuad({0, 0, 640, 960}, {255, 255, 255, 255}, BlendFunc::normal(),
                                       {true, Rect(-50, 900, 200, 200)})}),
                     nullptr);
    Picture p = screen();
    EXPECT_TRUE(near(p.at(0, 0), kWhite));
    EXPECT_TRUE(near(p.at(149, 59), kWhite));
    EXPECT_TRUE(near(p.at(150, 10), kBlack));
    EXPECT_TRUE(near(p.at(10, 60), kBlack));
}

TEST_F(RenderTest, ScissorInsideARenderTargetCountsFromItsBottomLeftCorner) {
    auto canvas = newTarget(20, 10);
    renderer->submit(
        listOf({solidQuad({0, 0, 20, 10}, {255, 255, 255, 255}, BlendFunc::normal(), {true, Rect(0, 0, 5, 3)})}),
        canvas.get());
    Picture p = target(canvas.get());
    EXPECT_TRUE(near(p.at(0, 9), kWhite));  // bottom row, top row first
    EXPECT_TRUE(near(p.at(4, 7), kWhite));
    EXPECT_TRUE(near(p.at(4, 6), {0, 0, 0, 0}));
    EXPECT_TRUE(near(p.at(5, 9), {0, 0, 0, 0}));
    EXPECT_TRUE(near(p.at(0, 0), {0, 0, 0, 0}));
}

// ---------------------------------------------------------------------------
// Render targets

TEST_F(RenderTest, PaintingIntoATargetKeepsEarlierStrokesAndEraseMakesHoles) {
    auto canvas = newTarget(64, 64);
    Picture fresh = target(canvas.get());
    for (size_t i = 0; i < fresh.rgba.size(); ++i) ASSERT_EQ(fresh.rgba[i], 0) << "a new canvas is transparent";

    // A brush sprite stamped twice at different places, one submit each, never cleared in between.
    engine::RefPtr<Sprite> brush(Sprite::create("dot.png"));
    brush->setScale(8);
    brush->setColor({255, 0, 0});
    auto stamp = [&](float x, float y, BlendFunc blend) {
        brush->setPosition(x, y);
        brush->setBlendFunc(blend);
        DrawList list;
        brush->visit(list, engine::Affine{});
        renderer->submit(list, canvas.get());
    };
    stamp(12, 12, BlendFunc::normal());
    stamp(50, 50, BlendFunc::normal());
    Picture p = target(canvas.get());
    EXPECT_TRUE(near(p.at(12, 64 - 12), kRed));  // y up in points, top row first in pixels
    EXPECT_TRUE(near(p.at(50, 64 - 50), kRed));
    EXPECT_TRUE(near(p.at(30, 30), {0, 0, 0, 0}));

    stamp(12, 12, BlendFunc::erase());
    p = target(canvas.get());
    EXPECT_TRUE(near(p.at(12, 64 - 12), {0, 0, 0, 0}));
    EXPECT_TRUE(near(p.at(50, 64 - 50), kRed));
}

TEST_F(RenderTest, ASpriteShowsItsTargetTheRightWayUp) {
    // Paint the canvas's bottom-left quarter, then show the canvas as a sprite on the screen.
    auto canvas = newTarget(100, 100);
    renderer->submit(listOf({solidQuad({0, 0, 50, 50}, {0, 0, 255, 255})}), canvas.get());
    auto* shown = Sprite::createWithTexture(canvas.get());
    shown->setAnchorPoint({0, 0});
    shown->setPosition(100, 100);
    scene->addChild(shown);
    frame();
    Picture p = screen();
    EXPECT_TRUE(near(p.at(120, 960 - 120), kBlue));
    EXPECT_TRUE(near(p.at(180, 960 - 180), kBlack));
    EXPECT_TRUE(near(p.at(180, 960 - 120), kBlack));
}

TEST_F(RenderTest, ATargetIsNotDrawnIntoItselfAndAPictureIsNoTarget) {
    auto canvas = newTarget(8, 8);
    renderer->clearTarget(canvas.get(), {255, 255, 255, 255});
    renderer->submit(listOf({solidQuad({0, 0, 8, 8}, {255, 0, 0, 255}, BlendFunc::normal(), {}, canvas.get())}),
                     canvas.get());
    EXPECT_TRUE(near(target(canvas.get()).at(4, 4), kWhite));
    Texture* picture = engine::TextureCache::instance().addImage("dot.png");
    ASSERT_NE(picture, nullptr);
    renderer->submit(listOf({solidQuad({0, 0, 8, 8}, {255, 0, 0, 255})}), picture);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(renderer->readPixels(picture, w, h, rgba));
    EXPECT_EQ(logs.size(), 2u);  // one line each, no crash
}

// ---------------------------------------------------------------------------
// PNG files

TEST_F(RenderTest, CapturedSceneIsADecodablePngOfTheDesignArea) {
    auto* left = Sprite::createBlank({320, 960}, {255, 0, 0});
    left->setAnchorPoint({0, 0});
    scene->addChild(left);
    auto* corner = Sprite::createBlank({100, 100}, {0, 0, 255});
    corner->setAnchorPoint({0, 0});
    corner->setPosition(540, 860);
    scene->addChild(corner);
    screenSize(300, 500);  // the photo does not depend on the window
    std::string path = assets + "/photo.png";
    ASSERT_TRUE(engine::captureSceneToPng(*renderer, 640, 960, path));
    engine::Image image;
    ASSERT_TRUE(engine::decodeImage(path, image));
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 960);
    Picture p{image.width, image.height, image.rgba};
    EXPECT_TRUE(near(p.at(10, 500), kRed));
    EXPECT_TRUE(near(p.at(600, 50), kBlue));  // top-right corner
    EXPECT_TRUE(near(p.at(600, 500), kBlack));
    engine::drainAutoreleasePool();
    EXPECT_EQ(engine::TextureCache::instance().liveTextures().size(), 0u) << "the canvas is freed";
}

TEST_F(RenderTest, TargetPngHasStraightAlphaAndScreenShotsAreOpaque) {
    auto canvas = newTarget(4, 4);
    renderer->submit(listOf({solidQuad({0, 0, 4, 4}, {255, 0, 0, 128})}), canvas.get());
    std::string path = assets + "/target.png";
    ASSERT_TRUE(engine::writeRenderPng(*renderer, canvas.get(), path));
    engine::Image image;
    ASSERT_TRUE(engine::decodeImage(path, image));
    EXPECT_TRUE(near({image.rgba[0], image.rgba[1], image.rgba[2], image.rgba[3]}, {255, 0, 0, 128}));

    auto* half = Sprite::createBlank({640, 960}, {255, 255, 255});
    half->setAnchorPoint({0, 0});
    half->setOpacity(128);
    scene->addChild(half);
    std::string shot = assets + "/shot.png";
    ASSERT_TRUE(engine::writeScreenShot(*renderer, shot));
    ASSERT_TRUE(engine::decodeImage(shot, image));
    EXPECT_EQ(image.width, 640);
    EXPECT_TRUE(near({image.rgba[0], image.rgba[1], image.rgba[2], image.rgba[3]}, {128, 128, 128, 255}));
}

TEST_F(RenderTest, WritingIntoAMissingFolderFailsQuietly) {
    EXPECT_FALSE(engine::writeRenderPng(*renderer, nullptr, assets + "/no such folder/x.png"));
    EXPECT_EQ(logs.size(), 1u);
}

// ---------------------------------------------------------------------------
// Batching

TEST_F(RenderTest, DrawCallsFollowTextureBlendAndScissorChanges) {
    struct Case {
        const char* name;
        std::vector<int> textures;  // index per sprite: 0 halves, 1 hole
        bool clipSecondHalf;
        int expectedCalls;
    } cases[] = {
        {"ten sprites sharing a picture", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, 1},
        {"grouped by picture", {0, 0, 0, 0, 0, 1, 1, 1, 1, 1}, false, 2},
        {"alternating pictures", {0, 1, 0, 1, 0, 1, 0, 1, 0, 1}, false, 10},
        {"one picture, the second half clipped", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, 2},
    };
    Texture* pictures[] = {engine::TextureCache::instance().addImage("halves.png"),
                           engine::TextureCache::instance().addImage("hole.png")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        for (size_t i = 0; i < c.textures.size(); ++i) {
            Scissor clip{c.clipSecondHalf && i >= 5, Rect(0, 0, 320, 960)};
            list.quads.push_back(solidQuad(Rect(float(i) * 60, 0, 50, 50), {255, 255, 255, 255}, BlendFunc::normal(),
                                           clip, pictures[c.textures[i]]));
        }
        renderer->clearScreen({0, 0, 0, 255});
        renderer->submit(list, nullptr);
        renderer->present();
        EXPECT_EQ(renderer->drawCallsLastFrame(), c.expectedCalls);
        EXPECT_EQ(renderer->drawCallsLastFrame(), list.batches());
    }
}

TEST_F(RenderTest, AHugeBatchIsSplitAndDrawnWhole) {
    // 20000 one-point quads in one batch: more vertices than 16-bit indices reach.
    DrawList list;
    for (int i = 0; i < 20000; ++i)
        list.quads.push_back(solidQuad(Rect(float(i % 640), float(i / 640), 1, 1), {255, 255, 255, 255}));
    renderer->clearScreen({0, 0, 0, 255});
    renderer->submit(list, nullptr);
    renderer->present();
    EXPECT_EQ(renderer->drawCallsLastFrame(), 2);
    Picture p = screen();
    EXPECT_TRUE(near(p.at(0, 959), kWhite));                          // the first quad
    EXPECT_TRUE(near(p.at(19999 % 640, 959 - 19999 / 640), kWhite));  // the last one
    EXPECT_TRUE(near(p.at(20000 % 640, 959 - 20000 / 640), kBlack));
}

// ---------------------------------------------------------------------------
// Uploads and lost context

TEST_F(RenderTest, PicturesUploadOnFirstDrawAndABrokenOneDrawsNothing) {
    // A PNG whose header is fine but whose pixel data is cut off.
    std::ifstream in(assets + "/halves.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(assets + "/broken.png", std::ios::binary) << bytes.substr(0, 40);
    auto* good = Sprite::create("halves.png");
    auto* broken = Sprite::create("broken.png");
    ASSERT_EQ(broken->getContentSize().width, 4);
    for (Sprite* s : {good, broken}) {
        s->setAnchorPoint({0, 0});
        s->setScale(50);
        scene->addChild(s);
    }
    EXPECT_EQ(good->getTexture()->handle, 0u);
    logs.clear();
    frame();
    frame();
    EXPECT_NE(good->getTexture()->handle, 0u);
    EXPECT_EQ(logs.size(), 1u) << "the broken picture is reported once, not every frame";
    Picture p = screen();
    EXPECT_TRUE(near(p.at(10, 950), kRed));  // the broken picture on top is transparent
}

TEST_F(RenderTest, AFramesManyNewPicturesEachUploadTheirOwnPixels) {
    // More new pictures than are decoded at once, one used twice, a broken one among them: each
    // quad shows its own picture's colour and the broken one is reported once.
    constexpr int kPictures = 20;
    std::ifstream in(assets + "/halves.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(assets + "/cut.png", std::ios::binary) << bytes.substr(0, 40);  // header only
    logs.clear();
    DrawList list;
    std::vector<Pixel> expected;
    auto add = [&](const std::string& file, Pixel colour) {
        Texture* t = engine::TextureCache::instance().addImage(file);
        float x = float(list.quads.size()) * 20;
        list.quads.push_back(solidQuad(Rect(x, 0, 10, 10), {255, 255, 255, 255}, BlendFunc::normal(), {}, t));
        expected.push_back(colour);
    };
    for (int i = 0; i < kPictures; ++i) {
        Pixel colour{i * 12, 255 - i * 12, (i * 37) % 256, 255};
        writeTestPicture(assets + "/many" + std::to_string(i) + ".png", 1, 1, {colour});
        add("many" + std::to_string(i) + ".png", colour);
        if (i == 3) add("many0.png", expected[0]);
        if (i == 7) add("cut.png", kBlack);
    }
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "uploading" : "uploaded");
        renderer->clearScreen({0, 0, 0, 255});
        renderer->submit(list, nullptr);
        renderer->present();
        Picture p = screen();
        for (size_t q = 0; q < expected.size(); ++q) {
            Spot s = pixelOf(float(q) * 20 + 5, 5, p.w, p.h);
            EXPECT_TRUE(near(p.at(s.x, s.y), expected[q])) << "quad " << q;
        }
    }
    EXPECT_EQ(logs.size(), 1u) << "the cut picture is reported once";
}

TEST_F(RenderTest, LostContextGivesBackPicturesAndTargetPixels) {
    auto* picture = Sprite::create("halves.png");
    picture->setAnchorPoint({0, 0});
    picture->setScale(100);
    scene->addChild(picture);
    auto canvas = newTarget(32, 32);
    renderer->submit(listOf({solidQuad({0, 0, 16, 32}, {0, 255, 0, 255})}), canvas.get());
    frame();  // the frame's end keeps a copy of the painted canvas
    Picture before = target(canvas.get());
    ASSERT_EQ(canvas->savedPixels, before.rgba);

    // Painted after the last frame: the restore itself must take this stroke along.
    renderer->submit(listOf({solidQuad({16, 0, 16, 16}, {0, 0, 255, 255})}), canvas.get());
    before = target(canvas.get());
    engine::Director::instance().onContextLost();
    EXPECT_NE(picture->getTexture()->handle, 0u) << "pictures are uploaded again at once";
    EXPECT_EQ(target(canvas.get()).rgba, before.rgba);
    frame();
    EXPECT_TRUE(near(screen().at(50, 900), kRed));

    // The pixels come from the CPU copy, not from the old GL texture.
    std::fill(canvas->savedPixels.begin(), canvas->savedPixels.end(), uint8_t(255));
    renderer->restoreContext();
    EXPECT_TRUE(near(target(canvas.get()).at(30, 30), kWhite));
}
