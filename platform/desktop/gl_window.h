// An SDL window with a current OpenGL ES 2.0 context: the desktop host's visible window, or a
// hidden one on SDL's offscreen video driver (EGL, no X server) for headless pictures, tests and
// benchmarks. Owns the window, the context and its share of SDL's video subsystem.
#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace desktop {

struct WindowDesc {
    std::string title = "Vetlumo";
    int width = 480;  // window points; portrait by default
    int height = 720;
    bool visible = true;
    bool resizable = true;
    bool vsync = true;
};

class GLWindow {
public:
    // Null with `error` set when SDL video or a GL ES 2.0 context is not available.
    static std::unique_ptr<GLWindow> open(const WindowDesc& desc, std::string& error);
    ~GLWindow();
    GLWindow(const GLWindow&) = delete;
    GLWindow& operator=(const GLWindow&) = delete;

    SDL_Window* window() const { return window_; }
    void drawableSize(int& w, int& h) const;  // framebuffer pixels
    void windowSize(int& w, int& h) const;    // window points (mouse coordinates)
    void swap();
    void makeCurrent();  // when a process has more than one context (tests)

private:
    GLWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

// Chooses SDL's offscreen video driver for the windows opened afterwards in this process.
void useOffscreenVideo();

}  // namespace desktop
