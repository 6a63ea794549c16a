// Scissor-clipped layers and scissor intersection (see clipping_layer.h).
#include "engine/clipping_layer.h"

#include <algorithm>

namespace engine {

// Narrows the scissor carried by the draw list while a clipped layer and its children are visited.
// The visit lets a derived layer refresh its rectangle, intersects it with the scissor in force,
// draws through the base visit, then restores the earlier scissor for whatever is drawn next.
Scissor clipScissor(const Scissor& outer, const Rect& rect) {
    Scissor s;
    s.enabled = true;
    if (!outer.enabled) {
        s.rect = rect;
        return s;
    }
    float x0 = std::max(outer.rect.minX(), rect.minX());
    float y0 = std::max(outer.rect.minY(), rect.minY());
    float x1 = std::min(outer.rect.maxX(), rect.maxX());
    float y1 = std::min(outer.rect.maxY(), rect.maxY());
    // Clamped so that rectangles that do not meet give size 0, not a negative one: x0 = 50 and x1
    // = 30 give width 0.
    s.rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    return s;
}

ClippingRectLayer* ClippingRectLayer::create() {
    auto* l = new ClippingRectLayer();
    l->autorelease();
    return l;
}

void ClippingRectLayer::visit(DrawList& list, const Affine& parentWorld) {
    if (!visible_) return;
    updateClipRect();
    const Scissor saved = list.scissor;
    list.scissor = clipScissor(saved, clipRect_);
    Node::visit(list, parentWorld);
    list.scissor = saved;
}

}  // namespace engine
