// Memory of the whole scripted playthrough (bench/playthrough.txt: fresh install, Trixie's full
// visit, a mini game won) with the GL renderer drawing every frame on an offscreen context, so the
// pictures are decoded and uploaded as on a device (Mesa keeps textures in process memory).
// Counters: peak resident memory, resident memory before the run, the most picture memory
// uploaded at once and at the end, and the pictures still uploaded at the end beyond what the last
// screen needs when opened on its own (textures of earlier screens that were not let go).
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/director.h"
#include "engine/gl/gl_renderer.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "minigames/MinigamesDialogueScene.h"
#include "platform/desktop/gl_window.h"
#include "platform/headless/driver.h"

namespace {

std::string playthrough() {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "playthrough.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

double residentMB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakResidentMB() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The uploaded pictures: how many, and their RGBA bytes.
struct Uploaded {
    int count = 0;
    double mb = 0;
};
Uploaded uploaded() {
    Uploaded u;
    for (engine::Texture* t : engine::TextureCache::instance().liveTextures())
        if (t->handle && !t->isRenderTarget()) {
            ++u.count;
            u.mb += double(t->width()) * double(t->height()) * 4 / (1024.0 * 1024.0);
        }
    return u;
}

void BM_PlaythroughMemory(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    auto window = desktop::GLWindow::open(
        {.title = "bench", .width = 640, .height = 960, .visible = false, .resizable = false, .vsync = false}, error);
    if (!window) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    const std::string script = playthrough();
    const std::string settings = "/tmp/vetlumo-bench-memory-" + std::to_string(::getpid()) + ".settings";
    Uploaded peak, atEnd, alone;
    double before = 0;
    for (auto _ : state) {
        before = residentMB();
        std::remove(settings.c_str());
        std::srand(1);  // rand() as in a new process of the game, for the mini game's draws
        auto renderer = std::make_unique<engine::GLRenderer>();
        renderer->setScreenSize(640, 960);
        // Swap as the desktop host does, then wait for the frame: the host paces frames at 60 a
        // second, while this loop would run ahead and let Mesa queue frame after frame (over a
        // gigabyte of queued work by the checkup).
        renderer->setPresentHook([&window] {
            window->swap();
            glFinish();
        });
        engine::setCurrentRenderer(renderer.get());
        {
            headless::Driver d({.settingsPath = settings});
            d.boot();
            std::istringstream lines(script);
            auto sample = [&] {
                Uploaded now = uploaded();
                if (now.mb > peak.mb) peak = now;
            };
            for (std::string line; std::getline(lines, line);) {
                // Waits are played a frame at a time, so the picture memory is seen after each.
                std::istringstream words(line);
                std::string command;
                double amount = 0;
                words >> command >> amount;
                if (command == "frames" || command == "wait") {
                    const long n = command == "wait" ? std::lround(amount * 60) : long(amount);
                    for (long i = 0; i < n; ++i) {
                        d.frame();
                        sample();
                    }
                    continue;
                }
                if (d.runLine(line, error) != 0) {
                    state.SkipWithError(error.c_str());
                    break;
                }
                sample();
            }
            atEnd = uploaded();
            // The last screen opened again on its own, from an empty stage: what it needs.
            if (d.runningSceneName() == "MinigamesDialogueScene") {
                engine::Director::instance().replaceScene(engine::Scene::create());
                d.frame();
                engine::Director::instance().replaceScene(MinigamesDialogueScene::scene());
                d.frames(2);
                alone = uploaded();
            } else {
                alone = atEnd;
            }
        }
        engine::setCurrentRenderer(nullptr);
    }
    std::remove(settings.c_str());
    state.counters["peak_rss_MB"] = peakResidentMB();
    state.counters["rss_before_MB"] = before;
    state.counters["peak_pictures_MB"] = peak.mb;
    state.counters["peak_pictures"] = peak.count;
    state.counters["end_pictures_MB"] = atEnd.mb;
    state.counters["end_pictures"] = atEnd.count;
    state.counters["leftover_pictures"] = atEnd.count - alone.count;
}
BENCHMARK(BM_PlaythroughMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
