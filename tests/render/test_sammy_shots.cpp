// Screenshots of Sammy's screens on offscreen GL: each at its start, with a tool in hand and
// with every tick shown; the ear game in the dark with its window of light. Each shot is checked
// for what a child must see (the tool drawn where it is held, the light where the beam is, the
// ticks on their panels). Set VETLUMO_SHOT_DIR to keep the pictures (sammy-<screen>-<step>.png).
#include <string>

#include "app/SelectionScene.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "patients/sammy/EarGermsMiniGame.h"
#include "patients/sammy/PandaCheckupScene.h"
#include "patients/sammy/PandaCleaningScene.h"
#include "patients/sammy/PandaTreatmentScene.h"
#include "shot_support.h"

namespace {

using engine::Rect;
using engine::Vec2;
using shots::changedShare;
using shots::screenBox;

// Fixture shared by the screen tests. A test opens a screen with open(), looks nodes up by picture
// file, drives one pointer through down, move and up, and takes pictures before and after a step.
// changedShare then compares the two inside a node's own box, so a check follows the node if a
// layout moves it.
class SammyShotTest : public shots::ShotTest {
protected:
    SammyShotTest() : ShotTest("vl_sammy_shots") {}
    void TearDown() override {
        // The flag is static and outlives a scene, and the treatment test clears it. Putting it
        // back here lets the next test start from the state before the ear game, whatever order
        // the tests run in.
        PandaTreatmentScene::flagearminigame = true;
        ShotTest::TearDown();
    }

    // Returns the screen layer, which is the first child of the shown scene. A frame is driven
    // between replacing the scene and asking for the shown one. The result is null when there is
    // no scene, it has no children, or the first child is not a T, hence the ASSERT_NE at the call
    // sites.
    template <class T>
    T* open(engine::Scene* scene) {
        engine::Director::instance().replaceScene(scene);
        driver->frame();
        engine::Scene* s = engine::Director::instance().getShownScene();
        return s && !s->getChildren().empty() ? dynamic_cast<T*>(s->getChildren().front()) : nullptr;
    }
    // Several nodes can share one picture, so i picks among the matches in the order findByFile
    // lists them; too few matches give null.
    engine::Node* node(const std::string& file, size_t i = 0) {
        auto all = driver->findByFile(file);
        return i < all.size() ? all[i] : nullptr;
    }
    void down(Vec2 p) { driver->down(p.x, p.y); }
    void move(Vec2 p) { driver->move(p.x, p.y); }
    void up(Vec2 p) { driver->up(p.x, p.y); }
    // A node's position is in its parent's space, while the pointer works in world space. The node
    // must be non-null and attached to a parent.
    Vec2 onScreen(const engine::Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); }
};

const char* const kTorch = "treatmentscene/panda/earminigame/torch_On.png";
const char* const kTorchPanel = "treatmentscene/panda/earminigame/torch_panel.png";
const char* const kEar = "treatmentscene/panda/earminigame/germs in ear.png";
const char* const kCotton = "treatmentscene/panda/earminigame/cotton_panel.png";
const char* const kCottonInEar = "treatmentscene/panda/earminigame/cotton_in ear.png";
const char* const kSprayPanel = "treatmentscene/panda/perfume_panel.png";
const char* const kTick = "cleaningscene/turtle/tick icon.png";

TEST_F(SammyShotTest, TreatmentBeforeAndAfterTheEarGame) {
    ASSERT_NE(open<PandaTreatmentScene>(PandaTreatmentScene::scene()), nullptr);
    driver->wait(0.5);
    engine::Image start = shot("sammy-treatment-1-start.png");
    tap(shots::centreOf(node(kSprayPanel)));  // not before the ear game: the hand points at the torch
    engine::Image hint = shot("sammy-treatment-1b-hand-hint.png");
    EXPECT_GT(changedShare(start, hint, screenBox(node("cleaningscene/lola/toyhand.png"))), 0.1f)
        << "turned: it fills part of its box";
    driver->wait(2.1);

    // The torch in hand with its light on the germs in the ear.
    engine::Node* torch = node(kTorch);
    down(shots::centreOf(node(kTorchPanel)));
    Vec2 ear = onScreen(node(kEar));
    // The first child marks the light, placed from the torch's lower left corner. Subtracting the
    // anchor in points gives the light's offset from the held position. With the light at (20,
    // 150) and the anchor at (50, 60) the offset is (-30, 90), so an ear at (300, 500) needs the
    // finger at (330, 410).
    Vec2 spot = torch->getChildren().front()->getPosition();
    Vec2 anchor{torch->getAnchorPoint().x * torch->getContentSize().width,
                torch->getAnchorPoint().y * torch->getContentSize().height};
    move(ear - (spot - anchor));
    driver->wait(1.0);
    engine::Image torchOnEar = shot("sammy-treatment-2-torch.png");
    EXPECT_GT(changedShare(start, torchOnEar, screenBox(torch)), 0.2f) << "the torch drawn where it is held";
    EXPECT_GT(changedShare(start, torchOnEar, {200, 780, 240, 40}), 0.2f) << "the bar in the top strip";
    up(ear);

    // Back from the won ear game: the spray in hand over Sammy, then every tick.
    PandaTreatmentScene::flagearminigame = false;
    ASSERT_NE(open<PandaTreatmentScene>(PandaTreatmentScene::scene()), nullptr);
    driver->wait(1.2);
    engine::Image afterGame = shot("sammy-treatment-3-after-ear-game.png");
    down(shots::centreOf(node(kSprayPanel)));
    // Even steps go to x 360 and odd ones to 280, so successive moves sweep 80 points back and
    // forth at the same height.
    for (int i = 0; i < 60; ++i) move({i % 2 ? 280.0f : 360.0f, 470});
    driver->wait(0.5);
    engine::Image spraying = shot("sammy-treatment-4-spray.png");
    EXPECT_GT(changedShare(afterGame, spraying, screenBox(node("treatmentscene/panda/Perfume.png"))), 0.2f);
    // The finger has stayed down since the panel was pressed, so this continues the same stroke:
    // 260 moves in all before it lifts.
    for (int i = 0; i < 200; ++i) move({i % 2 ? 280.0f : 360.0f, 470});
    up({320, 470});
    down(shots::centreOf(node(kCotton, 1)));
    move(onScreen(node(kCottonInEar)));
    up({320, 470});
    driver->wait(2.0);
    engine::Image done = shot("sammy-treatment-5-all-ticks.png");
    // The baseline is the picture from before the ear game, taken of the earlier instance of this
    // screen. The boxes come from the present one, so the two must share a layout.
    for (engine::Node* tick : driver->findByFile(kTick)) {
        EXPECT_TRUE(tick->isVisible());
        EXPECT_GT(changedShare(start, done, screenBox(tick)), 0.1f) << "a tick on its panel";
    }
    EXPECT_GT(changedShare(afterGame, done, screenBox(node(kCottonInEar))), 0.2f) << "the cotton in the ear";
}

TEST_F(SammyShotTest, EarGameShowsOnlyTheWindowOfLight) {
    auto* game = open<EarGermsMiniGame>(EarGermsMiniGame::scene());
    ASSERT_NE(game, nullptr);
    // The beam is placed directly instead of being dragged, and the frame that follows draws it
    // there before the shot. At least one germ must exist.
    game->beam()->setPosition(game->germPositions().front());
    driver->frame();
    engine::Image lit = shot("sammy-eargame-1-beam-on-a-germ.png");
    Vec2 b = game->beam()->getPosition();
    // A square of 161 points centred on the beam: with the beam at (300, 400) it runs from x 219.5
    // to 380.5.
    Rect window{b.x - 80.5f, b.y - 80.5f, 161, 161};
    // Far enough out that the whole window, reaching only to -419.5 on both axes, is off the
    // screen.
    game->beam()->setPosition({-500, -500});
    driver->frame();
    engine::Image dark = shot("sammy-eargame-2-dark.png");
    EXPECT_GT(changedShare(dark, lit, window), 0.5f) << "the ear shows inside the window";
    // The last argument leaves the lit window out of the count. The area stops at y 760, below the
    // bar, which has its own check.
    EXPECT_LT(changedShare(dark, lit, {0, 0, 640, 760}, window), 0.01f) << "and nowhere else";
    EXPECT_LT(changedShare(dark, lit, {150, 800, 340, 40}), 0.01f) << "the bar is not clipped: in both";
}

TEST_F(SammyShotTest, FirstAidSpidersToolsAndTicks) {
    auto* screen = open<PandaCleaningScene>(PandaCleaningScene::scene());
    ASSERT_NE(screen, nullptr);
    driver->wait(1.5);
    engine::Image start = shot("sammy-firstaid-1-spiders.png");
    while (screen->spiders().left() > 0) tap(onScreen(screen->spiders().insects().front()));
    driver->wait(2.6);
    // Baseline for the tool and tick checks: the spiders are gone by now, so their absence cannot
    // count as a change.
    engine::Image tools = shot("sammy-firstaid-2-tools.png");

    // The plucker with a splinter in its tip, the tray sliding in.
    down(shots::centreOf(node("cleaningscene/turtle/plucker_golden_panel.png")));
    // Offsets from the held point to the working end of each tool. Subtracting one from a target
    // puts that end on it: for a splinter at (300, 400) the plucker is held at (335, 360).
    const Vec2 tip{-35, 40}, blade{-25, 75}, nozzle{-43, 75};
    // Looked up afresh on each call, so the position is the current one. The loop below relies on
    // splinters keeping their index after they reach the tray.
    auto thorn = [&](int i) { return node("cleaningscene/turtle/wood piece_turtle.png", size_t(i)); };
    move(onScreen(thorn(0)) - tip);
    driver->wait(1.1);
    engine::Image plucking = shot("sammy-firstaid-3-plucker.png");
    EXPECT_GT(changedShare(tools, plucking, screenBox(node("cleaningscene/turtle/kantaplucker.png"))), 0.2f);
    EXPECT_GT(changedShare(tools, plucking, screenBox(node("cleaningscene/tray.png"))), 0.2f) << "the tray is in";
    // The first pass returns to splinter 0, already approached for the shot, and carries it to the
    // tray. One press covers all three trips.
    for (int i = 0; i < 3; ++i) {
        move(onScreen(thorn(i)) - tip);
        driver->wait(1.1);
        move(onScreen(node("cleaningscene/tray.png")) - tip);
        driver->wait(1.1);
    }
    up({320, 480});

    // The shaver on the first tuft, fur flying.
    down(shots::centreOf(node("cleaningscene/panda/shaver_panel.png")));
    struct Tuft {
        const char* file;
        size_t i;
    };
    for (Tuft t : {Tuft{"cleaningscene/panda/Hair Panda_1.png", 0}, Tuft{"cleaningscene/panda/Hair Panda_2.png", 0},
                   Tuft{"cleaningscene/panda/Hair Panda_1.png", 1}}) {
        // Worked out once for each tuft, so the strokes below do not depend on what shaving does
        // to the node.
        Vec2 p = onScreen(node(t.file, t.i)) - blade;
        // The one-point wobble makes each move differ from the one before while the blade stays on
        // the tuft.
        for (int m = 0; m < 85; ++m) {
            move(p + Vec2{float(m % 2), 0});
            // Holds once, midway through the first tuft. The second also has index 0, so the file
            // name is needed to tell them apart.
            if (t.i == 0 && m == 40 && std::string(t.file).find("_1") != std::string::npos)
                shot("sammy-firstaid-4-shaver.png");
        }
    }
    up({320, 480});
    down(shots::centreOf(node("cleaningscene/panda/skin tube_panel.png")));
    for (int i = 0; i < 5; ++i) move(onScreen(node("cleaningscene/panda/bees_wound.png", size_t(i))) - nozzle);
    engine::Image cream = shot("sammy-firstaid-5-cream.png");
    up({320, 480});
    driver->wait(2.0);
    engine::Image done = shot("sammy-firstaid-6-all-ticks.png");
    for (engine::Node* tick : driver->findByFile(kTick)) {
        EXPECT_TRUE(tick->isVisible());
        EXPECT_GT(changedShare(tools, done, screenBox(tick)), 0.1f) << "a tick on its panel";
    }
    EXPECT_GT(changedShare(start, done, screenBox(node("cleaningscene/nextbtn.png"))), 0.2f) << "the next button";
}

TEST_F(SammyShotTest, CheckupToolsInHandAndTicks) {
    auto* screen = open<PandaCheckupScene>(PandaCheckupScene::scene());
    ASSERT_NE(screen, nullptr);
    driver->wait(0.5);
    engine::Image start = shot("sammy-checkup-1-start.png");

    down(shots::centreOf(node("checkupscene/panda/thermo_panel.png")));
    move({330, 620});
    engine::Image thermo = shot("sammy-checkup-2-thermometer.png");
    EXPECT_GT(changedShare(start, thermo, screenBox(node("checkupscene/thermometer.png"))), 0.2f);
    move(onScreen(node("checkupscene/panda/thermometer 2_in mouth.png")));
    driver->wait(1.5);
    engine::Image reading = shot("sammy-checkup-3-temperature.png");
    EXPECT_GT(changedShare(start, reading, screenBox(node("checkupscene/theromscale.png"))), 0.2f);
    up({320, 480});
    driver->wait(2.0);

    down(shots::centreOf(node("checkupscene/panda/stetho_panel.png")));
    engine::Node* st = node("checkupscene/stethoscope.png");
    Vec2 anchor{st->getAnchorPoint().x * st->getContentSize().width,
                st->getAnchorPoint().y * st->getContentSize().height};
    Vec2 onMark =
        onScreen(node("cleaningscene/bandich_mark.png", 0)) - (st->getChildren().front()->getPosition() - anchor);
    // Repeats the move until the stethoscope stops being ready; the limit of 60 keeps the test
    // from hanging if that never happens.
    for (int i = 0; i < 60 && screen->stethoscopeReady(); ++i) move(onMark);
    engine::Image listening = shot("sammy-checkup-4-stethoscope.png");
    EXPECT_GT(changedShare(start, listening, screenBox(st)), 0.1f) << "a thin tube: a tenth of its box";
    up({320, 480});
    driver->wait(3.2);

    down(shots::centreOf(node("checkupscene/panda/pulse checker_panel.png")));
    move(onScreen(node("cleaningscene/bandich_mark.png", 1)) + Vec2{0, -50});
    up({320, 480});
    driver->wait(1.0);
    engine::Image pulse = shot("sammy-checkup-5-pulse.png");
    EXPECT_GT(changedShare(start, pulse, screenBox(node("checkupscene/pulsemonitor.png"))), 0.2f);
    driver->wait(5.0);
    engine::Image done = shot("sammy-checkup-6-all-ticks.png");
    for (engine::Node* tick : driver->findByFile(kTick))
        EXPECT_GT(changedShare(start, done, screenBox(tick)), 0.1f) << "a tick on its panel";
}

}  // namespace
