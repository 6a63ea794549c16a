// A capsule (or a treat) fed to the patient's mouth and chewed. The capsule is taken from its
// panel, follows the finger and is eaten when the mouth's box holds it: it settles on the mouth
// and shrinks away while two mouth pictures swap in a chewing pattern. The completion runs on the
// screen layer after the pattern's time, never on the mouth pictures: a happy reaction that
// stops every action of the lips during the chewing cannot lose the task. Let go anywhere else,
// the capsule goes back; once eaten, its panel no longer gives it.
// The piece knows nothing of a particular patient: the screen passes its nodes, the pattern and
// its own steps (the tick, a happy reaction, extra chewing motion).
#pragma once
#include <functional>

#include "engine/math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace stagekit {

// The chewing: `frames` is read left to right on the chewing picture: 's' shows it, 'h' hides it,
// '.' waits `step` seconds; the other mouth picture runs the opposite. After the last frame the
// pattern holds for `hold` seconds, then the completion runs.
struct ChewPattern {
    const char* frames = "s.h.s.h.s.h.s";
    double step = 0.17;
    double hold = 1.0;
    double seconds() const;
};

struct ChewedCapsuleDesc {
    engine::Node* screen = nullptr;        // the layer the completion is scheduled on
    engine::Sprite* panel = nullptr;       // the capsule bottle on the tray
    engine::Sprite* capsule = nullptr;     // on the screen layer, hidden until picked
    engine::Sprite* arrow = nullptr;       // to the mouth (may be null)
    engine::Sprite* mouth = nullptr;       // its box takes the capsule; tag 1 while chewing
    engine::Sprite* otherMouth = nullptr;  // open, flu or hurt mouth: shown while the capsule is out
    engine::Sprite* chewer = nullptr;      // which of the two runs `chew.frames` (null: the mouth)
    engine::Vec2 home;                     // where a capsule let go goes back to
    ChewPattern chew;
    double arrowSeconds = 2.0;  // the arrow's show on a pick-up; 0 = until eaten or let go
    float below = 15;           // the eaten capsule sits this far below the mouth
    double shrinkSeconds = 1.0;
    const char* eatenLog = "CapsuleSceneCompleted....................";

    std::function<bool()> mayPick;  // false keeps the panel from giving the capsule (a close-up open)
    std::function<void()> chewing;  // extra chewing motion, started with the pattern
    std::function<void()> done;     // the completion's own steps (the tick, a happy reaction)
};

class ChewedCapsule {
public:
    void attach(ChewedCapsuleDesc desc);

    // The panel hit while shown and the capsule hidden: the capsule is out (where it was put
    // last), the other mouth shows. Returns whether it was picked.
    bool touchDown(engine::Vec2 touch);
    // Held and not yet eaten: the capsule goes to the touch; eaten when the mouth holds it.
    void touchMove(engine::Vec2 touch);
    // Held and not yet eaten: it goes back home, the panel shows; the mouth returns unless chewing.
    void touchUp();

    // The eating: settle, shrink, chew; the completion after the pattern (also for treats the
    // screen feeds itself).
    void eat();
    void CapsuleSceneCompleted();

    bool held() const;
    bool usable() const { return usable_; }
    bool chewingNow() const;
    const ChewedCapsuleDesc& desc() const { return desc_; }

private:
    bool mouthHolds(engine::Vec2 screenPoint) const;
    engine::Vec2 inCapsuleParent(engine::Vec2 screenPoint) const;

    ChewedCapsuleDesc desc_;
    bool usable_ = true;
};

}  // namespace stagekit
