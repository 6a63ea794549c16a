// The painting canvas and its brush (see PaintBoard.h).
#include "dressup/PaintBoard.h"

#include <cmath>

#include "engine/render_texture.h"
#include "engine/sprite.h"

namespace dressup {

using engine::BlendFunc;
using engine::Vec2;
using namespace paint;

namespace {
constexpr int kCanvasZ = 3;
// 135 of 255 is about 53 percent, so a single stamp lets part of what lies below show through.
constexpr uint8_t kBrushOpacity = 135;
}  // namespace

// Balances the three retain calls in build; the pointers are still null if build never ran.
PaintBoard::~PaintBoard() {
    if (canvas_) canvas_->release();
    if (brush_) brush_->release();
    if (clearer_) clearer_->release();
}

void PaintBoard::build(engine::Node* screen) {
    canvas_ = engine::RenderTexture::create(int(W), int(H));
    canvas_->retain();
    engine::Sprite* shown = canvas_->getSprite();
    shown->setPosition(W / 2, H / 2);
    screen->addChild(shown, kCanvasZ);

    brush_ = engine::Sprite::create("PaintingScene/brush2_16x16.png");
    brush_->retain();
    brush_->setColor({255, 0, 0});
    brush_->setOpacity(kBrushOpacity);
    brush_->setBlendFunc(BlendFunc::normal());

    clearer_ = engine::Sprite::create("dressupscene/fad_out_img.png");
    clearer_->retain();
    engine::Size s = clearer_->getContentSize();
    // Stretches the picture over the whole canvas; a 320 x 480 picture would get scale 2 both
    // ways. The check avoids dividing by zero.
    if (s.width > 0 && s.height > 0) clearer_->setScale(W / s.width, H / s.height);
    clearer_->setPosition(W / 2, H / 2);
    clearer_->setBlendFunc(BlendFunc::erase());
}

// Normal blending must be restored here because useEraser leaves the brush erasing. For the
// rainbow pencil shadeColour returns false and selected_ keeps its old value.
void PaintBoard::usePencil(int pencil) {
    brush_->setBlendFunc(BlendFunc::normal());
    eraserOn_ = false;
    rainbowOn_ = pencil == kRainbowPencil;
    selectedPencil_ = pencil;
    shadeColour(pencil, kBaseShade, selected_);
}

void PaintBoard::useEraser() {
    eraserOn_ = true;
    brush_->setBlendFunc(BlendFunc::erase());
}

void PaintBoard::setbrushcolor(int pencil, int shade) { shadeColour(pencil, shade, selected_); }

void PaintBoard::stamp(Vec2 at) {
    brush_->setPosition(at);
    canvas_->visit(brush_);
    ++stamps_;
}

void PaintBoard::PaintCanvas(Vec2 p, Vec2 q) {
    if (!canvas_) return;
    canvas_->begin();
    // The eraser is tested first because useEraser leaves rainbowOn_ as it was.
    brush_->setColor(eraserOn_ ? eraserColour_ : rainbowOn_ ? generateRandomColor() : selected_);
    const float d = p.distance(q);
    // With p (0, 0) and q (3, 0) the stamps land at x 0, 1 and 2. If p equals q the loop never
    // runs, so d is not a zero divisor.
    for (int i = 0; float(i) < d; ++i) stamp(p + (q - p) * (float(i) / d));
    canvas_->end();
}

void PaintBoard::drawDot(Vec2 p) {
    if (!canvas_) return;
    canvas_->begin();
    stamp(p);
    canvas_->end();
}

void PaintBoard::wipe() {
    if (!canvas_) return;
    canvas_->begin();
    canvas_->visit(clearer_);
    canvas_->end();
}

}  // namespace dressup
