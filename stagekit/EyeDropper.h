// Eye drops: a dropper taken out of its bottle and held over two red eyes in a fixed order. The
// arrow shows for 2 s where the next eye is; the dropper's box over that eye's point gives the
// drop: the dropper settles on the eye, the red eye fades in 3 s, a drop falls twice and the
// medicine level in the dropper runs down; 3 s later the dropper is back in the bottle. The second
// eye ends the task. The piece runs the dropper's own pick, drag and release; the screen passes
// its nodes, the two eyes, the bottle's scales and its own steps (the tick, the happy reaction).
#pragma once
#include <array>
#include <functional>

#include "engine/math.h"

namespace engine {
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace stagekit {

struct DropEye {
    engine::Vec2 arrow;             // where the arrow points from (screen)
    engine::Vec2 target;            // the dropper's box must hold this point (screen)
    engine::Sprite* red = nullptr;  // the redness that fades
};

struct EyeDropperDesc {
    engine::Node* screen = nullptr;    // the layer the drop's end is scheduled on
    engine::Sprite* bottle = nullptr;  // the panel: the bottle with the dropper in it
    engine::Sprite* bottleOnly = nullptr;
    engine::Sprite* dropper = nullptr;  // on the screen layer, hidden at its rest position
    engine::Sprite* arrow = nullptr;
    engine::Sprite* eyelids = nullptr;  // hidden while the dropper is out, so the eyes stay open
    engine::Sprite* mouth = nullptr;    // swapped with the other mouth while the dropper is out
    engine::Sprite* otherMouth = nullptr;
    std::array<DropEye, 2> eyes;       // the first drop's eye, then the second's
    engine::Vec2 home;                 // the dropper's rest position
    bool backing = true;               // an empty dropper picture behind the medicine level
    engine::Vec2 levelMidpoint{1, 0};  // the level's bar midpoint (it drains downward)
    float releaseScale = 1.05f;        // the bottle's bounce on a let-go: from this ...
    float restScale = 1.0f;            // ... to this in 0.2 s
    float afterDropScale = 1.05f;      // the bottle's scale once a drop is given
    std::function<bool()> mayOpen;     // false keeps the bottle shut (a close-up open)
    std::function<void()> done;        // the second eye treated: the tick and the happy reaction
};

class EyeDropper {
public:
    // Takes the nodes and builds the dropper's children: the backing, the medicine level (a
    // vertical bar at 100 %) and the falling drop.
    void attach(EyeDropperDesc desc);

    // The dropper hit while shown (also during a drop), or the bottle while shown with fewer than
    // two drops given: held, the arrow shows. Returns whether one of them was hit.
    bool touchDown(engine::Vec2 touch);
    // Held, shown and free: the dropper follows the finger; ApplySpoon.
    void touchMove(engine::Vec2 touch);
    // Held and shown: back into the bottle.
    void touchUp();

    // The steps under the game's names.
    void ShowSpoonArrow();
    void HideSpoonArrow();
    void ApplySpoon();
    void SpoonActionCompleted();
    void PlayDropSound();

    bool held() const;
    bool isFree() const { return free_; }
    int dropsGiven() const { return drops_; }
    engine::Vec2 target() const { return target_; }
    engine::ProgressTimer* level() const { return level_; }
    engine::Sprite* drop() const { return drop_; }
    const EyeDropperDesc& desc() const { return desc_; }

private:
    void mouthOut(bool out) const;

    EyeDropperDesc desc_;
    engine::ProgressTimer* level_ = nullptr;
    engine::Sprite* drop_ = nullptr;
    int drops_ = 0;
    bool free_ = true;
    engine::Vec2 target_;
};

}  // namespace stagekit
