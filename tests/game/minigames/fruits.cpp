// Catch fruits: items every 0.75 s from rand() (start x, then kind) falling in 5 s (poop 3 s); an
// item under two catch points counts once, by the middle one before the edges; an edge catch tips
// a copy into the basket; a poop at 0 % leaves the bar empty and flinches it; after the win the
// basket no longer follows the finger and the items stop where they are.
#include <cstdlib>

#include "engine/sprite.h"
#include "minigames/FruitsMiniGame.h"
#include "test_minigames_players.h"
#include "test_minigames_support.h"

using namespace minitest;

namespace {

constexpr float kPark = -2000;  // the basket far off the side: nothing is caught
const char* kCollect = "fruitsminigame/fruits-collect2.mp3";

double rand01() { return double(std::rand()) / 2147483648.0; }

class FruitsTest : public MiniGameTest {
protected:
    FruitsMiniGame* start(unsigned seed) {
        auto* game = openGame<FruitsMiniGame>();
        std::srand(seed);
        driver->down(320, 150);
        driver->move(kPark, 150);
        return game;
    }
    engine::Node* basket() { return node("fruitsminigame/basket_front.png"); }
    // Frames until an item of a wanted kind is low enough to touch a catch point (its centre at
    // 225..275: both the middle point and an edge point are inside its box there).
    engine::Sprite* itemAtCatchHeight(FruitsMiniGame* game, bool poop, double seconds = 20) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            for (engine::Sprite* item : game->fallingItems())
                if ((item->getTag() == 4) == poop && item->getPositionY() >= 225 && item->getPositionY() <= 275)
                    return item;
            driver->frame();
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(FruitsTest, ItemsComeEveryThreeQuartersOfASecondFromRandStartThenKindAndFallThrough) {
    const unsigned seed = 5;
    std::srand(seed);
    struct Expected {
        float x;
        int kind;
    };
    std::vector<Expected> expected;
    for (int i = 0; i < 8; ++i) {
        const float x = float(64 + rand01() * 480);
        expected.push_back({x, int(rand01() * 99) % 5 + 1});
    }

    FruitsMiniGame* game = start(seed);  // 2 frames in
    driver->frames(41);
    EXPECT_TRUE(game->fallingItems().empty());
    for (int i = 0; i < 4 && game->fallingItems().empty(); ++i) driver->frame();
    ASSERT_EQ(game->fallingItems().size(), 1u);
    const uint64_t first = driver->frameNumber();
    driver->wait(0.75 * 7);
    const auto& items = game->fallingItems();
    ASSERT_EQ(items.size(), expected.size());
    bool poop = false;
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->getTag(), expected[i].kind);
        EXPECT_FLOAT_EQ(items[i]->getPositionX(), expected[i].x);
        // From 50 above the top edge to its height below the bottom, in 5 s (poop 3 s).
        const double seconds = double(driver->frameNumber() - first - 45 * i) / 60;
        const double fallen = std::min(1.0, seconds / (expected[i].kind == 4 ? 3 : 5));
        const float h = items[i]->getContentSize().height;
        EXPECT_NEAR(items[i]->getPositionY(), float(1010 - (1010 + h) * fallen), 7);
        poop = poop || expected[i].kind == 4;
    }
    EXPECT_TRUE(poop) << "the seed gives at least one poop";
}

TEST_F(FruitsTest, AnItemUnderTwoCatchPointsCountsOnceByTheMiddleAndAnEdgeCatchTipsACopyIn) {
    FruitsMiniGame* game = start(9);
    const struct {
        const char* what;
        float basketOffset;  // basket x - item x
        bool copy;           // tipped into the basket (edge), else it disappears where it is
        float turn;
    } cases[] = {
        {"middle and right point", -20, false, 0},
        {"right point only", -47.5f, true, -90},
        {"left point only", 47.5f, true, 90},
    };
    float bar = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Sprite* item = itemAtCatchHeight(game, false);
        ASSERT_NE(item, nullptr);
        const int kind = item->getTag();
        const size_t before = game->fallingItems().size();
        mark();
        driver->move(item->getPositionX() + c.basketOffset, 150);
        EXPECT_EQ(game->fallingItems().size(), before - 1);
        EXPECT_EQ(count(sound(kCollect)), 1);
        driver->move(kPark, 150);  // away again, so that nothing else is caught meanwhile
        engine::Node* copy = nullptr;
        for (engine::Node* child : basket()->getChildren())
            if (child->getTag() == kind && child->getLocalZOrder() == -1) copy = child;
        EXPECT_EQ(copy != nullptr, c.copy);
        if (copy) {
            driver->wait(0.55 - 1.0 / 60);
            EXPECT_FLOAT_EQ(copy->getRotation(), c.turn);
            EXPECT_NEAR(copy->getPositionX(), basket()->getContentSize().width / 2, 0.01);
            EXPECT_NEAR(copy->getPositionY(), basket()->getContentSize().height / 2, 0.01);
            driver->wait(0.2);
            EXPECT_TRUE(basket()->getChildrenCount() == 3) << "the copy is gone after 0.7 s";
        } else {
            driver->wait(0.05 - 1.0 / 60);
            EXPECT_TRUE(item->isVisible());
            driver->wait(0.1);
            EXPECT_EQ(std::find(game->getChildren().begin(), game->getChildren().end(), item),
                      game->getChildren().end());
        }
        driver->wait(0.3);
        bar += 4;
        EXPECT_FLOAT_EQ(game->bar()->getPercentage(), bar);
        EXPECT_EQ(count(sound(kCollect)), 1) << "one catch";
    }
}

TEST_F(FruitsTest, APoopAtZeroLeavesTheBarEmptyAndTheBarFrameFlinches) {
    FruitsMiniGame* game = start(5);
    engine::Sprite* poop = itemAtCatchHeight(game, true);
    ASSERT_NE(poop, nullptr);
    mark();
    driver->move(poop->getPositionX(), 150);
    float flinch = 1;
    for (int i = 0; i < 15; ++i) {
        driver->frame();
        flinch = std::min(flinch, node("fruitsminigame/minigames_bar.png")->getScaleY());
    }
    EXPECT_EQ(count(sound(kCollect)), 1);
    EXPECT_EQ(game->bar()->getPercentage(), 0);
    EXPECT_NEAR(flinch, 0.8f, 0.02);
    EXPECT_FLOAT_EQ(node("fruitsminigame/minigames_bar.png")->getScaleY(), 0.9f);
}

TEST_F(FruitsTest, AfterTheWinTheBasketStaysAndTheItemsStopWhereTheyAre) {
    FruitsMiniGame* game = start(9);
    engine::Sprite* item = itemAtCatchHeight(game, false);
    ASSERT_NE(item, nullptr);
    game->bar()->setPercentage(96);  // 24 good catches so far
    driver->move(item->getPositionX(), 150);
    driver->wait(0.25);
    ASSERT_FALSE(game->gameRunning());
    ASSERT_FALSE(game->fallingItems().empty());

    std::vector<engine::Vec2> where;
    for (engine::Sprite* i : game->fallingItems()) where.push_back(i->getPosition());
    const float basketX = basket()->getPositionX();
    driver->wait(4);  // the star has landed: touch is back; items would have come and fallen
    ASSERT_TRUE(game->isTouchEnabled());
    driver->up(kPark, 150);
    driver->down(basketX, 150);
    driver->move(100, 150);
    driver->move(500, 150);
    EXPECT_FLOAT_EQ(basket()->getPositionX(), basketX);
    EXPECT_FLOAT_EQ(node("fruitsminigame/basket_back.png")->getPositionX(), basketX);
    ASSERT_EQ(game->fallingItems().size(), where.size());
    for (size_t i = 0; i < where.size(); ++i) EXPECT_EQ(game->fallingItems()[i]->getPosition(), where[i]);
}
