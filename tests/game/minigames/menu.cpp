// The mini-game menu: its way back (to patient selection once after selection opened it, else to
// the main menu), the four game cards, and the rewarded-video star: stored when the video is
// reported, shown on the badge only when the flight lands, touches off while the star flies.
#include "app/MenuScene.h"
#include "engine/director.h"
#include "host/ALX.h"
#include "test_minigames_support.h"

using namespace minitest;

namespace {

const char* kBadge = "selectionscene/total stars_hud_bg.png";
const char* kDimmer = "dressupscene/blackbg.png";
const char* kFlyingStar = "selectionscene/characterunlock/star_for particle.png";
std::string card(int tag) { return "minigamesdialogue/" + std::to_string(tag) + ".png"; }

class MenuTest : public MiniGameTest {
protected:
    // Patient selection, its plus button, then the earn-more popup's play-mini-games button.
    void openFromSelection() {
        tapNode("mainscene/playbtn.png");
        driver->frame();
        ASSERT_EQ(driver->runningSceneName(), "SelectionScene");
        tapNode("selectionscene/plus_btn.png");
        driver->wait(0.3);
        tapNode("selectionscene/earnmorestars/Play MiniGames_btn.png");
        driver->frame();
        ASSERT_EQ(driver->runningSceneName(), "MinigamesDialogueScene");
    }
    void openFromMainMenu() {
        tapNode("mainscene/minigamesbtn.png");
        driver->frame();
        ASSERT_EQ(driver->runningSceneName(), "MinigamesDialogueScene");
    }
    std::string badgeNumber() { return labelOf(node(kBadge)); }
};

}  // namespace

TEST_F(MenuTest, LeavesToSelectionOnceAfterSelectionOpenedItThenToTheMainMenu) {
    const struct {
        const char* how;
        bool home;  // the home button, else the Back key
    } cases[] = {{"Back key", false}, {"home button", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        MinigamesDialogueScene::flagselection = false;
        auto& d = bootToMenu();
        auto leave = [&] {
            mark();
            if (c.home) {
                tapNode(card(5));
                EXPECT_EQ(count(sound("sounds/btnsound.mp3")), 1);
            } else {
                d.back();
            }
            d.frame();
        };

        openFromSelection();
        EXPECT_TRUE(MinigamesDialogueScene::flagselection);
        leave();
        EXPECT_EQ(d.runningSceneName(), "SelectionScene");
        EXPECT_FALSE(MinigamesDialogueScene::flagselection);

        d.back();  // selection: to the main menu
        d.frame();
        ASSERT_EQ(d.runningSceneName(), "MenuScene");
        openFromMainMenu();
        leave();
        EXPECT_EQ(d.runningSceneName(), "MenuScene");
    }
}

TEST_F(MenuTest, EachCardSendsItsEventAndOpensItsGameAtOnce) {
    const struct {
        int tag;
        const char* event;
        const char* scene;
    } cases[] = {
        {1, "Minigames_CatchFruits_Load", "FruitsMiniGame"},
        {2, "Minigames_WhackPets_Load", "HammerMiniGame"},
        {3, "Minigames_PopBalloons_Load", "PopBaloonMiniGame"},
        {4, "Minigames_CarRacing_Load", "CarRacingMiniGame"},
    };
    auto& d = bootToMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        mark();
        open(MinigamesDialogueScene::scene());
        EXPECT_EQ(count(event("Minigames_SelectionScreen_Load")), 1);
        tapNode(card(c.tag));  // the down frame switches the screen, without a transition
        EXPECT_EQ(d.runningSceneName(), c.scene);
        EXPECT_EQ(count(event(c.event)), 1);
        EXPECT_EQ(count(sound("sounds/btnsound.mp3")), 1);
    }
}

TEST_F(MenuTest, WatchedVideoStoresAStarAtOnceAndTheBadgeChangesWhenTheStarLands) {
    auto& d = bootToMenu();
    openFromMainMenu();
    auto* menu = screen<MinigamesDialogueScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(badgeNumber(), "2");
    mark();
    d.video();
    d.frame();
    EXPECT_EQ(count(kStarsWrite + ",\"value\":3"), 1);  // stored when the call-back arrives
    EXPECT_TRUE(menu->isTouchEnabled());

    d.wait(1.1);  // Unlockitem: touch off; the star appears 0.5 s later
    EXPECT_FALSE(menu->isTouchEnabled());
    tapNode(card(1));
    EXPECT_EQ(d.runningSceneName(), "MinigamesDialogueScene");
    d.wait(0.5);
    ASSERT_NE(node(kFlyingStar), nullptr);
    EXPECT_TRUE(node(kDimmer)->isVisible());
    d.wait(2.0);  // 1.7 s into the flight: still on its way
    EXPECT_EQ(badgeNumber(), "2");
    EXPECT_FALSE(menu->isTouchEnabled());

    d.wait(0.3);  // landed
    EXPECT_EQ(badgeNumber(), "3");
    EXPECT_TRUE(menu->isTouchEnabled());
    EXPECT_EQ(count(sound("sounds/task complete task.mp3")), 1);
    EXPECT_TRUE(node(kDimmer)->isVisible());
    d.wait(1.1);
    EXPECT_FALSE(node(kDimmer)->isVisible());
    EXPECT_EQ(count(kStarsWrite), 1);  // the flight adds no second star
    tapNode(card(1));
    EXPECT_EQ(d.runningSceneName(), "FruitsMiniGame");
}

TEST_F(MenuTest, LeavingBeforeTheFlightKeepsTheStarAndAGameDoesNotReceiveVideos) {
    auto& d = bootToMenu();
    openFromSelection();  // selection is replaced by the menu: the menu keeps the registration
    ASSERT_EQ(ALX::sharedALX()->getDelegate(), screen<MinigamesDialogueScene>());
    d.video();
    d.frame();
    tapNode(card(2));
    ASSERT_EQ(d.runningSceneName(), "HammerMiniGame");
    d.wait(4);
    EXPECT_EQ(stars(), 3);
    EXPECT_EQ(ALX::sharedALX()->getDelegate(), nullptr);

    mark();
    d.video();  // nobody listens in a game
    d.wait(4);
    EXPECT_EQ(count(kStarsWrite), 0);
    EXPECT_EQ(stars(), 3);
}
