// The shirt and the laundry basket (see ShirtToBasket.h).
#include "stagekit/ShirtToBasket.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "stagekit/StageFrame.h"

namespace stagekit {

using namespace engine;

// Works as a small state machine over the shirt's own tag: BucketMovesIn makes the shirt takeable,
// pick sets tag 1, drag moves the shirt while the tag is 1 and may drop it, and release sets the
// tag back to 0. A drop hides the shirt but leaves the tag at 1, so the touch up still has to
// reach release. The pieces move by timed actions, while the flags and the call-back change at
// once.
Action* basketHintLoop() {
    const Vec2 from{299.61353f, 408.1059f};
    return RepeatForever::create(Sequence::create(
        {BezierTo::create(1.0, from, {165.09038f, 470.2107f}, {65.09038f, 385.2107f}), engine::Place::create(from)}));
}

void ShirtToBasket::attach(const ShirtToBasketParts& parts, StageFrame* frame, std::function<void()> dropped) {
    parts_ = parts;
    frame_ = frame;
    dropped_ = std::move(dropped);
}

bool ShirtToBasket::held() const { return parts_.shirt && parts_.shirt->getTag() == 1; }

void ShirtToBasket::BucketMovesIn() {
    // Set as the slide starts, not when it ends, so pick already works during the 0.5 s.
    basketIn_ = true;
    if (parts_.hand) parts_.hand->setVisible(true);
    if (frame_) frame_->PlayToolComingSound();
    const BasketPlaces& at = parts_.places;
    if (parts_.basketBack) parts_.basketBack->runAction(MoveTo::create(0.5, at.basketIn));
    if (parts_.shirtInBasket) parts_.shirtInBasket->runAction(MoveTo::create(0.5, at.shirtIn));
    if (parts_.basketFront) parts_.basketFront->runAction(MoveTo::create(0.5, at.basketIn));
}

bool ShirtToBasket::pick(Vec2 touch) {
    Sprite* shirt = parts_.shirt;
    if (!basketIn_ || !shirt || !shirt->isVisible() || !shirt->getParent()) return false;
    if (!shirt->boundingBox().containsPoint(shirt->getParent()->convertToNodeSpace(touch))) return false;
    Audio::instance().playEffect("sounds/tool_pick_up.mp3");
    shirt->setTag(1);
    shirt->setScale(0.5f);
    shirt->setRotation(60);
    shirt->setLocalZOrder(3);
    return true;
}

bool ShirtToBasket::drag(Vec2 touch) {
    Sprite* shirt = parts_.shirt;
    if (!held() || !shirt->getParent()) return false;
    shirt->setPosition(shirt->getParent()->convertToNodeSpace(touch));
    // After a drop the tag is still 1 and further moves come this far; the hidden shirt is what
    // stops a second drop in the same touch.
    if (!shirt->isVisible() || !parts_.basketFront || !parts_.basketFront->getParent() ||
        !parts_.basketFront->boundingBox().containsPoint(parts_.basketFront->getParent()->convertToNodeSpace(touch)))
        return false;

    Audio::instance().playEffect("sounds/trash.mp3");
    shirt->setVisible(false);
    inBasket_ = true;
    const BasketPlaces& at = parts_.places;
    if (Sprite* inside = parts_.shirtInBasket) {
        inside->setPosition(at.dropFrom);
        inside->setVisible(true);
        // Three turns of 0.333 s last about as long as the 1 s fall running beside them, so the
        // spin ends on landing.
        inside->runAction(Repeat::create(RotateBy::create(0.333, 359), 3));
        inside->runAction(Sequence::create({MoveTo::create(1.0, at.dropTo), MoveTo::create(0.5, at.shirtOut)}));
    }
    // The 1 s wait matches the fall, so back, shirt and front leave together in the same 0.5 s.
    for (Sprite* part : {parts_.basketBack, parts_.basketFront})
        if (part) part->runAction(Sequence::create({DelayTime::create(1.0), MoveTo::create(0.5, at.basketOut)}));
    if (parts_.hand) parts_.hand->setVisible(false);
    if (frame_) frame_->PlayToolComingSound();
    if (dropped_) dropped_();
    return true;
}

bool ShirtToBasket::release() {
    if (!held()) return false;
    Sprite* shirt = parts_.shirt;
    // This also runs after a drop, but the shirt stays hidden, so pick refuses it from then on.
    shirt->setTag(0);
    shirt->setRotation(0);
    shirt->setScale(1);
    shirt->setPosition(parts_.restPoint);
    shirt->setLocalZOrder(parts_.restZ);
    return true;
}

}  // namespace stagekit
