// Timed actions and the action manager.
// Every action is stepped with the frame's time and reports the time it did not use once it has
// finished, so sequences hand the rest of a frame to their next member and zero-length members
// complete at once. Interval actions end exactly on their target values (update(1) on the last
// step). Actions added while a node is outside a running scene start counting when it is entered.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/pool.h"
#include "engine/ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    ENGINE_POOLED_ALLOCATION
    // Called once, when the action is run on a node (or when its container reaches it).
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the unused time once done (>= 0), or -1 while still running.
    virtual double step(double dt) = 0;
    virtual bool isDone() const { return done_; }
    virtual double duration() const { return 0; }
    // Called when the action is removed before it finished (restoring animations use it).
    virtual void stop() {}

    Node* getTarget() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    // True once this action or a container holding it was stopped.
    bool isCancelled() const { return cancelled_ || (owner_ && owner_->isCancelled()); }
    void cancel() { cancelled_ = true; }
    void setOwner(Action* owner) { owner_ = owner; }

protected:
    Node* target_ = nullptr;
    bool done_ = false;
    int tag_ = -1;

private:
    bool cancelled_ = false;
    Action* owner_ = nullptr;
};

// An action with a duration, whose effect is update(t) for t in 0..1.
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    double duration() const override { return duration_; }
    virtual void update(float t) = 0;
    double elapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(double d) : duration_(d < 0 ? 0 : d) {}
    double duration_;
    double elapsed_ = 0;
};

// Runs and steps actions, per target, in a deterministic order: targets in the order they first
// got an action, a target's actions in the order they were added. Actions added during a frame's
// update start on the next frame.
class ActionManager {
public:
    void addAction(Action* action, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    int numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    void update(double dt);
    void removeAll();
    size_t targetCount() const { return entries_.size(); }

private:
    struct Entry {
        ENGINE_POOLED_ALLOCATION
        Node* target;
        std::vector<Action*, pool::Allocator<Action*>> actions;  // retained
        bool paused = false;
    };
    using EntryMap = std::unordered_map<const Node*, Entry*, std::hash<const Node*>, std::equal_to<const Node*>,
                                        pool::Allocator<std::pair<const Node* const, Entry*>>>;
    Entry* find(const Node* target) const;
    Entry* findOrAdd(Node* target);
    void purge();
    std::vector<Entry*> entries_;    // in order of arrival
    EntryMap byTarget_;              // the same entries, found in constant time
    std::vector<Action*> snapshot_;  // reused by update(): no allocation per frame
    bool updating_ = false;
};

}  // namespace engine
