// Action base classes and the action manager.
#include "engine/action.h"

#include <algorithm>

#include "engine/node.h"

namespace engine {

// Keeps the running actions of each node and steps them once per update. addAction() retains an
// action, files it under its target's entry and starts it; update() steps it until it reports
// unused time, then drops it and releases it. Removal cancels an action before releasing it, so an
// update already under way skips it. Entries live in both an ordered list and a map, and while
// updating_ is set no entry is purged, because the loop may still be using it.
void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Starting again rewinds the clock, which lets Repeat and RepeatForever run the same object
    // many times.
    elapsed_ = 0;
}

double ActionInterval::step(double dt) {
    elapsed_ += dt;
    // Accumulated frame times may fall a hair short of the duration: treat that as the end.
    if (elapsed_ >= duration_ - 1e-7) {
        update(1.0f);
        done_ = true;
        return std::max(0.0, elapsed_ - duration_);
    }
    update(float(elapsed_ / duration_));
    return -1;
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

ActionManager::Entry* ActionManager::findOrAdd(Node* target) {
    // The reference is to the map's own slot, so filling it also registers the new entry there; a
    // new target goes to the end of entries_, which sets its turn in update().
    Entry*& slot = byTarget_[target];
    if (!slot) {
        slot = new Entry{target, {}, false};
        entries_.push_back(slot);
    }
    return slot;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    Entry* e = findOrAdd(target);
    // This reference belongs to the entry and is given back when the action finishes or is
    // removed.
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (Action* a : e->actions) {
        // Cancelling comes first: update() may hold this action in its batch and checks the flag
        // before stepping it. The batch has its own reference, so the release here does not
        // destroy the action under that loop.
        a->cancel();
        a->stop();
        a->release();
    }
    e->actions.clear();
    e->paused = false;
    if (!updating_) purge();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The action's own target first; an action that has not started has none.
    if (Entry* own = find(action->getTarget())) {
        auto it = std::find(own->actions.begin(), own->actions.end(), action);
        if (it != own->actions.end()) {
            own->actions.erase(it);
            action->cancel();
            action->stop();
            action->release();
            if (!updating_) purge();
            return;
        }
    }
    // Reached when the target's entry does not hold the action, so every entry is searched.
    for (Entry* e : entries_) {
        auto it = std::find(e->actions.begin(), e->actions.end(), action);
        if (it != e->actions.end()) {
            e->actions.erase(it);
            action->cancel();
            action->stop();
            action->release();
            break;
        }
    }
    if (!updating_) purge();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (Action* a : e->actions)
        if (a->getTag() == tag) {
            removeAction(a);
            // Returning at once is required, since removeAction() has changed the vector being
            // walked and may have deleted the entry. Only the first action with the tag goes.
            return;
        }
}

int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = find(target);
    return e ? int(e->actions.size()) : 0;
}

// Creates an entry even for a node without actions, so actions added later are held back too.
void ActionManager::pauseTarget(Node* target) { findOrAdd(target)->paused = true; }

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* e = find(target);
    return e && e->paused;
}

void ActionManager::purge() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [this](Entry* e) {
                                      // A paused entry is kept even when empty, because the pause
                                      // flag is stored nowhere else.
                                      if (!e->actions.empty() || e->paused) return false;
                                      byTarget_.erase(e->target);
                                      delete e;
                                      return true;
                                  }),
                   entries_.end());
}

void ActionManager::update(double dt) {
    // Remembers whether an outer update is running, so that only the outermost one clears the flag
    // and purges.
    const bool nested = updating_;
    updating_ = true;
    // Entries may be added during the loop (new targets): iterate by index over the original count.
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry* e = entries_[i];
        if (e->paused || e->actions.empty() || !e->target->isRunning()) continue;
        Node* target = e->target;
        target->retain();  // a call-back may remove the node from its parent
        // Snapshot: actions added during this frame start next frame. The snapshot buffer is
        // the manager's own; an update started from inside a call-back makes its own copy.
        std::vector<Action*> local;
        std::vector<Action*>& batch = nested ? local : snapshot_;
        batch.assign(e->actions.begin(), e->actions.end());
        // The batch takes its own references, since one action's call-back may remove others that
        // are still waiting here.
        for (Action* a : batch) a->retain();
        for (Action* a : batch) {
            if (a->isCancelled() || e->paused) continue;
            double left = a->step(dt);
            // A call-back inside step() may have removed this action already; the flag and the
            // search make sure the entry's reference is released just once.
            if (left >= 0 && !a->isCancelled()) {
                auto it = std::find(e->actions.begin(), e->actions.end(), a);
                if (it != e->actions.end()) {
                    e->actions.erase(it);
                    a->release();
                }
            }
        }
        for (Action* a : batch) a->release();
        batch.clear();
        target->release();
    }
    updating_ = nested;
    if (!nested) purge();
}

void ActionManager::removeAll() {
    for (Entry* e : entries_) {
        for (Action* a : e->actions) {
            a->cancel();
            a->release();
        }
        delete e;
    }
    entries_.clear();
    byTarget_.clear();
}

}  // namespace engine
