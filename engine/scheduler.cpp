// Per-frame updates and interval timers (see scheduler.h).
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

// Runs per-frame updates and named interval timers for nodes. Unscheduling only marks entries
// dead; purge() removes them at once, or at the end of update() when one is in progress, so the
// lists never shift under its loops. Targets are plain pointers that are not retained, so a node
// must be unscheduled before it is destroyed.
void Scheduler::scheduleUpdate(Node* target) {
    for (auto& u : updaters_)
        if (u.target == target && !u.dead) return;
    updaters_.push_back({target});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : updaters_)
        if (u.target == target) u.dead = true;
    if (!updating_) purge();
}

void Scheduler::schedule(Node* target, const std::string& key, float interval, int repeat,
                         std::function<void(float)> fn) {
    // An older timer under the same key dies first, so at most one live timer exists per target
    // and key.
    unschedule(target, key);
    timers_.push_back(new Timer{target, key, interval, repeat, std::move(fn), 0, false, nextId_++});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (Timer* t : timers_)
        if (t->target == target && t->key == key) t->dead = true;
    if (!updating_) purge();
}

void Scheduler::unscheduleAll(Node* target) {
    for (Timer* t : timers_)
        if (t->target == target) t->dead = true;
    for (auto& u : updaters_)
        if (u.target == target) u.dead = true;
    if (!updating_) purge();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    for (Timer* t : timers_)
        if (t->target == target && t->key == key && !t->dead) return true;
    return false;
}

void Scheduler::purge() {
    updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), [](const Updater& u) { return u.dead; }),
                    updaters_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](Timer* t) {
                                     if (!t->dead) return false;
                                     // The list owns its timers, so the predicate frees each one
                                     // as it is dropped.
                                     delete t;
                                     return true;
                                 }),
                  timers_.end());
}

void Scheduler::update(float dt) {
    updating_ = true;
    size_t n = updaters_.size();
    // n leaves updaters added during this loop for the next frame; the size test ends the loop if
    // an update empties the list through removeAll().
    for (size_t i = 0; i < n && i < updaters_.size(); ++i) {
        Updater u = updaters_[i];
        if (u.dead || !u.target->isRunning()) continue;
        Node* t = u.target;
        t->retain();
        t->update(dt);
        t->release();
    }
    // Counted after the updates have run, so a timer they scheduled already receives this frame's
    // dt.
    size_t m = timers_.size();
    for (size_t i = 0; i < m && i < timers_.size(); ++i) {
        Timer* t = timers_[i];
        if (t->dead || !t->target->isRunning()) continue;
        t->elapsed += dt;
        // The tolerance absorbs float rounding: three steps of 0.1f add up to slightly less than
        // 0.3f and would otherwise wait one more frame.
        if (t->elapsed < double(t->interval) - 1e-7) continue;
        // The remainder carries over, so late frames do not add up to drift: interval 0.5 reached
        // at 0.6 leaves 0.1. A timer fires at most once per frame.
        t->elapsed -= t->interval;
        if (t->elapsed < 0) t->elapsed = 0;
        // The count is settled before the call: repeat 2 goes to 1, to 0, then dead, which makes
        // three calls.
        if (t->repeat == 0)
            t->dead = true;
        else if (t->repeat > 0)
            --t->repeat;
        Node* target = t->target;
        auto fn = t->fn;  // the call-back may unschedule (and so invalidate) this timer
        target->retain();
        fn(float(t->interval));
        target->release();
    }
    updating_ = false;
    purge();
}

void Scheduler::removeAll() {
    for (Timer* t : timers_) delete t;
    timers_.clear();
    updaters_.clear();
}

}  // namespace engine
