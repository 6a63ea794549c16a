// The offscreen GL fixture (see render_fixture.h).
#include "tests/render/render_fixture.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>

#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/texture.h"

namespace {
// Mesa's software driver is unloaded when the GL display goes, before the leak check at exit runs;
// the few allocations it keeps could then not be named (and matched by lsan.supp). Keeping it
// loaded for the life of the process lets the check name them.
[[maybe_unused]] const bool kDriverKept = [] {
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri", "/usr/lib/dri"}) {
        const std::string path = std::string(dir) + "/swrast_dri.so";
        // RTLD_NODELETE keeps the library mapped even after its last handle is closed. The first
        // readable path ends the search, whether or not dlopen succeeds with it.
        if (::access(path.c_str(), R_OK) == 0) return dlopen(path.c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr;
    }
    return false;
}();
}  // namespace

Pixel Picture::at(int x, int y) const {
    // No byte read back can be -1, so a pixel outside the picture differs from every stored one.
    if (x < 0 || y < 0 || x >= w || y >= h) return {-1, -1, -1, -1};
    // Rows lie one after another with four bytes a pixel: in a picture 4 wide, at(1, 1) starts at
    // byte (1 * 4 + 1) * 4 = 20.
    const uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void writeTestPicture(const std::string& path, int w, int h, const std::vector<Pixel>& pixels) {
    std::vector<uint8_t> rgba;
    for (const Pixel& p : pixels) rgba.insert(rgba.end(), {uint8_t(p.r), uint8_t(p.g), uint8_t(p.b), uint8_t(p.a)});
    // A pixel list that does not fill w x h stops here, before the encoder could read past the
    // buffer. The ASSERT leaves this helper alone; its caller goes on.
    ASSERT_EQ(rgba.size(), size_t(w) * size_t(h) * 4);
    ASSERT_TRUE(engine::writePng(path, w, h, rgba.data(), false));
}

::testing::AssertionResult near(Pixel a, Pixel e, int tol) {
    // Both ends are inclusive: an expected 128 with tolerance 2 accepts 126 to 130.
    auto off = [tol](int x, int y) { return x < y - tol || x > y + tol; };
    if (off(a.r, e.r) || off(a.g, e.g) || off(a.b, e.b) || off(a.a, e.a))
        return ::testing::AssertionFailure()
               << "pixel (" << a.r << "," << a.g << "," << a.b << "," << a.a << ") is not near (" << e.r << "," << e.g
               << "," << e.b << "," << e.a << ")";
    return ::testing::AssertionSuccess();
}

void RenderTest::SetUpTestSuite() {
    desktop::useOffscreenVideo();
    std::string error;
    window = desktop::GLWindow::open(
        {.title = "render tests", .width = 640, .height = 960, .visible = false, .resizable = false, .vsync = false},
        error);
    ASSERT_TRUE(window) << error;
    // The process id keeps the folders of test processes running side by side apart.
    assets = (std::filesystem::temp_directory_path() / ("vl_render_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(assets);
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255}, clear{0, 0, 0, 0}, green{0, 255, 0, 255};
    // 4 x 2: left half red, right half blue.
    writeTestPicture(assets + "/halves.png", 4, 2, {red, red, blue, blue, red, red, blue, blue});
    // 2 x 2: top row green, bottom row a hole.
    writeTestPicture(assets + "/hole.png", 2, 2, {green, green, clear, clear});
    writeTestPicture(assets + "/dot.png", 1, 1, {{255, 255, 255, 255}});
}

void RenderTest::TearDownTestSuite() {
    window.reset();
    std::error_code ec;
    // With an error code a failed removal does not throw out of the teardown.
    std::filesystem::remove_all(assets, ec);
}

void RenderTest::SetUp() {
    ASSERT_TRUE(window);
    window->makeCurrent();  // other tests may have made (and dropped) contexts of their own
    auto& d = engine::Director::instance();
    d.reset();
    // Design and frame size are equal, so one design point is one pixel until a test calls
    // screenSize().
    d.setDesignResolution(640, 960);
    d.setFrameSize(640, 960);
    engine::setAssetRoot(assets);
    // Sizes cached and one-time messages logged by earlier tests must not decide what this test
    // sees.
    engine::clearImageSizeCache();
    engine::resetLogOnce();
    // The sink holds a pointer to this fixture, so TearDown has to take it out before the object
    // goes.
    engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
    renderer = std::make_unique<engine::GLRenderer>();
    ASSERT_TRUE(renderer->ok());
    renderer->setScreenSize(640, 960);
    engine::setCurrentRenderer(renderer.get());
    scene = engine::Scene::create();
    scene->setName("RenderScene");
    d.runWithScene(scene);
}

void RenderTest::TearDown() {
    // The scene, the pooled objects and the cached textures go first, while the renderer is still
    // there; destroying it earlier would leave them without one.
    engine::Director::instance().reset();
    engine::drainAutoreleasePool();
    engine::TextureCache::instance().removeAll();
    renderer.reset();  // also uninstalls itself
    EXPECT_EQ(engine::currentRenderer(), nullptr);
    engine::setLogSink(nullptr);
    engine::setAssetRoot("");
}

Picture RenderTest::screen() {
    Picture p;
    // A null texture stands for the screen itself.
    EXPECT_TRUE(renderer->readPixels(nullptr, p.w, p.h, p.rgba));
    return p;
}

Picture RenderTest::target(engine::Texture* t) {
    Picture p;
    EXPECT_TRUE(renderer->readPixels(t, p.w, p.h, p.rgba));
    return p;
}

void RenderTest::frame() { engine::Director::instance().mainLoop(1.0f / 60.0f); }

void RenderTest::screenSize(int w, int h) {
    // Renderer and director each keep a size of their own, so both are told.
    renderer->setScreenSize(w, h);
    engine::Director::instance().setFrameSize(float(w), float(h));
}

engine::Quad solidQuad(const engine::Rect& r, engine::Color4B c, engine::BlendFunc blend, engine::Scissor scissor,
                       engine::Texture* texture) {
    const float uv[4] = {0, 0, 1, 1};
    // The identity transform leaves the rectangle as given, and the uv range covers the whole
    // texture.
    return engine::makeQuad(engine::Affine{}, r, uv, c, texture, blend, scissor);
}
