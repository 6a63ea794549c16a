// Textures and the texture cache. A texture knows its picture's size without any GL context
// (read from the file header); its pixels are decoded only by a renderer that needs them.
// Render-target textures (off-screen canvases) have no file and are owned by their canvas.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/ref.h"

namespace engine {

class Texture : public Ref {
public:
    const std::string& path() const { return path_; }  // "" for render targets and solid dots
    int width() const { return width_; }
    int height() const { return height_; }
    bool isRenderTarget() const { return renderTarget_; }

    // Renderer-owned handle (0 = not uploaded). The renderer sets it; the cache never reads it.
    uint32_t handle = 0;
    uint32_t framebuffer = 0;
    bool opaque = false;  // the uploaded picture has no see-through pixel (the renderer sets it)
    // A render target keeps a CPU copy of its pixels when the renderer saves them (lost context).
    std::vector<uint8_t> savedPixels;

    static Texture* createRenderTarget(int w, int h);  // autoreleased
    ~Texture() override;

private:
    friend class TextureCache;
    Texture() = default;
    std::string path_;
    int width_ = 0, height_ = 0;
    bool renderTarget_ = false;
};

class TextureCache {
public:
    static TextureCache& instance();
    // The cached texture for a picture path, or null (with one log line) when the file is missing.
    Texture* addImage(const std::string& path);
    // Called when a screen is replaced: drops textures that nothing but the cache holds, and lets
    // the renderer free the pixels of sheet pictures that only idle cached sprite frames still hold
    // (the frames stay; the picture is decoded again when next drawn).
    void removeUnusedTextures();
    void removeAll();
    // Every live texture, for renderers that must re-upload after a lost context.
    std::vector<Texture*> liveTextures() const;
    size_t size() const { return textures_.size(); }

private:
    std::map<std::string, Texture*> textures_;
};

// Registry of every texture alive (cache or render target), for lost-context restore.
void forEachLiveTexture(void (*fn)(Texture*, void*), void* user);

}  // namespace engine
