// The per-screen values of every stage screen and of the dress-up screen, as data: one row per
// screen (what its figure does and how its frame ticks, leaves and goes home). The stage kit's
// figure and frame read a screen's row; the screens never repeat these values in code.
// Layout positions are not here: each screen's own layout table holds them.
#pragma once
#include <string>
#include <vector>

#include "engine/math.h"

namespace stagekit {

enum class FigureShape { SinglePiece, TwoPiece };
// What a task tick does besides flying: restart the tick burst, call the happy reaction (whose
// voice restarts the burst), or nothing (the screen restarts the burst at its own moments).
enum class TickBurst { Burst, HappyReaction, None };
enum class NextOn { TouchUp, TouchDown };
enum class NextTransition { None, SlideInRight, RotoZoom };

struct ScaleStep {
    float x = 1, y = 1;
};

struct StageValues {
    const char* screen = "";  // the screen's class name
    int patient = 0;          // 1..7; 0 = the selected patient (dress-up)
    int stage = 0;            // 1 first aid, 2 checkup, 3 treatment, 4 dress-up

    // --- frame ---
    int ticksNeeded = 3;
    TickBurst burstOnTick = TickBurst::None;
    NextOn nextOn = NextOn::TouchDown;
    NextTransition nextTransition = NextTransition::SlideInRight;
    int nextStage = 0;                 // the stage number the next button writes (2, 3 or 4)
    bool nextGoesDark = false;         // the next button drops to opacity 0 when pressed
    bool homeRating = true;            // the home button asks the host for the rating prompt
    bool homeStopsEffects = true;      // ... stops all sound effects
    bool homeButtonSound = true;       // ... plays the button sound
    bool homeOnlyWhileVisible = true;  // Trixie's screens test the home button even when hidden
    bool hasTickBurst = true;
    engine::Vec2 burstPosition{320, 480};
    bool logsTickCount = false;  // "tick count = %d" on every counted tick
    bool hasGlow = false;        // the ambient glow particle from the build on

    // --- figure ---
    FigureShape shape = FigureShape::TwoPiece;
    bool hasTalkingLoop = false;
    ScaleStep talkFirst, talkSecond;
    bool showLipsBeforeTalking = true;  // every screen but Trixie's shows the lips and logs first
    bool hasEyeFollow = true;
    float eyeRX = 30, eyeRY = 20;
    float eyeReturnSeconds = 0.25f;
    bool trixieLips = false;          // two lips sprites: talking lips and still lips
    bool hasIdleMouthLoop = false;    // LipsOpenAndClose
    bool hasHappyReaction = true;     // BabyGetshappy
    bool voiceRestartsBurst = false;  // the tick burst restarts just before the patient voice
    float eyeWhitesScale = 0;         // 0 = the patient's usual scale (patientEyeWhites)
};

// Every row: the 21 stage screens and the dress-up screen.
const std::vector<StageValues>& allStageValues();
// The row of a screen by class name; an unknown name logs once and gives a neutral row.
const StageValues& stageValues(const std::string& screen);

// Patient pieces chosen by patient number (1..7).
struct EyeWhites {
    const char* picture = "";
    float scale = 1;
};
EyeWhites patientEyeWhites(int patient);
// The eye whites as a given screen shows them (a screen row may fix its own scale).
EyeWhites eyeWhitesFor(const StageValues& values, int patient);
// The eye-follow ratios on a screen for a patient (the dress-up screen shows Luna with her own).
engine::Vec2 eyeRatiosFor(const StageValues& values, int patient);

}  // namespace stagekit
