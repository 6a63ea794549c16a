// The painting's data: the pencil shades, where the paint panel and its parts sit, the sticker
// strip's size, the rainbow pencil's colour cycle and the analytics events of the paint and
// camera buttons per patient. Data and one small colour cycle only: no nodes here.
#pragma once
#include <string>

#include "core/DesignSize.h"
#include "engine/math.h"

namespace dressup::paint {

using design::H;
using design::W;

// Pencils 1..8 (pencil 1 is the rainbow pencil); pencils 2..8 have five shades each, shade 3
// being the pencil's base colour.
inline constexpr int kPencils = 8;
inline constexpr int kShades = 5;
inline constexpr int kRainbowPencil = 1;
inline constexpr int kBaseShade = 3;
// The shade of a colour pencil; false (out untouched) for any other pencil or shade number.
bool shadeColour(int pencil, int shade, engine::Color3B& out);

// Paint panel places (screen points of the panel's centre): below the edge when built, below the
// edge after painting mode is left, lowered (pencils usable, painting allowed) and raised (icon
// bar usable).
inline constexpr engine::Vec2 kPanelBuilt{320, -182.50336f};
inline constexpr engine::Vec2 kPanelLeft{320, -282.50336f};
inline constexpr engine::Vec2 kPanelLowered{320, 76.50336f};
inline constexpr engine::Vec2 kPanelRaised{320, 184.50336f};

// In the panel's own space.
inline constexpr float kPencilXs[kPencils] = {127.52478f, 191.57695f, 255.40356f, 318.20294f,
                                              382.22305f, 447.0625f,  511.99988f, 574.80646f};
inline constexpr float kPencilUpY = 61.994324f;
inline constexpr float kPencilDownY = 32.002655f;
inline constexpr engine::Vec2 kEraserDown{60.884857f, 18.032452f};
inline constexpr engine::Vec2 kEraserUp{60.884857f, 37.03245f};
inline constexpr engine::Vec2 kArrow{61.79663f, 132.71072f};
inline constexpr float kLowerBarY = -47.005936f;  // at half the panel's width
inline constexpr float kShadesDownY = -247.00594f;
inline constexpr float kShadesUpY = 247.00594f;
inline constexpr float kIconY = -50.82019f;
inline constexpr float kIconXs[5] = {73.578865f, 229.54094f, 317.30145f, 407.9857f, 563.8645f};
inline constexpr engine::Vec2 kStickerStrip{0, 0.999969f};  // the strip's bottom-left corner
inline constexpr engine::Vec2 kGuardStrip{320, 54.78424f};
inline constexpr engine::Vec2 kPencilRowStrip{320, 55.000183f};
inline constexpr engine::Size kStripBox{640, 100};
inline constexpr engine::Vec2 kSwatches[4] = {{92, 50}, {243, 50}, {394, 50}, {545, 50}};

// In the shade strip's own space.
inline constexpr float kShadeXs[kShades] = {55, 165, 275, 385, 495};
inline constexpr float kShadeY = 61.010284f;

// The icon bar, by tag.
enum Icon { kPaintingIcon = 1, kStickersIcon = 2, kBackgroundsIcon = 3, kCameraIcon = 4, kClearIcon = 5 };

// Stickers.
inline constexpr int kStickers = 20;
inline constexpr engine::Size kStripView{640, 96};
inline constexpr engine::Size kStripContent{2250, 96};
inline engine::Vec2 thumbnailPlace(int n) { return {50 + 110.0f * float(n - 1), 10}; }  // n = 1..20

// Screen points.
inline constexpr engine::Vec2 kBackButton{59.080368f, 798};
inline constexpr engine::Vec2 kPaintButtonHome{238.00989f, 84.93471f};
inline constexpr engine::Vec2 kCameraButtonHome{400.8079f, 84.12352f};

// Times (seconds).
inline constexpr double kPanelSlide = 0.25;
inline constexpr double kModeSlide = 0.3;
inline constexpr double kPencilMove = 0.2;
inline constexpr double kEraserMove = 0.5;
inline constexpr double kShadeSlide = 0.3;
inline constexpr double kTrashSlide = 0.2;
inline constexpr double kStickerArrive = 0.25;

// The rainbow pencil's colour: from red through magenta, blue, cyan, green and yellow back to
// red, one step per call, every 1531 steps. Each colour is logged.
class RainbowCycle {
public:
    engine::Color3B next();
    int step() const { return n_; }

private:
    int r_ = 255, g_ = 0, b_ = 0, n_ = 0;
};

// Analytics events of the end-of-visit paint and camera buttons; "" for an unknown patient.
std::string paintButtonEvent(int patient);
std::string cameraButtonEvent(int patient);

}  // namespace dressup::paint
