// SDL events to game input: the mouse is the first finger (button down, motion while pressed, up
// -> touch id 0), real finger events are touches of their own, Escape and Backspace are the Back
// key, S shakes the phone (a shake sample now, an upright one the next frame). Positions go from
// window points to framebuffer pixels to design points (Director::pixelToDesign). Window events
// come back as what the host must do.
#pragma once
#include <SDL_events.h>

#include <map>

#include "engine/input.h"

namespace desktop {

enum class HostAction { None, Quit, Background, Foreground, Resized, LoseContext };

class InputMapper {
public:
    // The window's size in points and its framebuffer's in pixels (they differ on high-DPI screens).
    void setSizes(int windowW, int windowH, int drawableW, int drawableH);
    HostAction handle(const SDL_Event& e, engine::InputQueue& queue);
    // Input that waits for the next frame (the upright sample after a shake).
    void beginFrame(engine::InputQueue& queue);

private:
    engine::Vec2 fromWindow(float x, float y) const;
    int fingerId(SDL_FingerID finger, bool allocate);

    float toPixelX_ = 1, toPixelY_ = 1;
    int drawableW_ = 1, drawableH_ = 1;
    bool mouseDown_ = false;
    bool uprightPending_ = false;
    std::map<SDL_FingerID, int> fingers_;  // SDL finger -> touch id
};

}  // namespace desktop
