// The germ games' shared rules (see GermGame.h).
#include "stagekit/GermGame.h"

#include <cstdlib>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/transitions.h"
#include "stagekit/Layout.h"

namespace stagekit {

using namespace engine;

// Draws random numbers, keeps germs jumping and resolves touches on them. movetoRandomPoint builds
// one jump as an action sequence whose last step calls it again, so a germ goes on until its
// actions are stopped. KillGerms does that for the first germ hit, takes it off germs_ and raises
// kills_ and bar_. It does not end the game: the win is a separate call to winGermGame.
float germRandom(int randValue) { return float(randValue) * (1.0f / 2147483648.0f); }
float germRandom() { return germRandom(std::rand()); }

// For r = 0.375 the product 37.5 is cut to 37, which is odd and gives sound 2; r = 0.5 gives 50
// and sound 1.
const char* killSoundFor(float r) {
    int n = int(r * 100);
    return n % 2 == 1 ? "sounds/level 5_germs_kill sound 2.mp3" : "sounds/level 5_gems_kill sound 1.mp3";
}

void PlayRandomSound() { Audio::instance().playEffect(killSoundFor(germRandom())); }

void movetoRandomPoint(Node* germ, const GermJump& jump) {
    if (!germ || !jump.start || !jump.top) return;
    Vec2 start = jump.start(germ);
    Vec2 top = jump.top(germ, start);
    double before = germRandom() * jump.waitBefore;
    double after = germRandom() * jump.waitAfter;

    germ->setRotation(0);
    germ->setPosition(start);
    if (jump.hiddenWhileResting) germ->setVisible(false);

    // Eight slots fit the longest cycle exactly: wait, show, up, turn, down, hide, wait,
    // call-back. Another step needs a larger array.
    Action* steps[8];
    size_t count = 0;
    steps[count++] = DelayTime::create(before);
    if (jump.hiddenWhileResting) steps[count++] = Show::create();
    steps[count++] = MoveTo::create(jump.upSeconds, top);
    if (jump.turnAtTop != 0) steps[count++] = RotateBy::create(0.333, germRandom() * jump.turnAtTop);
    steps[count++] = MoveTo::create(jump.downSeconds, start);
    if (jump.hiddenWhileResting) steps[count++] = Hide::create();
    steps[count++] = DelayTime::create(after);
    // The lambda holds its own copy of jump, as the caller's object may be gone when the sequence
    // ends.
    steps[count++] = CallFuncN::create([jump](Node* n) { movetoRandomPoint(n, jump); });
    germ->runAction(Sequence::create(std::span<Action* const>(steps, count)));
}

bool GermGame::KillGerms(Vec2 touch) {
    // A cover or window without a parent is ignored, since its box is tested in the parent's
    // space.
    if (rules_.cover && rules_.cover->getParent() &&
        rules_.cover->boundingBox().containsPoint(rules_.cover->getParent()->convertToNodeSpace(touch)))
        return false;
    if (rules_.window && rules_.window->getParent() &&
        !rules_.window->boundingBox().containsPoint(rules_.window->getParent()->convertToNodeSpace(touch)))
        return false;

    for (auto it = germs_.begin(); it != germs_.end(); ++it) {
        Sprite* germ = *it;
        Node* parent = germ->getParent();
        if (!parent) continue;
        Vec2 local = parent->convertToNodeSpace(touch);
        if (!germ->boundingBox().containsPoint(local)) continue;

        // Taken off the list before the animation, so a germ still growing cannot be hit again.
        // This invalidates the iterator; the loop must return without using it.
        germs_.erase(it);
        const GermSquash& s = rules_.squash;
        germ->stopAllActions();
        if (s.style == GermSquash::Style::GrowThenBurst) {
            // The germ stays in its parent at scale 0, because ShowGermBlast reads its parent,
            // position and tag.
            germ->runAction(
                Sequence::create({ScaleTo::create(s.growSeconds, s.grow), ScaleTo::create(0, 0.0f),
                                  CallFuncN::create([this](Node* n) { ShowGermBlast(static_cast<Sprite*>(n)); })}));
        } else {
            // The parent and the local point were fetched earlier, so the mark can be placed after
            // the germ has left.
            germ->removeFromParent();
            Sprite* mark = Sprite::create(s.picture);
            mark->setPosition(local);
            mark->setScale(s.pictureScale);
            parent->addChild(mark, s.z);
            mark->runAction(FadeOut::create(s.fadeSeconds));
        }
        PlayRandomSound();
        ++kills_;
        bar_ += rules_.barStep;
        if (rules_.setBar) rules_.setBar(bar_);
        return true;
    }
    return false;
}

void GermGame::ShowGermBlast(Sprite* germ) {
    if (!germ || !germ->getParent() || rules_.squash.picture.empty()) return;
    Sprite* blast = Sprite::create(withNumber(rules_.squash.picture, germ->getTag()));
    blast->setPosition(germ->getPosition());
    blast->setScale(rules_.squash.pictureScale);
    germ->getParent()->addChild(blast, rules_.squash.z);
    blast->runAction(FadeOut::create(rules_.squash.fadeSeconds));
}

void winGermGame(const GermWin& win) {
    log("%s", win.logLine);
    // Set before stage() builds the new screen, so that its construction can already read the
    // flag.
    if (win.setFlag) win.setFlag();
    if (win.stopEffects) Audio::instance().stopAllEffects();
    if (win.stage) Director::instance().replaceScene(TransitionFade::create(1.0, win.stage()));
}

}  // namespace stagekit
