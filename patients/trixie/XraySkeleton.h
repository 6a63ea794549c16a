// Trixie's x-ray viewer: a second picture of the scene (background, the patient's skeleton, a
// pulsing target circle, a bone that starts invisible) drawn only inside a 165 x 115 rectangle
// whose bottom-left corner is XraySkeleton::point. The owning screen moves that point with its
// x-ray window; the viewer takes no input. Shared by Trixie's checkup and treatment screens.
#pragma once
#include "engine/clipping_layer.h"
#include "engine/math.h"

namespace engine {
class Sprite;
}

class XraySkeleton : public engine::ClippingRectLayer {
public:
    static constexpr float kViewWidth = 165, kViewHeight = 115;

    // Bottom-left corner of the viewing rectangle, in screen points. Building a viewer does not
    // reset it; the owning screens write (0, 0) whenever their window goes away.
    static engine::Vec2 point;
    // The target circle and the bone of the most recently built viewer (null once it is gone).
    static engine::Sprite* _circle;
    static engine::Sprite* _bone;

    static XraySkeleton* create();
    ~XraySkeleton() override;
    void init();

    // The viewing rectangle for the current point.
    static engine::Rect viewRect() { return {point.x, point.y, kViewWidth, kViewHeight}; }

    // Leaving the owning screen puts the rectangle away, as putting the window away does.
    void onExit() override;

    const char* typeName() const override { return "XraySkeleton"; }

protected:
    XraySkeleton() = default;
    void updateClipRect() override;

private:
    engine::Size winSize_{640, 960};
    engine::Sprite* circle_ = nullptr;  // this viewer's own circle and bone
    engine::Sprite* bone_ = nullptr;
};
