// The OpenGL ES 2.0 renderer: draws draw lists as batched textured quads into the screen or into
// render targets (framebuffer objects), uploads pictures lazily, reads pixels back and rebuilds
// everything after a lost drawing context. It does not create the context: the host makes one
// current (SDL window, offscreen EGL, Android surface) before constructing it.
//
// Coordinates: on the screen, quads and scissor rectangles are in design points (the director's
// design size) stretched to the framebuffer, x and y separately (exact fit). In a render target
// one point is one target pixel, origin bottom left. Target pixels are stored top row first, like
// decoded pictures, so a sprite showing a target samples it the same way as a picture.
// Every pixel the renderer keeps (framebuffer, targets, savedPixels, readPixels) is premultiplied.
#pragma once
#include <GLES2/gl2.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/gl/decode_ahead.h"
#include "engine/gl/gl_program.h"
#include "engine/image.h"
#include "engine/renderer.h"

namespace engine {

class GLRenderer : public Renderer {
public:
    GLRenderer();  // needs a current GL ES 2.0 context; see ok()
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    bool ok() const { return program_.program != 0; }  // false: the program did not build (logged)

    // The screen framebuffer's size in pixels (the drawable size of the window).
    void setScreenSize(int widthPixels, int heightPixels);
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    // Off: draws and clears aimed at the screen are skipped (headless runs that only need a picture
    // now and then); targets are drawn as always.
    void setScreenEnabled(bool on) { screenEnabled_ = on; }
    bool screenEnabled() const { return screenEnabled_; }
    // Called by present() after the frame (the window host swaps buffers here).
    void setPresentHook(std::function<void()> hook) { presentHook_ = std::move(hook); }

    void submit(const DrawList& list, Texture* target) override;
    void clearScreen(Color4B colour) override;  // colour with straight alpha
    void clearTarget(Texture* target, Color4B colour) override;
    bool readPixels(Texture* target, int& w, int& h, std::vector<uint8_t>& rgba) override;
    void releaseTexture(Texture* t) override;
    void present() override;
    void restoreContext() override;
    int drawCallsLastFrame() const override { return callsLastFrame_; }

    // Copies every render target drawn into since its last copy into Texture::savedPixels, so a
    // lost context can give its pixels back. present() does this once per frame.
    void saveTargets();

private:
    struct Surface {
        int width = 0, height = 0;  // framebuffer pixels
        float pxPerPointX = 1, pxPerPointY = 1;
        bool topRowFirst = false;  // render targets: design y up is stored row 0 = top
        float transform[4] = {};   // points to clip space
    };

    bool createObjects();
    void destroyObjects();
    GLuint textureFor(Texture* t);  // uploads on first use; 0 when it cannot be drawn
    GLuint uploadPicture(Texture* t);
    void startDecodes(const DrawList& list);  // a draw list's pictures not uploaded yet
    GLuint createTarget(Texture* t);
    bool bindSurface(Texture* target, Surface& out);
    bool applyScissor(const Scissor& s, const Surface& surface);  // false: nothing visible
    void ensureIndices(size_t quads);
    void drawRange(size_t firstQuad, size_t count);

    QuadProgram program_;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0, white_ = 0;
    size_t indexQuads_ = 0;        // quads the index buffer covers
    std::vector<Vertex> staging_;  // vertices of the list being drawn
    struct Batch {
        size_t first, count;
        GLuint texture;
        bool blend;
    };
    std::vector<Batch> batches_;     // the list's batches, storage reused by every submit
    DecodeAhead decodeAhead_;        // pictures of the list being drawn, decoded before their upload
    std::vector<Texture*> pending_;  // those pictures, storage reused
    std::set<const Texture*> dirtyTargets_;
    int screenW_ = 640, screenH_ = 960;
    bool screenEnabled_ = true;
    int callsThisFrame_ = 0, callsLastFrame_ = 0;
    std::function<void()> presentHook_;
};

}  // namespace engine
