// The one hit test of the stage screens: a screen point against a node's bounding box, the point
// converted into the node's parent space first. A rule says what else must hold: the node itself
// shown, and every node above it shown and not at scale 0 (a closed board's pieces, a panel on a
// hidden tray). A node inside a parent at scale 0 is never hit: its space cannot be entered.
#pragma once
#include "engine/math.h"

namespace engine {
class Node;
}

namespace stagekit {

struct HitRule {
    bool shown = false;           // the node itself must be visible
    bool shownAncestors = false;  // every parent up to the scene visible, none at scale 0
};

inline constexpr HitRule kAnyHit{};
inline constexpr HitRule kShownHit{.shown = true};
inline constexpr HitRule kShownChainHit{.shown = true, .shownAncestors = true};

// Whether the screen point lies in the node's box (edges included) under the rule; null: false.
bool hit(const engine::Node* node, engine::Vec2 screenPoint, HitRule rule = kAnyHit);
// A node's position (its anchor point) as a screen point; a node without a parent: its position.
engine::Vec2 screenPointOf(const engine::Node* node);

}  // namespace stagekit
