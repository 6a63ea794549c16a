// Small helpers the app screens build their layout tables with: a sprite from a file at a place
// and z-order, the banner strip flush with the top edge, a centred bitmap-font label, and the hit
// test every button uses (its bounding box, with the touch converted into its parent's space).
#pragma once
#include <string>

#include "engine/math.h"

namespace engine {
class Node;
class Sprite;
class LabelBMFont;
}  // namespace engine

namespace layout {

inline constexpr const char* kBanner = "common/IngameInterface_AdmobBanner.png";
inline constexpr const char* kScoreFont = "hammerminigame/scorefont.fnt";

// A sprite made from `file`, centred at (x, y) in `parent`, added with z-order `z`.
engine::Sprite* sprite(engine::Node* parent, const std::string& file, float x, float y, int z);
// The strip kept clear for the host's banner advert: x 320, top edge on the top of the screen, z 11.
engine::Sprite* banner(engine::Node* parent);
// A label anchored at its centre at (x, y) in `parent`.
engine::LabelBMFont* label(engine::Node* parent, const std::string& text, const std::string& font, float x, float y,
                           float scale, int z);
// Whether the screen point lies in the node's bounding box (edges included). A node inside a
// parent at scale 0 is never hit.
bool hit(const engine::Node* node, engine::Vec2 screenPoint);

}  // namespace layout
