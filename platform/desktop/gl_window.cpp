// SDL window and GL ES 2.0 context (see gl_window.h).
#include "platform/desktop/gl_window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>

namespace desktop {
namespace {

// The GL driver's libraries stay loaded until the process ends. The driver unloads parts of itself
// when the context goes, leaving its exit-time allocations with stacks in unmapped code that the
// leak check of the sanitizer build cannot name (and so cannot match to its suppressions).
void keepDriverLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) -> int {
            const char* name = info->dlpi_name;
            if (!name || !*name) return 0;
            for (const char* part : {"_dri", "gallium", "libGL", "libEGL", "glapi", "LLVM", "mesa"})
                if (std::strstr(name, part)) {
                    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);  // held for good on purpose
                    break;
                }
            return 0;
        },
        nullptr);
}

}  // namespace

// Opens an SDL window with a GL ES 2.0 context and ties both, with one count on SDL's video
// subsystem, to the lifetime of a GLWindow. The offscreen choice is only a hint that SDL reads
// when video starts, so it has to be made before the first open.
void useOffscreenVideo() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen"); }

std::unique_ptr<GLWindow> GLWindow::open(const WindowDesc& desc, std::string& error) {
    // GL ES through EGL, also on X11 where SDL would pick GLX otherwise.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<GLWindow> w(new GLWindow());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= desc.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width,
                                  desc.height, flags);
    if (!w->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("cannot create an OpenGL ES 2.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    keepDriverLibrariesLoaded();
    SDL_GL_SetSwapInterval(desc.vsync ? 1 : 0);
    return w;
}

// Either pointer can be null after a failed open. SDL counts subsystem starts, so video stays up
// while another GLWindow exists.
GLWindow::~GLWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GLWindow::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

void GLWindow::windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

void GLWindow::swap() { SDL_GL_SwapWindow(window_); }

void GLWindow::makeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

}  // namespace desktop
