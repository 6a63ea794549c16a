// Screen and canvas pictures as PNG files (see capture.h).
#include "engine/gl/capture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace engine {

// Saves what the renderer drew as PNG files. Both scene functions collect the running scene into a
// local list, clear a surface to opaque black, submit the list and end in the shared read-back
// step. That step only forces screen pixels opaque, but converts render target pixels from
// premultiplied to straight colour.
bool writeRenderPng(Renderer& renderer, Texture* target, const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!renderer.readPixels(target, w, h, rgba)) {
        log("cannot read pixels back for \"%s\"", path.c_str());
        return false;
    }
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (!target) {
            rgba[i + 3] = 255;  // what the player sees has no holes
            continue;
        }
        unsigned a = rgba[i + 3];
        // Divides by alpha with rounding: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // The cap matters where blending left a channel above its alpha.
        for (size_t c = 0; c < 3; ++c) rgba[i + c] = a ? uint8_t(std::min(255u, (rgba[i + c] * 255u + a / 2) / a)) : 0;
    }
    return writePng(path, w, h, rgba.data(), false);
}

bool writeScreenShot(Renderer& renderer, const std::string& path) {
    DrawList list;
    Director::instance().visitRunningScene(list);
    renderer.clearScreen({0, 0, 0, 255});
    renderer.submit(list, nullptr);
    return writeRenderPng(renderer, nullptr, path);
}

bool captureSceneToPng(Renderer& renderer, int w, int h, const std::string& path) {
    RefPtr<Texture> canvas(Texture::createRenderTarget(w, h));
    renderer.clearTarget(canvas.get(), {0, 0, 0, 255});
    DrawList list;
    Director::instance().visitRunningScene(list);
    renderer.submit(list, canvas.get());
    bool ok = writeRenderPng(renderer, canvas.get(), path);
    renderer.releaseTexture(canvas.get());
    return ok;
}

}  // namespace engine
