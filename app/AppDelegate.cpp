// Launch and lifecycle of the game (see AppDelegate.h).
#include "app/AppDelegate.h"

#include "core/DesignSize.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/scene.h"

// Sets up the director before giving it the first scene, so that scene starts with the design
// resolution and frame interval in place. Each stop or pause made on entering the background has
// its matching start or resume on the way back.
bool AppDelegate::applicationDidFinishLaunching() {
    auto& director = engine::Director::instance();
    director.setDisplayStats(false);
    director.setDesignResolution(design::W, design::H);
    // The interval is in seconds per frame, about 0.0167 s here. The 1.0 keeps the division in
    // floating point; 1 / 60 in integers would give 0.
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(createFirstScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::log("application entered the background");
    engine::Director::instance().stopAnimation();
    engine::Audio::instance().pauseBackgroundMusic();
    engine::Audio::instance().pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::log("application returns to the foreground");
    engine::Director::instance().startAnimation();
    engine::Audio::instance().resumeBackgroundMusic();
    engine::Audio::instance().resumeAllEffects();
}
