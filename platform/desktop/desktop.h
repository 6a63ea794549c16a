// The desktop host: the game in an SDL window with a GL ES 2.0 context, real input, SDL_mixer
// sound and the desktop side of the host port; everything that is not windowing (trace, settings,
// script commands) is the headless driver's. Also gives headless runs an offscreen GL context
// when their script asks for screenshots.
#pragma once
#include <functional>
#include <string>

#include "platform/headless/driver.h"

struct SDL_Window;

namespace desktop {

// Test and tool entry: stop after some loop steps and look in before each one.
struct RunHooks {
    int maxSteps = 0;  // 0 = until the window is closed or the game quits
    std::function<void(int step, SDL_Window* window)> beforeStep;
};

// Plays in a window (portrait 480 x 720, resizable) until it is closed; a script plays visibly and
// the window stays open afterwards. Returns 0, 1 without a display, 2 on a script error.
int run(const headless::Options& options, const std::string& script);
int run(const headless::Options& options, const std::string& script, const RunHooks& hooks);

// For --headless runs: when the script takes a `shot`, makes an offscreen GL context and renderer
// (kept until the process ends) and lets the driver write pictures. Other scripts get no GL at all.
void installOffscreenShots(headless::Driver& driver, const std::string& script);

// Whether any line of the script is a `shot` command.
bool scriptTakesShots(const std::string& script);

}  // namespace desktop
