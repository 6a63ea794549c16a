// Shared fixture of the stage kit and stage screen tests: a driver with the game state at its
// initial values, a stage screen opened straight away, the screen's layer, and small readers
// (nodes by picture, a node's point on the screen, trace lines since a mark).
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SelectionScene.h"
#include "app/StoryDialogueScene.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "platform/headless/driver.h"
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
        driver->boot();
    }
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
    void wait(double seconds) { driver->wait(seconds); }

    void down(engine::Vec2 p) { driver->down(p.x, p.y); }
    void move(engine::Vec2 p) { driver->move(p.x, p.y); }
    void up(engine::Vec2 p) { driver->up(p.x, p.y); }
    void tap(engine::Vec2 p) { driver->tap(p.x, p.y); }

    std::string shownScene() const { return driver->runningSceneName(); }

    // Trace lines since the last mark() containing `needle`.
    void mark() { mark_ = driver->traceLines().size(); }
    int count(const std::string& needle) const { return gametest::countSince(*driver, mark_, needle); }

    std::string settingsPath;
    std::unique_ptr<headless::Driver> driver;
    size_t mark_ = 0;
};

// A stage test whose input and time also go down as script lines, so a played visit can be run
// again by the command line (`script`; a `shot FILE` line may be added for pictures).
class RecordedStageTest : public StageTest {
protected:
    void down(engine::Vec2 p) {
        record("down", p);
        StageTest::down(p);
    }
    void move(engine::Vec2 p) {
        record("move", p);
        StageTest::move(p);
    }
    void up(engine::Vec2 p) {
        record("up", p);
        StageTest::up(p);
    }
    void tap(engine::Vec2 p) {
        record("tap", p);
        StageTest::tap(p);
    }
    void accel(double x, double y, double z) {
        char line[96];
        std::snprintf(line, sizeof line, "accel %.9g %.9g %.9g\n", x, y, z);
        script += line;
        driver->accel(x, y, z);
    }
    void frames(int n) {
        script += "frames " + std::to_string(n) + "\n";
        driver->frames(n);
    }
    void wait(double seconds) { frames(int(std::lround(seconds * 60))); }
    std::string script;

private:
    void record(const char* command, engine::Vec2 p) {
        char line[96];
        std::snprintf(line, sizeof line, "%s %.9g %.9g\n", command, double(p.x), double(p.y));
        script += line;
    }
};

}  // namespace stagetest
