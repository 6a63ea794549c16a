// Shared fixture of the stage kit and stage screen tests: a driver with the game state at its
// initial values, a stage screen opened straight away, the screen's layer, and small readers
// (nodes by picture, a node's point on the screen, trace lines since a mark).
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SelectionScene.h"
#include "app/StoryDialogueScene.h"
#include "core/GameState.h"
#include "dressup/DressupScene.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "platform/headless/driver.h"
#include "tests/game/test_hands.h"
#include "tests/game/test_probe.h"

namespace stagetest {

inline std::string sound(const std::string& file) { return "\"op\":\"play\",\"file\":\"" + file + "\""; }
inline std::string sceneLine(const std::string& name) { return "\"type\":\"scene\",\"name\":\"" + name + "\""; }
inline const std::string kStopAll = "\"op\":\"stopall\"";
inline const std::string kRating = "\"method\":\"ShowRatingDialogue\"";

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        SelectionScene::characterseleted = 1;
        StoryDialogueScene::SCENETAG = 1;
        settingsPath =
            (std::filesystem::temp_directory_path() / ("vetlumo-stage-" + std::to_string(::getpid()) + ".settings"))
                .string();
        std::filesystem::remove(settingsPath);
        driver = std::make_unique<headless::Driver>(headless::Options{.settingsPath = settingsPath});
        beforeBoot(*driver);
        driver->boot();
    }
    // Runs once the driver exists, before the game launches (a shot test installs its renderer).
    virtual void beforeBoot(headless::Driver&) {}
    void TearDown() override {
        driver.reset();
        std::filesystem::remove(settingsPath);
    }

    // Replaces the running screen with `scene` and runs one frame; returns its layer.
    template <class T>
    T* open(engine::Scene* scene) {
        engine::Director::instance().replaceScene(scene);
        driver->frame();
        mark();
        return layerOf<T>();
    }
    template <class T>
    T* layerOf() const {
        engine::Scene* s = engine::Director::instance().getShownScene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(s->getChildren().front());
    }

    // A node's position (its anchor point) on the screen.
    static engine::Vec2 onScreen(const engine::Node* n) {
        return n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
    }
    // Nodes of the shown screen made from a picture, in drawing order.
    std::vector<engine::Node*> nodes(const std::string& file) const { return driver->findByFile(file); }
    engine::Node* node(const std::string& file, size_t index = 0) const {
        auto all = nodes(file);
        return index < all.size() ? all[index] : nullptr;
    }
    // The centre of a node's bounding box on the screen.
    static engine::Vec2 centre(const engine::Node* n) { return gametest::screenCentre(n); }
    // Input and time go through the hands, which write them down as script lines (hands.script).
    void wait(double seconds) { hands.wait(seconds); }
    void frames(int n) { hands.frames(n); }
    void down(engine::Vec2 p) { hands.down(p); }
    void move(engine::Vec2 p) { hands.move(p); }
    void up(engine::Vec2 p) { hands.up(p); }
    void tap(engine::Vec2 p) { hands.tap(p); }

    std::string shownScene() const { return driver->runningSceneName(); }
    int stars() const { return gamestate::starBalance(); }

    // --- a stage screen's parts ---

    // Opens a stage screen straight away (for the selected patient, or `patient` when given) and
    // waits for its panels to pop in.
    template <class T>
    T* openStage(int stage, int patient = 0) {
        if (patient) SelectionScene::characterseleted = patient;
        StoryDialogueScene::SCENETAG = stage;
        T* layer = open<T>(T::scene());
        wait(2.0);
        return layer;
    }
    // The node of a picture whose parent is made from `parentFile` ("" = the screen layer).
    engine::Node* childOf(const std::string& file, const std::string& parentFile) const {
        engine::Node* screen = layerOf<engine::Node>();
        for (engine::Node* n : nodes(file)) {
            engine::Node* p = n->getParent();
            if (parentFile.empty() ? p == screen : p && p->sourceFile() == parentFile) return n;
        }
        return nullptr;
    }
    // A tool's panel (the node of that picture carrying the tick) and its tick.
    engine::Node* panel(const std::string& file) const {
        for (engine::Node* n : nodes(file))
            if (!n->getChildren().empty()) return n;
        return nullptr;
    }
    engine::Node* tick(const std::string& file) const { return panel(file)->getChildren().front(); }
    int heard(const std::string& file) const { return count(sound(file)); }

    // --- a whole visit, as a child plays it ---

    void tapPicture(const std::string& file, size_t index = 0) {
        engine::Node* n = node(file, index);
        ASSERT_NE(n, nullptr) << file;
        tap(centre(n));
    }
    // From the main menu on a fresh install: play, rewarded videos on the selection screen until
    // the stars pay the patient's price, unlock the patient and open its story screen.
    void unlockAndOpenStory(int patient) {
        tapPicture("mainscene/playbtn.png");
        frames(1);
        ASSERT_EQ(shownScene(), "SelectionScene");
        const int price = gamestate::patient(patient)->price;
        while (stars() < price) watchVideo();
        const std::string picture = "selectionscene/" + std::to_string(patient) + ".png";
        tapPicture(picture);
        wait(0.7);
        tapPicture("selectionscene/characterunlock/unlock_btn.png");
        wait(0.5);
        ASSERT_TRUE(gamestate::isUnlocked(patient));
        tapPicture(picture);
        wait(1.6);
        ASSERT_EQ(shownScene(), "StoryDialogueScene");
    }
    // A rewarded video on the selection screen: its star is stored at once; touch is off until the
    // star has flown to the badge (1 s, 0.5 s, 0.7 s and the 1.5 s flight).
    void watchVideo() {
        hands.video();
        wait(3.8);
    }
    // The story screen's play button, and the stage screen it opens.
    void play(const char* expected) {
        ASSERT_EQ(shownScene(), "StoryDialogueScene");
        tapPicture("storydialogue/play.png");
        frames(1);
        ASSERT_EQ(shownScene(), expected);
        wait(2.0);  // the panels pop in
    }
    // Taps a stage screen's next button once its fade-in is over.
    void pressNext() {
        wait(1.1);
        tap(onScreen(node("cleaningscene/nextbtn.png")));
        frames(1);
    }
    // On the dress-up stage's story screen: play, one item of each of the four categories, and the
    // next button, which stores the visit's star.
    void dressUpAndFinish() {
        play("DressupScene");
        auto* dressup = layerOf<DressupScene>();
        ASSERT_NE(dressup, nullptr);
        for (dressup::Category c : {dressup::kShirts, dressup::kHats, dressup::kBands, dressup::kGlasses}) {
            tap(centre(dressup->categoryButton(c)));
            wait(0.7);
            tap(centre(dressup->thumbnail(c, 1)));
            wait(0.3);
        }
        wait(1.1);
        tap(centre(dressup->nextButton()));
        wait(1.0);
    }

    // Trace lines since the last mark() containing `needle`.
    void mark() { mark_ = driver->traceLines().size(); }
    int count(const std::string& needle) const { return gametest::countSince(*driver, mark_, needle); }

    std::string settingsPath;
    std::unique_ptr<headless::Driver> driver;
    gametest::Hands hands{driver};
    size_t mark_ = 0;
};

}  // namespace stagetest
