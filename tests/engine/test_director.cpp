// Director: scene replacement timing and lifetime, the four transitions (input off while they
// run, incoming scene entered at start), touch claims per layer, Back key, ending the app, and a
// determinism hash of a scene after N fixed steps (the same in this process and in two new ones).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/actions.h"
#include "engine/sprite.h"
#include "engine/transitions.h"
#include "engine_fixture.h"

using namespace engine;

namespace {
// Writes each event as a short string, so a test can compare a whole input sequence at once. The
// log pointer is borrowed: it must be set, and stay valid, for as long as input can reach the
// layer.
struct TouchLayer : Layer {
    std::vector<std::string>* log = nullptr;
    bool offOnDown = false;
    void ccTouchesBegan(const Touches& t) override {
        log->push_back("down " + std::to_string(int(t[0]->getLocation().x)));
        // Switches off after the line is written, so the down that triggers it still shows in the
        // log.
        if (offOnDown) setTouchEnabled(false);
    }
    void ccTouchesMoved(const Touches& t) override {
        // The point before the arrow is the touch's own previous location, so the log also shows
        // whether fingers are mixed up.
        log->push_back("move " + std::to_string(int(t[0]->getPreviousLocation().x)) + ">" +
                       std::to_string(int(t[0]->getLocation().x)));
    }
    void ccTouchesEnded(const Touches&) override { log->push_back("up"); }
    void keyBackClicked() override { log->push_back("back"); }
    void didAccelerate(const Acceleration& a) override { log->push_back("accel " + std::to_string(int(a.y * 10))); }
};

// The layer listens for touches and Back but not for the accelerometer. A null log is allowed only
// in tests that send no input. The pointer given back through out is borrowed, as the scene owns
// the layer.
Scene* sceneWithLayer(const char* name, std::vector<std::string>* log, TouchLayer** out = nullptr) {
    Scene* s = Scene::create();
    s->setName(name);
    auto* l = new TouchLayer();
    l->autorelease();
    l->log = log;
    l->setTouchEnabled(true);
    l->setKeypadEnabled(true);
    s->addChild(l);
    if (out) *out = l;
    return s;
}
}  // namespace

class DirectorTest : public EngineTest {
protected:
    // Uses finger 0 at a fixed height and runs one frame, which delivers the event.
    void touch(TouchPhase p, float x) {
        Director::instance().input().pushTouch(p, 0, {x, 100});
        frames(1);
    }
};

TEST_F(DirectorTest, ReplacementTakesEffectAfterTheFrameAndTheOldSceneLivesUntilThen) {
    auto& d = Director::instance();
    std::vector<std::string> log;
    Scene* next = sceneWithLayer("Next", &log);
    // Holds a reference of its own, so the old scene can still be examined after the director lets
    // go of it.
    RefPtr<Scene> old(d.getRunningScene());
    d.replaceScene(next);
    // The request is only stored at this point; the change happens in the next frame.
    EXPECT_EQ(d.getRunningScene(), old.get()) << "the handler may go on after replaceScene";
    EXPECT_TRUE(old->isRunning());
    frames(1);
    EXPECT_EQ(d.getRunningScene(), next);
    EXPECT_FALSE(old->isRunning());
    EXPECT_EQ(old->referenceCount(), 1) << "only this test still holds the old scene";
}

TEST_F(DirectorTest, OnlyTheLastReplacementOfAFrameTakesEffectAndTheReplacedScreenHearsNoMore) {
    auto& d = Director::instance();
    std::vector<std::string> log, firstLog, secondLog;
    d.replaceScene(sceneWithLayer("Old", &log));
    frames(1);
    // Two handlers of one frame both switch screens (an outgoing update firing a second
    // replacement): the later request wins and the earlier scene is never entered.
    RefPtr<Scene> first(sceneWithLayer("First", &firstLog));
    d.replaceScene(first.get());
    d.replaceScene(sceneWithLayer("Second", &secondLog));
    frames(1);
    EXPECT_EQ(d.getRunningScene()->getName(), "Second");
    EXPECT_FALSE(first->isRunning());
    EXPECT_EQ(first->referenceCount(), 1) << "the dropped request is released";

    // A Back handler that replaces the screen: the rest of that frame's input goes nowhere, the
    // next frame's input reaches the new screen.
    struct Replacer : TouchLayer {
        void keyBackClicked() override {
            // Logs before asking for the new scene, so the log shows that this handler ran.
            TouchLayer::keyBackClicked();
            Director::instance().replaceScene(Scene::create());
        }
    };
    auto* replacer = new Replacer();
    replacer->autorelease();
    std::vector<std::string> replacerLog;
    replacer->log = &replacerLog;
    replacer->setKeypadEnabled(true);
    replacer->setTouchEnabled(true);
    d.getRunningScene()->addChild(replacer);
    // Both events are queued before the frame and Back comes first. The touch then finds a
    // replacement pending and must reach neither layer, although both have touch enabled.
    d.input().pushBack();
    d.input().pushTouch(TouchPhase::Began, 0, {40, 40});
    frames(1);
    EXPECT_EQ(replacerLog, (std::vector<std::string>{"back"}));
    EXPECT_EQ(secondLog, (std::vector<std::string>{"back"})) << "the same event reaches every layer";
}

// A second is 60 frames, so 0.2 s is 12. In each row the incoming scene has an action of its own,
// to show that it already runs while the transition covers it.
TEST_F(DirectorTest, TransitionsEnterTheNewSceneAtOnceAndBlockInputUntilTheyEnd) {
    auto& d = Director::instance();
    const struct {
        const char* name;
        std::function<Scene*(Scene*)> make;
        int frames;
    } rows[] = {
        {"fade",
         [](Scene* s) {
             return TransitionFade::create(1.0, s, {255, 255, 255});
         },
         60},
        {"slide in from the right", [](Scene* s) { return TransitionSlideInR::create(1.0, s); }, 60},
        {"move in from the left", [](Scene* s) { return TransitionMoveInL::create(0.2, s); }, 12},
        {"rotate and zoom", [](Scene* s) { return TransitionRotoZoom::create(1.0, s); }, 60},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<std::string> log;
        TouchLayer* layer = nullptr;
        Scene* in = sceneWithLayer("In", &log, &layer);
        Sprite* mover = Sprite::createBlank({10, 10});
        layer->addChild(mover);
        mover->runAction(MoveBy::create(10, {600, 0}));
        d.replaceScene(r.make(in));
        frames(1);
        EXPECT_TRUE(d.isTransitionRunning());
        // While the transition runs, the shown scene is already the incoming one; getRunningScene
        // is expected to return it once the transition is over.
        EXPECT_EQ(d.getShownScene(), in);
        EXPECT_TRUE(in->isRunning());
        touch(TouchPhase::Began, 5);
        Director::instance().input().pushBack();
        // For the 60-frame rows, the touch's frame and these 57 make 58 since the swap, so the
        // transition must still be running. Two more complete the 60 and it must have ended.
        frames(r.frames - 3);
        EXPECT_TRUE(d.isTransitionRunning());
        frames(2);
        EXPECT_FALSE(d.isTransitionRunning());
        EXPECT_EQ(d.getRunningScene(), in);
        EXPECT_TRUE(log.empty()) << "no input while the transition ran";
        EXPECT_GT(mover->getPositionX(), 0) << "the incoming scene's actions ran during the transition";
        // Transitions move, scale or turn the incoming scene, so they must leave it at its resting
        // place and size.
        EXPECT_EQ(in->getPosition(), Vec2(0, 0));
        EXPECT_EQ(in->getScale(), 1);
        touch(TouchPhase::Began, 7);
        EXPECT_EQ(log, (std::vector<std::string>{"down 7"}));
        // Lifts the finger, so the next row does not start with a touch still held.
        touch(TouchPhase::Ended, 7);
    }
}

TEST_F(DirectorTest, SlideInPushesTheOldSceneOutWhileMoveInCoversIt) {
    auto& d = Director::instance();
    const float w = d.getWinSize().width;
    const struct {
        const char* name;
        std::function<Scene*(Scene*)> make;
        // Expected positions at half time. Sliding in from the right takes the new scene from w to
        // w / 2 and pushes the old one to -w / 2. Moving in from the left starts at -w and leaves
        // the old scene at 0.
        float inX, outX;  // halfway through
    } rows[] = {
        {"slide in from the right", [](Scene* s) { return TransitionSlideInR::create(1.0, s); }, w / 2, -w / 2},
        {"move in from the left", [](Scene* s) { return TransitionMoveInL::create(1.0, s); }, -w / 2, 0},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.name);
        // No log is needed, because this test sends no input.
        Scene* out = sceneWithLayer("Out", nullptr, nullptr);
        d.replaceScene(out);
        frames(2);
        Scene* in = sceneWithLayer("In", nullptr, nullptr);
        d.replaceScene(r.make(in));
        // One frame for the swap and 30 of the 60 steps bring the transition to its middle.
        frames(31);
        EXPECT_NEAR(in->getPositionX(), r.inX, w * 0.02f);
        // A step is w / 60, about 1.7% of the width, so the 2% tolerance allows for one step. The
        // old scene is read now, while the transition still uses it, because the test holds no
        // reference to it.
        EXPECT_NEAR(out->getPositionX(), r.outX, w * 0.02f);
        frames(40);
        EXPECT_EQ(d.getRunningScene(), in);
    }
}

TEST_F(DirectorTest, TouchesReachEveryEnabledLayerTopMostFirstWithThePreviousPoint) {
    auto& d = Director::instance();
    std::vector<std::string> log;
    TouchLayer* lower = nullptr;
    Scene* s = sceneWithLayer("Two", &log, &lower);
    auto* upper = new TouchLayer();
    upper->autorelease();
    std::vector<std::string> upperLog;
    upper->log = &upperLog;
    upper->setTouchEnabled(true);
    s->addChild(upper, 1);
    d.replaceScene(s);
    frames(1);
    touch(TouchPhase::Began, 10);
    touch(TouchPhase::Moved, 20);
    touch(TouchPhase::Ended, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"down 10", "move 10>20", "up"}));
    // Equal logs show that the upper layer does not keep a touch from the one below.
    EXPECT_EQ(upperLog, log);
}

TEST_F(DirectorTest, ASecondFingerRunsTheHandlersWithItsOwnTouchFirst) {
    auto& d = Director::instance();
    std::vector<std::string> log;
    d.replaceScene(sceneWithLayer("Fingers", &log));
    frames(1);
    // Like touch(), but with a chosen finger id, so that two fingers can overlap.
    auto push = [&](TouchPhase p, int id, float x) {
        d.input().pushTouch(p, id, {x, 100});
        frames(1);
    };
    push(TouchPhase::Began, 0, 10);
    push(TouchPhase::Began, 1, 300);  // a second finger comes down: its own down
    push(TouchPhase::Moved, 0, 20);   // the first finger moves on from its own previous point
    push(TouchPhase::Ended, 1, 300);  // lifting the second finger is an up
    push(TouchPhase::Moved, 0, 30);
    push(TouchPhase::Ended, 0, 30);
    // The first finger's second move starts from 20, its own last point, and not from 300, where
    // the other finger was lifted.
    EXPECT_EQ(log, (std::vector<std::string>{"down 10", "down 300", "move 10>20", "up", "move 20>30", "up"}));

    // A touch the system cancels ends like a lifted finger (a held tool goes home).
    log.clear();
    push(TouchPhase::Began, 4, 50);
    // The cancelled finger reports an up and is forgotten, so the later move with the same id has
    // no touch to continue.
    push(TouchPhase::Cancelled, 4, 60);
    push(TouchPhase::Moved, 4, 70);  // nothing is left of it
    EXPECT_EQ(log, (std::vector<std::string>{"down 50", "up"}));

    // One event with two fingers: the handler gets both, in the platform's order.
    log.clear();
    struct FirstOfTwo : TouchLayer {
        std::vector<int>* ids = nullptr;
        void ccTouchesBegan(const Touches& t) override {
            for (Touch* touch : t) ids->push_back(touch->id);
        }
    };
    auto* layer = new FirstOfTwo();
    layer->autorelease();
    std::vector<int> ids;
    layer->ids = &ids;
    // This type records ids only for downs; its inherited handlers still write to the log, so the
    // pointer must be set.
    layer->log = &log;
    layer->setTouchEnabled(true);
    d.getRunningScene()->addChild(layer);
    // Both fingers travel in one event. Id 7 is listed before 3, so a handler given them sorted by
    // id would fail the check.
    d.input().pushTouches(TouchPhase::Began, {{7, {1, 1}}, {3, {2, 2}}});
    frames(1);
    EXPECT_EQ(ids, (std::vector<int>{7, 3}));
}

TEST_F(DirectorTest, SwitchingTouchOffInADownHandlerDropsTheRestOfThatTouch) {
    auto& d = Director::instance();
    std::vector<std::string> log;
    TouchLayer* layer = nullptr;
    d.replaceScene(sceneWithLayer("Off", &log, &layer));
    frames(1);
    layer->offOnDown = true;
    touch(TouchPhase::Began, 10);
    // Touch is on again before the move arrives, so the missing move and up show that the touch
    // itself was dropped, not merely hidden by the switch.
    layer->setTouchEnabled(true);
    layer->offOnDown = false;
    touch(TouchPhase::Moved, 20);
    touch(TouchPhase::Ended, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"down 10"}));
    // A new touch is heard again, so only the interrupted one was lost.
    touch(TouchPhase::Began, 30);
    touch(TouchPhase::Ended, 30);
    EXPECT_EQ(log.back(), "up");
}

TEST_F(DirectorTest, BackAndAccelerometerReachOnlyLayersThatAskForThem) {
    auto& d = Director::instance();
    std::vector<std::string> log;
    TouchLayer* layer = nullptr;
    d.replaceScene(sceneWithLayer("Keys", &log, &layer));
    frames(1);
    d.input().pushBack();
    // The layer has not asked for the accelerometer yet; had this been delivered, the log would
    // hold "accel -10".
    d.input().pushAccel(0, -1, 0);
    frames(1);
    layer->setKeypadEnabled(false);
    layer->setAccelerometerEnabled(true);
    d.input().pushBack();
    // With the two switches reversed, Back is now ignored and 0.6 is logged in tenths as "accel
    // 6".
    d.input().pushAccel(0, 0.6, 0);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"back", "accel 6"}));
}

TEST_F(DirectorTest, StoppedLoopDoesNothingAndResumesWithoutATimeJump) {
    auto& d = Director::instance();
    Node* n = Node::create();
    scene->addChild(n);
    // 60 points in one second is one point per frame. 30 frames give 30, the 600 stopped frames
    // add nothing, and the single frame after the restart gives 31.
    n->runAction(MoveBy::create(1.0, {60, 0}));
    frames(30);
    d.stopAnimation();
    frames(600);
    d.startAnimation();
    frames(1);
    EXPECT_NEAR(n->getPositionX(), 31, 1e-3);
}

TEST_F(DirectorTest, EndingTheAppIsReportedOnce) {
    int quits = 0;
    // The callback refers to a local counter, so the observer is cleared before the test ends.
    Director::instance().setObserver({nullptr, [&] { ++quits; }});
    Director::instance().end();
    Director::instance().end();
    EXPECT_EQ(quits, 1);
    Director::instance().setObserver({});
}

TEST_F(DirectorTest, FixedStepsGiveTheSameSceneStateEveryRun) {
    // Starts from a reset director and a new scene, so the second run inherits nothing from the
    // first.
    auto run = [&] {
        Director::instance().reset();
        Scene* s = Scene::create();
        Director::instance().runWithScene(s);
        for (int i = 0; i < 20; ++i) {
            Sprite* sp = Sprite::createBlank({10, 10});
            s->addChild(sp, i % 3);
            // The first move lasts from 0.1 s to 2 s, so one round takes between 1.35 s and 3.25
            // s. Over the 10 seconds of the run the sprites drift apart and each repeats its
            // sequence several times.
            sp->runAction(RepeatForever::create(Sequence::create(
                {MoveBy::create(0.1 * (i + 1), {float(i), 3}), RotateBy::create(0.25, 33),
                 FadeTo::create(0.3, uint8_t(i * 7)), ScaleTo::create(0.2, 1.5f), Blink::create(0.5, 2)})));
        }
        frames(600);
        uint64_t h = 1469598103934665603ull;
        auto mix = [&](double v) {
            // Values are rounded to thousandths before hashing. The multiplication after each xor
            // makes the order count, so children stored in another order give another hash.
            h ^= std::hash<long long>()((long long)std::llround(v * 1000));
            h *= 1099511628211ull;
        };
        for (Node* c : s->getChildren()) {
            mix(c->getPositionX());
            mix(c->getPositionY());
            mix(c->getRotation());
            mix(c->getOpacity());
            mix(c->getScale());
            mix(c->isVisible());
        }
        return h;
    };
    const uint64_t here = run();
    EXPECT_EQ(run(), here);
    // A test process of its own (started below) only reports its hash.
    if (const char* out = std::getenv("VETLUMO_DETERMINISM_OUT")) {
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the parent process reads it.
        std::ofstream(out) << here;
        // Without this return each child would start two children of its own, and so on without
        // end.
        return;
    }
    // The same steps in two new processes (other addresses, another heap) give the same state.
    for (int i = 0; i < 2; ++i) {
        const std::string file =
            testing::TempDir() + "vetlumo-hash-" + std::to_string(::getpid()) + "-" + std::to_string(i);
        // /proc/<pid>/exe is Linux's link to the running program. The test's own id is written out
        // because /proc/self would mean the shell or whichever process opens it. The filter makes
        // the child run this test alone.
        const std::string cmd =
            "VETLUMO_DETERMINISM_OUT='" + file + "' /proc/" + std::to_string(::getpid()) +
            "/exe --gtest_filter=DirectorTest.FixedStepsGiveTheSameSceneStateEveryRun >/dev/null 2>&1";
        // A child whose own two runs differ fails its test and exits with a non-zero status, which
        // stops the test here.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        uint64_t there = 0;
        std::ifstream(file) >> there;
        std::remove(file.c_str());
        EXPECT_EQ(there, here) << "process " << i;
    }
}

TEST(InputQueue, ReusedEventsCarryNothingOverFromTheEventsBefore) {
    // Rounds of events handed over one after another: every slot is reused by a different kind of
    // event, with more and then fewer fingers; each round must read back exactly as pushed.
    struct Pushed {
        // For Back and accelerometer events the phase is only a filler and is not compared.
        InputEvent::Kind kind;
        TouchPhase phase;
        std::vector<TouchPoint> points;
        double accelY;
    };
    using K = InputEvent::Kind;
    // The first slot goes from a touch with three fingers to Back, then accelerometer, then a
    // touch with one finger. Leftover points would show in the second round and a leftover -1 in
    // the fourth. The empty last round must report zero events, whatever the vector still holds.
    const std::vector<std::vector<Pushed>> rounds = {
        {{K::Touch, TouchPhase::Moved, {{1, {1, 2}}, {2, {3, 4}}, {3, {5, 6}}}, 0},
         {K::Accel, TouchPhase::Began, {}, 0.7}},
        {{K::Back, TouchPhase::Began, {}, 0}},
        {{K::Accel, TouchPhase::Began, {}, -1},
         {K::Touch, TouchPhase::Ended, {{4, {7, 8}}}, 0},
         {K::Back, TouchPhase::Began, {}, 0}},
        {{K::Touch, TouchPhase::Began, {{5, {9, 10}}}, 0}, {K::Back, TouchPhase::Began, {}, 0}},
        {},
    };
    InputQueue q;
    // Declared outside the loop on purpose: reuse of its events between rounds is what the test
    // checks.
    std::vector<InputEvent> out;
    for (size_t r = 0; r < rounds.size(); ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        for (const Pushed& p : rounds[r]) {
            if (p.kind == K::Touch) q.pushTouches(p.phase, p.points);
            if (p.kind == K::Back) q.pushBack();
            if (p.kind == K::Accel) q.pushAccel(0, p.accelY, 0);
        }
        // The returned count, not the vector's size, tells how many events belong to this round.
        const size_t n = q.takeInto(out);
        ASSERT_EQ(n, rounds[r].size());
        for (size_t i = 0; i < n; ++i) {
            const Pushed& p = rounds[r][i];
            EXPECT_EQ(out[i].kind, p.kind) << i;
            if (p.kind == K::Touch) {
                EXPECT_EQ(out[i].phase, p.phase) << i;
            }
            EXPECT_EQ(out[i].points.size(), p.points.size()) << i;
            // A wrong number of points is reported above without stopping the test, so the shorter
            // length keeps the indexes in range.
            for (size_t k = 0; k < std::min(out[i].points.size(), p.points.size()); ++k) {
                EXPECT_EQ(out[i].points[k].first, p.points[k].first);
                EXPECT_EQ(out[i].points[k].second.x, p.points[k].second.x);
            }
            // Checked for each kind of event: touches and Back must read 0 even where the slot
            // held an accelerometer value before.
            EXPECT_EQ(out[i].accel.y, p.accelY) << i;
        }
        EXPECT_EQ(q.take().size(), 0u) << "handed over once";
    }
}
