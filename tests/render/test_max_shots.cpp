// Screenshots of Max's three stage screens on offscreen GL: each at its start, with a tool in the
// hand over him, and with every tick shown. Each shot must differ from the one before where the
// tool or the tick is (the pictures really draw). Set VETLUMO_SHOT_DIR to keep the pictures
// (max-<screen>-<step>.png), e.g. VETLUMO_SHOT_DIR=docs/screens/max.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/renderer.h"
#include "platform/desktop/desktop.h"
#include "tests/game/test_max_support.h"

namespace {

using engine::Rect;
using engine::Vec2;

// The share of pixels inside a design rectangle that differ between two shots.
float changedShare(const engine::Image& a, const engine::Image& b, const Rect& r) {
    int changed = 0, total = 0;
    for (int y = std::max(0, int(r.minY())); y < std::min(a.height, int(r.maxY())); ++y) {
        int row = a.height - 1 - y;  // the picture's top row is the top of the screen
        for (int x = std::max(0, int(r.minX())); x < std::min(a.width, int(r.maxX())); ++x) {
            size_t i = (size_t(row) * size_t(a.width) + size_t(x)) * 4;
            int delta = 0;
            for (int c = 0; c < 3; ++c) delta = std::max(delta, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
            ++total;
            if (delta > 8) ++changed;
        }
    }
    return total ? float(changed) / float(total) : -1;
}

class MaxShotTest : public maxtest::MaxTest {
protected:
    void SetUp() override {
        const char* keep = std::getenv("VETLUMO_SHOT_DIR");
        keepShots = keep && *keep;
        folder = keepShots ? std::filesystem::path(keep)
                           : std::filesystem::temp_directory_path() / ("vl_max_shots_" + std::to_string(::getpid()));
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
    engine::Image shot(const std::string& name) {
        std::string file = (folder / ("max-" + name + ".png")).string();
        engine::Image image;
        EXPECT_TRUE(driver->shot(file));
        EXPECT_TRUE(engine::decodeImage(file, image)) << file;
        return image;
    }
    // A rectangle of the screen around a point.
    static Rect around(Vec2 p, float half) { return {p.x - half, p.y - half, 2 * half, 2 * half}; }

    bool keepShots = false;
    std::filesystem::path folder;
};

TEST_F(MaxShotTest, FirstAid) {
    ASSERT_NE(openCleaning(), nullptr);
    engine::Image start = shot("cleaning-1-start");

    // The plucker over the first insect: it shuts in the hand, and the tray slides in.
    down(at("pluckerPanel"));
    move(at("insect0") - maxtest::kTipOffset);
    wait(1.0);
    engine::Image holding = shot("cleaning-2-plucker");
    EXPECT_GT(changedShare(start, holding, around(at("closedPlucker"), 40)), 0.1f);
    EXPECT_GT(changedShare(start, holding, around({64, 359}, 40)), 0.1f) << "the tray is in";
    dropOnTray();
    up(at("pluckerPanel"));
    wait(1.1);
    // The bottle over a burn.
    down(at("bottlePanel"));
    move(at("burn1") - maxtest::kBottleDropOffset + Vec2{0, 30});
    shot("cleaning-3-bottle");
    up(at("bottlePanel"));

    openCleaning();
    doFirstAid();
    wait(2.5);  // the last tick has landed and the next button is in
    engine::Image done = shot("cleaning-4-ticks");
    for (const char* tick : {"pluckerTick", "towelTick", "tissueTick", "bottleTick"})
        EXPECT_GT(changedShare(start, done, around(at(tick), 10)), 0.2f) << tick;
}

TEST_F(MaxShotTest, Checkup) {
    ASSERT_NE(openCheckup(), nullptr);
    engine::Image start = shot("checkup-1-start");

    // The dropper over his left eye, giving the drop.
    down(at("syrupPanel"));
    move(checkup->eyeTarget());
    wait(0.5);
    engine::Image dropping = shot("checkup-2-dropper");
    EXPECT_GT(changedShare(start, dropping, around(checkup->eyeTarget(), 30)), 0.1f);
    up(checkup->eyeTarget());
    wait(3.0);
    // The stethoscope on the listening mark, the heart beating beside him.
    down(at("stethoPanel"));
    wait(0.3);
    move(at("listeningMark") + maxtest::kListeningOffset);
    engine::Image listening = shot("checkup-3-stethoscope");
    EXPECT_GT(changedShare(start, listening, around(at("heart"), 30)), 0.2f) << "the heart shows";
    up(at("listeningMark"));
    wait(3.1);
    // The wire clipped on, the monitor showing.
    down(at("pulsePanel"));
    move(at("pulseMark"));
    wait(0.5);
    engine::Image pulse = shot("checkup-4-pulse");
    EXPECT_GT(changedShare(start, pulse, around(at("monitor"), 40)), 0.2f) << "the monitor shows";
    up(at("pulseMark"));

    openCheckup();
    doCheckup();
    wait(2.5);
    engine::Image done = shot("checkup-5-ticks");
    for (const char* tick : {"dropTick", "stethoTick", "pulseTick"})
        EXPECT_GT(changedShare(start, done, around(at(tick), 10)), 0.2f) << tick;
}

TEST_F(MaxShotTest, Treatment) {
    ASSERT_NE(openTreatment(), nullptr);
    engine::Image start = shot("treatment-1-start");

    // The mask on his mouth while he breathes.
    down(at("maskPanel"));
    move(at("lips"));
    wait(0.3);
    engine::Image masked = shot("treatment-2-mask");
    EXPECT_GT(changedShare(start, masked, around(at("lips"), 30)), 0.3f) << "the mask covers his mouth";
    up(at("lips"));
    wait(5.0);
    // The capsule on its way to his mouth.
    down(at("capsulePanel"));
    move(at("lips") + Vec2{60, -80});
    shot("treatment-3-capsule");
    up(at("lips") + Vec2{60, -80});
    // The first snake in the plucker, the tray in.
    grabSnake(1);
    wait(0.5);
    engine::Image snake = shot("treatment-4-snake");
    EXPECT_GT(changedShare(start, snake, around(maxtest::kTrayIn, 40)), 0.1f) << "the tray is in";
    dropSnakeOnTray(1);
    wait(0.1);
    shot("treatment-5-snake-on-tray");

    openTreatment();
    doTreatment();
    wait(2.5);
    engine::Image done = shot("treatment-6-ticks");
    for (const char* tick : {"maskTick", "capsuleTick", "pluckerTick"})
        EXPECT_GT(changedShare(start, done, around(at(tick), 10)), 0.2f) << tick;
}

}  // namespace
