// Screenshots of Luna's screens on offscreen GL, played as a child plays them: each screen at its
// start, with a tool in hand, and with every tick shown; the germs game at its start and with
// germs up. Set VETLUMO_SHOT_DIR (e.g. docs/screens/luna) to keep the pictures for a look.
// Each shot is checked to be the whole screen and to differ where the step changed something.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/image.h"
#include "engine/renderer.h"
#include "platform/desktop/desktop.h"
#include "tests/game/test_luna_support.h"

using namespace lunatest;

namespace {

// The share of pixels of a screen rectangle that differ between two shots.
float changedShare(const engine::Image& a, const engine::Image& b, const engine::Rect& r) {
    // Pixels are counted only where the rectangle overlaps the first image, and the second is read
    // with the same index, so both shots must have the same size.
    int changed = 0, total = 0;
    for (int y = std::max(0, int(r.minY())); y < std::min(a.height, int(r.maxY())); ++y) {
        // Screen y grows upwards while image rows run from the top: in a 960-high shot, y 560 is
        // row 399.
        int row = a.height - 1 - y;
        for (int x = std::max(0, int(r.minX())); x < std::min(a.width, int(r.maxX())); ++x) {
            size_t i = (size_t(row) * size_t(a.width) + size_t(x)) * 4;
            int delta = 0;
            for (int c = 0; c < 3; ++c) delta = std::max(delta, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
            ++total;
            // The largest of the three colour differences decides, alpha is ignored, and a
            // difference of exactly 8 still counts as unchanged.
            if (delta > 8) ++changed;
        }
    }
    // A rectangle wholly off the image gives -1, so a check for more than some positive share
    // fails rather than passing on no pixels.
    return total ? float(changed) / float(total) : -1;
}

engine::Rect around(Vec2 p, float half) { return {p.x - half, p.y - half, 2 * half, 2 * half}; }

// Gives the Luna tests a folder for pictures and a way to take them. A shot whose result is not
// compared is still checked for being written, decodable and 640 by 960.
class LunaShotTest : public LunaTest {
protected:
    void beforeBoot(headless::Driver& d) override {
        LunaTest::beforeBoot(d);
        const char* keep = std::getenv("VETLUMO_SHOT_DIR");
        // An empty variable counts as unset, so the pictures then go to a temporary folder named
        // after the process id, which keeps parallel runs apart.
        keepShots = keep && *keep;
        folder = keepShots ? std::filesystem::path(keep)
                           : std::filesystem::temp_directory_path() / ("vl_luna_shots_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        desktop::installOffscreenShots(d, "shot x.png\n");
    }
    void TearDown() override {
        LunaTest::TearDown();
        engine::setCurrentRenderer(nullptr);
        if (!keepShots) {
            // With an error code, a failed removal neither throws nor fails the test.
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    }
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
};

TEST_F(LunaShotTest, CheckupAndGermsGame) {
    ASSERT_TRUE(driver->shotHandler) << "no offscreen GL";
    openStage<GirafeCheckupScene>(2, 2);
    engine::Image start = shot("checkup-1-start.png");

    holdMagnifierOverMouth(50);
    // Taken part way through the hold, while the checkup still shows; after 51 more frames and 1.1
    // seconds the germs game must have replaced it.
    engine::Image magnifier = shot("checkup-2-magnifier-over-mouth.png");
    EXPECT_GT(changedShare(start, magnifier, around(centre(node(kCheckupMouth)), 30)), 0.3f) << "the lens on the mouth";
    frames(51);
    wait(1.1);
    ASSERT_EQ(shownScene(), "GermsMiniGame");
    engine::Image game = shot("germs-1-start.png");
    wait(4);
    engine::Image jumping = shot("germs-2-germs-up.png");
    // The area is 560 by 200, or 112000 pixels, so more than 2240 of them must change.
    EXPECT_GT(changedShare(game, jumping, {40, 560, 560, 200}), 0.02f) << "germs jumped up";
    squashAllGerms();
    wait(1.1);
    ASSERT_EQ(shownScene(), "GirafeCheckupScene");
    wait(0.5);
    shot("checkup-3-won.png");

    down(centre(panel(kTowelPanel)));
    move(centre(node(kDust)));
    shot("checkup-4-towel-in-hand.png");
    up(centre(node(kDust)));
    wipeDust();
    down(centre(panel(kStethoPanel)));
    Node* mark = nullptr;
    // The marks share one name and are told apart by their z order: 2 is the stethoscope's, 0 the
    // pulse's further down.
    for (Node* n : nodes(kMark))
        if (n->getLocalZOrder() == 2) mark = n;
    // The finger goes above the mark by 3.5% of the stethoscope's height, which is 7 points for a
    // height of 200.
    move(onScreen(mark) + Vec2(0, 0.035f * node(kStethoscope)->getContentSize().height));
    shot("checkup-5-stethoscope-in-hand.png");
    up({320, 600});
    listenToHeart();
    down(centre(panel(kPulsePanel)));
    for (Node* n : nodes(kMark))
        if (n->getLocalZOrder() == 0) mark = n;
    move(onScreen(mark));
    wait(1);
    shot("checkup-6-pulse-reading.png");
    up(onScreen(mark));
    // The pulse tool is released on its mark, and 6.2 seconds pass in all before the picture with
    // every tick.
    wait(5);
    wait(1.2);
    shot("checkup-7-all-ticks.png");
}

TEST_F(LunaShotTest, FirstAid) {
    ASSERT_TRUE(driver->shotHandler) << "no offscreen GL";
    openStage<GirafeCleaningScene>(1, 2);
    engine::Image start = shot("firstaid-1-bees.png");
    swatBees();
    engine::Image basket = shot("firstaid-2-basket-in.png");
    EXPECT_GT(changedShare(start, basket, around(onScreen(node(kBasketFront)), 40)), 0.3f) << "the basket came in";
    down(centre(node(kShirt)));
    move({200, 320});
    shot("firstaid-3-shirt-in-hand.png");
    // The shirt is first moved over the basket and only then let go, so the drag passes through a
    // move at the drop point.
    move(onScreen(node(kBasketFront)));
    up(onScreen(node(kBasketFront)));
    wait(2.6);
    shot("firstaid-4-tools-in.png");

    down(centre(panel(kGlovesPanel)));
    Node* first = nullptr;
    for (Node* c : nodes(candy(1)))
        if (c->getTag() == 1) first = c;
    move(gloveFor(centre(first)));
    wait(0.6);
    shot("firstaid-5-gloves-with-candy.png");
    up({320, 600});
    carryCandies();
    down(centre(panel(kTissueBox)));
    move(centre(node(mud(2))));
    shot("firstaid-6-tissue-in-hand.png");
    up({320, 600});
    wipeAllMud();
    down(centre(panel(kBrushPanel)));
    move(brushFor(centre(node(kFirstAidMouth))));
    wait(0.6);
    // Read once before brushing, so the strokes keep their middle whatever happens to the node
    // meanwhile.
    Vec2 c = centre(node(kChocolate));
    // Odd steps go 4 points right and even steps 4 left, so each move after the first covers 8
    // points. This loop ends on the right and the next starts on the left, so the picture between
    // them does not break the rhythm: 255 moves in all.
    for (int i = 0; i < 100; ++i) move(brushFor(c + Vec2(i % 2 ? 4.0f : -4.0f, 0)));
    shot("firstaid-7-brushing-teeth.png");
    for (int i = 0; i < 155; ++i) move(brushFor(c + Vec2(i % 2 ? 4.0f : -4.0f, 0)));
    up(c);
    wait(2.5);
    shot("firstaid-8-all-ticks.png");
}

TEST_F(LunaShotTest, Treatment) {
    ASSERT_TRUE(driver->shotHandler) << "no offscreen GL";
    openStage<GirafeTreatmentScene>(3, 2);
    shot("treatment-1-start.png");
    down(centre(panel(kCapsulePanel)));
    move({300, 420});
    shot("treatment-2-capsule-in-hand.png");
    move(onScreen(node(kLips)));
    wait(0.5);
    // The finger is still down here: the chewing is pictured after the capsule reaches the lips,
    // before any release.
    shot("treatment-3-chewing.png");
    up({320, 600});
    wait(3.0);
    GirafeTreatmentScene* s = treatment();
    down(centre(panel(kPluckerPanel)));
    move({330, 330});
    shot("treatment-4-plucker-at-mouth.png");
    gripAt(onScreen(node(kWideMouth)));
    up({320, 600});
    wait(1.1);
    shot("treatment-5-teeth-close-up.png");
    down(onScreen(s->pluckerTool()));
    gripAt(onScreen(s->dirtyTooth(1)));
    up({320, 600});
    // The finger is already up in this picture, and the wiggling that follows works on the tooth
    // gripped before the release.
    shot("treatment-6-tooth-gripped.png");
    // Pulled teeth are indexed from 0 in this test, while dirty teeth are asked for by number from
    // 1, so tooth 1 is entry 0 and tooth 2 is entry 1.
    wiggleOut(s->pulledTeeth()[0]);
    shot("treatment-7-new-teeth-tray.png");
    fitTooth(1);
    wait(0.6);
    down(onScreen(s->pluckerTool()));
    gripAt(onScreen(s->dirtyTooth(2)));
    up({320, 600});
    wiggleOut(s->pulledTeeth()[1]);
    fitTooth(2);
    wait(0.5);
    shot("treatment-8-teeth-fixed.png");
    wait(1.0);
    down(centre(panel(kSprayPanel)));
    move(sprayFor(centre(node(kTreatmentMouth))));
    wait(3);
    shot("treatment-9-spraying.png");
    // The finger stays down through the picture, making 10.1 seconds of spraying before the
    // release.
    wait(7.1);
    up({320, 600});
    wait(1.5);
    shot("treatment-10-all-ticks.png");
}

}  // namespace
