// Items rubbed away by a tool moving over them (dust under a towel, mud under a tissue or a
// shower, wounds under cotton, fur under a shaver, dirt under a spray): each move of the tool
// with its rubbing point inside an item's box (in the item's parent space) lowers the opacity a
// step, however far it moved. An item may fade another node instead (a tuft whose arrow counts
// down). The screen's steps run after each step, when an item is clear, and when all are.
#pragma once
#include <functional>
#include <vector>

#include "engine/math.h"
#include "stagekit/Hit.h"

namespace engine {
class Sprite;
}

namespace stagekit {

class RubAway {
public:
    std::vector<engine::Sprite*> items;   // hit by the rubbing point, tried in order
    std::vector<engine::Sprite*> faders;  // the node whose opacity drops, per item (empty: the item)
    int step = 1;                         // opacity per move
    bool onePerMove = false;              // only the first item rubbed counts on a move
    HitRule rule = kAnyHit;
    std::function<void(int item)> stepped;  // after each step (the bar, a log line)
    std::function<void(int item)> cleared;  // the item's opacity has just reached 0
    std::function<void()> done;             // every item is clear

    // One move with the rubbing point on the screen; returns the steps taken.
    int rub(engine::Vec2 point);
    int steps() const { return steps_; }
    bool clear(int item) const;
    bool allClear() const;

private:
    engine::Sprite* fader(size_t i) const;
    int steps_ = 0;
};

}  // namespace stagekit
