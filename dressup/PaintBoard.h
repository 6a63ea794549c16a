// The painting canvas and its brush: a transparent 640 x 960 off-screen canvas shown over the
// dressed patient (drawing order 3), the brush stamped into it (rainbow pencil, a pencil shade or
// the eraser, which writes transparent pixels), and the canvas clearer. The painting lives only
// as the canvas pixels: each stroke segment opens the canvas once, stamps and closes it.
// Not here: which touches paint (Painting.h) and the pencil buttons (PaintPanel.h).
#pragma once
#include "dressup/PaintTables.h"
#include "engine/math.h"

namespace engine {
class Node;
class RenderTexture;
class Sprite;
}  // namespace engine

namespace dressup {

class PaintBoard {
public:
    PaintBoard() = default;
    PaintBoard(const PaintBoard&) = delete;
    PaintBoard& operator=(const PaintBoard&) = delete;
    ~PaintBoard();

    // The canvas goes on the screen at (W/2, H/2), drawing order 3.
    void build(engine::Node* screen);

    // Tools. A pencil (1 = rainbow, 2..8 = its base colour) or the eraser; each picks its blending.
    void usePencil(int pencil);
    void useEraser();
    // The selected colour := shade of a colour pencil; other numbers leave it as it is.
    void setbrushcolor(int pencil, int shade);
    // The next rainbow colour (one step of the cycle per call).
    engine::Color3B generateRandomColor() { return rainbow_.next(); }

    // The stroke segment from p (the touch now) towards q (where it was): one stamp per point of
    // distance, starting at p; q itself is not stamped. The colour is picked once per segment.
    void PaintCanvas(engine::Vec2 p, engine::Vec2 q);
    // One stamp at p in the brush's current colour and blending (those of the last stamp drawn).
    void drawDot(engine::Vec2 p);
    // Wipes the whole canvas to transparent.
    void wipe();

    // State the screen and the tests read.
    engine::RenderTexture* canvas() const { return canvas_; }
    engine::Sprite* brush() const { return brush_; }
    engine::Color3B selectedColour() const { return selected_; }
    int selectedPencil() const { return selectedPencil_; }
    bool rainbowOn() const { return rainbowOn_; }
    bool eraserOn() const { return eraserOn_; }
    int stampsDrawn() const { return stamps_; }  // every stamp since the screen was built

private:
    void stamp(engine::Vec2 at);

    engine::RenderTexture* canvas_ = nullptr;  // retained
    engine::Sprite* brush_ = nullptr;          // retained, not on the screen
    engine::Sprite* clearer_ = nullptr;        // retained, not on the screen
    engine::Color3B selected_{0, 0, 0};
    engine::Color3B eraserColour_{255, 255, 255};
    paint::RainbowCycle rainbow_;
    bool rainbowOn_ = true;
    bool eraserOn_ = false;
    int selectedPencil_ = 2;
    int stamps_ = 0;
};

}  // namespace dressup
