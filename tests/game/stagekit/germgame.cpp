// The germ game piece on a bare test screen: which germ a touch squashes (list order, the cover,
// the window, misses), both squash styles with their pictures, the bar by fractions and the kill
// sound's draw, the jump cycle's call-back chain, and the win that fades to a new stage screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite.h"
#include "stagekit/GermGame.h"
#include "stagekit/Layout.h"
#include "test_stagekit_support.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using namespace stagekit;

namespace {

constexpr const char* kGerm = "throatminigame/germs/%d.png";
constexpr const char* kBurst = "throatminigame/germsdie/%d.png";
constexpr const char* kCover = "throatminigame/throatdown.png";
constexpr const char* kMark = "treatmentscene/panda/earminigame/deadgerm/1.png";
constexpr const char* kBeam = "treatmentscene/panda/earminigame/circle.png";

// Three germs: 1 and 2 overlap at (200, 600), 3 rests at (400, 150) behind the cover (throat
// bottom, 640 x 440 at the bottom edge); an 80 x 80 germ box each.
class GermScreen : public engine::Layer {
public:
    // The scene factory takes no arguments, so a test's choices reach init() through these
    // statics. They must be set before the scene is made, and they keep their values for a later
    // screen, such as the one the win opens.
    static inline GermSquash::Style style = GermSquash::Style::GrowThenBurst;
    static inline bool withWindow = false;
    static engine::Scene* scene() { return engine::makeScene<GermScreen>("GermScreen"); }

    void init() {
        // With 80 x 80 boxes germ 1 covers x 160 to 240 and y 560 to 640, germ 2 x 190 to 270 and
        // y 570 to 650, so a touch within x 190 to 240 and y 570 to 640 is on both.
        const Vec2 places[3] = {{200, 600}, {230, 610}, {400, 150}};
        for (int i = 0; i < 3; ++i) {
            Sprite* germ = Sprite::create(withNumber(kGerm, i + 1));
            germ->setPosition(places[i]);
            germ->setTag(i + 1);
            addChild(germ, 1);
            // The order of these calls decides which of two overlapping germs a touch takes. The
            // screen's own list below is separate and keeps its three pointers when the game drops
            // a squashed germ.
            game.add(germ);
            germs.push_back(germ);
        }
        cover = Sprite::create(kCover);
        cover->setPosition(320, 220);
        addChild(cover, 3);
        beam = Sprite::create(kBeam);
        beam->setPosition(150, 560);
        addChild(beam, 3);
        GermSquash squash =
            style == GermSquash::Style::GrowThenBurst
                ? GermSquash{.picture = kBurst}
                : GermSquash{.style = style, .picture = kMark, .pictureScale = 1, .fadeSeconds = 1, .z = 1};
        game.setRules({.squash = squash,
                       .cover = cover,
                       .window = withWindow ? beam : nullptr,
                       .barStep = 0.0625f,
                       .setBar = [this](float v) { bar = v; }});
    }

    GermGame game;
    std::vector<Sprite*> germs;
    Sprite* cover = nullptr;
    Sprite* beam = nullptr;
    // Starts below the bar's range, so a test can tell a bar that was never set from one set to 0.
    float bar = -1;
};

class GermGameTest : public stagetest::StageTest {
protected:
    GermScreen* openGerms(GermSquash::Style style, bool window = false) {
        GermScreen::style = style;
        GermScreen::withWindow = window;
        return open<GermScreen>(GermScreen::scene());
    }
    // Which of the two sounds plays depends on a draw, so the counts are added where a test needs
    // just one kill sound of either kind.
    int killSounds() const {
        return count(stagetest::sound("sounds/level 5_gems_kill sound 1.mp3")) +
               count(stagetest::sound("sounds/level 5_germs_kill sound 2.mp3"));
    }
};

TEST_F(GermGameTest, ATouchSquashesAtMostTheFirstGermUnderItAndNeverThroughTheCoverOrOutsideTheWindow) {
    struct Case {
        const char* what;
        Vec2 touch;
        bool window;
        int squashedTag;  // 0 = none
    };
    // (215, 605) lies in both boxes; (262, 640) is past germ 1's right edge at 240 but inside germ
    // 2's box. The last two rows repeat these touches with the beam set: the first is 65 right of
    // and 45 above its centre, the second 112 and 80.
    const Case cases[] = {
        {"two overlapping germs: the first created", {215, 605}, false, 1},
        {"only the second germ", {262, 640}, false, 2},
        {"a germ resting behind the cover", {400, 150}, false, 0},
        {"empty space", {500, 800}, false, 0},
        {"inside the window of light", {215, 605}, true, 1},
        {"a germ outside the window of light", {262, 640}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GermScreen* s = openGerms(GermSquash::Style::GrowThenBurst, c.window);
        ASSERT_NE(s, nullptr);
        bool hit = s->game.KillGerms(c.touch);
        EXPECT_EQ(hit, c.squashedTag != 0);
        EXPECT_EQ(s->game.germs().size(), c.squashedTag ? 2u : 3u);
        // Tags start at 1, so on a miss, where squashedTag is 0, this loop passes for all three
        // germs and the size check carries the case.
        for (Sprite* g : s->game.germs()) EXPECT_NE(g->getTag(), c.squashedTag);
        EXPECT_EQ(s->game.kills(), c.squashedTag ? 1 : 0);
        EXPECT_FLOAT_EQ(s->bar, c.squashedTag ? 0.0625f : -1.0f);  // the bar is told only on a squash
        EXPECT_EQ(killSounds(), c.squashedTag ? 1 : 0);
    }
}

TEST_F(GermGameTest, AGrowingSquashLeavesTheGermAtScaleZeroAndItsBurstFadingAtItsPlace) {
    GermScreen* s = openGerms(GermSquash::Style::GrowThenBurst);
    Sprite* second = s->germs[1];
    ASSERT_TRUE(s->game.KillGerms({262, 640}));
    driver->frames(6);  // 0.1 s: growing
    EXPECT_GT(second->getScale(), 1.0f);
    EXPECT_TRUE(nodes("throatminigame/germsdie/2.png").empty());
    // By 0.25 s after the touch the growth is over. The burst must stand at the germ's centre
    // (230, 610), not at the touch (262, 640).
    wait(0.15);
    EXPECT_FLOAT_EQ(second->getScale(), 0.0f);
    EXPECT_EQ(second->getParent(), s);  // stays on the screen
    Node* burst = node("throatminigame/germsdie/2.png");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getPosition(), Vec2(230, 610));
    EXPECT_FLOAT_EQ(burst->getScale(), 1.5f);
    EXPECT_EQ(burst->getLocalZOrder(), 3);
    wait(0.6);
    EXPECT_EQ(burst->getOpacity(), 0);
    EXPECT_EQ(nodes("throatminigame/germsdie/2.png").size(), 1u);  // faded, still there
}

TEST_F(GermGameTest, ARemovingSquashTakesTheGermOffTheScreenAndFadesAMarkAtTheTouch) {
    GermScreen* s = openGerms(GermSquash::Style::RemoveWithMark);
    ASSERT_TRUE(s->game.KillGerms({215, 605}));
    // Looked up by picture: the germ has left its parent, so the pointer in s->germs[0] may no
    // longer lead to a living sprite.
    EXPECT_EQ(nodes("throatminigame/germs/1.png").size(), 0u);
    Node* mark = node(kMark);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getPosition(), Vec2(215, 605));
    wait(1.05);
    EXPECT_EQ(mark->getOpacity(), 0);
}

TEST_F(GermGameTest, TheBarStepsByItsFractionAndSixteenSixteenthsFillIt) {
    GermScreen* s = openGerms(GermSquash::Style::GrowThenBurst);
    GermGame game;
    float bar = 0;
    game.setRules({.squash = {.picture = kBurst}, .barStep = 0.0625f, .setBar = [&](float v) { bar = v; }});
    for (int i = 0; i < 16; ++i) {
        Sprite* g = Sprite::create(withNumber(kGerm, i % 4 + 1));
        g->setPosition(100, 700);
        s->addChild(g, 1);
        game.add(g);
    }
    // All sixteen germs lie at one point, so the same touch takes them one after another. 0.0625
    // is a power of two, so sixteen additions are exact in a float and the bar can be compared
    // with 1.0f by equality.
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(game.KillGerms({100, 700}));
    EXPECT_TRUE(game.cleared());
    EXPECT_EQ(bar, 1.0f);
    EXPECT_FALSE(game.KillGerms({100, 700}));

    float sixths = 0;
    // A sixth has no exact float. 0.16666667f lies slightly above it, and the rounded sums end at
    // 1 rather than just under.
    for (int i = 0; i < 6; ++i) sixths += 0.16666667f;
    EXPECT_GE(sixths, 1.0f);  // six ear germs fill that bar too
}

TEST_F(GermGameTest, TheKillSoundFollowsTheParityOfTheDrawTimesAHundred) {
    struct Case {
        int randValue;
        bool second;
    } const cases[] = {
        {0, false},           // n 0
        {32212254, true},     // r 0.015: n 1
        {1073741824, false},  // r 0.5: n 50
        {2136746229, true},   // r 0.995: n 99
        {2147483647, false},  // in single precision r is 1: n 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.randValue);
        std::string want = c.second ? "sounds/level 5_germs_kill sound 2.mp3" : "sounds/level 5_gems_kill sound 1.mp3";
        // The whole part n of 100 r chooses: even gives the first sound, odd the second. For
        // 2136746229, r is 0.995 and 100 r is 99.5, so n is 99 and the second plays. Passing the
        // raw value in keeps chance out of the test.
        EXPECT_EQ(killSoundFor(germRandom(c.randValue)), want);
    }
}

TEST_F(GermGameTest, AJumpGoesUpAndDownAndStartsAgainThroughItsCallBack) {
    GermScreen* s = openGerms(GermSquash::Style::GrowThenBurst);
    Sprite* germ = s->germs[0];
    int cycles = 0;
    GermJump jump{.start =
                      [&](Node*) {
                          // Runs once per jump, so the start's x tells which jump is under way:
                          // 100 for the first, 200 for the second.
                          ++cycles;
                          return Vec2(100.0f * cycles, 192);
                      },
                  .top = [](Node*, Vec2 start) { return Vec2(start.x, 600); },
                  .waitBefore = 0,
                  .waitAfter = 0,
                  .hiddenWhileResting = true};
    germ->setRotation(30);
    movetoRandomPoint(germ, jump);
    EXPECT_EQ(cycles, 1);
    EXPECT_EQ(germ->getRotation(), 0);
    EXPECT_EQ(germ->getPosition(), Vec2(100, 192));
    EXPECT_FALSE(germ->isVisible());
    wait(0.5);
    EXPECT_TRUE(germ->isVisible());
    EXPECT_GT(germ->getPositionY(), 300);
    EXPECT_LT(germ->getPositionY(), 500);
    wait(0.5);
    EXPECT_GT(germ->getPositionY(), 570);
    wait(0.75);
    EXPECT_EQ(cycles, 2);  // came down, hid and began the next jump from a new start
    EXPECT_EQ(germ->getPositionX(), 200);
    // A squash stops the chain.
    s->game.setRules({.squash = {.picture = kBurst}});
    // The rules just set name no cover. Under those from init() a germ near its start at (200,
    // 192) would lie behind the cover, which reaches up to y 440, and the touch would miss.
    ASSERT_TRUE(s->game.KillGerms(germ->getParent()->convertToWorldSpace(germ->getPosition())));
    // Longer than a whole jump, which took less than 1.75 s above, so a chain still running would
    // have raised cycles.
    wait(3);
    EXPECT_EQ(cycles, 2);
}

TEST_F(GermGameTest, TheWinSetsTheFlagStopsTheEffectsAndFadesToANewStageScreen) {
    openGerms(GermSquash::Style::GrowThenBurst);
    bool flag = false;
    // The flag, the log line and the stop of the effects are checked before a frame runs, so they
    // must happen inside this call; the scene change may take the next second.
    winGermGame(
        {.logLine = "scene completed ****************", .setFlag = [&] { flag = true; }, .stage = &GermScreen::scene});
    EXPECT_TRUE(flag);
    EXPECT_EQ(count("\"text\":\"scene completed ****************\""), 1);
    EXPECT_EQ(count(stagetest::kStopAll), 1);
    wait(1.1);
    EXPECT_EQ(shownScene(), "GermScreen");
    EXPECT_EQ(count(stagetest::sceneLine("GermScreen")), 1);
}

}  // namespace
