// Sprites from files, frames and blank rectangles (see sprite.h).
#include "engine/sprite.h"

#include "engine/log.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"

namespace engine {

// Builds sprites, keeps their picture state and turns it into at most one quad per draw. The
// create methods lead into setTexture or setSpriteFrame, which swap the held references and reset
// rect_ and contentSize_ to the new picture; createBlank fills those fields itself. draw then
// takes texture coordinates from rect_ and the quad's size from contentSize_. A sprite owns one
// reference each to texture_ and frame_.
Sprite::Sprite() { anchor_ = {0.5f, 0.5f}; }

Sprite::~Sprite() {
    if (texture_) texture_->release();
    if (frame_) frame_->release();
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    s->autorelease();
    s->setTexture(file);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = new Sprite();
    s->autorelease();
    s->setTexture(texture);
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    s->autorelease();
    s->setSpriteFrame(frame);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrame(name);
    if (!f) logOnce("missing-frame:" + name, "missing sprite frame \"%s\"", name.c_str());
    Sprite* s = createWithSpriteFrame(f);
    // Set after creation because setSpriteFrame leaves file_ alone; sourceFile then gives the
    // frame name, even when the frame is missing.
    s->file_.assign(name.data(), name.size());
    return s;
}

Sprite* Sprite::createBlank(Size size, Color3B colour) {
    auto* s = new Sprite();
    s->autorelease();
    // With no texture, this flag alone lets draw go on; a later setTexture or setSpriteFrame
    // clears it.
    s->blank_ = true;
    s->contentSize_ = size;
    s->rect_ = {0, 0, size.width, size.height};
    s->color_ = colour;
    return s;
}

void Sprite::setTexture(const std::string& file) {
    file_.assign(file.data(), file.size());
    setTexture(TextureCache::instance().addImage(file));
}

void Sprite::setTexture(Texture* texture) {
    // Retained before the old one is released, so passing the texture already held, or one that
    // only frame_ keeps alive, cannot destroy it midway.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    if (frame_) {
        frame_->release();
        frame_ = nullptr;
    }
    blank_ = false;
    if (texture_) {
        rect_ = {0, 0, float(texture_->width()), float(texture_->height())};
    } else {
        rect_ = {};
    }
    contentSize_ = rect_.size;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame) frame->retain();
    if (frame_) frame_->release();
    frame_ = frame;
    Texture* t = frame ? frame->getTexture() : nullptr;
    if (t) t->retain();
    if (texture_) texture_->release();
    texture_ = t;
    blank_ = false;
    rect_ = frame ? frame->getRect() : Rect{};
    contentSize_ = rect_.size;
}

void Sprite::setTextureRect(const Rect& r) {
    rect_ = r;
    contentSize_ = r.size;
}

void Sprite::draw(DrawList& list, const Affine& world) {
    if (!texture_ && !blank_) return;
    if (contentSize_.width <= 0 || contentSize_.height <= 0) return;
    float uv[4] = {0, 0, 1, 1};
    if (texture_ && texture_->width() > 0 && texture_->height() > 0) {
        // A rect_ from x 32 to 64 in a texture 128 wide gives 0.25 to 0.5.
        uv[0] = rect_.minX() / float(texture_->width());
        uv[1] = rect_.minY() / float(texture_->height());
        uv[2] = rect_.maxX() / float(texture_->width());
        uv[3] = rect_.maxY() / float(texture_->height());
    }
    Color4B c{color_.r, color_.g, color_.b, opacity_};
    list.add(makeQuad(world, {0, 0, contentSize_.width, contentSize_.height}, uv, c, texture_, blend_, list.scissor,
                      flipX_, flipY_));
}

}  // namespace engine
