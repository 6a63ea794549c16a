// Visible script playback (see script_player.h).
#include "platform/desktop/script_player.h"

#include <cmath>
#include <cstdlib>

#include "engine/settings.h"

namespace desktop {

// Plays a script one step per window frame. step() first works off a pending wait, then reads
// lines until it finds a command; framesOf() picks out `wait` and `frames`, and the driver runs
// the rest. `wait 0.5` gives 30 frames: one runs in the step that reads the line, and 29 stay in
// framesLeft_ for later steps.
long framesOf(const std::string& raw) {
    std::istringstream in(raw.substr(0, raw.find('#')));
    std::string cmd, arg, extra;
    if (!(in >> cmd >> arg) || (in >> extra)) return -1;
    if (cmd != "wait" && cmd != "frames") return -1;
    char* end = nullptr;
    double v = std::strtod(arg.c_str(), &end);
    // strtod also takes `inf` and `nan` as numbers, so reaching the end of the word is not enough.
    if (end == arg.c_str() || *end != '\0' || !std::isfinite(v) || v < 0 || v > 1e9) return -1;
    if (cmd == "frames") return v == std::floor(v) ? long(v) : -1;
    return std::lround(v * 60);
}

ScriptPlayer::ScriptPlayer(headless::Driver& driver, const std::string& script)
    : driver_(driver), lines_(script), finished_(script.empty()) {}

ScriptPlayer::Step ScriptPlayer::step(std::string& error) {
    if (finished_) return Step::Over;
    if (framesLeft_ > 0) {
        --framesLeft_;
        driver_.frame();
        return Step::Ran;
    }
    std::string line;
    while (std::getline(lines_, line)) {
        ++lineNumber_;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string command = line.substr(0, line.find('#'));
        if (command.find_first_not_of(" \t") == std::string::npos) continue;  // comment or blank
        long frames = framesOf(line);
        if (frames >= 0) {
            framesLeft_ = frames;
            // `wait 0` runs no frame but still uses up this step.
            if (framesLeft_ > 0) {
                --framesLeft_;
                driver_.frame();
            }
            return Step::Ran;
        }
        std::string why;
        if (driver_.runLine(line, why) != 0) {
            engine::SettingsStore::instance().setReadOnly(true);
            error = "script line " + std::to_string(lineNumber_) + ": " + why + ": " + line;
            finished_ = true;
            return Step::Failed;
        }
        // The step that ran the quitting command still returns Ran; the next call returns Over.
        if (driver_.quitRequested()) finished_ = true;
        return Step::Ran;
    }
    finished_ = true;
    return Step::Over;
}

}  // namespace desktop
