// SDL input mapping (see sdl_input.h).
#include "platform/desktop/sdl_input.h"

#include <SDL_touch.h>

#include "engine/director.h"

namespace desktop {

// Turns SDL events into touches, Back presses and acceleration samples on the engine's queue, and
// returns the events that concern the window or context as actions for the host. setSizes() has to
// run again after each resize, because positions are scaled with the sizes it stores: a 480-point
// window with 960 pixels gives a factor of 2. Sizes of zero or less fall back to 1, which avoids a
// division by zero. The mouse and the fingers share one range of touch ids, and beginFrame()
// belongs before a frame's events.
void InputMapper::setSizes(int windowW, int windowH, int drawableW, int drawableH) {
    drawableW_ = drawableW > 0 ? drawableW : 1;
    drawableH_ = drawableH > 0 ? drawableH : 1;
    toPixelX_ = windowW > 0 ? float(drawableW_) / float(windowW) : 1;
    toPixelY_ = windowH > 0 ? float(drawableH_) / float(windowH) : 1;
}

engine::Vec2 InputMapper::fromWindow(float x, float y) const {
    return engine::Director::instance().pixelToDesign(x * toPixelX_, y * toPixelY_);
}

// Only a finger that is going down may get a new id; for an unknown finger without allocate the
// result is -1 and nothing is stored.
int InputMapper::fingerId(SDL_FingerID finger, bool allocate) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The lowest id no finger (and not the mouse) holds.
    int id = 0;
    // Rescans after each step up, since the map is ordered by finger and not by id. With the mouse
    // down and one finger on id 1, it tries 0, then 1, and settles on 2.
    for (bool taken = true; taken;) {
        taken = mouseDown_ && id == 0;
        for (auto& [f, used] : fingers_) taken = taken || used == id;
        if (taken) ++id;
    }
    fingers_[finger] = id;
    return id;
}

HostAction InputMapper::handle(const SDL_Event& e, engine::InputQueue& queue) {
    using engine::TouchPhase;
    switch (e.type) {
        case SDL_QUIT: return HostAction::Quit;
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also send mouse events; their fingers arrive on their own.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            // Reserves touch id 0 until the button goes up, so a finger landing meanwhile gets
            // another id.
            mouseDown_ = true;
            queue.pushTouch(TouchPhase::Began, 0, fromWindow(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            queue.pushTouch(TouchPhase::Moved, 0, fromWindow(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            queue.pushTouch(TouchPhase::Ended, 0, fromWindow(float(e.button.x), float(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A motion or up event whose down was not seen yields -1 and is dropped, so the queue
            // gets no touch without a beginning.
            int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            // Finger positions are 0..1 across the window.
            engine::Vec2 p = engine::Director::instance().pixelToDesign(e.tfinger.x * float(drawableW_),
                                                                        e.tfinger.y * float(drawableH_));
            TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            queue.pushTouch(phase, id, p);
            // Released only after the Ended touch is queued; the id is then free for the next
            // finger.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
            // Holding a key makes SDL send repeats; skipping them gives one action per press.
            if (e.key.repeat) break;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_BACKSPACE:
                case SDLK_AC_BACK: queue.pushBack(); break;
                case SDLK_s:
                    queue.pushAccel(0, 1.5, 0);
                    uprightPending_ = true;
                    break;
                case SDLK_l: return HostAction::LoseContext;
                default: break;
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: return HostAction::Resized;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                // One change can bring several of these, such as minimized and focus lost, so the
                // host tracks its own state and pauses only once.
                case SDL_WINDOWEVENT_FOCUS_LOST: return HostAction::Background;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED: return HostAction::Foreground;
                case SDL_WINDOWEVENT_CLOSE: return HostAction::Quit;
                default: break;
            }
            break;
        default: break;
    }
    return HostAction::None;
}

// Called before the frame's events are handled, so the upright sample follows the shake one frame
// later. Several shakes within one frame share a single upright sample, because the flag is only
// set or clear.
void InputMapper::beginFrame(engine::InputQueue& queue) {
    if (!uprightPending_) return;
    uprightPending_ = false;
    queue.pushAccel(0, -1, 0);
}

}  // namespace desktop
