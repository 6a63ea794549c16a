// Random play over every screen (the monkey of test_monkey_support.h). It checks what must hold
// whatever the child does: nothing crashes (the suite also runs under the sanitizers), no picture,
// sound or frame the screens ask for is missing from the asset tree, and the star balance stays sane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "core/GameState.h"
#include "test_hands.h"
#include "test_monkey_support.h"
#include "test_probe.h"

namespace {

using monkey::Screen;

class MonkeyTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        settings_ =
            (std::filesystem::temp_directory_path() / ("vetlumo-monkey-" + std::to_string(::getpid()) + ".settings"))
                .string();
        std::filesystem::remove(settings_);
    }
    void TearDown() override { std::filesystem::remove(settings_); }
    std::string settings_;
};

TEST_P(MonkeyTest, RandomPlayFindsEveryFileAndKeepsTheStarsSane) {
    const Screen& screen = GetParam();
    for (unsigned seed = 1; seed <= 3; ++seed) {
        std::filesystem::remove(settings_);
        auto driver = std::make_unique<headless::Driver>(headless::Options{.settingsPath = settings_, .seed = seed});
        driver->boot();
        monkey::openScreen(*driver, screen);
        const size_t opened = driver->traceLines().size();
        monkey::Monkey(*driver, seed).play(150);

        // The monkey must reach the screen's controls: something plays, calls the host or leaves.
        int reactions = 0;
        for (size_t i = opened; i < driver->traceLines().size(); ++i)
            if (driver->traceLines()[i].find("\"type\":\"log\"") == std::string::npos) ++reactions;
        EXPECT_GT(reactions, 3) << screen.name << " seed " << seed;

        for (const std::string& line : driver->traceLines()) {
            ASSERT_EQ(line.find("missing file"), std::string::npos) << screen.name << " seed " << seed << ": " << line;
            ASSERT_EQ(line.find("missing sprite frame"), std::string::npos)
                << screen.name << " seed " << seed << ": " << line;
        }
        const int stars = gamestate::starBalance();
        EXPECT_GE(stars, 0) << screen.name << " seed " << seed;
        EXPECT_LE(stars, 200) << screen.name << " seed " << seed;
    }
}

// Screens reached by playing to them from a fresh install (not opened straight away): the monkey
// starts at the splash and may go anywhere a child can.
TEST_F(MonkeyTest, RandomPlayFromAFreshInstallReachesTheScreensByPlayingToThem) {
    std::set<std::string> reached;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        std::filesystem::remove(settings_);
        auto driver = std::make_unique<headless::Driver>(headless::Options{.settingsPath = settings_, .seed = seed});
        driver->boot();
        driver->wait(3.2);
        monkey::Monkey(*driver, seed).play(1500);
        for (const std::string& name : gametest::scenesIn(driver->traceLines())) reached.insert(name);
        for (const std::string& line : driver->traceLines())
            ASSERT_EQ(line.find("missing file"), std::string::npos) << "seed " << seed << ": " << line;
        EXPECT_GE(gamestate::starBalance(), 0);
    }
    for (const char* name : {"MenuScene", "SelectionScene", "StoryDialogueScene", "MinigamesDialogueScene"})
        EXPECT_TRUE(reached.count(name)) << name << " never reached; reached: " << ::testing::PrintToString(reached);
    const std::set<std::string> notStages = {
        "SplashScene",  "MenuScene",      "SelectionScene", "StoryDialogueScene", "MinigamesDialogueScene",
        "DressupScene", "FruitsMiniGame", "HammerMiniGame", "PopBaloonMiniGame",  "CarRacingMiniGame"};
    int stageScreens = 0, arcadeGames = 0;
    for (const std::string& name : reached) stageScreens += notStages.count(name) == 0;
    for (const char* game : {"FruitsMiniGame", "HammerMiniGame", "PopBaloonMiniGame", "CarRacingMiniGame"})
        arcadeGames += reached.count(game) > 0;
    EXPECT_GE(stageScreens, 1) << ::testing::PrintToString(reached);
    EXPECT_GE(arcadeGames, 2) << ::testing::PrintToString(reached);
}

// A way out of every screen: Back presses lead up, screen by screen, to the main menu, whose Back
// ends the game (car racing's Back ends it at once); the in-stage mini games ignore Back.
TEST_P(MonkeyTest, BackPressesAlwaysLeadOut) {
    const Screen& screen = GetParam();
    auto driver = std::make_unique<headless::Driver>(headless::Options{.settingsPath = settings_});
    driver->boot();
    monkey::openScreen(*driver, screen);
    driver->wait(2.5);  // past the splash's own hand-over and any opening animation
    const std::string first = driver->runningSceneName();
    for (int press = 0; press < 12 && !driver->quitRequested(); ++press) {
        driver->back();
        driver->wait(1.6);  // the longest transition out
    }
    if (first == "GermsMiniGame" || first == "EarGermsMiniGame") {
        EXPECT_FALSE(driver->quitRequested());
        EXPECT_EQ(driver->runningSceneName(), first) << "an in-stage mini game ignores Back";
        return;
    }
    EXPECT_TRUE(driver->quitRequested()) << screen.name << ": Back presses never led out; stuck on "
                                         << driver->runningSceneName();
}

// Home on every stage screen (first aid, checkup, treatment of every patient) leads to the main
// menu through its 1 s fade.
TEST(WayOut, HomeOnEveryStageScreenLeadsToTheMainMenu) {
    for (const StageRoute* r = stageRoutesBegin(); r != stageRoutesEnd(); ++r) {
        if (r->stage > 3) continue;
        SCOPED_TRACE(r->event);
        headless::Driver driver({});
        driver.boot();
        monkey::openScreen(driver, {r->event, r->patient, r->stage, r->scene});
        driver.wait(2.5);  // the panels are in
        ASSERT_NE(driver.runningSceneName(), "MenuScene");
        engine::Node* home = driver.findOne("dressupscene/homebtn.png");
        ASSERT_NE(home, nullptr);
        const engine::Vec2 at = gametest::screenCentre(home);
        driver.tap(at.x, at.y);
        driver.wait(1.2);
        EXPECT_EQ(driver.runningSceneName(), "MenuScene");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, MonkeyTest, ::testing::ValuesIn(monkey::everyScreen()),
                         [](const ::testing::TestParamInfo<Screen>& info) { return monkey::screenId(info.param); });

}  // namespace
