// Sandy the turtle's figure and what her three stage screens share: the two-piece figure rows
// (the body from the figure's 1.2 scale factor, the head placed from a screen point), the marks she
// arrives with (three wounds, three cuts, the swollen head wound with its hair), and the touch-up
// step that stops her talking loop, and her hint arrows' flash. Each screen keeps its own layout table and steps.
#pragma once
#include <vector>

#include "core/DesignSize.h"
#include "engine/math.h"
#include "stagekit/Layout.h"

namespace engine {
class Sprite;
}
namespace stagekit {
class PatientFigure;
}

namespace turtle {

using design::H;
using design::W;

// Screen points of the figure: the body at (0.499425 W, 0.252635 H x 1.2 + 100), the head's
// anchor at (0.4961 W, 0.307742 H x 1.2 + 100).
inline constexpr engine::Vec2 kBodyPoint{0.499425f * W, 0.252635f * H * 1.2f + 100};
inline constexpr engine::Vec2 kHeadPoint{0.4961f * W, 0.307742f * H * 1.2f + 100};

// Head space.
inline constexpr engine::Vec2 kCutPoints[3] = {
    {235.29343f, 208.03256f}, {138.0633f, 106.743256f}, {244.51263f, -43.925568f}};
inline constexpr engine::Vec2 kHeadWoundPoint{236.43188f, 292.22427f};
inline constexpr engine::Vec2 kHeadWoundHairPoint{234.57034f, 282.17493f};
// The wounds: two in the body, one in the head (ids "wound0".."wound2"); the second mirrored.
struct WoundPlace {
    engine::Vec2 point;
    const char* parent;
    bool mirrored;
};
extern const WoundPlace kWounds[3];

// The figure's rows (ids of stagekit::piece).
std::vector<stagekit::Row> figureRows();
// The three wounds ("wound0".."wound2", z 0), the three cuts ("cut0".."cut2" in the head, z 0,
// the second and third mirrored), the head wound ("headWound", anchor (0.5, 0.11)) and its hair
// ("headWoundHair"), in the head at `headWoundZ`.
std::vector<stagekit::Row> markRows(int headWoundZ);

// Touch up: a visible mouth stops talking and stays shown.
void stopTalking(const stagekit::PatientFigure& figure);
// Hint arrows resting at opacity 0: each fades in at once, stays 2 s and fades out at once.
void flashArrows(const std::vector<engine::Sprite*>& arrows);

}  // namespace turtle
