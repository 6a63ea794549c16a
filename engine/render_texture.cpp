// Off-screen canvases (see render_texture.h). Targets are stored top row first, like decoded
// pictures (engine/gl/gl_renderer.h), so the canvas sprite samples them unflipped.
#include "engine/render_texture.h"

#include <algorithm>
#include <vector>

#include "engine/director.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace engine {

// Gathers the quads of visited nodes in a private draw list and submits them together to an
// off-screen texture. begin opens the list, visits append to it, and end closes and submits it;
// visits outside that pair are ignored. The target and the sprite showing it are made together and
// retained until destruction. clear goes straight to the renderer, so calling it between begin and
// end does not remove quads already collected.
RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    rt->autorelease();
    if (width < 1 || height < 1) {
        log("render texture of %d x %d pixels: nothing will be drawn", width, height);
        // A negative size becomes 0, so the target still exists for width() and height() to read,
        // and end and clear skip the renderer.
        width = std::max(0, width);
        height = std::max(0, height);
    }
    rt->target_ = Texture::createRenderTarget(width, height);
    rt->target_->retain();
    rt->sprite_ = Sprite::createWithTexture(rt->target_);
    rt->sprite_->retain();
    rt->clear({0, 0, 0, 0});
    return rt;
}

RenderTexture::~RenderTexture() {
    if (sprite_) sprite_->release();
    if (target_) target_->release();
}

int RenderTexture::width() const { return target_->width(); }
int RenderTexture::height() const { return target_->height(); }

void RenderTexture::begin() {
    list_.clear();
    drawing_ = true;
}

void RenderTexture::visit(Node* node) {
    if (!drawing_ || !node) return;
    Node* parent = node->getParent();
    // Starting from the parent's world transform keeps the node's place in its tree; a node
    // without a parent starts from the identity.
    node->visit(list_, parent ? parent->nodeToWorldTransform() : Affine{});
}

void RenderTexture::visitRunningScene() {
    if (drawing_) Director::instance().visitRunningScene(list_);
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    Renderer* r = currentRenderer();
    if (r && !list_.quads.empty() && width() > 0 && height() > 0) r->submit(list_, target_);
    // Dropped even when nothing could be submitted, so stale quads do not linger.
    list_.clear();
}

void RenderTexture::clear(Color4B colour) {
    Renderer* r = currentRenderer();
    if (r && width() > 0 && height() > 0) r->clearTarget(target_, colour);
}

bool RenderTexture::saveToFile(const std::string& absolutePath) const {
    Renderer* r = currentRenderer();
    if (!r) {
        log("canvas not saved to \"%s\": no renderer", absolutePath.c_str());
        return false;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // The size test keeps writePng from reading past a short buffer; size_t avoids int overflow in
    // the product.
    if (!r->readPixels(target_, w, h, rgba) || w <= 0 || h <= 0 || rgba.size() < size_t(w) * size_t(h) * 4) {
        log("canvas not saved to \"%s\": its pixels could not be read", absolutePath.c_str());
        return false;
    }
    // The renderer keeps premultiplied pixels; a PNG holds straight alpha.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 0 || a == 255) continue;
        // Divides by alpha, rounding to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128
        // = 128. The cap covers a channel larger than its alpha.
        for (int k = 0; k < 3; ++k) rgba[i + k] = uint8_t(std::min(255u, (rgba[i + k] * 255u + a / 2) / a));
    }
    return writePng(absolutePath, w, h, rgba.data(), false);  // logs its own fault
}

}  // namespace engine
