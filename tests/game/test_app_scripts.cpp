// The app's scripted walks (tests/scripts/app_*.txt) run through the same driver as the command
// line: each must run to its end, and the fresh-install walk must pass the screens in order and
// leave Buddy unlocked with no stars.
#include <fstream>
#include <sstream>

#include "test_app_support.h"

using namespace apptest;

namespace {
std::string readScript(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(__FILE__).parent_path().parent_path() / "scripts";
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST_F(AppTest, FreshInstallWalkUnlocksBuddyOpensHisVisitAndStepsBackOut) {
    std::string script = readScript("app_fresh_install_visit.txt");
    ASSERT_FALSE(script.empty());
    auto& d = boot();
    std::string error;
    ASSERT_EQ(d.runScript(script, error), 0) << error;

    std::vector<std::string> scenes;
    for (const std::string& line : d.traceLines()) {
        auto at = line.find("\"type\":\"scene\",\"name\":\"");
        if (at == std::string::npos) continue;
        at += 23;
        scenes.push_back(line.substr(at, line.find('"', at) - at));
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScene", "MenuScene", "SelectionScene", "StoryDialogueScene",
                                                "SelectionScene", "MenuScene"}));
    EXPECT_EQ(count(event("SelectionScreen_BuddyLoad")), 1);
    EXPECT_TRUE(d.quitRequested());
    EXPECT_EQ(engine::SettingsStore::instance().getIntegerForKey("stars", 2), 0);
    EXPECT_TRUE(engine::SettingsStore::instance().getBoolForKey("characterlock3"));
}
