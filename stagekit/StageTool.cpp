// Tool pick-up and release (see StageTool.h).
#include "stagekit/StageTool.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "stagekit/PatientFigure.h"
#include "stagekit/StageFrame.h"

namespace stagekit {

using namespace engine;

namespace {
// The two ways of hiding are separate states: a tool at opacity 0 still counts as visible.
void showTool(StageTool& t, bool show) {
    if (t.byOpacity)
        t.tool->setOpacity(show ? 255 : 0);
    else
        t.tool->setVisible(show);
}
}  // namespace

bool StageTool::held() const { return tool && tool->getTag() == 1; }

void StageTool::follow(Vec2 touch) const {
    if (tool) tool->setPosition(touch + offset);
}

// Since pickUpTool hides the panel, a tool already in hand cannot be picked a second time.
bool StageTool::canPick(Vec2 touch) const {
    return panel && tool && panel->isVisible() && panel->boundingBox().containsPoint(touch);
}

// Neither the panel nor the tool is checked for null here, so call this only after canPick has
// returned true.
void pickUpTool(StageTool& t, StageFrame& frame, PatientFigure* figure, float fill) {
    Audio::instance().playEffect("sounds/tool_pick_up.mp3");
    t.tool->setPosition(t.panel->getPosition());
    showTool(t, true);
    t.panel->setVisible(false);
    t.tool->setTag(1);
    frame.busy = 1;
    frame.showbar();
    if (figure) figure->LipsStartBlink();
    frame.setBarFill(fill);
    if (!t.loopSound.empty()) Audio::instance().playEffect(t.loopSound, true);
    t.tool->setLocalZOrder(2);
}

void releaseTool(StageTool& t, StageFrame& frame) {
    t.tool->setTag(0);
    showTool(t, false);
    t.panel->setVisible(true);
    t.tool->stopAllActions();
    // This has to come after stopAllActions, which would otherwise cancel it. The callback holds
    // the frame by reference, so the frame must still exist when the action runs.
    t.tool->runAction(Sequence::create({MoveTo::create(0, t.home), CallFunc::create([&frame] { frame.Enabletoolstouch(); })}));
    frame.hidebar();
    // This silences every playing effect, not just the tool's own loop, so it is skipped for tools
    // without one.
    if (!t.loopSound.empty()) Audio::instance().stopAllEffects();
    t.tool->setLocalZOrder(1);
}

// Unlike releaseTool, this keeps the tool in view while it moves and leaves its z order alone.
void glideToolHome(StageTool& t, StageFrame& frame, std::function<void()> panelShown) {
    t.tool->setTag(0);
    t.tool->stopAllActions();
    t.tool->runAction(Sequence::create(
        {MoveTo::create(1.0, t.home), Hide::create(), CallFunc::create([&frame] { frame.Enabletoolstouch(); })}));
    // The panel waits in an action of its own; its delay must equal the tool's move time, or the
    // panel and the tool would show together or leave a gap.
    t.panel->runAction(Sequence::create({DelayTime::create(1.0), Show::create(), CallFunc::create([panelShown] {
                                             if (panelShown) panelShown();
                                         })}));
    if (!t.loopSound.empty()) Audio::instance().stopAllEffects();
    frame.hidebar();
}

void showHints(const std::vector<Sprite*>& hints, double seconds) {
    for (Sprite* h : hints) {
        if (h) h->runAction(Sequence::create({Show::create(), DelayTime::create(seconds), Hide::create()}));
    }
}

}  // namespace stagekit
