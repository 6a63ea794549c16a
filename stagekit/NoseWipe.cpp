// The tissue on the runny nose (see NoseWipe.h).
#include "stagekit/NoseWipe.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "stagekit/Hit.h"

namespace stagekit {

using namespace engine;

// A hidden drop is refused at once, and a wipe hides the drop, so further calls return false until
// something shows it again. `back` is copied into the action because it runs long after this call
// has returned; an empty one is skipped.
bool wipeNose(Sprite* tissue, Sprite* drop, const NoseWipe& how, std::function<void()> back) {
    if (!drop->isVisible()) return false;
    const Vec2 at = screenPointOf(drop);
    if (!tissue->boundingBox().containsPoint(at)) return false;
    tissue->setPosition(at);
    auto stroke = [] { return Sequence::create({MoveBy::create(0.15, {20, 0}), MoveBy::create(0.15, {-20, 0})}); };
    auto flyOff = [back] {
        return CallFunc::create([back] {
            if (back) back();
        });
    };
    // The strokes last 4 x (0.15 + 0.15) = 1.2 s. In one sequence the flight starts at 1.2 + 1.2 =
    // 2.4 s and `back` runs at 2.7 s; as two actions side by side the flight starts at 1.2 s and
    // `back` runs at 1.5 s.
    if (how.fliesAfterTheWipe) {
        tissue->runAction(Sequence::create(
            {Repeat::create(stroke(), 4), DelayTime::create(1.2), MoveBy::create(0.3, {400, 0}), flyOff()}));
    } else {
        tissue->runAction(Repeat::create(stroke(), 4));
        tissue->runAction(Sequence::create({DelayTime::create(1.2), MoveBy::create(0.3, {400, 0}), flyOff()}));
    }
    tissue->setTag(0);
    if (how.stopsTheDrop) drop->stopAllActions();
    drop->setVisible(false);
    Audio::instance().playEffect("sounds/tissue_blow_nose.mp3");
    return true;
}

}  // namespace stagekit
