// The renderer interface: consumes draw lists, owns GPU resources, reads pixels back.
// Backends: engine/gl (OpenGL ES 2.0). With no renderer installed (logic runs) nothing is drawn.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/draw_list.h"

namespace engine {

class Texture;

class Renderer {
public:
    virtual ~Renderer() = default;
    // Draws a list into the screen (target null) or into a render-target texture, without clearing.
    virtual void submit(const DrawList& list, Texture* target) = 0;
    virtual void clearScreen(Color4B colour) = 0;
    virtual void clearTarget(Texture* target, Color4B colour) = 0;
    // Reads RGBA rows (top row first) of the screen (target null) or of a render target.
    virtual bool readPixels(Texture* target, int& w, int& h, std::vector<uint8_t>& rgba) = 0;
    virtual void releaseTexture(Texture* t) = 0;
    virtual void present() {}
    // The drawing context was lost: recreate programs and re-upload every live texture.
    virtual void restoreContext() {}
    virtual int drawCallsLastFrame() const { return 0; }
};

void setCurrentRenderer(Renderer* r);
Renderer* currentRenderer();

}  // namespace engine
