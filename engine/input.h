// Input events as the platform delivers them: touches (in design points), the Back key and
// accelerometer samples (in g; an upright portrait phone reads y of about -1). The queue is
// thread-safe; the director delivers it at the start of each frame.
#pragma once
#include <mutex>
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

struct InputEvent {
    enum class Kind { Touch, Back, Accel } kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    std::vector<std::pair<int, Vec2>> points;  // touch id and design point
    Acceleration accel;
};

class InputQueue {
public:
    void pushTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& points);
    void pushTouch(TouchPhase phase, int id, Vec2 designPoint) { pushTouches(phase, {{id, designPoint}}); }
    void pushBack();
    void pushAccel(double x, double y, double z);
    std::vector<InputEvent> take();
    void clear();

private:
    std::mutex mutex_;
    std::vector<InputEvent> events_;
};

}  // namespace engine
