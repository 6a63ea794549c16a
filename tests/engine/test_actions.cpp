// Actions: end states and timing, easing, blink visibility, shortest rotation, containers, and
// call-backs that stop or remove their own node.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>

#include "engine/actions.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine_fixture.h"

using namespace engine;

// Each test puts a node into the fixture's running scene, starts actions on it, steps whole frames
// and reads the node's properties back. Time is counted in frames of 1/60 s, so 30 frames stand
// for half a second, and many checks sit just before or on the frame where something must change.
// Call-backs capture local counters by reference, so those locals have to live as long as frames
// are being stepped. Nodes come attached from node(), except where a test is about entering the
// scene or needs a child or a bar.
class ActionTest : public EngineTest {
protected:
    // Attached at once, because actions on a node outside the running scene do not advance.
    Node* node() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
};

// One row of the end-state table. The action comes from a factory, so it is created only when its
// row runs, and the reader turns position, scale, rotation or opacity into a float so that one
// loop can check them all.
struct EndCase {
    const char* name;
    std::function<Action*()> make;
    std::function<float(Node*)> read;
    // Compared exactly, without a tolerance.
    float expected;
    int framesToEnd;  // frames until the action has reached its end
};

TEST_F(ActionTest, IntervalActionsEndExactlyOnTheirTargetsAfterTheirDuration) {
    // framesToEnd is the effective duration times 60: 0.2 s gives 12 frames, and three spins of
    // 0.2 s give 36. The repeated spin expects 359 * 3 = 1077 degrees, so rotation must add up
    // without being wrapped to one turn.
    const EndCase cases[] = {
        {"move to",
         [] {
             return MoveTo::create(1.0, {100, 50});
         },
         [](Node* n) { return n->getPositionX(); }, 100, 60},
        {"move by",
         [] {
             return MoveBy::create(0.5, {0, 30});
         },
         [](Node* n) { return n->getPositionY(); }, 30, 30},
        {"scale to 0", [] { return ScaleTo::create(0.2, 0.0f); }, [](Node* n) { return n->getScale(); }, 0, 12},
        {"scale to x/y", [] { return ScaleTo::create(0.25, 1.0f, 0.3f); }, [](Node* n) { return n->getScaleY(); }, 0.3f,
         15},
        {"rotate by", [] { return RotateBy::create(1.0, 359); }, [](Node* n) { return n->getRotation(); }, 359, 60},
        {"fade out", [] { return FadeOut::create(1.0); }, [](Node* n) { return float(n->getOpacity()); }, 0, 60},
        {"fade to", [] { return FadeTo::create(0.3, 254); }, [](Node* n) { return float(n->getOpacity()); }, 254, 18},
        {"bezier",
         [] {
             // Only the last point is the destination; the y of 1160 is reached after 4 s, or 240
             // frames.
             return BezierTo::create(4.0, {0, 0}, {300, 480}, {10, 1160});
         },
         [](Node* n) { return n->getPositionY(); }, 1160, 240},
        {"bounce-out scale", [] { return EaseBounceOut::create(ScaleTo::create(0.2, 1.0f)); },
         [](Node* n) { return n->getScale(); }, 1.0f, 12},
        {"sequence of moves",
         [] {
             // The second move has to start from where the first ended: 10 + 10 = 20 after two
             // halves of 30 frames.
             return Sequence::create({MoveBy::create(0.5, {10, 0}), MoveBy::create(0.5, {10, 0})});
         },
         [](Node* n) { return n->getPositionX(); }, 20, 60},
        {"repeat 3 of 359 spins", [] { return Repeat::create(RotateBy::create(0.2, 359), 3); },
         [](Node* n) { return n->getRotation(); }, 359 * 3, 36},
        {"speed 2",
         [] {
             // Speed 2 squeezes the 1 s move into 0.5 s, hence 30 frames for the full distance.
             return Speed::create(MoveTo::create(1.0, {60, 0}), 2.0f);
         },
         [](Node* n) { return n->getPositionX(); }, 60, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = node();
        // Starts from 0 so that reaching 1 can only be the work of the action.
        if (std::string(c.name) == "bounce-out scale") n->setScale(0);
        n->runAction(c.make());
        // Stops one frame short, where the action must still be running; the single frame after it
        // must both write the end value and retire the action. This catches a duration that is off
        // by one frame either way.
        frames(c.framesToEnd - 1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1) << "finished a frame early";
        frames(1);
        // Exact equality means that rounding gathered over many 1/60 s steps must not show in the
        // final value.
        EXPECT_EQ(c.read(n), c.expected);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    }
}

TEST_F(ActionTest, FadeGivesWholeOpacitiesFromTheCurrentValue) {
    Node* n = node();
    // Starting at 100 shows that the fade begins at the node's own opacity; the halfway value must
    // lie strictly between 100 and 255.
    n->setOpacity(100);
    n->runAction(FadeIn::create(1.0));
    frames(30);
    EXPECT_GT(n->getOpacity(), 100);
    EXPECT_LT(n->getOpacity(), 255);
    frames(30);
    EXPECT_EQ(n->getOpacity(), 255);
}

TEST_F(ActionTest, BounceOutEaseFollowsItsCurve) {
    // The samples at 0.2, 0.5 and 0.8 fall on different arcs of the bounce. On the first arc the
    // value is 7.5625 * t * t, so 0.2 gives 0.3025.
    const struct { float t, v; } rows[] = {{0, 0}, {0.2f, 0.3025f}, {0.5f, 0.765625f}, {0.8f, 0.94f}, {1, 1}};
    for (auto r : rows) EXPECT_NEAR(EaseBounceOut::ease(r.t), r.v, 1e-3) << "t=" << r.t;
}

TEST_F(ActionTest, RotateToTakesTheShortestWay) {
    // Halfway is the start plus half the folded turn, not wrapped: from 180 to -45 the difference
    // of -225 becomes +135, and 180 + 67.5 = 247.5.
    const struct {
        float from, to, halfway;
    } rows[] = {
        {225, -45, 270},     // +90, not -270
        {90, -45, 22.5f},    // -135
        {350, 10, 360},      // +20 across 360
        {-170, 170, -180},   // -20 across -180
        {720, 90, 45},       // start taken modulo 360
        {180, -45, 247.5f},  // the crawling spider's third turn: -225 folds to +135 and closes its loop
    };
    for (auto r : rows) {
        Node* n = node();
        n->setRotation(r.from);
        n->runAction(RotateTo::create(1.0, r.to));
        frames(30);
        EXPECT_NEAR(n->getRotation(), r.halfway, 1e-3) << r.from << " -> " << r.to;
        frames(30);
        // The end may differ from the target by whole turns: 225 turned by +90 ends at 315, which
        // is 360 away from -45. The remainder is measured from both sides, so that 359.999 also
        // counts as nearly 0.
        float off = std::fmod(std::fabs(n->getRotation() - r.to), 360.0f);
        EXPECT_NEAR(std::fmin(off, 360 - off), 0, 1e-3);
    }
}

TEST_F(ActionTest, BlinkHidesInTheFirstHalfOfEachPeriodAndRestoresVisibility) {
    Node* n = node();
    n->runAction(Blink::create(2.0, 4));  // periods of 0.5 s
    std::string seen;
    for (int f = 1; f <= 120; ++f) {
        frames(1);
        // Samples fall on frames 7, 22, 37 and so on, eight in 120 frames, well away from the
        // switches every 15 frames, so rounding at an edge cannot change the string.
        if (f % 15 == 7) seen += n->isVisible() ? 'V' : 'h';  // mid-quarter samples
    }
    EXPECT_EQ(seen, "hVhVhVhV");
    EXPECT_TRUE(n->isVisible());

    Node* hidden = node();
    hidden->setVisible(false);
    hidden->runAction(Blink::create(5.0, 1));
    frames(300);
    EXPECT_FALSE(hidden->isVisible()) << "a blink ends with the visibility it found";

    // Two blinks overlapping on one node (a second crash within the first one's 5 s): each
    // restores what it found, so the one that ends last decides. A second blink started while the
    // first had the node hidden leaves it hidden.
    Node* car = node();
    // Timeline: the first blink runs from 0 to 5 s and the second from 1 to 6 s, hiding the node
    // until 3.5 s. At 5 s the first restores visible, and at 6 s the second restores hidden.
    car->runAction(Blink::create(5.0, 1));
    frames(60);
    // The rest depends on the second blink starting while the node is hidden, so the test stops
    // here if it is not.
    ASSERT_FALSE(car->isVisible());
    car->runAction(Blink::create(5.0, 1));
    frames(240);
    EXPECT_TRUE(car->isVisible()) << "5 s: the first blink has ended, the second is in its visible half";
    frames(60);
    EXPECT_FALSE(car->isVisible()) << "the second ended last with the hidden state it found";
}

TEST_F(ActionTest, ZeroLengthMembersCompleteAtOnceAndDoNotStallAForeverLoop) {
    Node* n = node();
    int calls = 0;
    n->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(0, {5, 5}), CallFunc::create([&] { ++calls; }), DelayTime::create(0.5)})));
    EXPECT_EQ(calls, 0) << "call-backs never run inside runAction";
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getPosition(), Vec2(5, 5));
    // After the first call, 60 more frames hold two waits of 0.5 s, which makes three calls in
    // all.
    frames(60);
    EXPECT_EQ(calls, 3);

    Node* m = node();
    int spins = 0;
    // Without any duration the loop must give way after one pass, or a single frame would never
    // end.
    m->runAction(RepeatForever::create(CallFunc::create([&] { ++spins; })));
    frames(3);
    EXPECT_EQ(spins, 3) << "a loop that takes no time runs once per frame";
}

TEST_F(ActionTest, SpawnAndSecondActionsOnOneNodeRunTogether) {
    Node* n = node();
    n->runAction(Spawn::create({MoveTo::create(1.0, {60, 0}), ScaleTo::create(0.5, 2.0f)}));
    n->runAction(RotateBy::create(1.0, 90));
    // At half a second the scale member has finished while the move and the separate rotation are
    // halfway: 30 of 60 points and 45 of 90 degrees.
    frames(30);
    EXPECT_FLOAT_EQ(n->getScale(), 2.0f);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(n->getRotation(), 45, 1e-3);
    frames(30);
    // The spawn lasts as long as its longest member, so both actions end on frame 60.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, StopAllActionsKeepsCurrentValuesAndFiresNoCallBacks) {
    Node* n = node();
    Node* child = Node::create();
    n->addChild(child);
    child->runAction(MoveBy::create(1.0, {0, 60}));
    bool fired = false;
    n->runAction(Sequence::create({MoveTo::create(1.0, {60, 0}), CallFunc::create([&] { fired = true; })}));
    frames(30);
    // Stopped at 0.5 s, the move stays at 30 of 60 points. The child has its own action, which
    // goes on to its end.
    n->stopAllActions();
    frames(60);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_FALSE(fired);
    EXPECT_EQ(child->getPositionY(), 60) << "only the node itself stops, not its children";

    // Stopping also cancels work a call-back queued on the node just before: a pulse that a
    // finished task queued is gone when the node's actions are stopped in the same step.
    Node* bottle = node();
    int pulses = 0;
    bottle->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] { ++pulses; })}));
    bottle->stopAllActions();
    frames(30);
    EXPECT_EQ(pulses, 0);
}

TEST_F(ActionTest, ACallBackMayStopItsOwnNodeAndStartANewSequence) {
    Node* n = node();
    int oldRest = 0, fresh = 0;
    n->runAction(Sequence::create(
        {CallFuncN::create([&](Node* self) {
             self->stopAllActions();
             self->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] { ++fresh; })}));
         }),
         CallFunc::create([&] { ++oldRest; })}));
    // The stop happens while the old sequence is being stepped, so it must not move on to its next
    // member, even within the same frame. The new sequence needs only 0.1 s, about 6 of these 20
    // frames.
    frames(20);
    EXPECT_EQ(oldRest, 0) << "the stopped sequence must not go on";
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, ACallBackMayRemoveItsOwnNodeAndRemovedNodesNeverCallBackAgain) {
    Node* a = node();
    int after = 0;
    a->runAction(Sequence::create(
        {CallFuncN::create([](Node* self) { self->removeFromParent(); }), CallFunc::create([&] { ++after; })}));
    Node* b = node();
    b->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([&] { ++after; })}));
    // After one frame both the 0.5 s sequence and this repeating timer are still pending; removal
    // has to cancel both, or the 60 frames below would raise the counter.
    b->schedule("tick", 0.1f, [&](float) { ++after; });
    frames(1);
    // Last use of b: the test holds no reference of its own to either node, so neither is touched
    // once removed.
    b->removeFromParent();
    frames(60);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, ActionsOnNodesOutsideARunningSceneWaitUntilEntered) {
    Node* loose = Node::create();
    // Keeps the node alive through the frames in which it has no parent.
    RefPtr<Node> hold(loose);
    loose->runAction(MoveTo::create(0.5, {50, 0}));
    frames(60);
    EXPECT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose);
    // Time spent outside the scene does not count, so the move still needs its full 30 frames
    // after entering.
    frames(30);
    EXPECT_EQ(loose->getPositionX(), 50);
}

TEST_F(ActionTest, AnExplicitPauseSurvivesTheNodeEnteringTheSceneAndResumeContinues) {
    Node* n = Node::create();
    n->runAction(MoveTo::create(1.0, {60, 0}));
    n->pauseActions();
    scene->addChild(n);
    // Twice the move's duration: entering the scene must not lift a pause set beforehand.
    frames(120);
    EXPECT_EQ(n->getPositionX(), 0);
    n->resumeActions();
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    n->pauseActions();
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    Node* other = node();
    other->resumeActions();  // not paused: harmless
    EXPECT_FALSE(Director::instance().getActionManager().isTargetPaused(other));
}

TEST_F(ActionTest, APausedFadeOverwritesAForcedOpacityOnlyOnceResumed) {
    // Eyelids: a fade loop is paused with the lids forced open (255), then resumed with them
    // forced shut (0); the loop's next step writes its own value over the forced one.
    Node* lids = node();
    lids->setOpacity(0);
    lids->runAction(FadeIn::create(1.0));
    frames(30);
    const int halfway = lids->getOpacity();
    ASSERT_GT(halfway, 0);
    ASSERT_LT(halfway, 255);
    lids->pauseActions();
    lids->setOpacity(255);
    frames(30);
    EXPECT_EQ(lids->getOpacity(), 255) << "paused: the forced value stays";
    lids->setOpacity(0);
    lids->resumeActions();
    EXPECT_EQ(lids->getOpacity(), 0) << "resuming writes nothing by itself";
    // Frame 31 of the fade computes its value from the fade's own start and progress, about 132.
    // Had it continued from the forced 0, it would be far below halfway.
    frames(1);
    EXPECT_GT(lids->getOpacity(), halfway) << "the fade goes on from where it was paused";
    // 30 + 1 + 29 frames make up the full second; the paused frames are not counted.
    frames(29);
    EXPECT_EQ(lids->getOpacity(), 255);
    lids->resumeActions();  // resuming again: harmless
    EXPECT_EQ(lids->getOpacity(), 255);
}

TEST_F(ActionTest, HiddenNodesKeepRunningActionsAndTheirChildrenConvert) {
    Node* n = node();
    n->setVisible(false);
    n->runAction(MoveBy::create(0.5, {10, 0}));
    frames(30);
    EXPECT_EQ(n->getPositionX(), 10);

    // A hidden pivot turning a quarter a second: its child's world position moves every frame.
    Node* pivot = node();
    pivot->setVisible(false);
    pivot->setPosition(320, 480);
    Node* point = Node::create();
    point->setPosition(100, 0);
    pivot->addChild(point);
    pivot->runAction(RepeatForever::create(RotateBy::create(1.0, 360)));
    // A quarter of a second turns the pivot by 90 degrees, taking the child's offset from (100, 0)
    // to (0, -100), so its world position is (320, 480 - 100).
    frames(15);
    Vec2 w = pivot->convertToWorldSpace(point->getPosition());
    EXPECT_NEAR(w.x, 320, 1e-2);
    EXPECT_NEAR(w.y, 380, 1e-2) << "a quarter turn clockwise from the right side points down";
}

TEST_F(ActionTest, ProgressClampsRestartsInsideALoopAndOverlappingAnimationsBothRun) {
    Sprite* s = Sprite::createBlank({100, 20});
    ProgressTimer* bar = ProgressTimer::create(s);
    scene->addChild(bar);
    bar->setPercentage(-5);
    EXPECT_EQ(bar->getPercentage(), 0);
    bar->setPercentage(120);
    EXPECT_EQ(bar->getPercentage(), 100);

    bar->setPercentage(0);
    bar->runAction(RepeatForever::create(ProgressTo::create(1.0, 100)));
    frames(59);
    EXPECT_NEAR(bar->getPercentage(), 98.33f, 0.1);
    // 59 + 31 = 90 frames, or one and a half laps. One frame is worth about 1.67 percent, so the
    // tolerance of 0.5 also shows that no frame is lost at the restart.
    frames(31);
    EXPECT_NEAR(bar->getPercentage(), 50, 0.5) << "a full bar inside a loop restarts from 0";
    bar->stopAllActions();

    bar->setPercentage(10);
    bar->runAction(ProgressTo::create(0.2, 14));
    frames(6);
    float shown = bar->getPercentage();
    // Started halfway through the first animation, at about 12, so it heads for about 16. The
    // first ends at 14 six frames later, and the later one has the last word.
    bar->runAction(ProgressTo::create(0.2, shown + 4));
    frames(12);
    EXPECT_NEAR(bar->getPercentage(), shown + 4, 1e-3) << "the later animation started from the shown value";
}

TEST_F(ActionTest, BarGeometryFollowsMidpointAndRate) {
    Sprite* s = Sprite::createBlank({200, 40});
    ProgressTimer* bar = ProgressTimer::create(s);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(25);
    // 25 percent of 200 is 50 wide, growing from the left; the zero rate in y keeps the full
    // height of 40. Moving the midpoint to the right edge gives 150 to 200 instead.
    Rect r = bar->shownRect();
    EXPECT_EQ(r.minX(), 0);
    EXPECT_EQ(r.size.width, 50);
    EXPECT_EQ(r.size.height, 40);
    bar->setMidpoint({1, 0.5f});
    r = bar->shownRect();
    EXPECT_EQ(r.minX(), 150);
    EXPECT_EQ(r.maxX(), 200);
    bar->setMidpoint({0.5f, 0});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(50);
    // With the rate only in y, 50 percent of 40 gives 20, measured up from the bottom, while the
    // width stays whole.
    r = bar->shownRect();
    EXPECT_EQ(r.minY(), 0);
    EXPECT_EQ(r.size.height, 20);
    EXPECT_EQ(r.size.width, 200);
}
