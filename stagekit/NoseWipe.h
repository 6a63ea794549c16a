// The tissue wiping a runny nose (the drop of noseDropRow): over the drop it snaps onto it, wipes
// four times to and fro, flies off to the right and the screen brings it back to its box; the drop
// is gone and the nose is blown ("sounds/tissue_blow_nose.mp3").
#pragma once
#include <functional>

namespace engine {
class Sprite;
}

namespace stagekit {

struct NoseWipe {
    // The tissue flies off once the wipe is over and 1.2 s more have passed; otherwise it flies
    // 1.2 s after it snapped on, as the wipe ends.
    bool fliesAfterTheWipe = false;
    bool stopsTheDrop = true;  // the drop's swelling loop stops as it hides
};

// When the shown drop lies in the tissue's box: the wipe, then `back` once the tissue has flown
// 400 points off to the right. Returns whether it wiped.
bool wipeNose(engine::Sprite* tissue, engine::Sprite* drop, const NoseWipe& how, std::function<void()> back);

}  // namespace stagekit
