// A plucker that grabs an item off the patient (an insect, a thorn) and holds it until the device
// is shaken: only an accelerometer sample with y above 0.5 (in g, the host's upright phone reads
// y of about -1) throws the item off. The piece runs the plucker's own touch down, move and up
// and the shake; the screen passes its nodes, points and the steps of its own (mouth swaps, the
// tick). It knows nothing of a particular patient.
//   free  --touch on the panel-->  held  --the jaw over an item-->  holding (shake armed)
//   holding  --shake-->  the closed plucker drops away, RemoveGlasses  -->  free
// Letting go while holding changes nothing: only a shake frees the plucker.
#pragma once
#include <functional>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace engine {
class Sprite;
}

namespace stagekit {

struct ShakeOffDesc {
    engine::Sprite* panel = nullptr;       // the plucker's panel on the tray
    engine::Sprite* plucker = nullptr;     // the open plucker (on the screen layer)
    engine::Sprite* closed = nullptr;      // the closed plucker, a child at the open one's centre
    engine::Sprite* inClosed = nullptr;    // the item's picture in the closed plucker (may be null)
    std::vector<engine::Sprite*> items;    // on the patient, in the order they are tried
    std::vector<engine::Sprite*> arrows;   // one per item, same order (may be empty)
    std::vector<engine::Sprite*> prompts;  // the shake prompts shown while an item is held
    engine::Vec2 park{115.2f, 109.859f};   // where the plucker waits once let go (0.18 of the width)
    engine::Vec2 jaw{0, 77};               // the jaw's point from the finger while dragged
    engine::Vec2 grab{2, 2.5f};            // from the item's position, where the plucker settles
    bool copyTurn = false;                 // the item in the closed plucker takes the item's turn and mirroring
    double hintSeconds = 2.0;              // the arrows show this long on a pick-up

    std::function<void()> picked;    // after the pick-up from the panel
    std::function<void()> grabbed;   // after an item is taken off the patient
    std::function<void()> released;  // after the plucker is let go without an item
    std::function<void()> done;      // the last item thrown off (the screen's tick)
};

class ShakeOff {
public:
    void attach(ShakeOffDesc desc);

    // Touch down on the panel while it is shown and the plucker is free: the pick-up. Returns
    // whether it was picked.
    bool touchDown(engine::Vec2 touch);
    // Held and free: the plucker's jaw follows the finger and grabs the first item under it.
    void touchMove(engine::Vec2 touch);
    // Held and free: let go, it parks and hides, its panel shows.
    void touchUp();
    // A sample from the accelerometer; above 0.5 in y while an item is held throws it off.
    void accelerate(const engine::Acceleration& a);

    // The steps under the game's names.
    bool PickGlasses(engine::Vec2 point);
    void RemoveGlasses();

    bool held() const;
    bool isFree() const { return free_; }
    bool armed() const { return armed_; }
    int left() const { return int(desc_.items.size()); }
    const ShakeOffDesc& desc() const { return desc_; }

private:
    void hideArrows() const;

    ShakeOffDesc desc_;
    bool free_ = true;
    bool armed_ = false;
};

}  // namespace stagekit
