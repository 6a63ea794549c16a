// The paint panel: the tray of eight pencils and the eraser that slides up from the bottom edge,
// the arrow that raises it to uncover the icon bar (painting, stickers, camera, clear), the
// shade strip that rises behind it with a colour pencil's five shades, the two hit strips and
// the painting banner. It moves its own parts and sets the brush's tool; what the camera and
// clear icons do belongs to the screen (the icon's tag is handed back).
// Not here: the sticker strip's content (StickerStrip.h), the canvas (PaintBoard.h).
#pragma once
#include <vector>

#include "dressup/PaintTables.h"
#include "engine/math.h"
#include "stagekit/Layout.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace dressup {

class PaintBoard;

class PaintPanel {
public:
    // Builds the panel (drawing order 4, below the edge) and the painting banner on the screen.
    void build(engine::Node* screen, PaintBoard* board);
    // The sticker strip, a child of the panel shown by the stickers tab.
    void setStickerStrip(engine::Node* strip) { stickerStrip_ = strip; }

    // Touch-down checks, in the screen's order; each returns whether the touch hit its part.
    bool touchPencils(engine::Vec2 p);
    bool touchShades(engine::Vec2 p);
    bool touchEraser(engine::Vec2 p);
    bool touchArrow(engine::Vec2 p);
    // The icon hit (tag, after the tab icons have switched the tab), or 0.
    int touchIcons(engine::Vec2 p);

    // Shows a colour pencil's shades (2..8) and raises the shade strip.
    void SelectPencilShades(int pencil);

    // Where things are.
    bool lowered() const;     // at its lowered place: pencils usable, painting allowed
    bool shadesDown() const;  // the shade strip is down: painting allowed
    bool inGuardStrip(engine::Vec2 p) const;
    void slideTo(engine::Vec2 to, double seconds, bool stopFirst = false);
    void showForPhoto(bool shown);  // the panel and the banner

    engine::Sprite* panel() const { return panel_; }
    engine::Sprite* banner() const { return banner_; }
    engine::Sprite* shadeStrip() const { return shadeStrip_; }
    engine::Sprite* pencil(int n) const { return pencils_[n - 1]; }  // 1..8
    engine::Sprite* eraser() const { return eraser_; }
    engine::Sprite* arrow() const { return arrow_; }
    engine::Sprite* icon(int tag) const { return icons_[tag - 1]; }  // 1..5
    engine::Sprite* shade(int pencil, int shade) const { return shades_[pencil - 2][shade - 1]; }
    int shownShadeSet() const { return shownSet_; }

private:
    std::vector<stagekit::Row> rows() const;
    engine::Vec2 inPanel(engine::Vec2 screen) const;
    bool shadesUp() const;
    void moveShadesDown(bool stopFirst);
    void lowerPencilsExcept(int keep, double seconds);
    void showTab(bool pencils, bool stickers);

    PaintBoard* board_ = nullptr;
    stagekit::Layout layout_;
    engine::Sprite* panel_ = nullptr;
    engine::Sprite* banner_ = nullptr;
    engine::Sprite* pencils_[paint::kPencils] = {};
    engine::Sprite* eraser_ = nullptr;
    engine::Sprite* arrow_ = nullptr;
    engine::Sprite* shadeStrip_ = nullptr;
    engine::Sprite* shades_[paint::kPencils - 1][paint::kShades] = {};
    engine::Sprite* swatches_[4] = {};
    engine::Sprite* icons_[5] = {};
    engine::Sprite* guardStrip_ = nullptr;
    engine::Sprite* pencilRow_ = nullptr;
    engine::Node* stickerStrip_ = nullptr;
    int shownSet_ = 2;
};

}  // namespace dressup
