// Pop balloons, with the host's random numbers scripted: a balloon a second with its draws in
// order (kind, start, side of the curve, rise time), the curve, only the last spawned of two
// overlapping balloons pops, each kind's surprise (sound, bar, mirroring by an odd draw, frame
// animations from the sheets), the bomb at 0 %, and after the win the balloons stop while the
// surprises fly on.
#include <algorithm>

#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "minigames/PopBaloonMiniGame.h"
#include "test_minigames_players.h"
#include "test_minigames_support.h"

using namespace minitest;

namespace {

// Host draws: a balloon kind 1..6, an odd or even draw (the integer part of r x 999999), a
// start x of 128 + r x 403.2, and the second start point's x being odd (curve to the right).
float kindDraw(int kind) { return (float(kind - 1) + 0.5f) / 999999; }
constexpr float kOdd = 1.5f / 999999, kEven = 0.5f / 999999;
constexpr float kRightCurve = 1.5f / 403.2f, kLeftCurve = 0;
constexpr float kMiddle = 0.5f;              // start x 329.6
constexpr float kFastest = 0, kSlowest = 1;  // 4 s and 8 s rises

class BalloonsTest : public MiniGameTest {
protected:
    PopBaloonMiniGame* start(std::initializer_list<float> draws, float otherwise = kEven) {
        auto* game = openGame<PopBaloonMiniGame>();
        ScriptedRandomHost& r = scriptRandom();
        r.next = draws;
        r.otherwise = otherwise;
        return game;
    }
    // Sprites on the screen shown from a sheet frame whose name starts with `prefix`.
    std::vector<engine::Sprite*> framed(engine::Node* screen, const std::string& prefix) {
        std::vector<engine::Sprite*> out;
        for (engine::Node* c : screen->getChildren())
            if (auto* s = dynamic_cast<engine::Sprite*>(c);
                s && s->getSpriteFrame() && s->getSpriteFrame()->getName().rfind(prefix, 0) == 0)
                out.push_back(s);
        return out;
    }
};

}  // namespace

TEST_F(BalloonsTest, ABalloonASecondFromItsFourDrawsInOrderAlongItsCurve) {
    PopBaloonMiniGame* game = start({kindDraw(3), kMiddle, kRightCurve, 0.5f,  // a bird balloon, 6 s, to the right
                                     kindDraw(5), kMiddle, kLeftCurve, kFastest});
    driver->wait(0.95);
    EXPECT_TRUE(game->balloons().empty());
    driver->wait(0.1);
    ASSERT_EQ(game->balloons().size(), 1u);
    engine::Sprite* bird = game->balloons()[0];
    EXPECT_EQ(bird->getTag(), 3);
    EXPECT_EQ(node("popbaloonminigame/baloons/3.png"), bird);
    EXPECT_EQ(bird->getLocalZOrder(), 2);
    EXPECT_EQ(random->draws, 4);
    EXPECT_FLOAT_EQ(bird->getScale(), 1);
    const float startX = 128 + 0.5f * 403.2f, startY = -bird->getContentSize().height / 2;
    EXPECT_NEAR(bird->getPositionX(), startX, 1);
    EXPECT_NEAR(bird->getPositionY(), startY, 2);

    driver->wait(1);
    ASSERT_EQ(game->balloons().size(), 2u);
    engine::Sprite* copter = game->balloons()[1];
    EXPECT_EQ(copter->getTag(), 5);
    // Halfway along a curve, the balloon is 3/8 of 300 points to the side of its start.
    driver->wait(1.95);
    EXPECT_NEAR(bird->getPositionX(), startX + 112.5f, 4);
    EXPECT_NEAR(copter->getPositionX(), startX - 112.5f, 4);
    driver->wait(3.1);  // the bird balloon's 6 s are over: far above the top edge, straight above the start
    EXPECT_NEAR(bird->getPositionX(), startX, 0.01);
    EXPECT_NEAR(bird->getPositionY(), startY + 960 + 200, 0.01);
    EXPECT_NE(bird->getRotation(), 0);  // it sways on
}

TEST_F(BalloonsTest, OfTwoOverlappingBalloonsOnlyTheOneSpawnedLastPops) {
    // The same curve; the duck balloon rises in 8 s, the toy-car balloon a second later in 4 s:
    // both are a quarter along the curve 3 s after the start.
    PopBaloonMiniGame* game =
        start({kindDraw(2), kMiddle, kLeftCurve, kSlowest, kindDraw(6), kMiddle, kLeftCurve, kFastest});
    driver->wait(2.9);
    ASSERT_EQ(game->balloons().size(), 2u);
    engine::Sprite* duck = game->balloons()[0];
    engine::Sprite* car = game->balloons()[1];
    const engine::Vec2 p = screenCentre(car);
    ASSERT_TRUE(screenBox(duck).containsPoint(p));
    mark();
    tapAt(p);
    ASSERT_EQ(game->balloons().size(), 1u);
    EXPECT_EQ(game->balloons()[0], duck);
    EXPECT_NE(node("popbaloonminigame/animations/car_toy.png"), nullptr);
    EXPECT_EQ(node("popbaloonminigame/animations/duck.png"), nullptr);
    driver->wait(0.3);
    EXPECT_FLOAT_EQ(game->bar()->getPercentage(), 2.5f);
    EXPECT_FLOAT_EQ(car->getScale(), 0);  // grew by 0.1, waited, vanished
    EXPECT_EQ(count(sound("popbaloonminigame/car_horn.mp3")), 1);
}

TEST_F(BalloonsTest, EachKindLetsOutItsSurpriseWithItsSoundsAndBarStep) {
    const struct {
        int kind;
        float mirrorDraw;      // the surprise's own draw
        const char* sound;     // besides the pop sound
        float bar;             // after the pop (a bomb at 0 stays at 0)
        const char* surprise;  // picture, or sheet frame prefix
        bool framedSurprise;   // made from a sheet frame, animated
        bool mirrored;
        float dx;  // direction of its flight: -1 left, 0 straight down, 1 right
    } cases[] = {
        {1, kOdd, "popbaloonminigame/task complete task.mp3", 2.5f, "popbaloonminigame/star_for particle.png", false,
         false, 0},
        {2, kOdd, "popbaloonminigame/duck_sound.mp3", 2.5f, "popbaloonminigame/animations/duck.png", false, true, 0},
        {3, kOdd, "popbaloonminigame/birdsound.mp3", 2.5f, "bird flappying_animation000", true, true, -1},
        {3, kEven, "popbaloonminigame/birdsound.mp3", 2.5f, "bird flappying_animation000", true, false, 1},
        {4, kOdd, "popbaloonminigame/bird-crash.mp3", 0, "popbaloonminigame/boom_text.png", false, false, 0},
        {5, kOdd, "popbaloonminigame/copter.mp3", 2.5f, "copter_animation000", true, false, -1},
        {5, kEven, "popbaloonminigame/copter.mp3", 2.5f, "copter_animation000", true, true, 1},
        {6, kEven, "popbaloonminigame/car_horn.mp3", 2.5f, "popbaloonminigame/animations/car_toy.png", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.mirrorDraw == kOdd ? " odd" : " even"));
        // The balloon, a second one still below the bottom edge, then the pop sound's draw (odd:
        // the first bubble sound) and the surprise's.
        PopBaloonMiniGame* game = start({kindDraw(c.kind), kMiddle, kLeftCurve, kFastest, kindDraw(2), 0, kLeftCurve,
                                         kFastest, kOdd, c.mirrorDraw});
        driver->wait(2.9);
        ASSERT_EQ(game->balloons().size(), 2u);
        engine::Sprite* second = game->balloons()[1];
        const engine::Vec2 at = game->balloons()[0]->getPosition();
        mark();
        const int drawn = random->draws;
        tapAt(screenCentre(game->balloons()[0]));
        ASSERT_EQ(game->balloons().size(), 1u);
        EXPECT_EQ(game->balloons()[0], second);
        EXPECT_EQ(count(sound("popbaloonminigame/bubbleblow1.mp3")), 1);
        EXPECT_EQ(random->draws - drawn, c.kind == 1 || c.kind == 4 ? 1 : 2);
        if (c.kind == 4) {
            EXPECT_EQ(count(sound(c.sound)), 1);  // the bomb sounds at once
        }
        bool shaken = false;
        for (int i = 0; i < 18; ++i) {
            driver->frame();
            shaken = shaken || game->getPositionY() > 5;
        }
        EXPECT_EQ(shaken, c.kind == 4);
        EXPECT_EQ(count(sound(c.sound)), 1);
        EXPECT_FLOAT_EQ(game->bar()->getPercentage(), c.bar);

        std::vector<engine::Sprite*> surprises;
        if (c.framedSurprise) {
            surprises = framed(game, c.surprise);
        } else {
            for (engine::Node* n : driver->findByFile(c.surprise)) surprises.push_back(static_cast<engine::Sprite*>(n));
        }
        ASSERT_EQ(surprises.size(), c.kind == 1 ? 7u : 1u);
        engine::Sprite* s = surprises.back();
        EXPECT_EQ(s->isFlipX(), c.mirrored);
        if (c.kind == 1 || c.kind == 4) continue;
        EXPECT_TRUE(s->isVisible());
        const engine::Vec2 from = s->getPosition();
        const std::string frame = c.framedSurprise ? s->getSpriteFrame()->getName() : "";
        driver->wait(1);
        const engine::Vec2 to = s->getPosition();
        if (c.dx == 0) {
            EXPECT_FLOAT_EQ(to.x, at.x);
            EXPECT_LT(to.y, from.y);  // risen by 50, now falling
        } else {
            EXPECT_GT((to.x - from.x) * c.dx, 100);
            EXPECT_EQ(to.y > from.y + 50, c.kind == 5);  // the helicopter also climbs
        }
        if (c.framedSurprise) {
            // It flaps (or turns its rotor) through the sheet's frames.
            std::vector<std::string> seen{frame};
            for (int i = 0; i < 12; ++i) {
                driver->frame();
                seen.push_back(s->getSpriteFrame()->getName());
            }
            std::sort(seen.begin(), seen.end());
            EXPECT_GE(std::unique(seen.begin(), seen.end()) - seen.begin(), 3);
        }
    }
}

TEST_F(BalloonsTest, AfterTheWinTheBalloonsStopAndNoneComeOrPopWhileTheBirdFliesOn) {
    PopBaloonMiniGame* game =
        start({kindDraw(3), kMiddle, kLeftCurve, kFastest, kindDraw(2), kMiddle, kRightCurve, kSlowest, kEven, kEven});
    driver->wait(2.5);
    ASSERT_EQ(game->balloons().size(), 2u);
    game->bar()->setPercentage(97.5f);  // 39 good pops so far
    tapAt(screenCentre(game->balloons()[0]));
    driver->wait(0.25);
    ASSERT_FALSE(game->gameRunning());
    EXPECT_EQ(count(kStarsWrite + ",\"value\":3"), 1);

    engine::Sprite* left = game->balloons()[0];
    const engine::Vec2 stopped = left->getPosition();
    const float turned = left->getRotation();
    engine::Sprite* bird = framed(game, "bird flappying_animation000").at(0);
    const float birdX = bird->getPositionX();
    driver->wait(4);  // the star has landed: touch is on again
    ASSERT_TRUE(game->isTouchEnabled());
    EXPECT_EQ(game->balloons().size(), 1u);
    EXPECT_EQ(left->getPosition(), stopped);
    EXPECT_EQ(left->getRotation(), turned);
    EXPECT_GT(bird->getPositionX(), birdX + 300);
    mark();
    tapAt(screenCentre(left));
    EXPECT_EQ(game->balloons().size(), 1u);
    EXPECT_EQ(count("bubbleblow"), 0);
}
