// Per-frame updates and timed call-backs of nodes. Order within a frame: per-frame updates in the
// order they were scheduled, then interval timers in the order they were scheduled. Targets outside
// a running scene wait. Re-arming a timer under the same key restarts its wait.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    // repeat < 0: forever; 0: once.
    void schedule(Node* target, const std::string& key, float interval, int repeat, std::function<void(float)> fn);
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void update(float dt);
    void removeAll();

private:
    struct Timer {
        Node* target;
        std::string key;
        float interval;
        int repeat;
        std::function<void(float)> fn;
        double elapsed = 0;
        bool dead = false;
        uint64_t id;
    };
    struct Updater {
        Node* target;
        bool dead = false;
    };
    std::vector<Updater> updaters_;
    std::vector<Timer*> timers_;
    uint64_t nextId_ = 1;
    bool updating_ = false;
    void purge();
};

}  // namespace engine
