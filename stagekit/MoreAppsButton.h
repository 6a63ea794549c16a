// The more-apps button of the stage screens that have one: it sits next to the home button in the
// top strip (which it shares with the progress bar: the frame hides it while the bar shows), pulses
// every two seconds, and a tap sends the analytics event, plays its sound and opens the developer
// page (the screen passes the address: the same as the dress-up screen's button).
#pragma once
#include <string>

#include "engine/math.h"
#include "stagekit/Layout.h"

namespace engine {
class Sprite;
}

namespace stagekit {

// The button's row (id "moreApps") at (175.72394, 798): forever delay 2 s, scale to 0.9 in 0.5 s,
// back to 1 in 0.5 s.
Row moreAppsRow(int z);
// A tap on the visible button: "Ingame_Moreapps_Btn", "sounds/birthday_candle pick up.mp3", then
// the developer page at `address`. Returns whether it fired.
bool tryMoreAppsButton(const engine::Sprite* button, engine::Vec2 touch, const std::string& address);

}  // namespace stagekit
