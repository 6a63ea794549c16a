// Max's figure rows and his snakes' wriggle (see MaxFigure.h).
#include "patients/max/MaxFigure.h"

#include "engine/actions.h"
#include "stagekit/PatientFigure.h"

using namespace engine;
using namespace stagekit;

namespace maxfigure {

namespace {
// Shared by the normal, happy and hurt mouths, so swapping one for another does not shift the
// mouth on the face.
const Vec2 kLips{240.294f, 312.530f};
}

// Number 1 is yellow; every other number gets the green picture, with no range check.
const char* snakeFile(int number) {
    return number == 1 ? "treatmentscene/monkey/snake_yellow.png" : "treatmentscene/monkey/snake_green.png";
}

// Squeezes the width to 95% and back. The number sets the pace: snake 1 takes 0.8 s each way,
// snake 3 takes 1.0 s, so the snakes drift out of step. ScaleTo sets absolute values, so a snake
// row given its own scale would lose it here.
Action* wriggle(int number) {
    double half = 0.7 + 0.1 * number;
    return RepeatForever::create(
        Sequence::create({ScaleTo::create(half, 0.95f, 1.0f), ScaleTo::create(half, 1.0f, 1.0f)}));
}

// The eye whites (z -2) and the eye anchor (z -1) lie behind the body picture, with the eyeballs
// carried by the anchor; only the eyelids' depth comes from the caller.
std::vector<Row> rows(const FigureLook& look) {
    std::vector<Row> r = {
        {piece::body, "character/%d.png", at(320, 0.505067f * 960), "", 0, {.scale = kFigureScale}},
        {piece::eyelids,
         "character/eyes/%d.png",
         at(240.817f, 398.450f),
         piece::body,
         look.eyelidsZ,
         {.opacity = 0, .scale = 1.1f}},
        {piece::eyeAnchor, "character/eyeballs/dot.png", at(245.483f, 396.653f), piece::body, -1, {.scale = 1.1f}},
        {piece::eyeballs, "character/eyeballs/%d/eyeballs.png", at(0, 0), piece::eyeAnchor, 0},
        {piece::eyeWhites,
         "character/eyeballs/monkey_eyes-area_cleaning.jpg",
         at(245.483f, 396.653f),
         piece::body,
         -2,
         {.scale = 1.1f}},
        {piece::lips, "character/lips/%d/1.png", at(kLips.x, kLips.y), piece::body, 0, {.scale = 1.1f}},
        {piece::happyLips,
         "character/lips/%d/2.png",
         at(kLips.x, kLips.y),
         piece::body,
         0,
         {.hidden = true, .scale = 1.1f}},
    };
    Look hurtLook{.hidden = true, .scale = 1.1f};
    if (look.hurtMouthQuivers)
        hurtLook.action = [] {
            // Only the height changes, 1.1 to 1.05 and back every 0.1 s. The 1.1 must match the
            // scale in hurtLook, or the mouth would jump in size when the quiver starts.
            return RepeatForever::create(
                Sequence::create({ScaleTo::create(0.05, 1.1f, 1.05f), ScaleTo::create(0.05, 1.1f, 1.1f)}));
        };
    r.push_back({kHurtMouth, "character/lips/%d/3.png", at(kLips.x, kLips.y), piece::body, 0, hurtLook});
    return r;
}

std::vector<Row> redEyeRows() {
    return {
        {"redEyeRight", "checkupscene/Red Eye_Right_Tim.png", at(313.604f, 398.572f), piece::body, 0, {.scale = 1.1f}},
        {"redEyeLeft", "checkupscene/Red Eye_left_Tim.png", at(168.174f, 398.670f), piece::body, 0, {.scale = 1.1f}},
    };
}

std::vector<Row> snakeRows() {
    std::vector<Row> r;
    r.push_back({"snake1",
                 snakeFile(1),
                 at(81.840f, 206.627f),
                 piece::body,
                 1,
                 {.anchor = Vec2{0.9f, 0.77f}, .tag = 1, .action = [] { return wriggle(1); }}});
    r.push_back({"snake2",
                 snakeFile(2),
                 at(198.806f, 124.923f),
                 piece::body,
                 1,
                 {.anchor = Vec2{0.158228f, 0.767241f}, .tag = 2, .action = [] { return wriggle(2); }}});
    // This anchor mirrors snake2's across the width (1 - 0.158228 = 0.841772), to go with flipX.
    r.push_back({"snake3",
                 snakeFile(3),
                 at(45.943f, 452.393f),
                 piece::body,
                 1,
                 {.anchor = Vec2{0.841772f, 0.767241f}, .flipX = true, .rotation = 80, .tag = 3, .action = [] {
                      return wriggle(3);
                  }}});
    return r;
}

// Every number but 1 gets the anchor and the 80 of the snake3 row, so snake 2 is carried with
// different values from those in its own row.
CarriedSnake carriedSnake(int number) {
    if (number == 1) return {snakeFile(1), {0.9f, 0.77f}, false, 60};
    return {snakeFile(number), {0.841772f, 0.767241f}, true, 80};
}

}  // namespace maxfigure
