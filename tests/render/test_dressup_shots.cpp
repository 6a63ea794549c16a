// Screenshots of the dress-up screen for every patient, before and after dressing in all four
// categories, on offscreen GL: each worn item shows where it hangs (inside its own box the
// picture changes), and the finish brings the great-job dialog over the dressed patient.
// Set VETLUMO_SHOT_DIR to keep the pictures (dressup-<patient>-<step>.png) for a look.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/SelectionScene.h"
#include "app/StoryDialogueScene.h"
#include "dressup/DressupScene.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "platform/desktop/desktop.h"
#include "platform/headless/driver.h"

namespace {

using dressup::Category;
using engine::Rect;
using engine::Vec2;

// The share of pixels inside a design rectangle, less those inside `hidden`, that differ between
// two shots; -1 when nothing of the rectangle is left to see.
float changedShare(const engine::Image& a, const engine::Image& b, const Rect& r, const Rect& hidden = {}) {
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
Rect screenBox(const engine::Node* n) {
    Rect b = n->boundingBox();
    Vec2 a = n->getParent()->convertToWorldSpace({b.minX(), b.minY()});
    Vec2 c = n->getParent()->convertToWorldSpace({b.maxX(), b.maxY()});
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
}

Vec2 centreOf(const engine::Node* n) {
    Rect r = screenBox(n);
    return {r.midX(), r.midY()};
}

class DressupShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* keep = std::getenv("VETLUMO_SHOT_DIR");
        keepShots = keep && *keep;
        folder = keepShots
                     ? std::filesystem::path(keep)
                     : std::filesystem::temp_directory_path() / ("vl_dressup_shots_" + std::to_string(::getpid()));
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

    DressupScene* openFor(int patient) {
        SelectionScene::characterseleted = patient;
        StoryDialogueScene::SCENETAG = 4;
        engine::Director::instance().replaceScene(DressupScene::scene());
        driver->frame();
        engine::Scene* s = engine::Director::instance().getShownScene();
        return s && !s->getChildren().empty() ? dynamic_cast<DressupScene*>(s->getChildren().front()) : nullptr;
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
};

TEST_F(DressupShotTest, EveryPatientShowsAllFourItemsWhereTheyHang) {
    int hiddenItems = 0;  // items wholly under the head; every other item is checked as seen
    for (int patient = 1; patient <= 7; ++patient) {
        SCOPED_TRACE("patient " + std::to_string(patient));
        DressupScene* s = openFor(patient);
        ASSERT_NE(s, nullptr);
        const std::string prefix = "dressup-" + std::to_string(patient);
        engine::Image plain = shot(prefix + "-1-plain.png");

        // One category open: its board covers the screen under the dimmer.
        tap(centreOf(s->categoryButton(dressup::kHats)));
        driver->wait(0.7);
        engine::Image grid = shot(prefix + "-2-hats-grid.png");
        EXPECT_GT(changedShare(plain, grid, {100, 300, 440, 400}), 0.5f) << "the grid over the patient";

        const int items[dressup::kCategoryCount] = {2, 3, 4, 5};  // shirts, hats, neckbands, glasses
        tap(centreOf(s->thumbnail(dressup::kHats, items[dressup::kHats])));
        driver->wait(0.3);
        for (Category c : {dressup::kShirts, dressup::kBands, dressup::kGlasses}) {
            tap(centreOf(s->categoryButton(c)));
            driver->wait(0.7);
            tap(centreOf(s->thumbnail(c, items[c])));
            driver->wait(0.3);
        }
        driver->wait(1.2);  // the head is upright again, the burst is over, the next button is in
        engine::Image dressed = shot(prefix + "-3-dressed.png");
        for (Category c : {dressup::kShirts, dressup::kHats, dressup::kBands, dressup::kGlasses}) {
            SCOPED_TRACE(s->worn(c)->sourceFile());
            // Shirts and neckbands hang below the head (drawn over them): only their part beside
            // the head shows. Lola's neckband lies wholly under her head.
            bool onHead = s->worn(c)->getParent() == s->head();
            float share = changedShare(plain, dressed, screenBox(s->worn(c)), onHead ? Rect{} : screenBox(s->head()));
            const bool knownHidden = patient == 6 && c == dressup::kBands;  // Lola's neckband, under her head
            if (knownHidden) {
                EXPECT_LT(share, 0) << "listed as hidden under the head, yet part of it shows";
                ++hiddenItems;
            } else {
                EXPECT_GT(share, 0.2f) << "an item that should show is out of view or unchanged";
            }
        }
        EXPECT_GT(changedShare(plain, dressed, screenBox(s->nextButton())), 0.2f) << "the next button";

        tap(centreOf(s->nextButton()));
        driver->wait(1.0);
        engine::Image finished = shot(prefix + "-4-great-job.png");
        EXPECT_GT(changedShare(dressed, finished, screenBox(s->greatJobDialog())), 0.5f) << "the great-job dialog";
    }
    EXPECT_EQ(hiddenItems, 1) << "of the 28 items, exactly the one listed is hidden";
}

}  // namespace
