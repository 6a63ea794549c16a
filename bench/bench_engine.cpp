// Engine and driver benchmarks: stepping many running actions, building the draw list of a large
// tree, the dress-up sparkle's update and its quads apart, and a 60 s headless scripted session
// (the budget is 100x faster than real time).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "platform/headless/driver.h"

using namespace engine;

namespace {
Scene* freshScene() {
    Director::instance().reset();
    Scene* s = Scene::create();
    Director::instance().runWithScene(s);
    return s;
}
}  // namespace

static void BM_Advance10000Actions(benchmark::State& state) {
    Scene* s = freshScene();
    for (int i = 0; i < 1000; ++i) {
        Sprite* sp = Sprite::createBlank({10, 10});
        s->addChild(sp);
        for (int k = 0; k < 10; ++k)
            sp->runAction(
                RepeatForever::create(Sequence::create({MoveBy::create(0.5, {1, 1}), RotateBy::create(0.5, 10)})));
    }
    drainAutoreleasePool();
    for (auto _ : state) Director::instance().getActionManager().update(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 10000);
    Director::instance().reset();
}
BENCHMARK(BM_Advance10000Actions);

static void BM_DrawList500Sprites(benchmark::State& state) {
    Scene* s = freshScene();
    Layer* layer = Layer::create();
    s->addChild(layer);
    for (int i = 0; i < 500; ++i) {
        Sprite* sp = Sprite::createBlank({20, 20});
        sp->setPosition(float(i % 25) * 25, float(i / 25) * 45);
        sp->setRotation(float(i));
        layer->addChild(sp, i % 5);
    }
    drainAutoreleasePool();
    DrawList list;
    for (auto _ : state) {
        list.clear();
        Director::instance().visitRunningScene(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = double(list.quads.size());
    state.counters["batches"] = double(list.batches());
    Director::instance().reset();
}
BENCHMARK(BM_DrawList500Sprites);

// The dress-up sparkle (2,000 particles, half a second each: about 1,000 alive) circling a point,
// run for 2 s before measuring.
ParticleSystem* circlingSparkle() {
    Scene* s = freshScene();
    ParticleSystem* sparkle = ParticleSystem::createFlower("", 2000);
    sparkle->setLife(0.5f);
    s->addChild(sparkle);
    drainAutoreleasePool();
    for (int f = 0; f < 120; ++f) {
        sparkle->setPosition(200 + 40 * std::cos(float(f) / 8), 300 + 40 * std::sin(float(f) / 8));
        sparkle->update(1.0f / 60);
    }
    return sparkle;
}

static void BM_SparkleUpdate(benchmark::State& state) {
    ParticleSystem* sparkle = circlingSparkle();
    int f = 120;
    for (auto _ : state) {
        sparkle->setPosition(200 + 40 * std::cos(float(f) / 8), 300 + 40 * std::sin(float(f) / 8));
        sparkle->update(1.0f / 60);
        f = (f + 1) % 4800;  // small angles: the point's own sines stay cheap
    }
    state.counters["particles"] = sparkle->getParticleCount();
    Director::instance().reset();
}
BENCHMARK(BM_SparkleUpdate)->Unit(benchmark::kMicrosecond);

static void BM_SparkleDrawList(benchmark::State& state) {
    ParticleSystem* sparkle = circlingSparkle();
    DrawList list;
    list.culling = true;
    list.bounds = {0, 0, 640, 960};
    for (auto _ : state) {
        list.clear();
        Director::instance().visitRunningScene(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["particles"] = sparkle->getParticleCount();
    state.counters["quads"] = double(list.quads.size());
    Director::instance().reset();
}
BENCHMARK(BM_SparkleDrawList)->Unit(benchmark::kMicrosecond);

static void BM_Headless60sSession(benchmark::State& state) {
    // Splash, menu, the mini-game menu, then 55 s of catching fruits with the basket dragged back and
    // forth: a busy screen (spawners, falling items, bar animations) for the whole minute.
    std::string script = "wait 3.5\ntap 69 398\nwait 1.5\ntap 169 566\n";
    for (int i = 0; i < 25; ++i)
        script += i % 2 ? "drag 500 150 100 150 20\nwait 1.85\n" : "drag 100 150 500 150 20\nwait 1.85\n";
    const std::string settings = "/tmp/vetlumo-bench-" + std::to_string(::getpid()) + ".settings";
    for (auto _ : state) {
        std::remove(settings.c_str());
        headless::Driver d({.settingsPath = settings});
        d.boot();
        std::string error;
        if (d.runScript(script, error) != 0) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(d.traceLines().size());
    }
    std::remove(settings.c_str());
    state.counters["simulated_s_per_run"] = 60;
}
BENCHMARK(BM_Headless60sSession)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
