// Horizontal scrolling: drag handling, offset clamping and clipping (see scroll_view.h).
#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/clipping_layer.h"

namespace engine {

// Scrolls a container sideways inside a fixed view by dragging, and clips drawing to that view.
// The container's position is the scroll offset itself, with no second copy to keep in step. A
// touch going down inside the view is remembered by id, its moves shift the offset through
// setContentOffset, which clamps x, and its end stops the drag.
ScrollView* ScrollView::create(Size viewSize, Node* container) {
    auto* v = new ScrollView();
    v->autorelease();
    v->contentSize_ = viewSize;
    if (!container) {
        container = Node::create();
        container->setContentSize(viewSize);
    }
    v->container_ = container;
    container->setAnchorPoint({0, 0});
    container->ignoreAnchorPointForPosition(false);
    container->setPosition(0, 0);
    v->addChild(container);
    v->setTouchEnabled(true);
    return v;
}

void ScrollView::setViewSize(Size s) {
    contentSize_ = s;
    // Setting the same offset again clamps it to the range of the new width.
    setContentOffset(getContentOffset());
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2{}; }

void ScrollView::setContentOffset(Vec2 offset) {
    if (!container_) return;
    // A 300 wide view on 500 wide content allows x from -200 to 0. Content narrower than the view
    // gives 0 and stays at the left edge. y passes through unclamped.
    float lowest = std::min(0.0f, contentSize_.width - container_->getContentSize().width);
    container_->setPosition(std::clamp(offset.x, lowest, 0.0f), offset.y);
}

bool ScrollView::shownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void ScrollView::ccTouchesBegan(const Touches& touches) {
    if (touches.empty() || !shownOnScreen()) return;
    Vec2 local = convertToNodeSpace(touches[0]->getLocation());
    // Just the first touch of the batch is tested; a later touch that begins inside takes over the
    // drag.
    if (!Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local)) return;
    dragging_ = true;
    touchId_ = touches[0]->id;
}

const Touch* ScrollView::dragTouch(const Touches& touches) const {
    if (!dragging_) return nullptr;
    for (const Touch* t : touches)
        if (t->id == touchId_) return t;
    return nullptr;
}

void ScrollView::ccTouchesMoved(const Touches& touches) {
    const Touch* t = dragTouch(touches);
    if (!t) return;
    // Hiding the view or an ancestor ends the drag, so showing it again needs a new touch.
    if (!shownOnScreen()) {
        dragging_ = false;
        return;
    }
    // Both points are converted to view space, so the content keeps up with the finger when
    // scaled: at scale 2, 20 points on screen scroll by 10.
    Vec2 now = convertToNodeSpace(t->getLocation());
    Vec2 before = convertToNodeSpace(t->getPreviousLocation());
    if (!std::isfinite(now.x) || !std::isfinite(before.x)) return;  // scaled to nothing
    Vec2 offset = getContentOffset();
    setContentOffset({offset.x + now.x - before.x, offset.y});
}

void ScrollView::ccTouchesEnded(const Touches& touches) {
    if (dragTouch(touches)) dragging_ = false;
}

void ScrollView::visit(DrawList& list, const Affine& parentWorld) {
    if (!visible_) return;
    Affine world = parentWorld * nodeToParentTransform();
    const Scissor saved = list.scissor;
    list.scissor = clipScissor(saved, transformRect({0, 0, contentSize_.width, contentSize_.height}, world));
    visitChildren(list, world, true);
    draw(list, world);
    visitChildren(list, world, false);
    // Without this, nodes drawn afterwards into the same list would be clipped to this view too.
    list.scissor = saved;
}

}  // namespace engine
