// Painting mode of the dress-up screen: the paint button and the painting back button, which
// slide the paint panel in and out, the touch rules of painting (which touches stamp a dot,
// which moves draw a stroke, which drag a sticker), the sticker strip's taps, clearing, and the
// two ways to take a photo. The screen calls the touch steps below at their places in its own
// touch-down order, and hands over the nodes of its own the painting works with.
// The canvas, the panel, the stickers and the photo are pieces of their own (PaintBoard.h,
// PaintPanel.h, StickerStrip.h, PhotoBooth.h).
#pragma once
#include "dressup/PaintBoard.h"
#include "dressup/PaintPanel.h"
#include "dressup/PhotoBooth.h"
#include "dressup/StickerStrip.h"
#include "engine/input.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace dressup {

class Painting {
public:
    // The dress-up screen's own nodes that painting and the photo work with.
    struct Parts {
        engine::Node* screen = nullptr;
        int patient = 1;
        engine::Node* dialog = nullptr;  // the great-job dialog: painting buttons wait while it is up
        engine::Node* grids[4] = {};     // the wardrobe grids: the camera waits while one is open
        engine::Node* shirtsButton = nullptr;
        engine::Node* hatsButton = nullptr;
        engine::Node* bandsButton = nullptr;
        engine::Node* glassesButton = nullptr;
        engine::Node* home = nullptr;
        engine::Node* camera = nullptr;
        engine::Node* paint = nullptr;
        engine::Node* nextPatient = nullptr;
        engine::Node* sparkle = nullptr;
        engine::Node* watermark = nullptr;
        engine::Node* flash = nullptr;
    };

    // Builds the canvas, the panel, the stickers, the trash and the painting back button.
    void build(const Parts& parts);

    // Touch down, in the screen's order: the camera button; the paint and painting back
    // buttons; then the paint controls, the stickers and the touch-down dot.
    void touchCameraButton(engine::Vec2 p);
    void touchPaintButtons(engine::Vec2 p);
    void touchControls(engine::Vec2 p);
    // Touch move (after the eyes): drag the held sticker or paint, then the trash.
    void touchMoved(const engine::Touch& touch);
    // Touch up (after the eyes): let the sticker go, place a sticker on a strip tap.
    void touchEnded(engine::Vec2 p);

    // The screen's painting steps.
    void setbrushcolor(int pencil, int shade) { board_.setbrushcolor(pencil, shade); }
    engine::Color3B generateRandomColor() { return board_.generateRandomColor(); }
    void PaintCanvas(const engine::Touch& touch) {
        board_.PaintCanvas(touch.getLocation(), touch.getPreviousLocation());
    }
    void SelectPencilShades(int pencil) { panel_.SelectPencilShades(pencil); }
    void ClearCavas();
    void takeScreenshot() { PhotoBooth::takeScreenshot(); }

    // State the screen and the tests read.
    const PaintBoard& board() const { return board_; }
    const PaintPanel& panel() const { return panel_; }
    const StickerStrip& stickers() const { return stickers_; }
    engine::Sprite* backButton() const { return backButton_; }
    bool paintingArmed() const { return armed_; }
    bool touchTaken() const { return taken_; }

private:
    bool dialogClosed() const;
    bool gridOpen() const;
    bool inside(const engine::Node* n, engine::Vec2 p) const;
    void enterPaintingMode();
    void leavePaintingMode();
    void takeControl();  // a touch that started on a paint control

    Parts parts_;
    PaintBoard board_;
    PaintPanel panel_;
    StickerStrip stickers_;
    PhotoBooth photo_;
    engine::Sprite* backButton_ = nullptr;
    bool armed_ = false;
    bool taken_ = true;  // so the very first touch never paints
    engine::Vec2 downPoint_;
};

}  // namespace dressup
