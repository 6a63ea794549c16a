// Thread-safe input queue (see input.h).
#include "engine/input.h"

namespace engine {

// Callers must hold mutex_. Only the first count_ entries of events_ are pending. Later ones are
// leftovers kept for reuse, so every field is reset here, and points.clear() keeps its capacity.
InputEvent& InputQueue::nextSlot(InputEvent::Kind kind) {
    if (count_ == events_.size()) events_.emplace_back();
    InputEvent& e = events_[count_++];
    e.kind = kind;
    e.phase = TouchPhase::Began;
    e.points.clear();
    e.accel = {};
    return e;
}

void InputQueue::pushTouches(TouchPhase phase, std::span<const TouchPoint> points) {
    std::lock_guard<std::mutex> lock(mutex_);
    InputEvent& e = nextSlot(InputEvent::Kind::Touch);
    e.phase = phase;
    e.points.assign(points.begin(), points.end());
}

void InputQueue::pushBack() {
    std::lock_guard<std::mutex> lock(mutex_);
    nextSlot(InputEvent::Kind::Back);
}

void InputQueue::pushAccel(double x, double y, double z) {
    std::lock_guard<std::mutex> lock(mutex_);
    nextSlot(InputEvent::Kind::Accel).accel = {x, y, z};
}

// Swaps buffers instead of copying: the caller's old events become free slots for later pushes.
// Only the first n entries of out are valid; with 2 pending in 5 slots, it returns 2 but
// out.size() is 5.
size_t InputQueue::takeInto(std::vector<InputEvent>& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    out.swap(events_);
    const size_t n = count_;
    count_ = 0;
    return n;
}

// Copies just the pending events, so the result's size is exact and the slots stay here.
std::vector<InputEvent> InputQueue::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<InputEvent> out(events_.begin(), events_.begin() + std::ptrdiff_t(count_));
    count_ = 0;
    return out;
}

void InputQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    count_ = 0;
}

}  // namespace engine
