// The tools of a stage screen as rows, and the one piece that runs touch down, move and up for
// all of them. A tool lies on its panel (hidden, or at opacity 0), is picked from the panel (or
// from where it lies), follows the finger and goes home: it jumps, glides, or stays in the hand
// until the screen sends it home. A row says what varies between screens (pick-up sound, bar,
// lips, z, way home, whether it may be picked while the stage is busy) and names the screen's own
// steps, which the dispatcher calls at fixed points:
//   touch down  ready? -> hit on the panel -> mayPick? (else refused) -> pick-up -> picked
//   touch move  ready? and held -> follow the finger -> moved(touch)
//   touch up    ready? and held -> released -> keep? (stays in hand) -> way home -> gone
//               ... and once it is home -> atHome
// Tag 1 on the tool marks it held. The stage's busy flag (the frame's) is 1 from a pick-up of a
// tool that sets it until the tool is home (or the screen's own step clears it). Fill a row
// before the layout is built (its rows then bind the nodes): assigning a whole row clears them.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "stagekit/Hit.h"

namespace engine {
class Sprite;
}

namespace stagekit {

class PatientFigure;
class StageFrame;

enum class GoesHome {
    Jump,   // hides at once, its panel shows at once; it is put home after `homeSeconds`
    Glide,  // moves home in `homeSeconds` while shown, then hides; its panel shows then
    Stays,  // stays where it was let go and still counts as held; the screen calls sendHome
};

struct Tool {
    // --- nodes (bound by the screen's layout rows) ---
    engine::Sprite* panel = nullptr;  // picked from here; hidden while the tool is out
    engine::Sprite* tool = nullptr;   // follows the finger
    engine::Sprite* tick = nullptr;   // the panel's task tick (the screen shows it)
    engine::Vec2 home;                // where the tool goes back to

    // --- what varies between screens ---
    std::string pickSound = "sounds/tool_pick_up.mp3";
    std::string loopSound;         // looped while held; stopped (all effects) on the way home
    bool byOpacity = false;        // on its panel at opacity 0 instead of hidden
    bool movesToPanel = true;      // put on its panel when picked from it (else it starts where it is)
    bool showsBar = true;          // showbar at pick-up (with `fill`), hidebar on the way home
    bool blinksLips = true;        // the figure's talking loop at pick-up
    bool setsBusy = true;          // busy 1 at pick-up, 0 once home
    bool pickWhileBusy = false;    // tried on every touch down, whatever else is busy or picked
    bool pickFromTool = false;     // picked by touching the tool where it lies (shown), not the panel
    HitRule pickRule = kShownHit;  // for the panel (or the tool)
    std::optional<int> heldZ = 2;  // z while held; none = unchanged
    std::optional<int> restZ = 1;  // z once let go; none = unchanged
    GoesHome goesHome = GoesHome::Jump;
    double homeSeconds = 0;   // Jump: delay before it is home; Glide: the glide (1 s usual)
    bool hidesAtHome = true;  // Glide: false leaves it shown at home (a tool that is its own panel)
    engine::Vec2 offset;      // where the tool sits from the finger while dragged

    // --- the screen's own steps (each may be empty) ---
    std::function<bool()> ready;              // false: not picked, followed nor let go (its task runs)
    std::function<bool()> mayPick;            // false on a hit: `refused` instead of the pick-up
    std::function<void()> refused;            // a hint why not yet
    std::function<float()> fill;              // the bar's fill at pick-up
    std::function<void()> picked;             // after the pick-up
    std::function<bool()> follows;            // false: it stays where it is on a move (moved still runs)
    std::function<void(engine::Vec2)> moved;  // after following the touch
    std::function<void()> released;           // on touch up, first
    std::function<bool()> keep;               // then: true keeps it in the hand (it stays held)
    std::function<void()> gone;               // right after its way home has begun (a tick check)
    std::function<void()> atHome;             // once home: the jump's end, or the panel shown again

    bool held() const;
    bool isReady() const { return !ready || ready(); }
    // Dragging: the tool goes to the touch (a screen point, taken into the tool's parent space)
    // plus its offset.
    void follow(engine::Vec2 touch) const;
};

class StageTools {
public:
    // The frame whose busy flag and bar the tools use; the figure whose lips talk (null: none).
    void attach(StageFrame& frame, PatientFigure* figure);
    // The screen's tools in the order a touch tries them. The rows stay the screen's members.
    void add(Tool& tool) { tools_.push_back(&tool); }
    void add(std::initializer_list<Tool*> tools);
    const std::vector<Tool*>& tools() const { return tools_; }

    // Touch down: while the stage is not busy, the first tool hit is picked (one per touch);
    // tools picked while busy are tried each on their own. Returns whether a tool was hit.
    bool touchDown(engine::Vec2 touch);
    // Every held, ready tool follows the touch and runs its `moved`.
    void touchMove(engine::Vec2 touch);
    // Every held, ready tool is let go (unless it keeps itself in the hand) and goes home.
    void touchUp(engine::Vec2 touch);

    // The single steps, for screens that try a tool between steps of their own.
    bool tryPick(Tool& tool, engine::Vec2 touch);
    void pickUp(Tool& tool);
    void letGo(Tool& tool);
    // Sends a tool home the way its row says (a tool that stays in hand: jumps), running atHome.
    void sendHome(Tool& tool);
    // Whether any tool is in the finger.
    bool anyHeld() const;

private:
    bool hits(const Tool& tool, engine::Vec2 touch) const;

    StageFrame* frame_ = nullptr;
    PatientFigure* figure_ = nullptr;
    std::vector<Tool*> tools_;
};

// Hint arrows shown for `seconds` (show, delay, hide) on each.
void showHints(const std::vector<engine::Sprite*>& hints, double seconds = 2.0);
// Hint arrows resting at opacity 0 (or hidden) flashed: each shown at opacity 255 at once, back
// to opacity 0 after `seconds`.
void flashHints(const std::vector<engine::Sprite*>& hints, double seconds = 2.0);

}  // namespace stagekit
