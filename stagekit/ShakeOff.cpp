// The plucker whose item is thrown off by a shake (see ShakeOff.h).
#include "stagekit/ShakeOff.h"

#include <algorithm>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/sprite.h"

using namespace engine;

namespace stagekit {

namespace {

// The screen point in the node's parent space (the point itself for a node without a parent).
Vec2 inParent(const Node* n, Vec2 screen) {
    return n->getParent() ? n->getParent()->convertToNodeSpace(screen) : screen;
}
// The arrows' show-wait-hide hint, stopped when the arrows hide (their pulse goes on).
constexpr int kHintTag = 0x5a4b;

// boundingBox() is in the parent's space, so the screen point has to be converted before the test.
bool contains(const Node* n, Vec2 screen) { return n->boundingBox().containsPoint(inParent(n, screen)); }

// The closed plucker sits at the centre of the open plucker's picture.
Vec2 centreOf(const Sprite* s) { return {s->getContentSize().width / 2, s->getContentSize().height / 2}; }

}  // namespace

// Sets the idle state: free_ means the plucker carries no item, armed_ that a carried item waits
// for a shake. A grab makes them false and true, the shake leaves both false while the item falls,
// and RemoveGlasses sets free_ again.
void ShakeOff::attach(ShakeOffDesc desc) {
    desc_ = std::move(desc);
    free_ = true;
    armed_ = false;
}

bool ShakeOff::held() const { return desc_.plucker && desc_.plucker->getTag() == 1; }

bool ShakeOff::touchDown(Vec2 touch) {
    Sprite* panel = desc_.panel;
    if (!panel || !desc_.plucker || !free_ || !panel->isVisible() || !contains(panel, touch)) return false;
    panel->setVisible(false);
    desc_.plucker->setVisible(true);
    desc_.plucker->setTag(1);
    Audio::instance().playEffect("sounds/tool_pick_up.mp3");
    // An earlier hint is stopped before the new one starts, or its late Hide would cut the new
    // showing short.
    for (Sprite* a : desc_.arrows) {
        a->stopActionByTag(kHintTag);
        a->setOpacity(255);
        Action* hint = Sequence::create({Show::create(), DelayTime::create(desc_.hintSeconds), Hide::create()});
        hint->setTag(kHintTag);
        a->runAction(hint);
    }
    desc_.plucker->setLocalZOrder(2);
    if (desc_.picked) desc_.picked();
    return true;
}

// The item is looked for at the jaw, not under the finger: with a jaw offset of (-20, 50), a touch
// at (300, 400) tests (280, 450).
void ShakeOff::touchMove(Vec2 touch) {
    if (!held() || !free_) return;
    Vec2 jaw = touch + desc_.jaw;
    desc_.plucker->setPosition(jaw);
    PickGlasses(jaw);
}

// After a grab the tag is 0 and free_ is false, so lifting the finger does nothing and the plucker
// stays out with its item until the shake. Only an empty plucker is parked here.
void ShakeOff::touchUp() {
    if (!held() || !free_) return;
    Sprite* plucker = desc_.plucker;
    plucker->setTag(0);
    plucker->setPosition(desc_.park);
    hideArrows();
    plucker->setLocalZOrder(1);
    plucker->setVisible(false);
    if (desc_.panel) desc_.panel->setVisible(true);
    if (desc_.released) desc_.released();
}

bool ShakeOff::PickGlasses(Vec2 point) {
    if (!free_) return false;
    auto& items = desc_.items;
    // The first visible item in list order wins, so overlapping items are taken one at a time.
    size_t i = 0;
    while (i < items.size() && !(items[i]->isVisible() && contains(items[i], point))) ++i;
    if (i == items.size()) return false;

    Sprite* item = items[i];
    Sprite* plucker = desc_.plucker;
    // The grab offset is added in the item's parent space and the sum then converted, so it
    // follows the scale of that parent.
    Vec2 settle = item->getPosition() + desc_.grab;
    plucker->setPosition(item->getParent() ? item->getParent()->convertToWorldSpace(settle) : settle);
    free_ = false;
    armed_ = true;
    item->setVisible(false);
    if (i < desc_.arrows.size()) desc_.arrows[i]->setOpacity(0);
    // The plucker turns transparent but stays visible; RemoveGlasses later hides it and then
    // restores 255. Tag 0 ends the hold, so further touch moves no longer drag it.
    plucker->setOpacity(0);
    plucker->setTag(0);
    if (desc_.closed) desc_.closed->setVisible(true);
    if (desc_.inClosed && desc_.copyTurn) {
        desc_.inClosed->setRotation(item->getRotation());
        desc_.inClosed->setFlipX(item->isFlipX());
        desc_.inClosed->setFlipY(item->isFlipY());
    }
    for (Sprite* p : desc_.prompts) p->setVisible(true);
    hideArrows();
    // Items and arrows are paired by index, so both lose entry i: after taking item 1 of 3, the
    // former item 2 and its arrow are both at index 1. The erased arrow is also out of reach of
    // the next touchDown, which would set it back to opacity 255.
    items.erase(items.begin() + long(i));
    if (i < desc_.arrows.size()) desc_.arrows.erase(desc_.arrows.begin() + long(i));
    if (desc_.grabbed) desc_.grabbed();
    return true;
}

void ShakeOff::accelerate(const Acceleration& a) {
    log("accelerometer x %f y %f", a.x, a.y);
    log("accelerometer z %f shake %s", a.z, armed_ ? "armed" : "not armed");
    if (!(a.y > 0.5) || !armed_ || !desc_.closed) return;
    // Disarmed before the fall starts, since readings above 0.5 that arrive during its 0.5 s would
    // otherwise start it again.
    armed_ = false;
    desc_.closed->stopAllActions();
    Audio::instance().playEffect("sounds/task complete task.mp3");
    // The callback holds `this`, so this object must outlive the fall.
    desc_.closed->runAction(
        Sequence::create({MoveBy::create(0.5, {0, -300}), CallFunc::create([this] { RemoveGlasses(); })}));
}

void ShakeOff::RemoveGlasses() {
    Sprite* plucker = desc_.plucker;
    if (desc_.closed) {
        // Undoes the 300 point fall, so the next item drops from the centre again.
        desc_.closed->setPosition(centreOf(plucker));
        desc_.closed->setVisible(false);
    }
    plucker->setVisible(false);
    plucker->setOpacity(255);
    if (desc_.panel) desc_.panel->setVisible(true);
    plucker->setPosition(desc_.park);
    free_ = true;
    for (Sprite* p : desc_.prompts) p->setVisible(false);
    // Comes last, so `done` finds the panel back, the prompts hidden and the plucker free.
    // PickGlasses already took the item off the list, so the list is empty once the last item has
    // fallen.
    if (desc_.items.empty() && desc_.done) desc_.done();
}

void ShakeOff::hideArrows() const {
    for (Sprite* a : desc_.arrows) {
        a->stopActionByTag(kHintTag);
        a->setVisible(false);
    }
}

}  // namespace stagekit
