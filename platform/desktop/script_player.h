// Plays a script visibly in the window: one command per frame step, and `wait` / `frames` spread
// over as many window frames as they ask for, so the player sees the script in real time. Every
// other command, and every error, is the headless driver's own (Driver::runLine).
#pragma once
#include <sstream>
#include <string>

#include "platform/headless/driver.h"

namespace desktop {

class ScriptPlayer {
public:
    ScriptPlayer(headless::Driver& driver, const std::string& script);
    enum class Step { Ran, Over, Failed };
    bool playing() const { return !finished_; }
    // Runs one frame of a pending wait, or the next command. Over: the script had nothing left
    // (the host runs an ordinary frame). Failed: `error` names the line, and the settings store is
    // read-only from then on, as in headless runs.
    Step step(std::string& error);

private:
    headless::Driver& driver_;
    std::istringstream lines_;
    int lineNumber_ = 0;
    long framesLeft_ = 0;
    bool finished_ = false;
};

// The frames a `wait S` or `frames N` line asks for, or -1 when the line is anything else or is
// malformed (the driver then runs it and reports the error).
long framesOf(const std::string& line);

}  // namespace desktop
