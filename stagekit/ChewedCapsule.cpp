// The capsule fed to the mouth and chewed (see ChewedCapsule.h).
#include "stagekit/ChewedCapsule.h"

#include <vector>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/sprite.h"

using namespace engine;

namespace stagekit {

namespace {

constexpr const char* kCompletionKey = "ChewedCapsule.completion";
// The arrow's timed hide, stopped on a new pick-up (its pulse goes on).
constexpr int kArrowTag = 0x4341;

// The frames as actions on one picture; `opposite` swaps show and hide.
Action* chewActions(const ChewPattern& p, bool opposite) {
    std::vector<Action*> steps;
    // A dot waits one step, 's' shows and any other character hides. With "s.h." and a step of 0.2
    // the picture shows for 0.2 s, then hides for 0.2 s; `opposite` gives the reverse.
    for (const char* c = p.frames; c && *c; ++c) {
        if (*c == '.')
            steps.push_back(DelayTime::create(p.step));
        else if ((*c == 's') != opposite)
            steps.push_back(Show::create());
        else
            steps.push_back(Hide::create());
    }
    // A null or empty pattern still yields a sequence with one action in it.
    if (steps.empty()) steps.push_back(DelayTime::create(0));
    return Sequence::create(steps);
}

}  // namespace

double ChewPattern::seconds() const {
    int waits = 0;
    for (const char* c = frames; c && *c; ++c) waits += *c == '.';
    return waits * step + hold;
}

void ChewedCapsule::attach(ChewedCapsuleDesc desc) {
    desc_ = std::move(desc);
    // eat clears this and CapsuleSceneCompleted does not set it again, so another feeding needs a
    // new attach.
    usable_ = true;
}

// Tags carry the state: 1 on the capsule means it is held, 1 on the mouth means it is chewing.
bool ChewedCapsule::held() const { return desc_.capsule && desc_.capsule->getTag() == 1; }
bool ChewedCapsule::chewingNow() const { return desc_.mouth && desc_.mouth->getTag() == 1; }

// Returns true only when the touch picked the capsule up. A capsule already visible is out of its
// panel and cannot be picked again.
bool ChewedCapsule::touchDown(Vec2 touch) {
    Sprite* panel = desc_.panel;
    Sprite* capsule = desc_.capsule;
    if (!panel || !capsule || !panel->isVisible() || capsule->isVisible()) return false;
    Vec2 p = panel->getParent() ? panel->getParent()->convertToNodeSpace(touch) : touch;
    if (!panel->boundingBox().containsPoint(p)) return false;
    // Asked only after the touch has hit the panel, so a refusal leaves everything as it was.
    if (desc_.mayPick && !desc_.mayPick()) return false;
    Audio::instance().playEffect("sounds/tool_pick_up.mp3");
    capsule->setVisible(true);
    panel->setVisible(false);
    capsule->setTag(1);
    if (Sprite* arrow = desc_.arrow) {
        // A hide left from an earlier pick-up would otherwise cut this showing short.
        arrow->stopActionByTag(kArrowTag);
        arrow->setVisible(true);
        // With zero seconds the arrow stays until the capsule is released or eaten.
        if (desc_.arrowSeconds > 0) {
            Action* a = Sequence::create({DelayTime::create(desc_.arrowSeconds), Hide::create()});
            a->setTag(kArrowTag);
            arrow->runAction(a);
        }
    }
    if (desc_.otherMouth) desc_.otherMouth->setVisible(true);
    if (desc_.mouth) desc_.mouth->setVisible(false);
    return true;
}

void ChewedCapsule::touchMove(Vec2 touch) {
    if (!held() || !usable_) return;
    desc_.capsule->setPosition(inCapsuleParent(touch));
    // The finger's point decides, not the capsule's box.
    if (mouthHolds(touch)) eat();
}

void ChewedCapsule::touchUp() {
    // After eat this does nothing, so lifting the finger cannot send the eaten capsule home.
    if (!held() || !usable_) return;
    Sprite* capsule = desc_.capsule;
    capsule->setTag(0);
    capsule->stopAllActions();
    if (desc_.panel) desc_.panel->setVisible(true);
    capsule->setVisible(false);
    capsule->setPosition(desc_.home);
    if (desc_.arrow) desc_.arrow->setVisible(false);
    // While the mouth chews, the two mouth pictures belong to the chew actions and are left alone.
    if (!chewingNow()) {
        if (desc_.mouth) desc_.mouth->setVisible(true);
        if (desc_.otherMouth) desc_.otherMouth->setVisible(false);
    }
}

// A screen point in the capsule's parent space: the capsule stays under the finger and settles on
// the mouth also while the screen layer is zoomed (the same point on an unscaled layer).
Vec2 ChewedCapsule::inCapsuleParent(Vec2 screenPoint) const {
    Node* parent = desc_.capsule ? desc_.capsule->getParent() : nullptr;
    return parent ? parent->convertToNodeSpace(screenPoint) : screenPoint;
}

bool ChewedCapsule::mouthHolds(Vec2 screenPoint) const {
    const Sprite* mouth = desc_.mouth;
    if (!mouth) return false;
    Vec2 p = mouth->getParent() ? mouth->getParent()->convertToNodeSpace(screenPoint) : screenPoint;
    return mouth->boundingBox().containsPoint(p);
}

void ChewedCapsule::eat() {
    if (!usable_) return;
    log("eat animation******");
    if (desc_.arrow) desc_.arrow->setVisible(false);
    // Cleared before the animation, so later moves and the release are ignored and the capsule is
    // eaten once.
    usable_ = false;
    Sprite* mouth = desc_.mouth;
    if (Sprite* capsule = desc_.capsule) {
        capsule->setTag(0);
        // Mouth and capsule may have different parents, so the mouth's place goes through world
        // space. With a shared unscaled parent, a mouth at (100, 200) and `below` 20 put the
        // capsule at (100, 180).
        Vec2 onMouth = mouth && mouth->getParent() ? mouth->getParent()->convertToWorldSpace(mouth->getPosition())
                                                   : capsule->getPosition();
        capsule->setPosition(inCapsuleParent(onMouth) - Vec2{0, desc_.below});
        capsule->runAction(ScaleTo::create(desc_.shrinkSeconds, 0));
    }
    if (mouth) mouth->setTag(1);
    Sprite* chewer = desc_.chewer ? desc_.chewer : mouth;
    // The other picture is whichever of the pair does not chew; it runs the same pattern reversed,
    // so one shows while the other hides.
    Sprite* other = chewer == mouth ? desc_.otherMouth : mouth;
    if (chewer) chewer->runAction(chewActions(desc_.chew, false));
    if (other) other->runAction(chewActions(desc_.chew, true));
    if (desc_.chewing) desc_.chewing();
    Audio::instance().playEffect("sounds/level 5_kid eating sound.mp3");
    // The completion waits for the pattern plus its hold; without a screen to schedule on, it runs
    // at once, within this call.
    if (desc_.screen)
        desc_.screen->scheduleOnce(kCompletionKey, float(desc_.chew.seconds()),
                                   [this](float) { CapsuleSceneCompleted(); });
    else
        CapsuleSceneCompleted();
}

void ChewedCapsule::CapsuleSceneCompleted() {
    // The text is passed as an argument, so a percent sign in it prints as it is.
    log("%s", desc_.eatenLog ? desc_.eatenLog : "");
    if (desc_.panel) desc_.panel->setVisible(true);
    if (desc_.mouth) {
        // The pattern may end on either picture, so the resting mouth is set explicitly, and its
        // tag is cleared before `done` so that chewingNow is already false there.
        desc_.mouth->setVisible(true);
        desc_.mouth->setTag(0);
    }
    if (desc_.otherMouth) desc_.otherMouth->setVisible(false);
    if (desc_.done) desc_.done();
}

}  // namespace stagekit
