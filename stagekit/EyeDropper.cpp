// The dropper over two eyes (see EyeDropper.h).
#include "stagekit/EyeDropper.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"

using namespace engine;

namespace stagekit {

namespace {

// Takes a dropper through pick, drag and release and treats two eyes in order. The dropper's tag
// is the held flag: 1 from touchDown until touchUp or until the eye is reached. touchMove moves
// the dropper and calls ApplySpoon, which locks the piece through free_, starts the animations and
// schedules SpoonActionCompleted; that puts the bottle back, unlocks the piece and counts the
// drop. drops_ is also the index of the eye in treatment, so it rises at completion and not when a
// drop starts.
constexpr const char* kDropEndKey = "EyeDropper.dropEnd";
constexpr int kArrowTag = 0x4544;  // the arrow's timed fade (its pulse goes on)
constexpr double kDropSeconds = 3.0;

bool shownAndHit(const Node* n, Vec2 screen) {
    if (!n || !n->isVisible()) return false;
    // The bounding box is in the parent's coordinates, so the point goes into that space and not
    // into the node's own.
    Vec2 p = n->getParent() ? n->getParent()->convertToNodeSpace(screen) : screen;
    return n->boundingBox().containsPoint(p);
}

}  // namespace

void EyeDropper::attach(EyeDropperDesc desc) {
    desc_ = std::move(desc);
    drops_ = 0;
    free_ = true;
    Sprite* dropper = desc_.dropper;
    if (!dropper) return;
    Size size = dropper->getContentSize();
    Vec2 centre{size.width / 2, size.height / 2};
    if (desc_.backing) {
        Sprite* back = Sprite::create("treatmentscene/dropper_empty.png");
        back->setPosition(centre);
        dropper->addChild(back, -1);
    }
    level_ = ProgressTimer::create(Sprite::create("treatmentscene/dropper_filled.png"));
    level_->setMidpoint(desc_.levelMidpoint);
    level_->setBarChangeRate({0, 1});
    level_->setPercentage(100);
    level_->setPosition(centre);
    dropper->addChild(level_, 1);
    drop_ = Sprite::create("treatmentscene/dropper_medicine.png");
    drop_->setPosition(3.953f, -5.067f);
    drop_->setOpacity(0);
    dropper->addChild(drop_, 2);
}

bool EyeDropper::held() const { return desc_.dropper && desc_.dropper->getTag() == 1; }

void EyeDropper::mouthOut(bool out) const {
    if (desc_.mouth) desc_.mouth->setVisible(!out);
    if (desc_.otherMouth) desc_.otherMouth->setVisible(out);
}

bool EyeDropper::touchDown(Vec2 touch) {
    Sprite* dropper = desc_.dropper;
    Sprite* bottle = desc_.bottle;
    if (!dropper || !bottle) return false;
    if (shownAndHit(dropper, touch)) {
        Audio::instance().playEffect("sounds/tool_pick_up.mp3");
        dropper->setTag(1);
        ShowSpoonArrow();
        return true;
    }
    // A bottle hit counts while an eye is left to treat; mayOpen is asked last, and an unset one
    // permits the pick.
    if (drops_ < 2 && shownAndHit(bottle, touch) && (!desc_.mayOpen || desc_.mayOpen())) {
        // A bounce left from the last release would go on changing the scale, so it is stopped
        // before the scale is set.
        bottle->stopAllActions();
        bottle->setScale(1);
        dropper->setVisible(true);
        if (desc_.bottleOnly) desc_.bottleOnly->setVisible(true);
        bottle->setVisible(false);
        dropper->setTag(1);
        mouthOut(true);
        ShowSpoonArrow();
        return true;
    }
    return false;
}

void EyeDropper::touchMove(Vec2 touch) {
    Sprite* dropper = desc_.dropper;
    // During a drop free_ is false: a dropper touched again is held but stays on the eye.
    if (!held() || !dropper->isVisible() || !free_) return;
    dropper->setPosition(touch);
    ApplySpoon();
}

void EyeDropper::touchUp() {
    Sprite* dropper = desc_.dropper;
    if (!held() || !dropper->isVisible()) return;
    dropper->setTag(0);
    HideSpoonArrow();
    Sprite* bottle = desc_.bottle;
    bottle->stopAllActions();
    dropper->runAction(MoveTo::create(1.0, desc_.home));
    bottle->setScale(desc_.releaseScale);
    bottle->runAction(ScaleTo::create(0.2, desc_.restScale));
    dropper->setVisible(false);
    if (desc_.bottleOnly) desc_.bottleOnly->setVisible(false);
    bottle->setVisible(true);
    mouthOut(false);
}

void EyeDropper::ShowSpoonArrow() {
    // With both drops given, drops_ would index past the two eyes, so the target and the arrow
    // keep their last places.
    if (drops_ < 2) {
        target_ = desc_.eyes[size_t(drops_)].target;
        if (desc_.arrow) desc_.arrow->setPosition(desc_.eyes[size_t(drops_)].arrow);
    }
    if (Sprite* arrow = desc_.arrow) {
        // Without this, the countdown of an earlier pick-up could blank the arrow before its new 2
        // s are over.
        arrow->stopActionByTag(kArrowTag);
        arrow->setOpacity(255);
        arrow->setVisible(true);
        // The zero-length fade turns the opacity to 0 at once after the wait; the node itself
        // stays visible, which is why the opacity is set back to 255 above.
        Action* fade = Sequence::create({DelayTime::create(2.0), FadeOut::create(0)});
        fade->setTag(kArrowTag);
        arrow->runAction(fade);
    }
    if (desc_.eyelids) desc_.eyelids->setVisible(false);
}

void EyeDropper::HideSpoonArrow() {
    if (desc_.arrow) desc_.arrow->setVisible(false);
    if (desc_.eyelids) desc_.eyelids->setVisible(true);
}

void EyeDropper::ApplySpoon() {
    Sprite* dropper = desc_.dropper;
    if (!free_ || drops_ >= 2) return;
    // The box test and the new position both need the eye's screen point in the dropper's parent
    // space.
    Vec2 t = dropper->getParent() ? dropper->getParent()->convertToNodeSpace(target_) : target_;
    if (!dropper->boundingBox().containsPoint(t)) return;
    // Ends the hold, so further moves and the finger's release leave the dropper on the eye while
    // the drop runs.
    dropper->setTag(0);
    free_ = false;
    if (desc_.arrow) desc_.arrow->setVisible(false);
    dropper->setPosition(t);
    if (Sprite* red = desc_.eyes[size_t(drops_)].red) red->runAction(FadeOut::create(kDropSeconds));
    auto sound = [this] { return CallFunc::create([this] { PlayDropSound(); }); };
    // Each fall goes 30 down in 1 s and jumps 30 up at once, so the drop ends where it began and
    // the second eye starts from the same place.
    drop_->runAction(
        Sequence::create({FadeIn::create(0), sound(), MoveBy::create(1.0, {0, -30}), MoveBy::create(0, {0, 30}),
                          sound(), MoveBy::create(1.0, {0, -30}), MoveBy::create(0, {0, 30}), FadeOut::create(0)}));
    // Starts at 50 although the level rests at 100, and is empty after 2 s, together with the
    // second fall.
    level_->runAction(ProgressFromTo::create(2.0, 50, 0));
    // The callback keeps a bare this, so this object must still exist when the 3 s are over.
    if (desc_.screen)
        desc_.screen->scheduleOnce(kDropEndKey, float(kDropSeconds), [this](float) { SpoonActionCompleted(); });
}

void EyeDropper::SpoonActionCompleted() {
    mouthOut(false);
    level_->stopAllActions();
    level_->setPercentage(100);
    HideSpoonArrow();
    Sprite* dropper = desc_.dropper;
    Sprite* bottle = desc_.bottle;
    bottle->stopAllActions();
    dropper->stopAllActions();
    dropper->setPosition(desc_.home);
    dropper->setVisible(false);
    if (desc_.bottleOnly) desc_.bottleOnly->setVisible(false);
    bottle->setScale(desc_.afterDropScale);
    bottle->setVisible(true);
    free_ = true;
    // Unlocked and counted before done runs, so that callback already sees isFree() true and
    // dropsGiven() at 2.
    ++drops_;
    if (drops_ == 2 && desc_.done) desc_.done();
}

void EyeDropper::PlayDropSound() { Audio::instance().playEffect("sounds/bubleblow.mp3"); }

}  // namespace stagekit
