// The browser host's entry: a WebGL 1 context on the page's canvas, the GL ES 2.0 renderer, Web
// Audio, progress in the browser's storage and the headless driver's trace and game loop, run
// from the page's animation frames at a fixed 1/60 s step (the same frames as every other host).
// Opened with ?lockstep the page runs no frames of its own: a test steps them (vl_step) between
// its touches, so the trace matches the headless driver's for the same input.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "engine/director.h"
#include "engine/gl/capture.h"
#include "engine/gl/gl_renderer.h"
#include "host/AdManager.h"
#include "platform/headless/driver.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_host.h"
#include "platform/web/web_js.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kMostStepsPerTick = 4;  // after a longer stall the game slows down instead of jumping
constexpr int kPhotoWidth = 640, kPhotoHeight = 960;
constexpr const char* kProgressFolder = "/progress";

struct WebApp {
    std::unique_ptr<engine::GLRenderer> renderer;
    std::unique_ptr<headless::Driver> driver;
    web::WebHostPort port;
    bool lockstep = false;
    bool hidden = false;
    bool uprightPending = false;  // a shake key sends the upright sample on the next frame
    double last = 0, owed = 0;
    std::string scene;
};

WebApp* app = nullptr;

// One game frame, timed; the page hears of every new running screen.
void gameFrame() {
    if (app->uprightPending) {
        app->uprightPending = false;
        engine::Director::instance().input().pushAccel(0, -1, 0);
    }
    double start = emscripten_get_now();
    app->driver->frame();
    vl_page_frame_time(emscripten_get_now() - start);
    std::string name = app->driver->runningSceneName();
    if (name != app->scene) {
        app->scene = name;
        vl_page_scene(name.c_str());
    }
}

void tick() {
    double now = emscripten_get_now() / 1000.0;
    double elapsed = now - app->last;
    app->last = now;
    if (app->lockstep || app->hidden || app->driver->quitRequested()) return;
    app->owed += elapsed;
    int steps = 0;
    while (app->owed >= kStep && steps < kMostStepsPerTick) {
        gameFrame();
        app->owed -= kStep;
        ++steps;
    }
    if (steps == kMostStepsPerTick) app->owed = 0;
}

bool createContext() {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = false;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attrs);
    return context > 0 && emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

}  // namespace

extern "C" {

// --- called by the page ---
EMSCRIPTEN_KEEPALIVE void vl_resize(int widthPixels, int heightPixels) {
    if (!app || widthPixels <= 0 || heightPixels <= 0) return;
    app->renderer->setScreenSize(widthPixels, heightPixels);
    engine::Director::instance().setFrameSize(float(widthPixels), float(heightPixels));
}

// phase: 0 began, 1 moved, 2 ended, 3 cancelled; x, y in canvas pixels (origin top left).
EMSCRIPTEN_KEEPALIVE void vl_touch(int phase, int id, float x, float y) {
    if (!app || phase < 0 || phase > 3) return;
    auto& director = engine::Director::instance();
    director.input().pushTouch(engine::TouchPhase(phase), id, director.pixelToDesign(x, y));
}

EMSCRIPTEN_KEEPALIVE void vl_back() {
    if (app) engine::Director::instance().input().pushBack();
}

EMSCRIPTEN_KEEPALIVE void vl_accel(double x, double y, double z) {
    if (app) engine::Director::instance().input().pushAccel(x, y, z);
}

EMSCRIPTEN_KEEPALIVE void vl_shake() {
    if (!app) return;
    engine::Director::instance().input().pushAccel(0, 1.5, 0);
    app->uprightPending = true;
}

EMSCRIPTEN_KEEPALIVE void vl_visible(int visible) {
    if (!app || app->hidden == !visible) return;
    app->hidden = !visible;
    if (app->hidden) {
        app->driver->pause();
    } else {
        app->driver->resume();
        app->last = emscripten_get_now() / 1000.0;  // no time jump after the pause
        app->owed = 0;
    }
}

EMSCRIPTEN_KEEPALIVE void vl_context_restored() {
    if (app) engine::Director::instance().onContextLost();
}

// --- for tests ---
// Frames stepped in a row draw only the last one on the screen (render targets, such as the
// painting canvas, are drawn every frame), as the headless runs do between their shots.
EMSCRIPTEN_KEEPALIVE void vl_step(int frames) {
    for (int i = 0; app && i < frames && !app->driver->quitRequested(); ++i) {
        app->renderer->setScreenEnabled(i == frames - 1);
        gameFrame();
    }
    if (app) app->renderer->setScreenEnabled(true);
}

EMSCRIPTEN_KEEPALIVE void vl_run_freely() {
    if (!app) return;
    app->lockstep = false;
    app->last = emscripten_get_now() / 1000.0;
    app->owed = 0;
}

EMSCRIPTEN_KEEPALIVE int vl_trace_count() { return app ? int(app->driver->traceLines().size()) : 0; }

EMSCRIPTEN_KEEPALIVE const char* vl_trace_line(int i) {
    if (!app || i < 0 || i >= vl_trace_count()) return "";
    return app->driver->traceLines()[size_t(i)].c_str();
}

EMSCRIPTEN_KEEPALIVE int vl_shot(const char* file) { return app && app->driver->shot(file) ? 1 : 0; }

}  // extern "C"

int main() {
    if (!createContext()) {
        vl_console("vetlumo: this browser gives no WebGL 1 context; the game cannot start");
        return 1;
    }
    app = new WebApp;  // lives as long as the page
    app->renderer = std::make_unique<engine::GLRenderer>();
    if (!app->renderer->ok()) {
        vl_console("vetlumo: the GL ES 2.0 shader program does not build in this browser");
        return 1;
    }
    app->lockstep = vl_page_lockstep() != 0;
    vl_storage_open(kProgressFolder);

    headless::Options options;
    options.settingsPath = std::string(kProgressFolder) + "/settings.txt";
    options.photoPath = "/tmp/VetlumoScreenShot.png";
    app->driver = std::make_unique<headless::Driver>(options);
    engine::GLRenderer* renderer = app->renderer.get();
    app->driver->beforeLaunch = [renderer] {
        app->port.setRecorder(&app->driver->host());
        setHostPort(&app->port);
        engine::Audio::instance().setBackend(std::make_unique<web::WebAudio>());
        vl_page_install();  // sizes the canvas (vl_resize) before the first frame
        engine::setCurrentRenderer(renderer);
    };
    app->driver->shotHandler = [renderer](const std::string& file) { return engine::writeScreenShot(*renderer, file); };
    AdManager::getinstance()->captureScreen = [renderer](const std::string& path) {
        return engine::captureSceneToPng(*renderer, kPhotoWidth, kPhotoHeight, path);
    };
    app->driver->boot();
    app->last = emscripten_get_now() / 1000.0;
    emscripten_set_main_loop(tick, 0, false);
    return 0;
}
