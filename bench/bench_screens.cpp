// Screen budgets, one row per screen the game has (the app's screens, the mini-game menu and the
// four arcade games, every cell of the stage routing table): the build with a cold texture cache,
// the decode of the same screen's pictures, a warm-cache revisit, and the cost of one frame
// (update plus draw-list build, no GL) at the screen's busiest moment. Screens are opened through
// the in-process headless driver. Counters: pictures, quads, batches, allocations per frame, and
// the build's share of the decode time ("x_decode"). With an offscreen GL context (SDL's offscreen
// driver, Mesa), the Open rows build each screen cold with the GL renderer installed and draw its
// first frame (uploads included, glFinish at the end), against the raw decode of the pictures that
// frame draws. Run: bench_screens [--benchmark_filter=Frame/].
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "app/MenuScene.h"
#include "app/SelectionScene.h"
#include "app/SplashScene.h"
#include "app/StageRouting.h"
#include "app/StoryDialogueScene.h"
#include "bench/bench_support.h"
#include "dressup/DressupScene.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/gl/gl_renderer.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "minigames/CarRacingMiniGame.h"
#include "minigames/FruitsMiniGame.h"
#include "minigames/HammerMiniGame.h"
#include "minigames/MinigamesDialogueScene.h"
#include "minigames/PopBaloonMiniGame.h"
#include "platform/desktop/gl_window.h"
#include "platform/headless/driver.h"

using benchsupport::driver;
using engine::Director;
using engine::Scene;

namespace {

// --- the screens ---

struct Screen {
    std::string name;
    int patient = 1;  // SelectionScene::characterseleted
    int stage = 1;    // StoryDialogueScene::SCENETAG
    Scene* (*make)() = nullptr;
    // Brings a freshly opened screen to its busiest moment (default: 3 s of running).
    std::function<void(headless::Driver&)> busy;
    int framesPerOpening = 300;  // frames measured before the screen is opened again
};

void prepare(const Screen& s) {
    SelectionScene::characterseleted = s.patient;
    StoryDialogueScene::SCENETAG = s.stage;
    MinigamesDialogueScene::flagselection = false;
}

template <class T>
T* shownLayer() {
    Scene* s = Director::instance().getShownScene();
    if (!s) return nullptr;
    for (engine::Node* c : s->getChildren())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

engine::Vec2 centre(const engine::Node* n) {
    engine::Rect b = n->boundingBox();
    engine::Vec2 c{b.midX(), b.midY()};
    return n->getParent() ? n->getParent()->convertToWorldSpace(c) : c;
}

void tapNode(headless::Driver& d, const engine::Node* n) {
    if (!n) return;
    engine::Vec2 c = centre(n);
    d.tap(c.x, c.y);
}

// The dress-up screen's end of visit: all four categories dressed, the next button pressed, the
// great-job dialog closed; the sparkle circles the next-patient button.
void dressAndFinish(headless::Driver& d) {
    d.wait(1.0);
    auto* screen = shownLayer<DressupScene>();
    if (!screen) return;
    for (dressup::Category c : {dressup::kShirts, dressup::kHats, dressup::kBands, dressup::kGlasses}) {
        tapNode(d, screen->categoryButton(c));
        d.wait(0.7);
        tapNode(d, screen->thumbnail(c, 1));
        d.wait(0.3);
    }
    d.wait(1.2);
    tapNode(d, screen->nextButton());
    d.wait(4.0);  // the dialog's bounce and the star flight (touches wait for its landing)
    tapNode(d, screen->thanksButton());
    d.wait(1.0);
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = [] {
        std::vector<Screen> v;
        // The splash hands over to the menu at 3 s: measure it from 1 s, one second at a time.
        v.push_back({.name = "SplashScene",
                     .make = &SplashScene::scene,
                     .busy = [](headless::Driver& d) { d.wait(1.0); },
                     .framesPerOpening = 60});
        v.push_back({.name = "MenuScene", .make = &MenuScene::scene});
        v.push_back({.name = "SelectionScene", .make = &SelectionScene::scene});
        v.push_back({.name = "StoryDialogueScene", .make = &StoryDialogueScene::scene});
        v.push_back({.name = "MinigamesDialogueScene", .make = &MinigamesDialogueScene::scene});
        // The arcade games after 6 s: items falling, pets and balloons up, cars on the road.
        auto playing = [](headless::Driver& d) { d.wait(6.0); };
        v.push_back({.name = "FruitsMiniGame", .make = &FruitsMiniGame::scene, .busy = playing});
        v.push_back({.name = "HammerMiniGame", .make = &HammerMiniGame::scene, .busy = playing});
        v.push_back({.name = "PopBaloonMiniGame", .make = &PopBaloonMiniGame::scene, .busy = playing});
        v.push_back({.name = "CarRacingMiniGame", .make = &CarRacingMiniGame::scene, .busy = playing});
        for (const StageRoute* r = stageRoutesBegin(); r != stageRoutesEnd(); ++r) {
            Screen s{.name = r->event, .patient = r->patient, .stage = r->stage, .make = r->scene};
            if (r->stage == 4) s.busy = dressAndFinish;
            v.push_back(s);
        }
        return v;
    }();
    return all;
}

// --- opening and emptying ---

// Replaces the running screen with an empty one and drops every cached picture, sheet and
// picture header: the next build starts cold.
void emptyStage(bool cold) {
    headless::Driver& d = driver();
    Director::instance().replaceScene(Scene::create());
    d.frame();
    if (cold) {
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeUnusedTextures();
        engine::clearImageSizeCache();
    }
}

// Builds the screen and lets it enter (the frame the replacement takes effect in).
void open(const Screen& s) {
    prepare(s);
    Director::instance().replaceScene(s.make());
    driver().frame();
}

// The pictures of the shown screen: every live texture made from a file.
std::vector<std::string> livePictures() {
    std::set<std::string> paths;
    for (engine::Texture* t : engine::TextureCache::instance().liveTextures())
        if (!t->path().empty()) paths.insert(t->path());
    return {paths.begin(), paths.end()};
}

double decodeSeconds(const std::vector<std::string>& pictures) {
    auto start = std::chrono::steady_clock::now();
    for (const std::string& p : pictures) {
        engine::Image image;
        engine::decodeImage(p, image);
        benchmark::DoNotOptimize(image.rgba.data());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The screen's pictures, found by one cold build; and the best of a few decodes of them.
struct Pictures {
    std::vector<std::string> files;
    double decode = 0;
};
Pictures picturesOf(const Screen& s) {
    emptyStage(true);
    open(s);
    Pictures p{livePictures(), 1e9};
    for (int i = 0; i < 3; ++i) p.decode = std::min(p.decode, decodeSeconds(p.files));
    return p;
}

// --- benchmarks ---

void decodeBench(benchmark::State& state, const Screen& s) {
    Pictures p = picturesOf(s);
    for (auto _ : state) benchmark::DoNotOptimize(decodeSeconds(p.files));
    state.counters["pictures"] = double(p.files.size());
}

void buildBench(benchmark::State& state, const Screen& s, bool cold) {
    Pictures p = picturesOf(s);
    // A warm revisit: the pictures stay in the cache (held here) while the screen is away.
    std::vector<engine::RefPtr<engine::Texture>> held;
    if (!cold)
        for (const std::string& f : p.files) held.emplace_back(engine::TextureCache::instance().addImage(f));
    double built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emptyStage(cold);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        open(s);
        built += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["pictures"] = double(p.files.size());
    state.counters["decode_us"] = p.decode * 1e6;
    // The build's time as a share of the decode time (budget: 1.5 cold, 0.1 warm).
    if (state.iterations() > 0 && p.decode > 0)
        state.counters["x_decode"] = built / double(state.iterations()) / p.decode;
}

void frameBench(benchmark::State& state, const Screen& s) {
    headless::Driver& d = driver();
    // The list the screen's frame gets (culled to the screen), reused as the director reuses its own.
    engine::DrawList list;
    list.culling = true;
    list.bounds = {0, 0, Director::instance().getWinSize().width, Director::instance().getWinSize().height};
    int left = 0;
    uint64_t allocations = 0, measured = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            emptyStage(false);
            open(s);
            if (s.busy)
                s.busy(d);
            else
                d.wait(3.0);
            left = s.framesPerOpening;
            state.ResumeTiming();
        }
        --left;
        const uint64_t before = benchsupport::allocations.load(std::memory_order_relaxed);
        d.frame();
        list.clear();
        Director::instance().visitRunningScene(list);
        benchmark::DoNotOptimize(list.quads.data());
        // The first frame after an opening fills the reused list: counted from the second on.
        if (left < s.framesPerOpening - 1) {
            allocations += benchsupport::allocations.load(std::memory_order_relaxed) - before;
            ++measured;
        }
    }
    state.counters["allocs_per_frame"] = measured ? double(allocations) / double(measured) : 0;
    std::set<const engine::Texture*> textures;
    for (const engine::Quad& q : list.quads) textures.insert(q.texture);
    state.counters["pictures"] = double(textures.size());
    state.counters["quads"] = double(list.quads.size());
    state.counters["batches"] = double(list.batches());
}

// --- with the GL renderer ---

// The offscreen context and its renderer, made on first use; null without GL.
engine::GLRenderer* glRenderer() {
    static std::unique_ptr<desktop::GLWindow> window;
    static std::unique_ptr<engine::GLRenderer> renderer;
    static bool tried = false;
    if (!tried) {
        tried = true;
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        window = desktop::GLWindow::open(
            {.title = "bench", .width = 640, .height = 960, .visible = false, .resizable = false, .vsync = false},
            error);
        if (!window) {
            std::fprintf(stderr, "bench_screens: %s\n", error.c_str());
            return nullptr;
        }
        renderer = std::make_unique<engine::GLRenderer>();
        renderer->setScreenSize(640, 960);
        if (!renderer->ok()) renderer.reset();
    }
    return renderer.get();
}

// The pictures the shown screen's next frame draws (quads left after culling to the screen).
std::vector<std::string> drawnPictures() {
    engine::DrawList list;
    list.culling = true;
    list.bounds = {0, 0, Director::instance().getWinSize().width, Director::instance().getWinSize().height};
    Director::instance().visitRunningScene(list);
    std::set<std::string> paths;
    for (const engine::Quad& q : list.quads)
        if (q.texture && !q.texture->path().empty()) paths.insert(q.texture->path());
    return {paths.begin(), paths.end()};
}

void openGLBench(benchmark::State& state, const Screen& s) {
    engine::GLRenderer* renderer = glRenderer();
    if (!renderer) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    engine::setCurrentRenderer(renderer);
    emptyStage(true);
    open(s);
    const std::vector<std::string> drawn = drawnPictures();
    double decode = 1e9;
    for (int i = 0; i < 3; ++i) decode = std::min(decode, decodeSeconds(drawn));
    double built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emptyStage(true);
        glFinish();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        open(s);  // the frame it enters in is drawn: the first frame
        glFinish();
        built += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    emptyStage(true);
    engine::setCurrentRenderer(nullptr);
    state.counters["pictures"] = double(drawn.size());
    state.counters["decode_us"] = decode * 1e6;
    // Budget: 1.3.
    if (state.iterations() > 0 && decode > 0) state.counters["x_decode"] = built / double(state.iterations()) / decode;
}

void registerAll() {
    for (const Screen& s : screens()) {
        benchmark::RegisterBenchmark(("Decode/" + s.name).c_str(), [&s](benchmark::State& st) {
            decodeBench(st, s);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BuildCold/" + s.name).c_str(), [&s](benchmark::State& st) {
            buildBench(st, s, true);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BuildWarm/" + s.name).c_str(), [&s](benchmark::State& st) {
            buildBench(st, s, false);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Frame/" + s.name).c_str(), [&s](benchmark::State& st) {
            frameBench(st, s);
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Open/" + s.name).c_str(), [&s](benchmark::State& st) {
            openGLBench(st, s);
        })->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    driver();
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchsupport::endDriver();
    return 0;
}
