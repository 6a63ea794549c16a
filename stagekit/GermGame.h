// A tap game of germs, shared by the throat game, the ear game and the mane close-up: the germ
// list in creation order, the jump cycle that a germ repeats through a chain of call-backs with
// random waits, the first-hit squash (one germ per touch, none through a covering picture or
// outside a window of light), the kill sound drawn from rand(), the bar by fractions, and the win
// that sets a process-wide flag and fades back to a newly built stage screen.
// The germ sprites, their pictures and the bar belong to the screen; the game keeps plain
// pointers and owns nothing. Not here: layouts, the ear game's light window, the Back key (the
// full-screen games simply never switch it on).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

namespace stagekit {

// One draw as the germ games make it: rand() as single precision times 2^-31, in [0, 1).
float germRandom();
float germRandom(int randValue);

// The kill sound for a draw r: n = integer part of r x 100; odd n gives variant 2, even n variant 1.
const char* killSoundFor(float r);
// Draws r and plays that sound.
void PlayRandomSound();

// One jump of a germ: from its start up to a top point and back down. Both points are drawn
// fresh for every cycle (start first), then the two waits (before, after), each r x seconds.
struct GermJump {
    std::function<engine::Vec2(engine::Node* germ)> start;
    std::function<engine::Vec2(engine::Node* germ, engine::Vec2 start)> top;
    double upSeconds = 1.0, downSeconds = 0.7;
    double waitBefore = 5, waitAfter = 3;  // the longest waits
    bool hiddenWhileResting = false;       // hidden at the start point between jumps
    float turnAtTop = 0;                   // r x this many degrees in 0.333 s once up (0 = none)
};
// Starts the cycle on a germ: rotation 0, placed at the start (hidden if so), wait, [show,] up,
// [turn,] down, [hide,] wait, then the same again with new points and waits.
void movetoRandomPoint(engine::Node* germ, const GermJump& jump);

// What a squash looks like.
struct GermSquash {
    enum class Style {
        GrowThenBurst,   // the germ grows, drops to scale 0 and a burst picture fades at its place
        RemoveWithMark,  // the germ leaves the screen and a mark picture fades at the touch point
    };
    Style style = Style::GrowThenBurst;
    float grow = 1.5f;         // GrowThenBurst: the scale it grows to ...
    double growSeconds = 0.2;  // ... in this time
    std::string picture;       // the burst ("%d" = the germ's tag) or the mark
    float pictureScale = 1.5f;
    double fadeSeconds = 0.5;  // the picture fades to 0 and stays, invisible
    int z = 3;                 // in the germ's parent
};

// The rules of one game.
struct GermRules {
    GermSquash squash;
    // Touches inside this node's box hit nothing (the throat bottom, the mane hair); null = none.
    engine::Node* cover = nullptr;
    // Touches must lie inside this node's box (the torch beam); null = anywhere.
    engine::Node* window = nullptr;
    // Added to the bar value per squash; the bar is told the new value.
    float barStep = 0;
    std::function<void(float)> setBar;
};

class GermGame {
public:
    void setRules(GermRules rules) { rules_ = std::move(rules); }
    // Appends a germ to the list (creation order decides which of two overlapping germs is hit).
    void add(engine::Sprite* germ) { germs_.push_back(germ); }

    // Squashes the first germ in list order whose box contains the touch (screen points, tested in
    // the germ's parent space, hidden germs included), unless the touch lies inside the cover's
    // box or outside the window's box. Plays the kill sound, leaves the list, steps the bar.
    // Returns whether a germ was squashed.
    bool KillGerms(engine::Vec2 touch);

    // The burst of a germ already squashed (GrowThenBurst calls it when the germ has shrunk).
    void ShowGermBlast(engine::Sprite* germ);

    const std::vector<engine::Sprite*>& germs() const { return germs_; }
    bool cleared() const { return germs_.empty(); }
    int kills() const { return kills_; }
    float barValue() const { return bar_; }

private:
    GermRules rules_;
    std::vector<engine::Sprite*> germs_;
    int kills_ = 0;
    float bar_ = 0;
};

// The win of a full-screen germ game: writes the log line, sets the process-wide flag, stops all
// sound effects if asked, and replaces the screen with a newly built stage screen by a 1 s fade.
struct GermWin {
    const char* logLine = "";
    std::function<void()> setFlag;
    bool stopEffects = true;
    engine::Scene* (*stage)() = nullptr;
};
void winGermGame(const GermWin& win);

}  // namespace stagekit
