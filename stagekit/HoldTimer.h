// A tool held on a target for a while: the screen's per-frame update calls `step(dt)`, and while
// `onTarget()` holds the progress grows, by time (`seconds` in total on the target, breaks
// allowed) or by a fixed step per frame (`perFrame`, summed in single precision as the bar fill
// is); with `resetsWhenOff` a frame off the target empties it. `progressed` gets every new value
// (the bar), `done` comes once when it reaches 1; then the timer rests until `reset`.
#pragma once
#include <functional>

namespace stagekit {

class HoldTimer {
public:
    std::function<bool()> onTarget;
    double seconds = 3.0;
    float perFrame = 0;  // > 0: this much per frame on the target instead of time
    bool resetsWhenOff = false;
    std::function<void(float progress)> progressed;
    std::function<void()> done;

    void step(float dt);
    void reset();
    float progress() const { return progress_; }
    bool finished() const { return finished_; }

private:
    double held_ = 0;  // seconds on the target
    float progress_ = 0;
    bool finished_ = false;
};

}  // namespace stagekit
