// Input events as the platform delivers them: touches (in design points), the Back key and
// accelerometer samples (in g; an upright portrait phone reads y of about -1). The queue is
// thread-safe; the director delivers it at the start of each frame. Queued events keep their
// storage from frame to frame, so a steady stream of touches allocates nothing once warm.
#pragma once
#include <cstddef>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "engine/math.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previous; }
    Vec2 getStartLocation() const { return start; }
};
using Touches = std::vector<Touch*>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Acceleration {
    double x = 0, y = 0, z = 0;
};

using TouchPoint = std::pair<int, Vec2>;  // touch id and design point

struct InputEvent {
    enum class Kind { Touch, Back, Accel } kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    std::vector<TouchPoint> points;
    Acceleration accel;
};

class InputQueue {
public:
    void pushTouches(TouchPhase phase, std::span<const TouchPoint> points);
    void pushTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
        pushTouches(phase, std::span<const TouchPoint>(points));
    }
    void pushTouch(TouchPhase phase, int id, Vec2 designPoint) {
        const TouchPoint one[] = {{id, designPoint}};
        pushTouches(phase, std::span<const TouchPoint>(one));
    }
    void pushBack();
    void pushAccel(double x, double y, double z);
    // Hands the queued events over, oldest first, as the first entries of `out` (returned: how
    // many). `out` and the queue swap storage, so each side's events are reused, not remade.
    size_t takeInto(std::vector<InputEvent>& out);
    std::vector<InputEvent> take();  // a copy of the queued events, for callers that keep them
    void clear();

private:
    InputEvent& nextSlot(InputEvent::Kind kind);  // under the lock
    std::mutex mutex_;
    std::vector<InputEvent> events_;
    size_t count_ = 0;  // events_'s first entries that are queued; the rest are spare
};

}  // namespace engine
