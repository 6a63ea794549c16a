// What the Android host's rendering view and activity ask of the library, without JNI types:
// surface created (first time launches the game and, when the view has made a GL context current,
// installs the renderer and the photo capture; later = lost drawing context), one frame,
// touches in pixels, Back, raw accelerometer samples, background and foreground, and where the
// settings and assets live. Everything here runs on the rendering thread except input, which the
// engine queues.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/input.h"

namespace android_host {

void setDataDir(const std::string& dir);   // before surfaceCreated: opens the settings store there
void setAssetDir(const std::string& dir);  // before surfaceCreated: unpacked asset root
void setFixedStep(float seconds);          // > 0: every frame advances exactly this; 0: the clock
void surfaceCreated(int widthPixels, int heightPixels);
void renderFrame();
// Touch points: id and position in pixels from the surface's top-left corner.
void touches(engine::TouchPhase phase, const std::vector<std::pair<int, engine::Vec2>>& pixels);
void backPressed();
void accelerometer(float x, float y, float z);  // m/s^2 as the sensor reports them
void paused();
void resumed();

// Android reports m/s^2 with +y up the screen; the game wants g with an upright portrait phone
// reading y = -1.
engine::Acceleration toGameAcceleration(float x, float y, float z);

// File name of the settings store inside the data folder.
inline constexpr const char* kSettingsFileName = "vetlumo.settings";

}  // namespace android_host
