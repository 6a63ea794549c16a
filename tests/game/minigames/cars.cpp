// Car racing: oncoming cars placed by the host's random numbers (lane, then colour), the crash
// against the timer bar (20 % off, the refill keeps 2.5 % a second, a spent car never crashes
// twice), steering (one lane per tap, none during a change or off the road), the road speed, the
// win that pauses the cars but not the steering, a crash after the win that stores no second star,
// and Back, which ends the app here.
#include "engine/director.h"
#include "engine/sprite.h"
#include "minigames/CarRacingMiniGame.h"
#include "test_minigames_support.h"

using namespace minitest;

namespace {

constexpr float kLaneX[3] = {161.38464f, 323.13287f, 484.8811f};
// Host draws that pick a lane (0 left .. 2 right) and a colour (tag 1 green .. 4 yellow).
float laneDraw(int lane) { return (float(lane) + 0.5f) / 99; }
float colourDraw(int tag) { return (float(tag - 1) + 0.5f) / 69; }

const char* kCrash = "carracingminigame/crashcrash.mp3";
const char* kHorn = "carracingminigame/car_horn.mp3";
const char* kSkid = "carracingminigame/tireskid.mp3";

class CarsTest : public MiniGameTest {
protected:
    CarRacingMiniGame* start(std::initializer_list<float> draws, float otherwise = laneDraw(0)) {
        auto* game = openGame<CarRacingMiniGame>();
        ScriptedRandomHost& r = scriptRandom();
        r.next = draws;
        r.otherwise = otherwise;
        built = driver->frameNumber();
        return game;
    }
    double since() const { return double(driver->frameNumber() - built) / 60; }
    // Frames until `done` holds (at most `seconds`).
    bool until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < int(seconds * 60) && !done(); ++i) driver->frame();
        return done();
    }
    uint64_t built = 0;
};

}  // namespace

TEST_F(CarsTest, ACarComesEveryTwoSecondsInTheDrawnLaneAndColourAndCrossesInThreeSeconds) {
    CarRacingMiniGame* game = start({laneDraw(2), colourDraw(3), laneDraw(0), colourDraw(4)});
    driver->wait(1.95);
    EXPECT_TRUE(game->oncomingCars().empty());
    EXPECT_EQ(random->draws, 0);
    driver->wait(0.1);
    ASSERT_EQ(game->oncomingCars().size(), 1u);
    engine::Sprite* pink = game->oncomingCars()[0];
    EXPECT_EQ(pink->getTag(), 3);
    EXPECT_EQ(node("carracingminigame/car_pink.png"), pink);
    EXPECT_FLOAT_EQ(pink->getPositionX(), kLaneX[2]);
    EXPECT_NEAR(pink->getPositionY(), 960 + 93 - (960 + pink->getContentSize().height) * 0.05 / 3, 7);
    EXPECT_EQ(random->draws, 2);

    driver->wait(2);  // the second car, in the left lane
    ASSERT_EQ(game->oncomingCars().size(), 2u);
    EXPECT_EQ(game->oncomingCars()[1]->getTag(), 4);
    EXPECT_FLOAT_EQ(game->oncomingCars()[1]->getPositionX(), kLaneX[0]);
    driver->wait(1);  // 3.05 s after the pink car came: it is gone from the road and the screen
    EXPECT_EQ(node("carracingminigame/car_pink.png"), nullptr);
    EXPECT_EQ(game->oncomingCars().size(), 1u);
}

TEST_F(CarsTest, ACrashAtTenPerCentLeavesZeroAndTheFullFortySecondRefillAndTheCarCrashesOnce) {
    // A green car down the middle lane, where the player's car is; later cars keep to the left.
    CarRacingMiniGame* game = start({laneDraw(1), colourDraw(1)});
    ASSERT_TRUE(until([&] { return count(sound(kCrash)) > 0; }, 5));
    const double crashedAt = since();
    EXPECT_NEAR(crashedAt, 3.98, 0.05);
    EXPECT_LT(game->bar()->getPercentage(), 0.1f);  // 10 % - 20 %: empty, refilling again
    EXPECT_EQ(count(sound(kHorn)), 1);
    engine::Sprite* car = game->oncomingCars()[0];
    EXPECT_EQ(car->getOpacity(), 254);
    EXPECT_GT(game->playerCar()->getNumberOfRunningActions(), 0);  // the blink
    bool shaken = false;
    for (int i = 0; i < 12; ++i) {
        driver->frame();
        shaken = shaken || game->getPositionY() > 5;
    }
    EXPECT_TRUE(shaken);
    EXPECT_FLOAT_EQ(game->getPositionY(), 0);

    driver->wait(0.6);  // the spent car still overlaps the player's car: no second crash
    EXPECT_EQ(count(sound(kCrash)), 1);
    EXPECT_EQ(count(sound(kHorn)), 1);
    EXPECT_NEAR(game->bar()->getPercentage(), 2.5f * float(since() - crashedAt), 0.1);

    ASSERT_TRUE(until([&] { return !game->gameRunning(); }, 41));
    EXPECT_NEAR(since() - crashedAt, 40, 0.05);
    EXPECT_EQ(count(sound(kWinSound)), 1);
}

// Two cars down the player's lane 2 s apart: the second crash comes while the first blink has
// the car hidden; once the blinking is over the car is shown again.
TEST_F(CarsTest, AfterTwoQuickCrashesThePlayersCarEndsUpShown) {
    CarRacingMiniGame* game = start({laneDraw(1), colourDraw(1), laneDraw(1), colourDraw(2)});
    ASSERT_TRUE(until([&] { return count(sound(kCrash)) == 2; }, 7));
    driver->frame();
    EXPECT_FALSE(game->playerCar()->isVisible());   // blinking again, from the start
    EXPECT_LT(game->bar()->getPercentage(), 0.1f);  // 5 % when the second car came: empty again
    driver->wait(5.1);
    EXPECT_TRUE(game->playerCar()->isVisible());
    driver->wait(2);
    EXPECT_TRUE(game->playerCar()->isVisible());
}

TEST_F(CarsTest, OneLanePerTapAndNoneDuringAChangeOrTowardsTheEdgeFromAnOuterLane) {
    CarRacingMiniGame* game = start({});
    engine::Sprite* car = game->playerCar();
    struct Step {
        const char* what;
        float dx;   // tap relative to the car's x
        int lane;   // where the car is 0.25 s later
        int skids;  // lane changes so far
    };
    const Step steps[] = {
        {"right of the car", 50, 2, 1},
        {"right again, from the right lane", 50, 2, 1},
        {"on the car's own x counts as left", 0, 1, 2},
        {"left", -200, 0, 3},
        {"left again, from the left lane", -50, 0, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        driver->tap(car->getPositionX() + s.dx, 450);
        driver->wait(0.25);
        EXPECT_FLOAT_EQ(car->getPositionX(), kLaneX[s.lane]);
        EXPECT_EQ(count(sound(kSkid)), s.skids);
        EXPECT_TRUE(game->canSteer());
        EXPECT_FLOAT_EQ(car->getRotation(), 0);
    }

    // A second tap while the car is changing lanes is ignored.
    mark();
    driver->tap(car->getPositionX() + 50, 450);  // 2 frames into the 0.2 s change
    EXPECT_FALSE(game->canSteer());
    EXPECT_GT(car->getRotation(), 0);  // tilting to the right
    driver->tap(car->getPositionX() + 50, 450);
    driver->wait(0.3);
    EXPECT_FLOAT_EQ(car->getPositionX(), kLaneX[1]);
    EXPECT_EQ(count(sound(kSkid)), 1);
}

TEST_F(CarsTest, TheRoadSpeedsUpToSixHundredInFourteenSecondsAndBackEndsTheApp) {
    CarRacingMiniGame* game = start({});
    driver->wait(7);
    EXPECT_NEAR(game->roadSpeed(), 250 + 25 * 7, 1);
    driver->wait(7.1);
    EXPECT_FLOAT_EQ(game->roadSpeed(), 600);
    driver->wait(5);
    EXPECT_FLOAT_EQ(game->roadSpeed(), 600);
    // The road tiles scroll and wrap, staying within one screen below to one above.
    for (engine::Node* tile : driver->findByFile("carracingminigame/bg.png")) {
        EXPECT_GE(tile->getPositionY(), -960);
        EXPECT_LE(tile->getPositionY(), 960);
    }

    mark();
    driver->back();
    driver->frame();
    EXPECT_TRUE(driver->quitRequested());
    EXPECT_EQ(count(sceneLine("MinigamesDialogueScene")), 0);
}

// The win stops the road and the cars but not the steering; a crash into a paused car still
// costs 20 % and refills, but the win and its star come once per game.
TEST_F(CarsTest, AfterTheWinTheCarsStandStillAndACrashIntoOneStoresNoSecondStar) {
    CarRacingMiniGame* game = start({});  // every car in the left lane; the player stays in the middle
    ASSERT_TRUE(until([&] { return !game->gameRunning(); }, 41));
    EXPECT_NEAR(since(), 40, 0.05);
    EXPECT_EQ(count(kStarsWrite + ",\"value\":3"), 1);

    std::vector<engine::Vec2> cars;
    for (engine::Sprite* c : game->oncomingCars()) cars.push_back(c->getPosition());
    std::vector<float> tiles;
    for (engine::Node* t : driver->findByFile("carracingminigame/bg.png")) tiles.push_back(t->getPositionY());
    const size_t before = game->oncomingCars().size();
    driver->wait(3);  // the star lands, touch comes back
    ASSERT_TRUE(game->isTouchEnabled());
    ASSERT_EQ(game->oncomingCars().size(), before);
    for (size_t i = 0; i < before; ++i) EXPECT_EQ(game->oncomingCars()[i]->getPosition(), cars[i]);
    size_t t = 0;
    for (engine::Node* tile : driver->findByFile("carracingminigame/bg.png"))
        EXPECT_EQ(tile->getPositionY(), tiles[t++]);

    // The car that came 2 s before the win stands level with the player's car, one lane left.
    const engine::Rect mine = game->playerCar()->boundingBox();
    bool level = false;
    for (engine::Sprite* c : game->oncomingCars())
        level = level || (c->boundingBox().minY() < mine.maxY() && c->boundingBox().maxY() > mine.minY());
    ASSERT_TRUE(level);
    mark();
    driver->tap(game->playerCar()->getPositionX() - 50, 450);
    driver->wait(0.3);
    EXPECT_EQ(count(sound(kCrash)), 1);
    EXPECT_EQ(count(sound(kHorn)), 1);
    EXPECT_NEAR(game->bar()->getPercentage(), 80, 1);
    driver->wait(9);  // refilled over 8 s
    EXPECT_FLOAT_EQ(game->bar()->getPercentage(), 100);
    EXPECT_EQ(count(sound(kWinSound)), 0);
    EXPECT_EQ(count(kStarsWrite), 0);
    EXPECT_EQ(stars(), 3);
    EXPECT_EQ(driver->runningSceneName(), "CarRacingMiniGame");
}
