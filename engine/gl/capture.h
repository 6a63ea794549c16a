// Pictures of what the renderer drew: the screen or a render target written as a PNG, and the
// running scene drawn into an off-screen canvas and saved (the gallery photo). Straight alpha in
// the files; the screen is written opaque. Draws nothing on its own except in captureSceneToPng.
#pragma once
#include <string>

namespace engine {

class Renderer;
class Texture;

// Reads the screen (target null) or a render target back and writes it to `path`; false + one log
// line when it cannot.
bool writeRenderPng(Renderer& renderer, Texture* target, const std::string& path);
// Draws the running scene onto the screen now (cleared black) and writes that picture.
bool writeScreenShot(Renderer& renderer, const std::string& path);
// Draws the running scene into a fresh w x h canvas (opaque black first, one point per pixel, the
// design area's bottom-left corner at the canvas's) and writes it; the canvas is freed afterwards.
bool captureSceneToPng(Renderer& renderer, int w, int h, const std::string& path);

}  // namespace engine
