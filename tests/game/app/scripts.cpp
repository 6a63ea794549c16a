// The app's scripted walks (tests/scripts/app_*.txt) run through the same driver as the command
// line: each must run to its end, and the fresh-install walk must pass the screens in order and
// leave Buddy unlocked with no stars. The progress it saves survives a new process of the game;
// a damaged settings file starts the game as a fresh install.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "test_app_support.h"

using namespace apptest;

namespace {
std::string readScript(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "scripts";
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the game binary on a script with a settings file; returns the trace.
std::string runGame(const std::string& name, const std::string& script, const std::string& settings) {
    const std::string base = tempSettings(name);
    const std::string scriptFile = base + ".script", traceFile = base + ".trace";
    std::ofstream(scriptFile) << script;
    const std::string cmd = std::string(VETLUMO_BINARY) + " --headless --script '" + scriptFile + "' --settings '" +
                            settings + "' --trace '" + traceFile + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(traceFile);
    std::stringstream trace;
    trace << in.rdbuf();
    std::filesystem::remove(scriptFile);
    std::filesystem::remove(traceFile);
    return trace.str();
}

int occurrences(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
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

TEST_F(AppTest, ProgressSurvivesANewProcessAndADamagedFileReadsAsAFreshInstall) {
    // Second visit to selection: Trixie costs 1, so she can be bought only with stars left.
    const std::string buyTrixie =
        "wait 3.2\ntap 545.8 319.9\nframes 1\ntap 263.9 665.3\nwait 0.7\ntap 320.3 362.8\nwait 0.5\n";
    std::string first = runGame("first", readScript("app_fresh_install_visit.txt"), settingsPath);
    EXPECT_EQ(occurrences(first, "\"key\":\"characterlock3\",\"value\":true"), 1);

    std::string second = runGame("second", buyTrixie, settingsPath);
    EXPECT_EQ(occurrences(second, "you do not have enough stars ***********"), 1) << "Buddy took both stars";
    EXPECT_EQ(occurrences(second, "\"type\":\"settings\""), 0);

    // The file cut in half, as a full disk or a broken copy would leave it.
    std::string bytes;
    {
        std::ifstream in(settingsPath, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        bytes = s.str();
    }
    ASSERT_GT(bytes.size(), 4u);
    std::ofstream(settingsPath, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    std::string third = runGame("third", buyTrixie, settingsPath);
    EXPECT_EQ(occurrences(third, "congratulations ***********"), 1) << "two stars again";
    EXPECT_EQ(occurrences(third, starsWrite(1)), 1);
    std::filesystem::remove(settingsPath + ".corrupt");
}
