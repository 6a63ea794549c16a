// Texture cache by path; sizes come from the picture header, pixels are the renderer's business
// (uploaded on first draw, let go when no screen holds the picture any more).
#include "engine/texture.h"

#include <set>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/sprite_frame.h"

namespace engine {
namespace {
std::set<Texture*>& live() {
    static std::set<Texture*> s;
    return s;
}
}  // namespace

Texture::~Texture() {
    if (Renderer* r = currentRenderer()) r->releaseTexture(this);
    live().erase(this);
}

Texture* Texture::createRenderTarget(int w, int h) {
    auto* t = new Texture();
    t->width_ = w;
    t->height_ = h;
    t->renderTarget_ = true;
    live().insert(t);
    t->autorelease();
    return t;
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    int w = 0, h = 0;
    if (!imageSize(path, w, h)) return nullptr;  // imageSize has logged the path once
    auto* t = new Texture();
    t->path_ = path;
    t->width_ = w;
    t->height_ = h;
    live().insert(t);
    textures_[path] = t;  // the cache holds the creation reference
    return t;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    // A sheet's picture is also held by its frames in the frame cache, which outlive the screen
    // that loaded them: when those frames are all its other holders, no screen shows it.
    Renderer* renderer = currentRenderer();
    if (!renderer) return;
    const SpriteFrameCache& frames = SpriteFrameCache::instance();
    for (auto& [path, t] : textures_)
        if (t->handle && t->referenceCount() == 1 + frames.idleFrameCount(t)) renderer->releaseTexture(t);
}

void TextureCache::removeAll() {
    for (auto& [path, t] : textures_) t->release();
    textures_.clear();
}

std::vector<Texture*> TextureCache::liveTextures() const { return {live().begin(), live().end()}; }

void forEachLiveTexture(void (*fn)(Texture*, void*), void* user) {
    for (Texture* t : live()) fn(t, user);
}

}  // namespace engine
