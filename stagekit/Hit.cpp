// The stage screens' hit test (see Hit.h).
#include "stagekit/Hit.h"

#include "engine/node.h"

namespace stagekit {

// Tests a screen point against a node's box and turns a node's position back into a screen point.
// The rule's checks run before the conversion, so a hidden node or a parent at scale 0 ends the
// test early if the rule asks for it.
bool hit(const engine::Node* node, engine::Vec2 screenPoint, HitRule rule) {
    if (!node) return false;
    if (rule.shown && !node->isVisible()) return false;
    const engine::Node* parent = node->getParent();
    if (rule.shownAncestors) {
        for (const engine::Node* n = parent; n; n = n->getParent())
            if (!n->isVisible() || n->getScaleX() == 0 || n->getScaleY() == 0) return false;
    }
    engine::Vec2 p = parent ? parent->convertToNodeSpace(screenPoint) : screenPoint;
    return node->boundingBox().containsPoint(p);
}

// Unlike hit(), this needs a node that is not null.
engine::Vec2 screenPointOf(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace stagekit
