// The desktop host's frame loop and the headless runs' offscreen pictures (see desktop.h).
#include "platform/desktop/desktop.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/gl/capture.h"
#include "engine/gl/gl_renderer.h"
#include "engine/texture.h"
#include "host/AdManager.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/gl_window.h"
#include "platform/desktop/script_player.h"
#include "platform/desktop/sdl_audio.h"
#include "platform/desktop/sdl_input.h"
#include "platform/headless/script.h"

namespace desktop {
namespace {

// Runs `open` with standard error sent to /dev/null and gives back what it returned.
template <class F>
auto quietly(F&& open) {
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) ::dup2(null, 2), ::close(null);
    auto result = open();
    std::fflush(stderr);
    if (saved >= 0) ::dup2(saved, 2), ::close(saved);
    return result;
}

// Plays the game in a window and equips headless runs to take screenshots. The windowed path opens
// a GLWindow, builds a renderer on its context, hooks both into a headless::Driver and then loops:
// window events go into the input queue, the script takes a step, the driver runs a frame once the
// script is over, and the pacer sleeps. The screenshot path keeps one hidden window and renderer
// in a static and sets the driver's shot handler. Both paths need a current GL context before the
// renderer is constructed.
constexpr int kPhotoWidth = 640, kPhotoHeight = 960;

// An empty variable counts as unset, so a DISPLAY that exists but is empty still leads to the
// printed explanation.
bool hasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;  // an explicit SDL driver (offscreen, kmsdrm) needs no display server
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void explainNoWindow(const std::string& why) {
    std::fprintf(stderr,
                 "vetlumo: cannot open a window: %s.\n"
                 "vetlumo: without a display, run a script in the headless mode instead:\n"
                 "         vetlumo --headless --script FILE [--trace -]\n",
                 why.c_str());
}

// Sleeps until the next 1/60 s tick; after a long stall it starts counting afresh.
class FramePacer {
public:
    // Times are in performance counter ticks: at 1,000,000,000 ticks a second the period is
    // 16,666,666.
    FramePacer() : period_(SDL_GetPerformanceFrequency() / 60), next_(SDL_GetPerformanceCounter()) {}
    void wait() {
        // The deadline moves on from the previous deadline, not from the current time, so a frame
        // that ends late shortens the next sleep instead of shifting every later tick.
        next_ += period_;
        Uint64 now = SDL_GetPerformanceCounter();
        // At 1,000,000,000 ticks a second, 5,000,000 ticks left become a delay of 5 ms; fractions
        // of a millisecond are dropped. When late by up to five periods, next_ stays behind and
        // the following frames skip the sleep until they catch up; beyond that the debt is
        // dropped. Comparing first also keeps the unsigned subtractions from wrapping.
        if (now < next_)
            SDL_Delay(Uint32((next_ - now) * 1000 / SDL_GetPerformanceFrequency()));
        else if (now - next_ > period_ * 5)
            next_ = now;
    }
    void restart() { next_ = SDL_GetPerformanceCounter(); }

private:
    Uint64 period_, next_;
};

int playInWindow(GLWindow& window, const headless::Options& options, const std::string& script, const RunHooks& hooks) {
    engine::GLRenderer renderer;
    if (!renderer.ok()) {
        std::fprintf(stderr, "vetlumo: the GL ES 2.0 shader program does not build here\n");
        return 1;
    }
    InputMapper input;
    auto applySize = [&] {
        int dw = 0, dh = 0, ww = 0, wh = 0;
        window.drawableSize(dw, dh);
        window.windowSize(ww, wh);
        renderer.setScreenSize(dw, dh);
        engine::Director::instance().setFrameSize(float(dw), float(dh));
        input.setSizes(ww, wh, dw, dh);
    };
    renderer.setPresentHook([&] { window.swap(); });
    // The sound libraries probe the devices and print their own findings on standard error; a
    // player without a sound card gets one line instead.
    bool audioUp = quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; });
    std::unique_ptr<SdlMixerAudio> mixer;
    if (audioUp) mixer = quietly([] { return std::make_unique<SdlMixerAudio>(); });
    if (!mixer || !mixer->ok()) {
        std::fprintf(stderr, "vetlumo: no sound device: playing silently\n");
        mixer.reset();
    }

    DesktopHostPort port;
    int rc = 0;
    {
        headless::Driver driver(options);
        driver.beforeLaunch = [&] {
            port.setRecorder(&driver.host());
            setHostPort(&port);
            if (mixer) engine::Audio::instance().setBackend(std::move(mixer));
            applySize();
            engine::setCurrentRenderer(&renderer);
        };
        driver.shotHandler = [&](const std::string& file) { return engine::writeScreenShot(renderer, file); };
        AdManager::getinstance()->captureScreen = [&](const std::string& path) {
            std::error_code ec;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
            return engine::captureSceneToPng(renderer, kPhotoWidth, kPhotoHeight, path);
        };
        driver.boot();

        ScriptPlayer player(driver, script);
        FramePacer pacer;
        bool backgrounded = false;
        for (int step = 0; hooks.maxSteps <= 0 || step < hooks.maxSteps; ++step) {
            if (hooks.beforeStep) hooks.beforeStep(step, window.window());
            engine::InputQueue& queue = engine::Director::instance().input();
            input.beginFrame(queue);
            bool quit = false;
            SDL_Event e;
            // In the background nothing runs: block (briefly) until the window has news.
            bool have = backgrounded ? SDL_WaitEventTimeout(&e, 100) != 0 : SDL_PollEvent(&e) != 0;
            for (; have; have = SDL_PollEvent(&e) != 0) {
                switch (input.handle(e, queue)) {
                    case HostAction::Quit: quit = true; break;
                    case HostAction::Background:
                        if (!backgrounded) driver.pause();
                        backgrounded = true;
                        break;
                    case HostAction::Foreground:
                        if (backgrounded) driver.resume();
                        backgrounded = false;
                        break;
                    case HostAction::Resized: applySize(); break;
                    case HostAction::LoseContext:
                        std::fprintf(stderr, "vetlumo: drawing context lost (simulated); reloading\n");
                        engine::Director::instance().onContextLost();
                        break;
                    case HostAction::None: break;
                }
            }
            if (quit) break;
            if (backgrounded) {
                pacer.restart();
                continue;
            }
            std::string error;
            ScriptPlayer::Step done = player.step(error);
            if (done == ScriptPlayer::Step::Failed) {
                std::fprintf(stderr, "vetlumo: %s\n", error.c_str());
                rc = 2;
                break;
            }
            if (done == ScriptPlayer::Step::Over) driver.frame();
            port.reapOpeners();
            if (driver.quitRequested()) break;
            pacer.wait();
        }
    }
    setHostPort(nullptr);
    if (audioUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return rc;
}

// The headless runs' GL: one hidden 640 x 960 offscreen window for the life of the process.
struct OffscreenShots {
    std::unique_ptr<GLWindow> window;
    std::unique_ptr<engine::GLRenderer> renderer;
    // The renderer goes while its context still exists, and the window goes before SDL shuts down.
    // Left to the members' own destruction, both would run only after SDL_Quit.
    ~OffscreenShots() {
        renderer.reset();
        window.reset();
        SDL_Quit();
    }
};

// Holds null until a setup succeeds. The reference lets installOffscreenShots fill it, and after a
// failed attempt a later call tries again.
std::unique_ptr<OffscreenShots>& offscreenShots() {
    static std::unique_ptr<OffscreenShots> shots;
    return shots;
}

}  // namespace

int run(const headless::Options& options, const std::string& script) { return run(options, script, RunHooks{}); }

// Owning the window here means that the renderer, a local of playInWindow, is destroyed before the
// context. The result 1 also covers a window that does not open and shaders that do not build.
int run(const headless::Options& options, const std::string& script, const RunHooks& hooks) {
    if (!hasDisplay()) {
        explainNoWindow("there is no display (DISPLAY and WAYLAND_DISPLAY are not set)");
        return 1;
    }
    std::string error;
    std::unique_ptr<GLWindow> window = GLWindow::open(WindowDesc{}, error);
    if (!window) {
        explainNoWindow(error);
        return 1;
    }
    // The window gives back the video subsystem it took; the rest of SDL stays up, so an offscreen
    // context made earlier in the process (headless shots) keeps working after a windowed run.
    int rc = playInWindow(*window, options, script, hooks);
    window.reset();
    return rc;
}

bool scriptTakesShots(const std::string& script) { return headless::scriptTakesShots(script); }

void installOffscreenShots(headless::Driver& driver, const std::string& script) {
    if (!scriptTakesShots(script)) return;
    auto& shots = offscreenShots();
    if (!shots) {
        // The renderer outlives main() and walks the live textures when it goes: make the texture
        // registry first, so it is destroyed after the renderer.
        engine::TextureCache::instance().liveTextures();
        useOffscreenVideo();
        auto made = std::make_unique<OffscreenShots>();
        std::string error;
        made->window = GLWindow::open({.title = "vetlumo shots",
                                       .width = kPhotoWidth,
                                       .height = kPhotoHeight,
                                       .visible = false,
                                       .resizable = false,
                                       .vsync = false},
                                      error);
        if (made->window) made->renderer = std::make_unique<engine::GLRenderer>();
        if (!made->window || !made->renderer->ok()) {
            std::fprintf(stderr, "vetlumo: no offscreen GL for shots (%s); shot commands write nothing\n",
                         made->window ? "the shader program does not build" : error.c_str());
            return;
        }
        // The screen is drawn only when a shot is taken; render targets are drawn every frame.
        made->renderer->setScreenSize(kPhotoWidth, kPhotoHeight);
        made->renderer->setScreenEnabled(false);
        shots = std::move(made);
    }
    shots->window->makeCurrent();
    engine::GLRenderer* renderer = shots->renderer.get();
    engine::setCurrentRenderer(renderer);
    driver.shotHandler = [renderer](const std::string& file) {
        renderer->setScreenEnabled(true);
        bool ok = engine::writeScreenShot(*renderer, file);
        renderer->setScreenEnabled(false);
        return ok;
    };
}

}  // namespace desktop
