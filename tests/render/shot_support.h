// Shared by the screen-shot tests: a headless driver with offscreen GL shots, the folder the shots
// go to (VETLUMO_SHOT_DIR keeps them for a look, otherwise a temporary folder removed afterwards),
// and readers comparing two shots inside a node's box on the screen.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "platform/desktop/desktop.h"
#include "platform/headless/driver.h"

namespace shots {

using engine::Rect;
using engine::Vec2;

// The share of pixels inside a design rectangle, less those inside `hidden`, that differ between
// two shots; -1 when nothing of the rectangle is left to see.
inline float changedShare(const engine::Image& a, const engine::Image& b, const Rect& r, const Rect& hidden = {}) {
    int changed = 0, total = 0;
    for (int y = std::max(0, int(r.minY())); y < std::min(a.height, int(r.maxY())); ++y) {
        int row = a.height - 1 - y;  // the picture's top row is the top of the screen
        for (int x = std::max(0, int(r.minX())); x < std::min(a.width, int(r.maxX())); ++x) {
            if (hidden.containsPoint({float(x) + 0.5f, float(y) + 0.5f})) continue;
            size_t i = (size_t(row) * size_t(a.width) + size_t(x)) * 4;
            int delta = 0;
            for (int c = 0; c < 3; ++c) delta = std::max(delta, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
            ++total;
            if (delta > 8) ++changed;
        }
    }
    return total ? float(changed) / float(total) : -1;
}

// A node's bounding box on the screen.
inline Rect screenBox(const engine::Node* n) {
    Rect b = n->boundingBox();
    Vec2 a = n->getParent()->convertToWorldSpace({b.minX(), b.minY()});
    Vec2 c = n->getParent()->convertToWorldSpace({b.maxX(), b.maxY()});
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
}

inline Vec2 centreOf(const engine::Node* n) {
    Rect r = screenBox(n);
    return {r.midX(), r.midY()};
}

class ShotTest : public ::testing::Test {
protected:
    // `name` names the temporary folder when the shots are not kept.
    explicit ShotTest(std::string name) : name_(std::move(name)) {}

    void SetUp() override {
        const char* keep = std::getenv("VETLUMO_SHOT_DIR");
        keepShots = keep && *keep;
        folder = keepShots ? std::filesystem::path(keep)
                           : std::filesystem::temp_directory_path() / (name_ + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        driver = std::make_unique<headless::Driver>(headless::Options{});
        desktop::installOffscreenShots(*driver, "shot x.png\n");
        ASSERT_TRUE(driver->shotHandler) << "no offscreen GL";
        driver->boot();
    }
    void TearDown() override {
        driver.reset();
        engine::setCurrentRenderer(nullptr);  // the offscreen renderer lives on for later shots
        if (!keepShots) {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    }

    void tap(Vec2 p) { driver->tap(p.x, p.y); }
    engine::Image shot(const std::string& name) {
        std::string file = (folder / name).string();
        engine::Image image;
        EXPECT_TRUE(driver->shot(file));
        EXPECT_TRUE(engine::decodeImage(file, image)) << file;
        EXPECT_EQ(image.width, 640);
        EXPECT_EQ(image.height, 960);
        return image;
    }

    bool keepShots = false;
    std::filesystem::path folder;
    std::unique_ptr<headless::Driver> driver;

private:
    std::string name_;
};

}  // namespace shots
