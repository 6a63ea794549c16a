// Whack pets: the pop-ups come once a second from rand() (tower, drawn again while busy, then the
// kind), never two in one tower, rise, wait and sink in 2.4 s; a tap on a sinking pop-up counts, a
// tap on an empty tower does nothing; a bomb at 0 % leaves the bar empty but booms and shakes; after
// the win the pop-ups stay where they are, visible, and cannot be hit.
#include <cstdlib>
#include <map>

#include "engine/sprite.h"
#include "minigames/HammerMiniGame.h"
#include "test_minigames_players.h"
#include "test_minigames_support.h"

using namespace minitest;

namespace {

constexpr float kHiddenY = 255.46613f, kShownY = 366.58533f;  // in the tower

double rand01() { return double(std::rand()) / 2147483648.0; }

class HammerTest : public MiniGameTest {
protected:
    HammerMiniGame* start(unsigned seed) {
        auto* game = openGame<HammerMiniGame>();
        std::srand(seed);
        built = driver->frameNumber();
        return game;
    }
    int towerOf(HammerMiniGame* game, const engine::Node* popup) {
        for (size_t i = 0; i < game->towers().size(); ++i)
            if (game->towers()[i] == popup->getParent()) return int(i);
        return -1;
    }
    // One frame; pop-ups seen for the first time are noted with their frame.
    void frame(HammerMiniGame* game) {
        driver->frame();
        // A gone pop-up's address may come back for a new one.
        std::erase_if(born, [&](const auto& entry) {
            return std::find(game->popups().begin(), game->popups().end(), entry.first) == game->popups().end();
        });
        for (engine::Node* p : game->popups())
            if (!born.count(p)) born[p] = driver->frameNumber();
    }
    double age(const engine::Node* p) { return double(driver->frameNumber() - born[p]) / 60; }
    engine::Node* waitFor(HammerMiniGame* game, const std::function<bool(engine::Node*)>& want, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            frame(game);
            for (engine::Node* p : game->popups())
                if (want(p)) return p;
        }
        return nullptr;
    }
    uint64_t built = 0;
    std::map<const engine::Node*, uint64_t> born;
};

}  // namespace

TEST_F(HammerTest, PopUpsComeEverySecondFromRandTowerThenKindNeverTwoInOneTower) {
    const unsigned seed = 20;
    // What the draws give when nobody hits: a pop-up lives 2.4 s, so the two before are still out.
    std::srand(seed);
    struct Expected {
        int tower, tag;
    };
    std::vector<Expected> expected;
    const int kTags[8] = {1, 1, 1, 2, 2, 3, 5, 5};
    int rerolls = 0;
    for (int k = 0; k < 20; ++k) {
        int tower;
        for (;;) {
            tower = int(rand01() * 99) % 9;
            const bool busy = (k >= 1 && expected[size_t(k - 1)].tower == tower) ||
                              (k >= 2 && expected[size_t(k - 2)].tower == tower);
            if (!busy) break;
            ++rerolls;
        }
        expected.push_back({tower, kTags[int(rand01() * 79) % 8]});
    }
    ASSERT_GT(rerolls, 0);  // the seed makes the game draw again at least once

    HammerMiniGame* game = start(seed);
    std::vector<Expected> seen;
    for (int i = 0; i < 60 * 20 + 10; ++i) {
        frame(game);
        if (i == 57) {
            EXPECT_TRUE(game->popups().empty()) << "the first pop-up comes after 1 s";
        }
        int perTower[9] = {};
        for (engine::Node* p : game->popups()) {
            ++perTower[towerOf(game, p)];
            if (born[p] == driver->frameNumber()) seen.push_back({towerOf(game, p), p->getTag()});
        }
        for (int n : perTower) ASSERT_LE(n, 1) << "two pop-ups in one tower";
        EXPECT_LE(game->popups().size(), 3u);
    }
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t k = 0; k < seen.size(); ++k) {
        EXPECT_EQ(seen[k].tower, expected[k].tower) << "pop-up " << k;
        EXPECT_EQ(seen[k].tag, expected[k].tag) << "pop-up " << k;
    }
}

TEST_F(HammerTest, APopUpRisesWaitsAndSinksInItsTowerAndSquashesItWhileOut) {
    HammerMiniGame* game = start(3);
    engine::Node* p = waitFor(
        game, [](engine::Node*) { return true; }, 1.1);
    ASSERT_NE(p, nullptr);
    engine::Node* tower = p->getParent();
    EXPECT_EQ(p->getLocalZOrder(), -1);
    const struct {
        double at;
        float y;  // in the tower
    } rows[] = {{0.1, (kHiddenY + kShownY) / 2}, {0.25, kShownY}, {2.1, kShownY}, {2.3, (kHiddenY + kShownY) / 2}};
    for (const auto& r : rows) {
        while (age(p) < r.at - 1e-6) frame(game);
        EXPECT_NEAR(p->getPositionY(), r.y, 6) << r.at << " s";
        EXPECT_FLOAT_EQ(tower->getScaleX(), 0.95f);
    }
    const uint64_t out = born[p];
    while (driver->frameNumber() - out < 153) frame(game);  // 2.55 s
    EXPECT_EQ(std::find(game->popups().begin(), game->popups().end(), p), game->popups().end());
    EXPECT_FLOAT_EQ(tower->getScaleX(), 1);
}

TEST_F(HammerTest, ABombAtZeroBoomsAndShakesASinkingPetStillCountsAnEmptyTowerDoesNothing) {
    HammerMiniGame* game = start(7);
    engine::Node* bomb = waitFor(
        game, [&](engine::Node* p) { return p->getTag() == 5 && age(p) >= 0.2; }, 30);
    ASSERT_NE(bomb, nullptr);
    // The bomb is tapped before any pet: the bar stays empty.
    ASSERT_EQ(game->bar()->getPercentage(), 0);
    engine::Node* tower = bomb->getParent();
    mark();
    tapAt(screenCentre(bomb));
    EXPECT_EQ(count(sound("hammerminigame/bird-crash.mp3")), 1);
    engine::Node* boom = nullptr;
    for (engine::Node* c : tower->getChildren())
        if (c == node("hammerminigame/boom_text.png")) boom = c;
    ASSERT_NE(boom, nullptr);
    EXPECT_FLOAT_EQ(boom->getPositionY(), kShownY);
    bool shaken = false;
    float flinch = 1;
    for (int i = 0; i < 16; ++i) {
        frame(game);
        shaken = shaken || game->getPositionY() > 5;
        flinch = std::min(flinch, node("fruitsminigame/minigames_bar.png")->getScaleY());
    }
    EXPECT_TRUE(shaken);
    EXPECT_NEAR(flinch, 0.8f, 0.02);
    EXPECT_EQ(game->bar()->getPercentage(), 0);
    driver->wait(0.2);  // grown in 0.2 s, shown 0.2 s, gone
    EXPECT_EQ(boom->getScale(), 0);
    EXPECT_EQ(std::find(game->popups().begin(), game->popups().end(), bomb), game->popups().end());

    engine::Node* pet = waitFor(
        game, [&](engine::Node* p) { return p->getTag() != 5 && age(p) >= 2.25; }, 10);
    ASSERT_NE(pet, nullptr);
    ASSERT_LT(pet->getPositionY(), kShownY - 20);  // on its way down
    mark();
    tapAt(screenCentre(pet));
    driver->wait(0.25);
    EXPECT_FLOAT_EQ(game->bar()->getPercentage(), 5);
    EXPECT_EQ(count(sound("hammerminigame/fruits-collect2.mp3")), 1);

    // The middle tower of the bottom row, when nothing is out of it.
    engine::Node* empty = nullptr;
    while (!empty) {
        frame(game);
        bool busy = false;
        for (engine::Node* p : game->popups()) busy = busy || p->getParent() == game->towers()[7];
        if (!busy) empty = game->towers()[7];
    }
    mark();
    tapAt({empty->getPositionX(), 100});  // on the tower, above the screen's bottom edge
    driver->wait(0.25);
    EXPECT_FLOAT_EQ(game->bar()->getPercentage(), 5);
    EXPECT_EQ(count("\"op\":\"play\""), 0);
}

TEST_F(HammerTest, AfterTheWinThePopUpsStayOutStillAndCannotBeHit) {
    HammerMiniGame* game = start(11);
    engine::Node* pet = waitFor(
        game, [&](engine::Node* p) { return p->getTag() != 5 && age(p) >= 0.2 && game->popups().size() >= 2; }, 30);
    ASSERT_NE(pet, nullptr);
    game->bar()->setPercentage(95);  // 19 pets so far
    tapAt(screenCentre(pet));
    driver->wait(0.25);
    ASSERT_FALSE(game->gameRunning());
    ASSERT_FALSE(game->popups().empty());

    std::vector<engine::Vec2> where;
    for (engine::Node* p : game->popups()) where.push_back(p->getPosition());
    driver->wait(3);  // the star has landed and touch is back; a pop-up would have come and gone
    ASSERT_TRUE(game->isTouchEnabled());
    ASSERT_EQ(game->popups().size(), where.size());
    for (size_t i = 0; i < where.size(); ++i) {
        EXPECT_EQ(game->popups()[i]->getPosition(), where[i]);
        EXPECT_TRUE(game->popups()[i]->isVisible());
    }
    mark();
    tapAt(screenCentre(game->popups()[0]));
    EXPECT_EQ(game->popups().size(), where.size());
    EXPECT_EQ(count("fruits-collect2"), 0);
    EXPECT_EQ(count("bird-crash"), 0);
}
