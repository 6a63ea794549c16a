// Shared fixture of the mini-game tests: a driver on a fresh settings file with the game-state
// flags at their initial values, ways into the menu and each game, the running screen as its
// class, readers for the trace, and a host whose random numbers a test can script.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/SelectionScene.h"
#include "app/StoryDialogueScene.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/progress_timer.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "host/HostPort.h"
#include "minigames/MinigamesDialogueScene.h"
#include "platform/headless/driver.h"
#include "tests/game/test_hands.h"
#include "tests/game/test_probe.h"

namespace minitest {

// Answers the host's random numbers from a list (then `otherwise`); every other call goes on to
// the driver's recording host, so the trace still shows it. Installed while it lives.
class ScriptedRandomHost : public HostPort {
public:
    explicit ScriptedRandomHost(HostPort& inner) : inner_(inner) { setHostPort(this); }
    ~ScriptedRandomHost() override { setHostPort(&inner_); }
    void callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                        const std::vector<std::string>& args) override {
        inner_.callStaticVoid(cls, method, signature, args);
    }
    bool callStaticFloat(const std::string& cls, const std::string& method, const std::string& signature,
                         float& out) override {
        if (method != "getRandomZerotoOne") return inner_.callStaticFloat(cls, method, signature, out);
        ++draws;
        if (next.empty()) {
            out = otherwise;
        } else {
            out = next.front();
            next.pop_front();
        }
        return true;
    }
    std::deque<float> next;
    float otherwise = 0;
    int draws = 0;

private:
    HostPort& inner_;
};

inline std::string sound(const std::string& file) { return "\"op\":\"play\",\"file\":\"" + file + "\""; }
inline std::string event(const std::string& name) {
    return "\"method\":\"SendAnalyticsInfo\",\"args\":[\"" + name + "\"]";
}
inline std::string sceneLine(const std::string& name) { return "\"type\":\"scene\",\"name\":\"" + name + "\""; }
inline const std::string kStarsWrite = "\"type\":\"settings\",\"key\":\"stars\"";
inline const char* kWinSound = "sounds/tool_comes in-1.mp3";

class MiniGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        SelectionScene::characterseleted = 1;
        StoryDialogueScene::SCENETAG = 1;
        MinigamesDialogueScene::flagselection = false;
        settingsPath = (std::filesystem::temp_directory_path() /
                        ("vetlumo-mini-" + std::to_string(::getpid()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".settings"))
                           .string();
        std::filesystem::remove(settingsPath);
    }
    void TearDown() override {
        random.reset();
        driver.reset();
        std::filesystem::remove(settingsPath);
    }

    headless::Driver& boot() {
        random.reset();
        driver.reset();
        std::filesystem::remove(settingsPath);
        driver = std::make_unique<headless::Driver>(headless::Options{.settingsPath = settingsPath});
        driver->boot();
        mark_ = 0;
        return *driver;
    }
    headless::Driver& bootToMenu() {
        boot();
        driver->wait(3.2);
        return *driver;
    }
    // Replaces the running screen with a newly built one and lets it enter.
    void open(engine::Scene* scene) {
        engine::Director::instance().replaceScene(scene);
        driver->frame();
    }
    // Boots to the main menu (optionally with a stored balance), then opens the game T.
    template <class T>
    T* openGame(int stars = -1) {
        bootToMenu();
        if (stars >= 0) engine::SettingsStore::instance().setIntegerForKey("stars", stars);
        open(T::scene());
        mark();
        return screen<T>();
    }
    // Draws from now on come from the scripted host.
    ScriptedRandomHost& scriptRandom() {
        random = std::make_unique<ScriptedRandomHost>(driver->host());
        return *random;
    }

    // The running screen's layer as T (null if it is another screen).
    template <class T>
    static T* screen() {
        engine::Scene* s = engine::Director::instance().getRunningScene();
        if (!s) return nullptr;
        for (engine::Node* c : s->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    engine::Node* node(const std::string& file, size_t index = 0) { return gametest::nodeByFile(*driver, file, index); }
    // The centre of a node's box on the screen.
    static engine::Vec2 centre(const engine::Node* n) { return gametest::screenCentre(n); }
    void tapAt(engine::Vec2 p) { hands.tap(p); }
    void tapNode(const std::string& file, size_t index = 0) {
        engine::Node* n = node(file, index);
        ASSERT_NE(n, nullptr) << file;
        tapAt(centre(n));
    }
    static std::string labelOf(const engine::Node* n) {
        for (engine::Node* c : n->getChildren())
            if (auto* l = dynamic_cast<engine::LabelBMFont*>(c)) return l->getString();
        return "<no label>";
    }
    int stars() { return engine::SettingsStore::instance().getIntegerForKey("stars", 2); }

    // Trace lines since the last mark() containing `needle`.
    void mark() { mark_ = driver->traceLines().size(); }
    int count(const std::string& needle) const { return gametest::countSince(*driver, mark_, needle); }

    static std::string readScript(const std::string& name) {
        std::filesystem::path dir = std::filesystem::path(__FILE__).parent_path().parent_path() / "scripts";
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string settingsPath;
    std::unique_ptr<headless::Driver> driver;
    gametest::Hands hands{driver};
    std::unique_ptr<ScriptedRandomHost> random;
    size_t mark_ = 0;
};

}  // namespace minitest
