// Frame cost of the GL renderer on an offscreen context (SDL offscreen video driver, Mesa): a
// 500-sprite scene of turning sprites, drawn whole each frame (actions, visit, clear, batched
// submit, present, glFinish so the GPU's share counts), with the pictures shared, grouped or
// interleaved; and the CPU-only draw-list build of the same scene. Counters: draw calls, quads.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/files.h"
#include "engine/gl/gl_renderer.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "platform/desktop/gl_window.h"

namespace {

constexpr int kSprites = 500;

std::string pictureName(int p) {
    std::string name = "p0.png";
    name[1] = char('0' + p);
    return name;
}

// The offscreen context and four 64 x 64 pictures, made once for the whole run.
struct Bench {
    std::unique_ptr<desktop::GLWindow> window;
    std::string assets;
    Bench() {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window = desktop::GLWindow::open(
            {.title = "bench", .width = 640, .height = 960, .visible = false, .resizable = false, .vsync = false},
            error);
        if (!window) std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        std::string folder = "vl_bench_render_";
        folder += std::to_string(::getpid());
        assets = (std::filesystem::temp_directory_path() / folder).string();
        std::filesystem::create_directories(assets);
        for (int p = 0; p < 4; ++p) {
            std::vector<uint8_t> rgba(64 * 64 * 4);
            for (size_t i = 0; i < rgba.size(); i += 4) {
                rgba[i] = uint8_t(60 * p);
                rgba[i + 1] = uint8_t(255 - 60 * p);
                rgba[i + 2] = uint8_t((i / 4) % 64 * 4);
                rgba[i + 3] = uint8_t(i % 7 ? 255 : 128);
            }
            engine::writePng(assets + "/" + pictureName(p), 64, 64, rgba.data(), false);
        }
        engine::setAssetRoot(assets);
    }
    ~Bench() {
        std::error_code ec;
        std::filesystem::remove_all(assets, ec);
    }
};

Bench& bench() {
    static Bench b;
    return b;
}

enum class Layout { Shared, Grouped, Interleaved };

// Builds the scene on the director: sprite i uses picture pictureOf(i), spread over the screen.
void buildScene(Layout layout) {
    auto& d = engine::Director::instance();
    d.reset();
    d.setDesignResolution(640, 960);
    d.setFrameSize(640, 960);
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        int picture = layout == Layout::Shared ? 0 : layout == Layout::Grouped ? i * 4 / kSprites : i % 4;
        auto* s = engine::Sprite::create(pictureName(picture));
        s->setPosition(float(i * 37 % 640), float(i * 53 % 960));
        s->setRotation(float(i));
        s->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0, 90)));
        scene->addChild(s);
    }
    d.runWithScene(scene);
}

void tearDown() {
    engine::Director::instance().reset();
    engine::drainAutoreleasePool();
    engine::TextureCache::instance().removeAll();
}

void BM_FrameDraw500Sprites(benchmark::State& state) {
    if (!bench().window) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    auto layout = Layout(state.range(0));
    engine::GLRenderer renderer;
    renderer.setScreenSize(640, 960);
    engine::setCurrentRenderer(&renderer);
    buildScene(layout);
    engine::Director::instance().mainLoop(1.0f / 60);  // uploads the pictures
    glFinish();
    for (auto _ : state) {
        engine::Director::instance().mainLoop(1.0f / 60);
        glFinish();
    }
    state.counters["draw_calls"] = renderer.drawCallsLastFrame();
    state.counters["quads"] = kSprites;
    tearDown();
    engine::setCurrentRenderer(nullptr);
}
BENCHMARK(BM_FrameDraw500Sprites)
    ->Arg(int(Layout::Shared))
    ->Arg(int(Layout::Grouped))
    ->Arg(int(Layout::Interleaved))
    ->ArgName("layout_shared0_grouped1_interleaved2")
    ->Unit(benchmark::kMicrosecond);

void BM_DrawListBuild500Sprites(benchmark::State& state) {
    bench();  // the pictures (sizes only; nothing is drawn)
    buildScene(Layout::Grouped);
    engine::DrawList list;
    for (auto _ : state) {
        list.clear();
        engine::Director::instance().visitRunningScene(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["batches"] = list.batches();
    tearDown();
}
BENCHMARK(BM_DrawListBuild500Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
