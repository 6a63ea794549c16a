// Rubbing items away (see RubAway.h).
#include "stagekit/RubAway.h"

#include "engine/sprite.h"

namespace stagekit {

// A `faders` list that is too short, or a null entry in it, falls back to the item itself, so only
// special items need an entry.
engine::Sprite* RubAway::fader(size_t i) const { return i < faders.size() && faders[i] ? faders[i] : items[i]; }

int RubAway::rub(engine::Vec2 point) {
    int taken = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        engine::Sprite* f = fader(i);
        // Items already at 0 are passed over, so `cleared` does not repeat for them and `done` is
        // tested only on a step that clears one.
        if (!items[i] || f->getOpacity() == 0 || !hit(items[i], point, rule)) continue;
        // Computed as int because opacity has 8 bits: with step 100 it goes 255, 155, 55, and then
        // -45 is held at 0 instead of wrapping to 211.
        int left = int(f->getOpacity()) - step;
        f->setOpacity(uint8_t(left < 0 ? 0 : left));
        ++steps_;
        ++taken;
        if (stepped) stepped(int(i));
        if (f->getOpacity() == 0) {
            if (cleared) cleared(int(i));
            if (done && allClear()) done();
        }
        if (onePerMove) break;
    }
    return taken;
}

bool RubAway::clear(int item) const {
    return item >= 0 && size_t(item) < items.size() && fader(size_t(item))->getOpacity() == 0;
}

bool RubAway::allClear() const {
    for (size_t i = 0; i < items.size(); ++i)
        if (fader(i)->getOpacity() != 0) return false;
    return true;
}

}  // namespace stagekit
