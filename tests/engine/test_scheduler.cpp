// Scheduler and frame order: updates once per frame, first interval call one interval after
// scheduling, re-arming restarts the wait, and the fixed order actions -> updates -> timers.
#include <gtest/gtest.h>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine_fixture.h"

using namespace engine;

// Steps a scene frame by frame and counts what its nodes' updates, interval timers and actions
// did. Nodes have to be in the scene, and frames(n) advances it by n frames of 1/60 s, so 45
// frames make 0.75 s.
class SchedulerTest : public EngineTest {};

namespace {
// log must be set before the first frame with updates on, since update() uses it without a check.
struct Probe : Node {
    std::vector<std::string>* log = nullptr;
    void update(float) override { log->push_back("update"); }
};
}  // namespace

TEST_F(SchedulerTest, OneUpdatePerFrameAndIntervalsStartOneIntervalLater) {
    auto* p = new Probe();
    p->autorelease();
    std::vector<std::string> log;
    p->log = &log;
    scene->addChild(p);
    p->scheduleUpdate();
    int spawns = 0;
    p->schedule("spawn", 0.75f, [&](float) { ++spawns; });
    frames(44);
    EXPECT_EQ(spawns, 0);
    frames(1);
    EXPECT_EQ(spawns, 1) << "first call 0.75 s after scheduling";
    frames(45);
    EXPECT_EQ(spawns, 2);
    EXPECT_EQ(log.size(), 90u);
    p->unscheduleUpdate();
    frames(1);
    EXPECT_EQ(log.size(), 90u);
}

TEST_F(SchedulerTest, ReArmingAOneShotRestartsItsWait) {
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->scheduleOnce("thought", 0.5f, [&](float) { ++fired; });
    frames(20);
    // The second arming replaces the first under the same name. At frame 40 the first would have
    // fired at 30, but only 20 frames have passed since the new one; 10 more complete its 0.5 s.
    n->scheduleOnce("thought", 0.5f, [&](float) { ++fired; });
    frames(20);
    EXPECT_EQ(fired, 0);
    frames(10);
    EXPECT_EQ(fired, 1);
    frames(60);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, WithinAFrameActionsRunBeforeUpdatesBeforeTimers) {
    auto* p = new Probe();
    p->autorelease();
    std::vector<std::string> log;
    p->log = &log;
    scene->addChild(p);
    p->schedule("timer", 1.0f / 60, [&](float) { log.push_back("timer"); });
    p->scheduleUpdate();
    p->runAction(CallFunc::create([&] { log.push_back("action"); }));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"action", "update", "timer"}));
}

TEST_F(SchedulerTest, TargetsActInTheOrderTheyFirstGotAnAction) {
    std::vector<int> order;
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // b acts first although a joined the scene first, so the order follows runAction and not the
    // children.
    b->runAction(RepeatForever::create(CallFunc::create([&] { order.push_back(2); })));
    a->runAction(RepeatForever::create(CallFunc::create([&] { order.push_back(1); })));
    frames(2);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 2, 1}));
}
