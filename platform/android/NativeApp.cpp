// The Android host's lifecycle and input mapped onto the director (see NativeApp.h).
#include "platform/android/NativeApp.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/AppDelegate.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace android_host {
namespace {

constexpr float kStandardGravity = 9.81f;
constexpr float kLongestFrame = 0.25f;  // a stall (debugger, slow device) does not jump the game ahead

using Clock = std::chrono::steady_clock;

struct State {
    std::unique_ptr<AppDelegate> app;  // created on the first surface, lives as long as the process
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

void surfaceCreated(int widthPixels, int heightPixels) {
    engine::Director& director = engine::Director::instance();
    director.setFrameSize(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    if (!state().app) {
        state().app = std::make_unique<AppDelegate>();
        state().app->run();
        return;
    }
    engine::log("surface recreated: restoring the drawing context");
    director.onContextLost();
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
