// A progress-bar overlay for a mini game that draws its own progress: a frame turned on its side
// near the top of the screen with a fill that grows from left to right. No input and no behaviour
// of its own; the owner sets the fill with setBarScale (0 empty .. 1 full).
#pragma once
#include "engine/scene.h"

namespace engine {
class Sprite;
}

class MiniGameBarLayer : public engine::Layer {
public:
    // A built layer, ready to be added to the owner's screen.
    static MiniGameBarLayer* create();
    void init();

    void setBarScale(float scale);  // the fill's vertical scale (the frame is turned: its length)
    float getBarScale() const;

private:
    engine::Sprite* fill_ = nullptr;
};
