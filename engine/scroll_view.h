// A horizontally scrolling view: a viewport placed by its bottom-left corner and a container
// (the content) that a finger drags left and right. The offset is the container's position in
// the viewport: 0 shows the content's left end, the most negative value its right end
// (-(content width - viewport width)); there is no bounce. The content is clipped to the viewport
// wherever the view sits on the screen. Touches are never swallowed: the screen's own layer
// still sees every touch (it tells a tap from a drag itself). Hidden views ignore touches.
#pragma once
#include "engine/scene.h"

namespace engine {

class ScrollView : public Layer {
public:
    // `container` null: an empty node of the viewport's size.
    static ScrollView* create(Size viewSize, Node* container = nullptr);

    Node* getContainer() const { return container_; }
    void setViewSize(Size s);
    Size getViewSize() const { return contentSize_; }
    // x is clamped to [-(content width - viewport width), 0]; y is kept as given.
    void setContentOffset(Vec2 offset);
    Vec2 getContentOffset() const;
    bool isDragging() const { return dragging_; }

    void ccTouchesBegan(const Touches& touches) override;
    void ccTouchesMoved(const Touches& touches) override;
    void ccTouchesEnded(const Touches& touches) override;
    void visit(DrawList& list, const Affine& parentWorld) override;
    const char* typeName() const override { return "ScrollView"; }

protected:
    ScrollView() = default;

private:
    bool shownOnScreen() const;                            // it and every ancestor visible
    const Touch* dragTouch(const Touches& touches) const;  // the dragging finger, if among them
    Node* container_ = nullptr;                            // a child of the view
    bool dragging_ = false;
    int touchId_ = 0;
};

}  // namespace engine
