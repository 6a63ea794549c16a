// The game killed at random moments while it saves: stars from rewarded videos and two patients
// bought. After every kill the settings file must parse, must never be behind the last settings
// line of the trace (a line is written only once its value is on disk), and must never hold stars
// spent without the patient they paid for.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/settings.h"
#include "test_stagekit_support.h"

namespace {

using Values = std::map<std::string, std::string>;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The settings lines of a trace, each as (key, value text).
std::vector<std::pair<std::string, std::string>> settingsLines(const std::string& trace) {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"type\":\"settings\"") == std::string::npos || line.back() != '}') continue;  // a cut line
        auto k = line.find("\"key\":\"") + 7;
        auto v = line.find("\"value\":") + 8;
        out.emplace_back(line.substr(k, line.find('"', k) - k), line.substr(v, line.find_first_of(",}", v) - v));
    }
    return out;
}

Values fileValues(const std::string& path, bool& ok) {
    ok = true;
    Values out;
    if (!std::filesystem::exists(path)) return out;
    engine::SettingsStore::Values v;
    ok = engine::SettingsStore::parse(readFile(path), v, nullptr);
    for (auto& [key, value] : v)
        out[key] = value.isBool ? (value.value ? "true" : "false") : std::to_string(value.value);
    return out;
}

class KillLoopTest : public stagetest::StageTest {
protected:
    // The child's walk: the menu, eight rewarded videos, Luna (5 stars) bought, four more videos,
    // Max (4 stars) bought. Patient pictures are found on the selection screen itself.
    std::string walk() {
        wait(3.2);
        tapPicture("mainscene/playbtn.png");
        frames(1);
        for (int i = 0; i < 8; ++i) watchVideo();
        buy(2);
        for (int i = 0; i < 4; ++i) watchVideo();
        buy(4);
        return hands.script;
    }
    void buy(int patient) {
        const std::string picture = "selectionscene/" + std::to_string(patient) + ".png";
        tapPicture(picture);
        wait(0.7);
        tapPicture("selectionscene/characterunlock/unlock_btn.png");
        wait(0.5);
        EXPECT_TRUE(gamestate::isUnlocked(patient));
    }
};

TEST_F(KillLoopTest, AKillDuringSavesNeverLosesAWriteTheTraceClaimedNorSplitsAPurchase) {
    const std::string script = walk();
    const std::string base =
        (std::filesystem::temp_directory_path() / ("vetlumo-kill-" + std::to_string(::getpid()))).string();
    const std::string scriptFile = base + ".script", traceFile = base + ".trace", settings = base + ".settings";
    std::ofstream(scriptFile) << script;
    auto runOnce = [&](int killAfterUs) {
        std::filesystem::remove(settings);
        std::filesystem::remove(traceFile);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::execl(VETLUMO_BINARY, VETLUMO_BINARY, "--headless", "--script", scriptFile.c_str(), "--settings",
                    settings.c_str(), "--trace", traceFile.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (killAfterUs >= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs));
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    };

    // The whole walk once: its settings lines and the states the file may be in. A purchase is two
    // lines of one write; the state between them (stars spent, patient still locked) is not one.
    const auto start = std::chrono::steady_clock::now();
    const int status = runOnce(-1);
    const auto fullUs =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto lines = settingsLines(readFile(traceFile));
    ASSERT_EQ(lines.size(), 12u + 2 * 2) << "twelve stars and two purchases";
    std::vector<Values> states{{}};
    for (const auto& [key, value] : lines) {
        Values next = states.back();
        next[key] = value;
        states.push_back(next);
    }
    std::vector<bool> allowed(states.size(), true);
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].first == "stars" && lines[i + 1].first.rfind("characterlock", 0) == 0) allowed[i + 1] = false;

    std::mt19937 rng(20270103);
    std::uniform_int_distribution<int> when(0, int(fullUs));
    int landedAmongWrites = 0;
    for (int kill = 0; kill < 150; ++kill) {
        runOnce(when(rng));
        bool parsed = false;
        const Values onDisk = fileValues(settings, parsed);
        ASSERT_TRUE(parsed) << "kill " << kill << ": the settings file does not parse";
        const size_t traced = settingsLines(readFile(traceFile)).size();
        // The file holds the state of the last traced line or of a later write (killed before its
        // line), and that state is never the one between a payment and its unlock.
        size_t at = states.size();
        for (size_t i = traced; i < states.size() && at == states.size(); ++i)
            if (states[i] == onDisk && allowed[i]) at = i;
        ASSERT_LT(at, states.size()) << "kill " << kill << ": the file is behind the trace (" << traced
                                     << " lines) or holds stars spent without their patient: " << readFile(settings);
        if (at > 0 && at < states.size() - 1) ++landedAmongWrites;
    }
    EXPECT_GT(landedAmongWrites, 10) << "the kills should fall among the writes, not only before or after them";
    for (const std::string& f : {scriptFile, traceFile, settings}) std::filesystem::remove(f);
}

}  // namespace
