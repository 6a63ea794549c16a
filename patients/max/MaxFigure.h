// Max the monkey as his three stage screens show him: one picture at scale 0.9 in the middle of
// the screen with his face pieces (eye whites, eyeballs, eyelids, mouth, happy mouth, hurt mouth)
// and the three snakes that wriggle around him, all in the picture's own space. The screens add
// their own pieces (dust, insects, burns, red eyes, masks) as further rows.
#pragma once
#include <string>
#include <vector>

#include "engine/math.h"
#include "stagekit/Layout.h"

namespace engine {
class Action;
}

namespace maxfigure {

inline constexpr const char* kHurtMouth = "hurtMouth";
inline constexpr float kFigureScale = 0.9f;

// What differs between the three screens.
struct FigureLook {
    int eyelidsZ = 1;
    bool hurtMouthQuivers = true;
};

// The figure and its face (ids: the stage kit's piece ids and kHurtMouth).
std::vector<stagekit::Row> rows(const FigureLook& look);
// His two red eyes ("redEyeRight", "redEyeLeft"), on the first aid and the checkup.
std::vector<stagekit::Row> redEyeRows();
// The three snakes around him ("snake1".."snake3", tags 1..3), each wriggling; the last rows of
// his figure.
std::vector<stagekit::Row> snakeRows();

// A snake as the plucker holds it and as it lies on the tray: snake 1 the yellow picture turned
// by 60 degrees, snakes 2 and 3 the green one mirrored and turned by 80 degrees.
struct CarriedSnake {
    const char* file;
    engine::Vec2 anchor;
    bool mirrored;
    float rotation;
};
CarriedSnake carriedSnake(int number);

// Snake 1 is yellow, snakes 2 and 3 are green.
const char* snakeFile(int number);
// Scale to (0.95, 1) in 0.7 + 0.1 x number seconds and back, forever: the snakes fall out of step.
engine::Action* wriggle(int number);

// The ambient glow of Max's screens: yellow, fading as it goes.
inline const engine::Color4F kGlowStart{1, 1, 0, 0.75f}, kGlowEnd{1, 1, 0, 0.25f};
}  // namespace maxfigure
