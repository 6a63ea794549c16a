// Random play over every screen: a seeded monkey taps and drags between the pictures that are on
// the screen (so buttons, tools and targets get hit, not just empty space), with Back presses,
// shakes, background/foreground and rewarded videos mixed in. It checks what must hold whatever the
// child does: nothing crashes (the suite also runs under the sanitizers), no picture, sound or
// frame the screens ask for is missing from the asset tree, and the star balance stays sane.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameState.h"
#include "app/MenuScene.h"
#include "app/SelectionScene.h"
#include "app/SplashScene.h"
#include "app/StageRouting.h"
#include "app/StoryDialogueScene.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "minigames/CarRacingMiniGame.h"
#include "minigames/FruitsMiniGame.h"
#include "minigames/HammerMiniGame.h"
#include "minigames/MinigamesDialogueScene.h"
#include "minigames/PopBaloonMiniGame.h"
#include "platform/headless/driver.h"

namespace {

struct Screen {
    std::string name;
    int patient;  // the selected patient while it runs (stage screens)
    int stage;
    engine::Scene* (*open)();
};

std::vector<Screen> everyScreen() {
    std::vector<Screen> screens = {
        {"SplashScene", 1, 1, &SplashScene::scene},
        {"MenuScene", 1, 1, &MenuScene::scene},
        {"SelectionScene", 1, 1, &SelectionScene::scene},
        {"MinigamesDialogueScene", 1, 1, &MinigamesDialogueScene::scene},
        {"FruitsMiniGame", 1, 1, &FruitsMiniGame::scene},
        {"HammerMiniGame", 1, 1, &HammerMiniGame::scene},
        {"PopBaloonMiniGame", 1, 1, &PopBaloonMiniGame::scene},
        {"CarRacingMiniGame", 1, 1, &CarRacingMiniGame::scene},
    };
    for (int p = 1; p <= gamestate::kPatientCount; ++p)
        for (int stage = 1; stage <= 4; ++stage)
            screens.push_back({"StoryDialogueScene", p, stage, &StoryDialogueScene::scene});
    for (const StageRoute* r = stageRoutesBegin(); r != stageRoutesEnd(); ++r)
        screens.push_back({r->event, r->patient, r->stage, r->scene});
    return screens;
}

// Screen points of the visible pictures of the running screen (centres of their boxes).
void collectTargets(const engine::Node* n, std::vector<engine::Vec2>& out) {
    if (!n->isVisible()) return;
    const engine::Size s = n->getContentSize();
    if (s.width > 0 && s.height > 0 && s.width < 640 && s.height < 960) {
        const engine::Vec2 c = n->convertToWorldSpace({s.width / 2, s.height / 2});
        if (c.x >= 0 && c.x <= 640 && c.y >= 0 && c.y <= 960) out.push_back(c);
    }
    for (const engine::Node* child : n->getChildren()) collectTargets(child, out);
}

class Monkey {
public:
    Monkey(headless::Driver& d, unsigned seed) : d_(d), rng_(seed) {}

    void play(int events) {
        for (int i = 0; i < events; ++i) {
            step();
            if (d_.quitRequested()) return;
        }
    }

private:
    engine::Vec2 target() {
        std::vector<engine::Vec2> targets;
        if (engine::Scene* s = engine::Director::instance().getShownScene()) collectTargets(s, targets);
        if (targets.empty() || pick(5) == 0)
            return {float(pick(641)), float(pick(961))};
        engine::Vec2 p = targets[pick(int(targets.size()))];
        return {p.x + float(pick(21)) - 10, p.y + float(pick(21)) - 10};
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void step() {
        const int what = pick(100);
        if (what < 45) {
            const engine::Vec2 p = target();
            d_.tap(p.x, p.y);
        } else if (what < 85) {
            const engine::Vec2 a = target(), b = target();
            d_.drag(a.x, a.y, b.x, b.y, 5 + pick(30));
        } else if (what < 88) {
            d_.back();
        } else if (what < 91) {
            d_.accel(0.9 * (pick(3) - 1), 0.9 * (pick(3) - 1), -1);
        } else if (what < 93) {
            d_.video();
        } else if (what < 94) {
            d_.pause();
            d_.frames(3);
            d_.resume();
        }
        d_.frames(1 + pick(40));
    }

    headless::Driver& d_;
    std::mt19937 rng_;
};

class MonkeyTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        settings_ = (std::filesystem::temp_directory_path() /
                     ("vetlumo-monkey-" + std::to_string(::getpid()) + ".settings"))
                        .string();
        std::filesystem::remove(settings_);
    }
    void TearDown() override { std::filesystem::remove(settings_); }
    std::string settings_;
};

TEST_P(MonkeyTest, RandomPlayFindsEveryFileAndKeepsTheStarsSane) {
    const Screen& screen = GetParam();
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SelectionScene::characterseleted = screen.patient;
        StoryDialogueScene::SCENETAG = screen.stage;
        MinigamesDialogueScene::flagselection = false;
        std::filesystem::remove(settings_);
        auto driver = std::make_unique<headless::Driver>(headless::Options{.settingsPath = settings_, .seed = seed});
        driver->boot();
        engine::Director::instance().replaceScene(screen.open());
        driver->frames(2);
        const size_t opened = driver->traceLines().size();
        Monkey(*driver, seed).play(150);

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

INSTANTIATE_TEST_SUITE_P(EveryScreen, MonkeyTest, ::testing::ValuesIn(everyScreen()),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return info.param.name + "_" + std::to_string(info.param.patient) + "_" +
                                    std::to_string(info.param.stage);
                         });

}  // namespace
