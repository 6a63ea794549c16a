// The stage tools' dispatcher (see StageTools.h).
#include "stagekit/StageTools.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "stagekit/PatientFigure.h"
#include "stagekit/StageFrame.h"

namespace stagekit {

using namespace engine;

namespace {
void showTool(const Tool& t, bool show) {
    if (t.byOpacity)
        t.tool->setOpacity(show ? 255 : 0);
    else
        t.tool->setVisible(show);
}
}  // namespace

// The tag is the whole held state, with no separate flag, so setting it by hand also changes what
// touchMove and touchUp do. A row with no tool bound counts as not held.
bool Tool::held() const { return tool && tool->getTag() == 1; }

// The touch is a screen point: taken into the tool's parent space, so the tool stays under the
// finger also when its parent (the screen layer during a zoom, a board) is scaled or moved.
void Tool::follow(Vec2 touch) const {
    if (!tool) return;
    Vec2 p = tool->getParent() ? tool->getParent()->convertToNodeSpace(touch) : touch;
    tool->setPosition(p + offset);
}

void StageTools::attach(StageFrame& frame, PatientFigure* figure) {
    frame_ = &frame;
    figure_ = figure;
}

void StageTools::add(std::initializer_list<Tool*> tools) {
    for (Tool* t : tools) add(*t);
}

bool StageTools::hits(const Tool& t, Vec2 touch) const {
    if (!t.tool) return false;
    const Sprite* target = t.pickFromTool ? t.tool : t.panel;
    return hit(target, touch, t.pickRule);
}

bool StageTools::touchDown(Vec2 touch) {
    // Read once before the loop, so the busy flag that a pick-up sets does not affect the rest of
    // this touch; onePicked does that job, also for a tool with setsBusy off.
    const bool busy = frame_ && frame_->busy != 0;
    bool onePicked = false, any = false;
    // The screen's steps called from this loop must not add tools: growing tools_ would invalidate
    // the iteration.
    for (Tool* t : tools_) {
        if (!t->pickWhileBusy && (busy || onePicked)) continue;
        if (!tryPick(*t, touch)) continue;
        any = true;
        if (!t->pickWhileBusy) onePicked = true;
    }
    return any;
}

void StageTools::touchMove(Vec2 touch) {
    for (Tool* t : tools_) {
        if (!t->held() || !t->isReady()) continue;
        if (!t->follows || t->follows()) t->follow(touch);
        if (t->moved) t->moved(touch);
    }
}

void StageTools::touchUp(Vec2) {
    for (Tool* t : tools_) {
        if (!t->held() || !t->isReady()) continue;
        if (t->released) t->released();
        // A kept tool has run `released` but still has tag 1, so the next touch move drags it
        // again without a new pick.
        if (t->goesHome == GoesHome::Stays || (t->keep && t->keep())) continue;
        letGo(*t);
    }
}

bool StageTools::tryPick(Tool& t, Vec2 touch) {
    if (!t.isReady() || !hits(t, touch)) return false;
    // A refused pick still counts as a hit: touchDown then tries no further ordinary tool for this
    // touch.
    if (t.mayPick && !t.mayPick()) {
        if (t.refused) t.refused();
        return true;
    }
    pickUp(t);
    return true;
}

void StageTools::pickUp(Tool& t) {
    if (!t.pickSound.empty()) Audio::instance().playEffect(t.pickSound);
    // The position is copied unconverted, so the tool lands on its panel only if both share a
    // parent space.
    if (t.movesToPanel && t.panel && !t.pickFromTool) t.tool->setPosition(t.panel->getPosition());
    showTool(t, true);
    if (t.panel && !t.pickFromTool) t.panel->setVisible(false);
    t.tool->setTag(1);
    if (frame_ && t.setsBusy) frame_->busy = 1;
    if (frame_ && t.showsBar) frame_->showbar();
    if (figure_ && t.blinksLips) figure_->LipsStartBlink();
    if (frame_ && t.showsBar) frame_->setBarFill(t.fill ? t.fill() : 0.0f);
    if (!t.loopSound.empty()) Audio::instance().playEffect(t.loopSound, true);
    if (t.heldZ) t.tool->setLocalZOrder(*t.heldZ);
    if (t.picked) t.picked();
}

void StageTools::letGo(Tool& t) {
    t.tool->setTag(0);
    // Null for a tool that never set the busy flag, so its return cannot clear the flag while
    // another tool holds it.
    StageFrame* frame = t.setsBusy ? frame_ : nullptr;
    // The callbacks run after letGo has returned and keep the row's address, so the row must
    // outlive the actions.
    Tool* tp = &t;
    auto arrived = [frame, tp] {
        if (frame) frame->Enabletoolstouch();
        if (tp->atHome) tp->atHome();
    };
    // The old actions are stopped before the glide starts, or the stop would end the glide too.
    // The tool's sequence clears the busy flag, while the panel's own sequence waits the same
    // homeSeconds, shows the panel and runs atHome.
    if (t.goesHome == GoesHome::Glide) {
        t.tool->stopAllActions();
        std::vector<Action*> glide = {MoveTo::create(t.homeSeconds, t.home)};
        if (t.hidesAtHome) glide.push_back(Hide::create());
        glide.push_back(CallFunc::create([frame] {
            if (frame) frame->Enabletoolstouch();
        }));
        t.tool->runAction(Sequence::create(glide));
        if (t.panel)
            t.panel->runAction(
                Sequence::create({DelayTime::create(t.homeSeconds), Show::create(), CallFunc::create([tp] {
                                      if (tp->atHome) tp->atHome();
                                  })}));
        if (!t.loopSound.empty()) Audio::instance().stopAllEffects();
        if (frame_ && t.showsBar) frame_->hidebar();
    } else {
        showTool(t, false);
        if (t.panel) t.panel->setVisible(true);
        t.tool->stopAllActions();
        // Even with homeSeconds 0 the arrival comes from an action, so the busy flag clears after
        // the move home and not inside this call.
        t.tool->runAction(Sequence::create({MoveTo::create(t.homeSeconds, t.home), CallFunc::create(arrived)}));
        if (frame_ && t.showsBar) frame_->hidebar();
        if (!t.loopSound.empty()) Audio::instance().stopAllEffects();
    }
    if (t.restZ) t.tool->setLocalZOrder(*t.restZ);
    if (t.gone) t.gone();
}

void StageTools::sendHome(Tool& t) {
    GoesHome way = t.goesHome;
    // The row is changed only while letGo runs, and the later callbacks do not read goesHome.
    // Restoring it keeps the tool staying in the hand on its next touch up.
    if (way == GoesHome::Stays) t.goesHome = GoesHome::Jump;
    letGo(t);
    t.goesHome = way;
}

bool StageTools::anyHeld() const {
    for (const Tool* t : tools_)
        if (t->held()) return true;
    return false;
}

void showHints(const std::vector<Sprite*>& hints, double seconds) {
    for (Sprite* h : hints) {
        if (h) h->runAction(Sequence::create({Show::create(), DelayTime::create(seconds), Hide::create()}));
    }
}

}  // namespace stagekit
