// Long play keeps the arcade trees bounded: fruits that fell past the basket and balloons that
// rose past the top leave the tree a few seconds after they went out of reach (fallen fruits stay
// listed for a while), and popped balloons leave it after their pop.
#include <algorithm>
#include <vector>

#include "engine/ref.h"
#include "engine/sprite.h"
#include "minigames/FruitsMiniGame.h"
#include "minigames/PopBaloonMiniGame.h"
#include "test_minigames_support.h"

using namespace minitest;

namespace {

class LongPlayTest : public MiniGameTest {};

}  // namespace

TEST_F(LongPlayTest, WithoutInputTheTreeAndTheListsStopGrowing) {
    struct Row {
        const char* game;
        size_t mostInList;  // spawned during the slowest fall or rise and three seconds more (+ fallen kept)
    };
    for (const Row& row : {Row{"fruits", 12 + FruitsMiniGame::kFallenKept}, Row{"balloons", 12}}) {
        SCOPED_TRACE(row.game);
        engine::Node* game = nullptr;
        const std::vector<engine::Sprite*>* list = nullptr;
        if (std::string(row.game) == "fruits") {
            auto* fruits = openGame<FruitsMiniGame>();
            driver->down(320, 150);
            driver->move(-600, 150);  // the basket away: nothing is caught
            game = fruits;
            list = &fruits->fallingItems();
        } else {
            auto* balloons = openGame<PopBaloonMiniGame>();
            game = balloons;
            list = &balloons->balloons();
        }
        driver->wait(30);
        const size_t children = game->getChildrenCount();
        size_t most = 0;
        for (int second = 0; second < 60; ++second) {
            driver->wait(1);
            most = std::max(most, list->size());
            EXPECT_LE(game->getChildrenCount(), children + 3) << "after " << 30 + second << " s";
        }
        EXPECT_LE(most, row.mostInList);
        EXPECT_GE(most, 4u) << "the game went on spawning";
        size_t inTree = 0;
        for (engine::Sprite* item : *list) inTree += item->getParent() == game;
        EXPECT_LE(inTree, 12u) << "pieces out of reach for three seconds have left the tree";
    }
}

TEST_F(LongPlayTest, PoppedBalloonsLeaveTheTreeAfterTheirPop) {
    auto* game = openGame<PopBaloonMiniGame>();
    std::vector<engine::RefPtr<engine::Sprite>> popped;
    // Twenty pops, one every 0.75 s, each on the balloon spawned first while it is on the screen.
    for (int i = 0; i < 400 && popped.size() < 20; ++i) {
        driver->frames(3);
        if (i % 15) continue;
        for (engine::Sprite* b : game->balloons()) {
            const engine::Vec2 at = b->getPosition();
            if (at.y < 100 || at.y > 860 || b->getScale() < 1) continue;
            engine::RefPtr<engine::Sprite> held(b);
            driver->tap(at.x, at.y);
            if (std::find(game->balloons().begin(), game->balloons().end(), b) == game->balloons().end())
                popped.push_back(held);
            break;
        }
    }
    ASSERT_GE(popped.size(), 10u);
    ASSERT_TRUE(game->gameRunning()) << "too few net pops for a win";
    driver->wait(0.1);
    EXPECT_EQ(popped.back()->getParent(), game) << "a balloon just popped is still there, growing";
    driver->wait(4);
    for (const auto& b : popped) EXPECT_EQ(b->getParent(), nullptr);
}
