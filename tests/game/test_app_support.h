// Shared fixture of the app screen tests: a driver on a fresh settings file, the game-state
// variables back at their initial values, and small readers for the trace and the node tree
// (tap a node where it shows, the text of a label, counting trace lines since a mark).
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/MinigameMenuLink.h"
#include "app/SelectionScene.h"
#include "app/StoryDialogueScene.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/settings.h"
#include "platform/headless/driver.h"
#include "tests/game/test_hands.h"
#include "tests/game/test_probe.h"

namespace apptest {

inline std::string tempSettings(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("vetlumo-app-" + std::to_string(::getpid()) + "-" + name + ".settings"))
        .string();
}

// The trace text of an analytics event, a host method, a sound or a settings write.
inline std::string event(const std::string& name) {
    return "\"method\":\"SendAnalyticsInfo\",\"args\":[\"" + name + "\"]";
}
inline std::string hostCall(const std::string& method) { return "\"method\":\"" + method + "\""; }
inline std::string sound(const std::string& file) { return "\"op\":\"play\",\"file\":\"" + file + "\""; }
inline std::string starsWrite(int value) {
    return "\"type\":\"settings\",\"key\":\"stars\",\"value\":" + std::to_string(value) + "}";
}
inline const std::string kStarsKeyWrite = "\"key\":\"stars\"";
inline std::string sceneLine(const std::string& name) { return "\"type\":\"scene\",\"name\":\"" + name + "\""; }

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        SelectionScene::characterseleted = 1;
        StoryDialogueScene::SCENETAG = 1;
        MinigamesDialogueScene::flagselection = false;
        settingsPath = tempSettings(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove(settingsPath);
    }
    void TearDown() override {
        driver.reset();
        std::filesystem::remove(settingsPath);
    }

    headless::Driver& boot() {
        driver.reset();
        driver = std::make_unique<headless::Driver>(headless::Options{.settingsPath = settingsPath});
        driver->boot();
        return *driver;
    }
    // Boots and waits for the main menu (the splash hands over after 3 s).
    headless::Driver& bootToMenu() {
        boot();
        driver->wait(3.2);
        return *driver;
    }
    // Boots with a star balance already stored, then opens patient selection from the menu.
    headless::Driver& bootToSelection(int stars = -1) {
        bootToMenu();
        if (stars >= 0) engine::SettingsStore::instance().setIntegerForKey("stars", stars);
        tapNode("mainscene/playbtn.png");
        driver->frame();
        return *driver;
    }
    // Opens the story screen straight away for a patient and stage.
    headless::Driver& bootToStory(int patient, int stage) {
        bootToMenu();
        SelectionScene::characterseleted = patient;
        StoryDialogueScene::SCENETAG = stage;
        mark();
        engine::Director::instance().replaceScene(StoryDialogueScene::scene());
        driver->frame();
        return *driver;
    }

    engine::Node* node(const std::string& file, size_t index = 0) { return gametest::nodeByFile(*driver, file, index); }
    // The centre of a node's bounding box on the screen.
    static engine::Vec2 centre(const engine::Node* n) { return gametest::screenCentre(n); }
    void tapNode(const std::string& file, size_t index = 0) {
        engine::Node* n = node(file, index);
        ASSERT_NE(n, nullptr) << file;
        hands.tap(centre(n));
    }
    // The first label among a node's children.
    static std::string labelOf(const engine::Node* n) {
        for (engine::Node* c : n->getChildren())
            if (auto* l = dynamic_cast<engine::LabelBMFont*>(c)) return l->getString();
        return "<no label>";
    }

    // Trace lines since the last mark() containing `needle`.
    void mark() { mark_ = driver->traceLines().size(); }
    int count(const std::string& needle) const { return gametest::countSince(*driver, mark_, needle); }
    // Index (since the mark) of the first line containing `needle`, or -1.
    long firstIndex(const std::string& needle) const {
        const auto& lines = driver->traceLines();
        for (size_t i = mark_; i < lines.size(); ++i)
            if (lines[i].find(needle) != std::string::npos) return long(i - mark_);
        return -1;
    }

    std::string settingsPath;
    std::unique_ptr<headless::Driver> driver;
    gametest::Hands hands{driver};
    size_t mark_ = 0;
};

}  // namespace apptest
