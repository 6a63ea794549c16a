// A layer drawn only inside a rectangle given in screen design points: its visit sets a scissor
// rectangle, draws the layer and its children with it, then gives back the scissor it found.
// Inside an enclosing clip the two rectangles are intersected. The rectangle may extend off the
// screen. The layer takes input like any screen layer; the clip does not affect touches.
#pragma once
#include "engine/draw_list.h"
#include "engine/scene.h"

namespace engine {

// The scissor for drawing inside `outer` and `rect` (design points) at once. An empty overlap
// is an enabled scissor of size 0: nothing is drawn.
Scissor clipScissor(const Scissor& outer, const Rect& rect);

class ClippingRectLayer : public Layer {
public:
    static ClippingRectLayer* create();

    void setClipRect(const Rect& r) { clipRect_ = r; }
    const Rect& getClipRect() const { return clipRect_; }

    void visit(DrawList& list, const Affine& parentWorld) override;
    const char* typeName() const override { return "ClippingRectLayer"; }

protected:
    ClippingRectLayer() = default;
    // Called at the start of every draw: a derived layer recomputes its rectangle here.
    virtual void updateClipRect() {}

private:
    Rect clipRect_;
};

}  // namespace engine
