// The Android host's lifecycle and input mapped onto the director, and the GL renderer drawing into
// the view's context (see NativeApp.h).
#include "platform/android/NativeApp.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/AppDelegate.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "host/AdManager.h"

#if VETLUMO_ANDROID_GL
#include <EGL/egl.h>

#include "engine/gl/capture.h"
#include "engine/gl/gl_renderer.h"
#endif

namespace android_host {
namespace {

constexpr float kStandardGravity = 9.81f;
constexpr float kLongestFrame = 0.25f;  // a stall (debugger, slow device) does not jump the game ahead

using Clock = std::chrono::steady_clock;

struct State {
    std::unique_ptr<AppDelegate> app;  // created on the first surface, lives as long as the process
#if VETLUMO_ANDROID_GL
    std::unique_ptr<engine::GLRenderer> renderer;  // made on the first surface with a GL context
#endif
    float fixedStep = 0;
    bool haveLastFrame = false;
    Clock::time_point lastFrame;
};

State& state() {
    static State* s = new State();  // never destroyed: the VM may still call us during exit
    return *s;
}

}  // namespace

engine::Acceleration toGameAcceleration(float x, float y, float z) {
    return {-x / kStandardGravity, -y / kStandardGravity, -z / kStandardGravity};
}

void setDataDir(const std::string& dir) {
    engine::SettingsStore::instance().open(engine::joinPath(dir, kSettingsFileName));
}

void setAssetDir(const std::string& dir) { engine::setAssetRoot(dir); }

void setFixedStep(float seconds) { state().fixedStep = std::max(0.0f, seconds); }

namespace {

#if VETLUMO_ANDROID_GL
constexpr int kPhotoWidth = 640, kPhotoHeight = 960;  // the photo: the design area, one point a pixel

// The renderer draws into whatever GL context the host's view made current on this thread. Without
// one (a host that only drives the logic, like the JVM test) frames run without drawing. Returns
// true when a renderer was made now (a fresh one needs no restoring).
bool attachRenderer(int widthPixels, int heightPixels) {
    State& s = state();
    bool made = false;
    if (!s.renderer) {
        if (eglGetCurrentContext() == EGL_NO_CONTEXT) return false;
        auto renderer = std::make_unique<engine::GLRenderer>();
        if (!renderer->ok()) return false;  // the shader failure is logged by the renderer
        s.renderer = std::move(renderer);
        engine::setCurrentRenderer(s.renderer.get());
        AdManager::getinstance()->captureScreen = [](const std::string& path) {
            engine::GLRenderer* r = state().renderer.get();
            return r && engine::captureSceneToPng(*r, kPhotoWidth, kPhotoHeight, path);
        };
        made = true;
    }
    s.renderer->setScreenSize(widthPixels, heightPixels);
    return made;
}
#else
bool attachRenderer(int, int) { return false; }
#endif

}  // namespace

void surfaceCreated(int widthPixels, int heightPixels) {
    engine::Director& director = engine::Director::instance();
    director.setFrameSize(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    const bool freshRenderer = attachRenderer(widthPixels, heightPixels);
    if (!state().app) {
        state().app = std::make_unique<AppDelegate>();
        state().app->run();
        return;
    }
    // A later surface: the drawing context was lost. Programs, buffers, every texture and the
    // canvases' pixels come back; no screen is rebuilt.
    engine::log("surface recreated: restoring the drawing context");
    if (!freshRenderer) director.onContextLost();
}

void renderFrame() {
    State& s = state();
    float dt = s.fixedStep;
    const Clock::time_point now = Clock::now();
    if (dt <= 0) {
        const double interval = engine::Director::instance().getAnimationInterval();
        dt = s.haveLastFrame ? std::chrono::duration<float>(now - s.lastFrame).count() : static_cast<float>(interval);
        dt = std::clamp(dt, 0.0f, kLongestFrame);
    }
    s.lastFrame = now;
    s.haveLastFrame = true;
    engine::Director::instance().mainLoop(dt);
}

void touches(engine::TouchPhase phase, const std::vector<std::pair<int, engine::Vec2>>& pixels) {
    std::vector<std::pair<int, engine::Vec2>> points;
    points.reserve(pixels.size());
    for (const auto& [id, p] : pixels) points.emplace_back(id, engine::Director::instance().pixelToDesign(p.x, p.y));
    if (!points.empty()) engine::Director::instance().input().pushTouches(phase, points);
}

void backPressed() { engine::Director::instance().input().pushBack(); }

void accelerometer(float x, float y, float z) {
    const engine::Acceleration a = toGameAcceleration(x, y, z);
    engine::Director::instance().input().pushAccel(a.x, a.y, a.z);
}

void paused() {
    if (state().app) state().app->applicationDidEnterBackground();
}

void resumed() {
    if (state().app) state().app->applicationWillEnterForeground();
    state().haveLastFrame = false;  // no time jump for the time spent in the background
}

}  // namespace android_host
