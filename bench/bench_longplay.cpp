// Long play: each arcade game played for hours of simulated time (10 by default; set
// VL_LONGPLAY_HOURS to change it), once without input and once with a random tap every two
// seconds, and every stage screen left without input for as long (its endless fly loops, germ
// chains, wags and sparkles running), through the in-process headless driver. The first and the last simulated minute
// are measured frame by frame (update plus the screen's culled draw list, as a renderer would get it); the hours
// between only run. Counters, for the first (_first) and last (_last) minute: nodes in the tree, running actions, draw
// calls (batches of the culled list), CPU microseconds per simulated second (us_per_s), allocations per frame and the
// share of frames that allocated at all (alloc_frames: a frame that spawns makes new nodes and actions); `x_first` is
// the last minute's cost as a share of the first's; `games` counts the games played (a tap may win one or press its
// close button: the game is opened again). Run: bench_longplay [--benchmark_filter=Taps/|Stage/].
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "app/SelectionScene.h"
#include "app/StageRouting.h"
#include "app/StoryDialogueScene.h"
#include "bench/bench_support.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "minigames/CarRacingMiniGame.h"
#include "minigames/FruitsMiniGame.h"
#include "minigames/HammerMiniGame.h"
#include "minigames/MinigamesDialogueScene.h"
#include "minigames/PopBaloonMiniGame.h"
#include "platform/headless/driver.h"

using benchsupport::driver;
using engine::Director;
using engine::Scene;

namespace {

struct Game {
    const char* name;
    Scene* (*make)();
    bool basketAway = false;     // catch fruits: the basket is dragged off the screen first
    int patient = 0, stage = 0;  // a stage screen: SelectionScene::characterseleted, StoryDialogueScene::SCENETAG
};
const Game kGames[] = {
    {"FruitsMiniGame", &FruitsMiniGame::scene, true},
    {"HammerMiniGame", &HammerMiniGame::scene},
    {"PopBaloonMiniGame", &PopBaloonMiniGame::scene},
    {"CarRacingMiniGame", &CarRacingMiniGame::scene},
};

double hours() {
    const char* h = std::getenv("VL_LONGPLAY_HOURS");
    double v = h ? std::atof(h) : 10;
    return v > 0 ? v : 10;
}

void open(const Game& g) {
    MinigamesDialogueScene::flagselection = false;
    if (g.patient) {
        SelectionScene::characterseleted = g.patient;
        StoryDialogueScene::SCENETAG = g.stage;
    }
    Director::instance().replaceScene(g.make());
    driver().frame();
    if (g.basketAway) {
        driver().down(320, 150);
        driver().move(-600, 150);
        driver().up(-600, 150);
    }
}

void countTree(const engine::Node* n, int& nodes, int& actions) {
    ++nodes;
    actions += n->getNumberOfRunningActions();
    for (const engine::Node* c : n->getChildren()) countTree(c, nodes, actions);
}

struct Minute {
    int nodes = 0, actions = 0, draws = 0;
    double usPerSecond = 0, allocsPerFrame = 0;
    double allocatingFrames = 0;  // share of the frames that allocated at all
};

class Play {
public:
    Play(const Game& g, bool taps) : game_(g), taps_(taps), rng_(20270103) {
        list_.culling = true;
        list_.bounds = {0, 0, Director::instance().getWinSize().width, Director::instance().getWinSize().height};
        reopen();
        games_ = 1;
    }
    void reopen() {
        open(game_);
        scene_ = Director::instance().getShownScene();
    }
    // One frame; with `measure`, the screen's draw list is built too.
    void frame(bool measure) {
        if (taps_ && ++sinceTap_ >= 120) {
            sinceTap_ = 0;
            float x, y;
            do {
                x = std::uniform_real_distribution<float>(20, 620)(rng_);
                y = std::uniform_real_distribution<float>(20, 940)(rng_);
            } while (x > 500 && y > 700);  // not the close button
            driver().tap(x, y);
        }
        driver().frame();
        if (measure) {
            list_.clear();
            Director::instance().visitRunningScene(list_);
            benchmark::DoNotOptimize(list_.quads.data());
        }
        // Left (the close button, or won and thanked): ten seconds later the game opens again.
        if (Director::instance().getShownScene() != scene_ && ++framesAway_ > 600) {
            framesAway_ = 0;
            reopen();
            ++games_;
        }
    }
    Minute minute() {
        const uint64_t allocsBefore = benchsupport::allocations.load();
        int allocating = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 3600; ++i) {
            const uint64_t before = benchsupport::allocations.load(std::memory_order_relaxed);
            frame(true);
            if (benchsupport::allocations.load(std::memory_order_relaxed) != before) ++allocating;
        }
        Minute m;
        m.allocatingFrames = allocating / 3600.0;
        m.usPerSecond =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 60;
        m.allocsPerFrame = double(benchsupport::allocations.load() - allocsBefore) / 3600;
        if (Scene* s = Director::instance().getShownScene()) countTree(s, m.nodes, m.actions);
        m.draws = list_.batches();
        return m;
    }
    int games() const { return games_; }

private:
    const Game& game_;
    bool taps_;
    std::mt19937 rng_;
    engine::DrawList list_;
    Scene* scene_ = nullptr;  // the game's scene while it is shown
    int sinceTap_ = 0, framesAway_ = 0, games_ = 0;
};

void longPlay(benchmark::State& state, const Game& g, bool taps) {
    for (auto _ : state) {
        Director::instance().replaceScene(Scene::create());
        driver().frame();
        Play play(g, taps);
        const Minute first = play.minute();
        const long middle = long(hours() * 3600 * 60) - 2 * 3600;
        for (long i = 0; i < middle; ++i) play.frame(false);
        const Minute last = play.minute();
        auto put = [&](const char* what, const Minute& m) {
            const std::string w = what;
            state.counters["nodes" + w] = m.nodes;
            state.counters["actions" + w] = m.actions;
            state.counters["draws" + w] = m.draws;
            state.counters["us_per_s" + w] = m.usPerSecond;
            state.counters["allocs" + w] = m.allocsPerFrame;
            state.counters["alloc_frames" + w] = m.allocatingFrames;
        };
        put("_first", first);
        put("_last", last);
        state.counters["x_first"] = first.usPerSecond > 0 ? last.usPerSecond / first.usPerSecond : 0;
        state.counters["games"] = play.games();
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    driver();
    for (const Game& g : kGames) {
        for (bool taps : {false, true})
            benchmark::RegisterBenchmark((std::string(taps ? "Taps/" : "Still/") + g.name).c_str(),
                                         [&g, taps](benchmark::State& st) { longPlay(st, g, taps); })
                ->Iterations(1)
                ->Unit(benchmark::kSecond);
    }
    static std::vector<Game> stages;
    for (const StageRoute* r = stageRoutesBegin(); r != stageRoutesEnd(); ++r)
        stages.push_back({.name = r->event, .make = r->scene, .patient = r->patient, .stage = r->stage});
    for (const Game& g : stages)
        benchmark::RegisterBenchmark((std::string("Stage/") + g.name).c_str(),
                                     [&g](benchmark::State& st) { longPlay(st, g, false); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchsupport::endDriver();
    return 0;
}
