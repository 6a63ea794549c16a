// Shared fixture for engine tests: a running scene on the director, fixed 1/60 s frames, and a
// clean teardown (scenes, actions, timers, autorelease pool) after each test.
#pragma once
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/ref.h"
#include "engine/scene.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& d = engine::Director::instance();
        d.reset();
        d.setDesignResolution(640, 960);
        d.setFrameSize(640, 960);
        scene = engine::Scene::create();
        scene->setName("TestScene");
        d.runWithScene(scene);
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::drainAutoreleasePool();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(1.0f / 60.0f);
    }
    engine::Scene* scene = nullptr;
};
