// Bar-type progress timers and their actions (see progress_timer.h).
#include "engine/progress_timer.h"

#include <algorithm>

#include "engine/sprite.h"
#include "engine/texture.h"

namespace engine {

// Draws the part of a sprite's picture that matches a percentage, and animates that percentage.
// The timer retains the sprite and copies its content size at creation. When drawn, shownRect()
// turns percentage, midpoint and rates into a node-space rectangle, which draw() maps to texture
// coordinates. The two actions feed setPercentage() from their update(). The create() functions
// return autoreleased objects, so a caller must add or retain them before the pool drains.
ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    p->autorelease();
    p->anchor_ = {0.5f, 0.5f};
    if (sprite) {
        sprite->retain();
        p->sprite_ = sprite;
        p->contentSize_ = sprite->getContentSize();
    }
    return p;
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

std::string ProgressTimer::sourceFile() const { return sprite_ ? sprite_->sourceFile() : std::string(); }

void ProgressTimer::setPercentage(float p) { percentage_ = std::clamp(p, 0.0f, 100.0f); }

Rect ProgressTimer::shownRect() const {
    // Along each axis with a change rate, the shown extent grows from the midpoint; an axis with
    // rate 0 is always shown in full.
    float f = percentage_ / 100.0f;
    float w = contentSize_.width, h = contentSize_.height;
    auto axis = [f](float size, float mid, float rate, float& lo, float& hi) {
        // At rate 1 the extent follows the percentage; at rate 0.5 half the size shows even at 0
        // percent.
        float shown = size * (1 - rate + rate * f);
        float m = std::clamp(mid, 0.0f, 1.0f);
        // The midpoint splits the hidden part: size 200 at 25 percent with rate 1 and midpoint 0.5
        // shows 50, so lo is 75 and hi 125.
        lo = (size - shown) * m;
        hi = lo + shown;
    };
    float x0, x1, y0, y1;
    axis(w, midpoint_.x, std::clamp(rate_.x, 0.0f, 1.0f), x0, x1);
    axis(h, midpoint_.y, std::clamp(rate_.y, 0.0f, 1.0f), y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

void ProgressTimer::draw(DrawList& list, const Affine& world) {
    if (!sprite_) return;
    Texture* tex = sprite_->getTexture();
    Rect shown = shownRect();
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    float uv[4] = {0, 0, 1, 1};
    if (tex && tex->width() > 0 && tex->height() > 0 && contentSize_.width > 0 && contentSize_.height > 0) {
        Rect r = sprite_->getTextureRect();
        float tw = float(tex->width()), th = float(tex->height());
        // Texture v runs from the top: the shown rectangle's top edge maps to the smaller v.
        float u0 = r.minX() + shown.minX() / contentSize_.width * r.size.width;
        float u1 = r.minX() + shown.maxX() / contentSize_.width * r.size.width;
        // Node y runs upwards, so the fraction is flipped: y from 0 to 25 of height 100 gives v
        // from 0.75 to 1 of the sprite's texture rectangle.
        float v0 = r.minY() + (1 - shown.maxY() / contentSize_.height) * r.size.height;
        float v1 = r.minY() + (1 - shown.minY() / contentSize_.height) * r.size.height;
        uv[0] = u0 / tw;
        uv[1] = v0 / th;
        uv[2] = u1 / tw;
        uv[3] = v1 / th;
    }
    Color3B sc = sprite_->getColor();
    // The sprite's colour is scaled by the timer's: 200 tinted by 128 gives 100. Opacity is the
    // timer's alone.
    Color4B c{uint8_t(sc.r * color_.r / 255), uint8_t(sc.g * color_.g / 255), uint8_t(sc.b * color_.b / 255), opacity_};
    list.add(makeQuad(world, shown, uv, c, tex, sprite_->getBlendFunc(), list.scissor));
}

ProgressTo* ProgressTo::create(double d, float to) {
    auto* a = new ProgressTo(d, to);
    a->autorelease();
    return a;
}

void ProgressTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    auto* p = dynamic_cast<ProgressTimer*>(t);
    from_ = p ? p->getPercentage() : 0;
    // A full bar animated to 100 again (inside a repeat) starts over from empty.
    if (from_ >= 100 && to_ >= 100) from_ = 0;
}

void ProgressTo::update(float t) {
    // The last step sets to_ itself, so rounding in the interpolation cannot leave the bar short.
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(double d, float from, float to) {
    auto* a = new ProgressFromTo(d, from, to);
    a->autorelease();
    return a;
}

// from_ is fixed at construction, so a repeat starts from the same value again, unlike in
// ProgressTo.
void ProgressFromTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace engine
