// The test's hands on the game: every touch, wait, key and video goes to the script driver and is
// written down as a script line at the same time, so any played sequence can be run again through
// `vetlumo --headless --script` (see runScriptThroughBinary).
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math.h"
#include "platform/headless/driver.h"
#include "tests/common/json_check.h"

namespace gametest {

class Hands {
public:
    explicit Hands(const std::unique_ptr<headless::Driver>& driver) : driver_(driver) {}

    void down(engine::Vec2 p) { touch("down", p), driver_->down(p.x, p.y); }
    void move(engine::Vec2 p) { touch("move", p), driver_->move(p.x, p.y); }
    void up(engine::Vec2 p) { touch("up", p), driver_->up(p.x, p.y); }
    void tap(engine::Vec2 p) { touch("tap", p), driver_->tap(p.x, p.y); }
    void frames(int n) {
        script += "frames " + std::to_string(n) + "\n";
        driver_->frames(n);
    }
    // seconds x 60 frames, rounded, as the driver waits
    void wait(double seconds) { frames(int(std::lround(seconds * 60))); }
    void back() {
        script += "back\n";
        driver_->back();
    }
    void accel(double x, double y, double z) {
        char line[96];
        std::snprintf(line, sizeof line, "accel %.9g %.9g %.9g\n", x, y, z);
        script += line;
        driver_->accel(x, y, z);
    }
    void video() {
        script += "video\n";
        driver_->video();
    }

    std::string script;  // everything done so far, as script lines

private:
    void touch(const char* command, engine::Vec2 p) {
        char line[96];
        std::snprintf(line, sizeof line, "%s %.9g %.9g\n", command, double(p.x), double(p.y));
        script += line;
    }
    const std::unique_ptr<headless::Driver>& driver_;
};

// The scene names of a trace, in order.
inline std::vector<std::string> scenesIn(const std::vector<std::string>& trace) {
    std::vector<std::string> out;
    const std::string key = "\"type\":\"scene\",\"name\":\"";
    for (const std::string& line : trace) {
        auto at = line.find(key);
        if (at == std::string::npos) continue;
        at += key.size();
        out.push_back(line.substr(at, line.find('"', at) - at));
    }
    return out;
}

// Runs `script` through the game's command line on a fresh settings file; returns its trace lines
// and sets `ok` when the binary exited 0. `name` names the temporary files; with the environment
// variable VETLUMO_VISIT_SCRIPT set, the script is also kept in that file (to watch it in the window).
inline std::vector<std::string> runScriptThroughBinary(const std::string& script, const std::string& name, bool& ok,
                                                       const std::string& extraArgs = "") {
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("vetlumo-" + name + "-" + std::to_string(::getpid()));
    const std::string scriptFile = base.string() + ".script", traceFile = base.string() + ".trace",
                      settings = base.string() + ".settings";
    std::filesystem::remove(settings);
    std::ofstream(scriptFile) << script;
    if (const char* keep = std::getenv("VETLUMO_VISIT_SCRIPT")) std::ofstream(keep) << script;
    const std::string cmd = std::string(VETLUMO_BINARY) + " --headless --script '" + scriptFile + "' --settings '" +
                            settings + "' --trace '" + traceFile + "' " + extraArgs + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::ifstream in(traceFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (std::string problem = jsoncheck::traceLineProblem(line); !problem.empty())
            ADD_FAILURE() << "binary trace line " << problem << ": " << line;
        lines.push_back(line);
    }
    for (const std::string& f : {scriptFile, traceFile, settings}) std::filesystem::remove(f);
    return lines;
}

}  // namespace gametest
