// Screenshots of Trixie's checkup with the x-ray window held over her: the viewer's second picture
// (background copy and skeleton) shows only inside its 165 x 115 rectangle at XraySkeleton::point,
// and a rectangle running off the right edge keeps its visible part. Each pair of shots is taken
// in the same frame with only the viewer's point changed, so any pixel that differs belongs to
// the viewer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/SelectionScene.h"
#include "app/StoryDialogueScene.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "patients/trixie/CheckupScene.h"
#include "patients/trixie/XraySkeleton.h"
#include "platform/desktop/desktop.h"
#include "platform/headless/driver.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Where two screenshots of the 640 x 960 design area differ, in design points.
struct Difference {
    int pixels = 0;
    Rect bounds;      // of the differing pixels
    int outside = 0;  // differing pixels outside every allowed rectangle
};

Difference compare(const engine::Image& a, const engine::Image& b, std::initializer_list<Rect> allowed) {
    Difference d;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int row = 0; row < a.height; ++row) {
        for (int x = 0; x < a.width; ++x) {
            size_t i = (size_t(row) * size_t(a.width) + size_t(x)) * 4;
            int delta = 0;
            for (int c = 0; c < 3; ++c) delta = std::max(delta, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
            if (delta <= 8) continue;
            // Pixel centres in design points (the picture's top row is the top of the screen).
            Vec2 p{float(x) + 0.5f, float(a.height - 1 - row) + 0.5f};
            ++d.pixels;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            if (std::none_of(allowed.begin(), allowed.end(), [p](const Rect& r) { return r.containsPoint(p); }))
                ++d.outside;
        }
    }
    if (d.pixels) d.bounds = {x0 - 0.5f, y0 - 0.5f, x1 - x0 + 1, y1 - y0 + 1};
    return d;
}

class XrayShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("vl_xray_shot_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        SelectionScene::characterseleted = 1;
        StoryDialogueScene::SCENETAG = 2;
        driver = std::make_unique<headless::Driver>(headless::Options{});
        desktop::installOffscreenShots(*driver, "shot x.png\n");
        ASSERT_TRUE(driver->shotHandler) << "no offscreen GL";
        driver->boot();
        engine::Director::instance().replaceScene(CheckupScene::scene());
        driver->wait(2.0);  // the panels have popped in
        ASSERT_EQ(driver->runningSceneName(), "CheckupScene");
    }
    void TearDown() override {
        driver.reset();
        engine::setCurrentRenderer(nullptr);  // the offscreen renderer lives on for later shots
        XraySkeleton::point = {0, 0};
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // A shot of the current frame with the viewer's rectangle at `point`.
    engine::Image shotWithViewerAt(Vec2 point, const std::string& name) {
        XraySkeleton::point = point;
        std::string file = (folder / name).string();
        engine::Image image;
        EXPECT_TRUE(driver->shot(file));
        EXPECT_TRUE(engine::decodeImage(file, image)) << file;
        EXPECT_EQ(image.width, 640);
        EXPECT_EQ(image.height, 960);
        return image;
    }
    static Rect viewAt(Vec2 p) { return {p.x, p.y, XraySkeleton::kViewWidth, XraySkeleton::kViewHeight}; }

    std::filesystem::path folder;
    std::unique_ptr<headless::Driver> driver;
};

TEST_F(XrayShotTest, TheSkeletonShowsOnlyInsideTheViewerRectangle) {
    // The x-ray window held over her chest, away from the target circle.
    Vec2 finger{250, 470};
    driver->down(551.5f, 88.6f);
    driver->move(finger.x, finger.y);
    ASSERT_EQ(XraySkeleton::point, finger + Vec2(10, 8));
    ASSERT_FALSE(XraySkeleton::viewRect().containsPoint(XraySkeleton::_circle->getPosition()));
    const Vec2 view = XraySkeleton::point;

    engine::Image through = shotWithViewerAt(view, "through.png");
    engine::Image away = shotWithViewerAt({0, 0}, "away.png");  // the corner patch shows only the background
    if (HasFailure()) return;

    Difference d = compare(through, away, {viewAt(view), viewAt({0, 0})});
    EXPECT_EQ(d.outside, 0) << "the viewer drew outside its rectangle";
    // Over her body the skeleton picture differs almost everywhere in the rectangle.
    EXPECT_GT(d.pixels, int(0.5f * XraySkeleton::kViewWidth * XraySkeleton::kViewHeight));
    EXPECT_GE(d.bounds.minX(), view.x);
    EXPECT_GE(d.bounds.minY(), view.y);
    EXPECT_LE(d.bounds.maxX(), view.x + XraySkeleton::kViewWidth);
    EXPECT_LE(d.bounds.maxY(), view.y + XraySkeleton::kViewHeight);
    EXPECT_GT(d.bounds.size.width, 0.8f * XraySkeleton::kViewWidth);
    EXPECT_GT(d.bounds.size.height, 0.8f * XraySkeleton::kViewHeight);
}

TEST_F(XrayShotTest, ARectangleOffTheRightEdgeKeepsItsVisiblePart) {
    // 140 of its 165 points are on the screen, over the tip of her tail and the background beside it.
    const Vec2 view{500, 300};
    engine::Image edge = shotWithViewerAt(view, "edge.png");
    engine::Image away = shotWithViewerAt({0, 0}, "away.png");
    if (HasFailure()) return;

    Difference d = compare(edge, away, {viewAt(view), viewAt({0, 0})});
    EXPECT_EQ(d.outside, 0);
    EXPECT_GT(d.pixels, 0) << "the part on the screen shows the x-ray picture";
    EXPECT_GE(d.bounds.minX(), view.x);
    EXPECT_LE(d.bounds.maxX(), 640.0f);
}

}  // namespace
