// Thread-safe input queue (see input.h).
#include "engine/input.h"

namespace engine {

// All points of one call travel in a single event, so fingers that moved together are delivered
// together.
void InputQueue::pushTouches(TouchPhase phase, const std::vector<std::pair<int, Vec2>>& points) {
    std::lock_guard<std::mutex> lock(mutex_);
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.phase = phase;
    e.points = points;
    events_.push_back(std::move(e));
}

void InputQueue::pushBack() {
    std::lock_guard<std::mutex> lock(mutex_);
    InputEvent e;
    e.kind = InputEvent::Kind::Back;
    events_.push_back(std::move(e));
}

void InputQueue::pushAccel(double x, double y, double z) {
    std::lock_guard<std::mutex> lock(mutex_);
    InputEvent e;
    e.kind = InputEvent::Kind::Accel;
    e.accel = {x, y, z};
    events_.push_back(std::move(e));
}

// Swapping hands over the whole batch in order and leaves the queue empty. The lock is held only
// briefly, so pushing threads do not wait while events are handled.
std::vector<InputEvent> InputQueue::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<InputEvent> out;
    out.swap(events_);
    return out;
}

// Drops events not yet taken.
void InputQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
}

}  // namespace engine
