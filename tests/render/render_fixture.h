// Shared fixture for the GL tests: one hidden offscreen GL ES window for the whole suite (SDL's
// offscreen video driver, no X server), a fresh GLRenderer per test installed as the current
// renderer, a running scene on the director, generated test pictures in a temporary asset folder,
// and small helpers to read and compare pixels.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/gl/gl_renderer.h"
#include "engine/scene.h"
#include "platform/desktop/gl_window.h"

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
};

// Pixels read back (top row first), indexed from the top-left corner.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    Pixel at(int x, int y) const;
};

// Writes an RGBA picture (rows from the top, straight alpha) as a PNG test asset.
void writeTestPicture(const std::string& path, int w, int h, const std::vector<Pixel>& pixels);

::testing::AssertionResult near(Pixel actual, Pixel expected, int tolerance = 2);

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    Picture screen();                    // reads the screen back
    Picture target(engine::Texture* t);  // reads a render target back
    void frame();                        // one director frame: visit, clear, submit, present
    void screenSize(int w, int h);       // the framebuffer's pixel size (the window is 640 x 960)

    static inline std::unique_ptr<desktop::GLWindow> window;
    static inline std::string assets;  // the generated pictures live here
    std::unique_ptr<engine::GLRenderer> renderer;
    engine::Scene* scene = nullptr;
    std::vector<std::string> logs;
};

// A quad of the given design rectangle and colour (straight alpha; premultiplied here).
engine::Quad solidQuad(const engine::Rect& r, engine::Color4B c, engine::BlendFunc blend = engine::BlendFunc::normal(),
                       engine::Scissor scissor = {}, engine::Texture* texture = nullptr);
