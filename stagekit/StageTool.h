// The tool conventions of the stage screens: a tool lies hidden (or at opacity 0) on its panel,
// is picked from the panel, follows the finger and is given back. The helpers do the shared
// steps of pick-up and release; each screen adds its tool's own steps around them (hint
// arrows, closing eyes, the task itself, the tick on release). Tag 1 marks the held tool.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace stagekit {

class PatientFigure;
class StageFrame;

struct StageTool {
    engine::Sprite* panel = nullptr;
    engine::Sprite* tool = nullptr;
    engine::Sprite* tick = nullptr;
    engine::Vec2 home;         // where the tool returns (its home point)
    bool byOpacity = false;    // on its panel at opacity 0 instead of hidden
    std::string loopSound;     // looped while held; "" = none
    engine::Vec2 offset;       // where the tool sits from the finger while dragged

    bool held() const;
    // Dragging: the tool goes to the touch plus its offset.
    void follow(engine::Vec2 touch) const;
    // The panel is visible and its box contains the touch (busy flags are the screen's).
    bool canPick(engine::Vec2 touch) const;
};

// Pick-up: "sounds/tool_pick_up.mp3"; the tool shows at its panel and the panel hides; tag 1;
// the frame's busy flag 1; showbar; the figure's talking loop (if a figure is given); the bar fill
// = `fill`; the loop sound; z 2.
void pickUpTool(StageTool& t, StageFrame& frame, PatientFigure* figure, float fill);
// Release: tag 0; the tool hides and its panel shows; its actions stop; it jumps home and then
// Enabletoolstouch; hidebar; all effects stop if it had a loop sound; z 1.
void releaseTool(StageTool& t, StageFrame& frame);
// Release of a tool that glides home: tag 0; it moves home in 1 s, hides, Enabletoolstouch; the
// panel shows after the same 1 s and then runs `panelShown`; hidebar; effects stop if it looped.
void glideToolHome(StageTool& t, StageFrame& frame, std::function<void()> panelShown);
// Hint arrows shown for 2 s (show, delay 2 s, hide) on each.
void showHints(const std::vector<engine::Sprite*>& hints, double seconds = 2.0);

}  // namespace stagekit
