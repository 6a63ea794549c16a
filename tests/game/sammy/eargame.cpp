// The ear germs mini game: germ places that never touch, drawn again from the clock on every
// visit; the light window that follows the beam; squashes only inside the beam, one per touch;
// the bar by sixths; the win on the sixth squash, back to the treatment with its torch tick; Back
// ignored.
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "minigames/MiniGameBarLayer.h"
#include "test_sammy_support.h"

using namespace sammytest;

namespace {

class EarGameTest : public SammyTest {
protected:
    // An empty function drops the fixed clock that placesAtClock installs. Without this it would
    // stay for the tests that follow, and the headless seed test would read a frozen second.
    void TearDown() override {
        engine::setWallClock({});
        SammyTest::TearDown();
    }
    // One drawing of the shown screen: the scissor of every quad, in drawing order.
    std::vector<engine::Scissor> drawScissors() {
        // The order of the list matters: expectWindowAt tells the bar's quads from the game
        // layer's only by their place at the end.
        engine::DrawList list;
        engine::Director::instance().getShownScene()->visit(list, engine::Affine{});
        std::vector<engine::Scissor> out;
        for (const engine::Quad& q : list.quads) out.push_back(q.scissor);
        return out;
    }
    // Every quad of the game layer is clipped to the window at `corner`; the bar's two are not.
    void expectWindowAt(Vec2 corner) {
        std::vector<engine::Scissor> s = drawScissors();
        // At least one game quad must come before the bar's two, or the loop would check nothing.
        // It also keeps the unsigned size() - 2 below from wrapping.
        ASSERT_GE(s.size(), 3u);
        for (size_t i = 0; i + 2 < s.size(); ++i) {
            EXPECT_TRUE(s[i].enabled) << i;
            EXPECT_FLOAT_EQ(s[i].rect.minX(), corner.x) << i;
            EXPECT_FLOAT_EQ(s[i].rect.minY(), corner.y) << i;
            // The window is the 181 beam less 10 on either side: 181 - 20 = 161.
            EXPECT_FLOAT_EQ(s[i].rect.size.width, 161) << i;
            EXPECT_FLOAT_EQ(s[i].rect.size.height, 161) << i;
        }
        EXPECT_FALSE(s[s.size() - 1].enabled) << "the bar layer is not clipped";
        EXPECT_FALSE(s[s.size() - 2].enabled) << "the bar layer is not clipped";
    }
    std::vector<Vec2> placesAtClock(int64_t seconds) {
        // The clock goes in before the game opens, because the places are drawn during opening.
        // The lambda holds its own copy of the second, as it is still installed after this call
        // returns.
        engine::setWallClock([seconds] { return seconds; });
        return openEarGame()->germPositions();
    }
};

TEST_F(EarGameTest, GermPlacesNeverTouchAndComeFromTheClock) {
    // The list's type is spelled out because int and long long literals together can't be deduced.
    // The last value lies beyond a signed 32-bit second count.
    for (int64_t clock : std::initializer_list<int64_t>{0, 1, 2, 1700000000, 1700000001, 4000000000LL}) {
        std::vector<Vec2> places = placesAtClock(clock);
        ASSERT_EQ(places.size(), 6u) << clock;
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_GE(places[i].x, 80) << clock;
            EXPECT_LT(places[i].x, 560) << clock;
            EXPECT_GE(places[i].y, 120) << clock;
            EXPECT_LT(places[i].y, 792) << clock;
            // Each pair is compared once, and a gap over 100 on one axis is enough: (100, 200) and
            // (250, 200) pass with equal heights.
            for (size_t j = 0; j < i; ++j)
                EXPECT_TRUE(std::abs(places[i].x - places[j].x) > 100 || std::abs(places[i].y - places[j].y) > 100)
                    << clock << ": germs " << j << " and " << i;
        }
    }
    EXPECT_EQ(placesAtClock(77), placesAtClock(77)) << "the same second, the same places";
    EXPECT_NE(placesAtClock(77), placesAtClock(78)) << "another second, other places";
}

TEST_F(EarGameTest, HeadlessRunsSeedFromTheSeedAndTheSimulatedSeconds) {
    std::vector<Vec2> first = openEarGame()->germPositions();
    EXPECT_EQ(engine::wallClockSeconds(), 1) << "seed 1 at the start of the run";
    // Two simulated seconds on top of seed 1 give the 3 expected next.
    wait(2.0);
    EXPECT_EQ(engine::wallClockSeconds(), 3);
    EXPECT_NE(openEarGame()->germPositions(), first) << "a later visit hides them elsewhere";
}

TEST_F(EarGameTest, TheLightWindowFollowsTheBeamAndTheBeamTrailsTheFinger) {
    auto* game = openEarGame();
    ASSERT_NE(EarGermsMiniGame::barlayer, nullptr);
    EXPECT_EQ(onScreen(game->beam()), Vec2(0, 0));
    // Centred on the origin, the beam has its corner at -90.5, and 10 inwards gives -80.5.
    expectWindowAt({-80.5f, -80.5f});  // the beam is 181 square: its corner + 10

    down({300, 600});
    // The touch itself has run one frame by now: from (0, 0) towards (300, 600) that is (5, 10).
    Vec2 after1 = game->beam()->getPosition();
    EXPECT_NEAR(after1.x, 300.0f / 60, 0.01f) << "a sixtieth of the way per frame";
    EXPECT_NEAR(after1.y, 600.0f / 60, 0.01f);
    wait(1.0);
    Vec2 held = game->beam()->getPosition();
    EXPECT_GT(held.x, after1.x);
    up({300, 600});
    wait(1.0);
    // The first sample comes a second after the release, so the check is that the beam rests by
    // then, not that it halts on the very frame.
    Vec2 stopped = game->beam()->getPosition();
    wait(1.0);
    EXPECT_EQ(game->beam()->getPosition(), stopped) << "lifting the finger stops the beam";
    expectWindowAt({stopped.x - 80.5f, stopped.y - 80.5f});
}

TEST_F(EarGameTest, OnlyATapInsideTheBeamOnAGermSquashesIt) {
    auto* game = openEarGame();
    Vec2 g = onScreen(game->germs().front());
    struct Case {
        const char* what;
        Vec2 beam, tap;
    };
    // The beam reaches about 90 from its centre, so 300 to the side leaves the germ dark. Germ
    // places start at x 80 and y 120, so none is centred at (40, 40).
    for (Case c : {Case{"germ outside the beam", {g.x + 300, g.y}, g}, Case{"beam on no germ", {40, 40}, {40, 40}}}) {
        game->beam()->setPosition(c.beam);
        tap(c.tap);
        EXPECT_EQ(game->germs().size(), 6u) << c.what;
        EXPECT_FLOAT_EQ(game->kills(), 0) << c.what;
    }
    mark();
    squashGerms(1);
    EXPECT_EQ(game->germs().size(), 5u);
    EXPECT_NEAR(EarGermsMiniGame::barlayer->getBarScale(), 1.0f / 6, 1e-6);
    // Either of two sounds may play, so only their sum is fixed.
    EXPECT_EQ(count("germs_kill sound 2.mp3") + count("gems_kill sound 1.mp3"), 1);
    EXPECT_EQ(nodes("treatmentscene/panda/earminigame/deadgerm/1.png").size(), 1u);
}

TEST_F(EarGameTest, TheSixthSquashWinsOnItsTouchAndRebuildsTheTreatmentWithItsTorchTick) {
    openEarGame();
    driver->back();
    EXPECT_EQ(shownScene(), "EarGermsMiniGame") << "Back does nothing";
    squashGerms(5);
    // Five squashes leave the flag set; the sixth alone clears it.
    EXPECT_TRUE(PandaTreatmentScene::flagearminigame);
    // The win nulls the static pointer, so the bar's address is kept beforehand to read its final
    // scale before the scene changes.
    MiniGameBarLayer* bar = EarGermsMiniGame::barlayer;
    mark();
    squashGerms(1);
    EXPECT_GE(bar->getBarScale(), 1.0f);
    EXPECT_EQ(EarGermsMiniGame::barlayer, nullptr);
    EXPECT_FALSE(PandaTreatmentScene::flagearminigame);
    EXPECT_EQ(count("germs minigame completd............"), 1);
    wait(1.1);
    EXPECT_EQ(shownScene(), "PandaTreatmentScene");
    auto* screen = layerOf<PandaTreatmentScene>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->stageFrame().tickCount(), 1);
    EXPECT_FALSE(node(kGermsInEar)->isVisible());
}

TEST_F(EarGameTest, AGameReplacedBeforeItsWinLeavesNoBarPointerBehind) {
    openEarGame();
    ASSERT_NE(EarGermsMiniGame::barlayer, nullptr);
    openTreatment();
    // The treatment replaces the game without a win here, so the pointer has to be cleared by the
    // game's going away, checked after one frame.
    driver->frame();
    EXPECT_EQ(EarGermsMiniGame::barlayer, nullptr);
}

}  // namespace
