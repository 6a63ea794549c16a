// The concrete actions: moves, scales, rotations, fades, tint, blink, Bezier, delay, sequence,
// spawn, repeat, call-backs, show/hide/place/remove, bounce-out ease and speed.
// Every factory returns an autoreleased action; run it with node->runAction(...).
#pragma once
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/action.h"
#include "engine/callback.h"
#include "engine/math.h"

namespace engine {

// Declares the actions a node can run, in three kinds. Interval actions inherit their clock from
// ActionInterval and supply update(t); instant actions supply execute() and take no time;
// containers and wrappers hold other actions and forward starting, stepping and stopping to them.
// Start values are filled in by startWithTarget(), so update() or step() must not be called before
// it. An action keeps its progress in itself, so one object should not run on two nodes at once.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(double d, Vec2 to);
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    MoveTo(double d, Vec2 to) : ActionInterval(d), to_(to) {}
    // to_ is fixed at creation, while from_ is taken from the node at each start.
    Vec2 from_, to_;
};

// Moves by an offset from wherever the node is at the start, so repeating it carries the node
// further each round, whereas a repeated MoveTo stays at its end point.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(double d, Vec2 delta);
    void startWithTarget(Node* t) override;
    void update(float t) override;

private:
    MoveBy(double d, Vec2 delta) : ActionInterval(d), delta_(delta) {}
    Vec2 from_, delta_;
};

// Cubic Bezier from the position at start through two control points to the end point.
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(double d, Vec2 cp1, Vec2 cp2, Vec2 end);
    void startWithTarget(Node* t) override;
    void update(float t) override;

private:
    // All three points are absolute positions in the same space as the node's own position, not
    // offsets from the start.
    BezierTo(double d, Vec2 a, Vec2 b, Vec2 e) : ActionInterval(d), cp1_(a), cp2_(b), end_(e) {}
    Vec2 from_, cp1_, cp2_, end_;
};

class ScaleTo : public ActionInterval {
public:
    // The single factor is used for both axes, so an uneven scale ends up even.
    static ScaleTo* create(double d, float s);
    static ScaleTo* create(double d, float sx, float sy);
    void startWithTarget(Node* t) override;
    void update(float t) override;

private:
    ScaleTo(double d, float sx, float sy) : ActionInterval(d), toX_(sx), toY_(sy) {}
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Multiplies the scale found at the start: a factor of 2 run twice takes 1 to 4.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(double d, float s);
    void startWithTarget(Node* t) override;
    void update(float t) override;

private:
    ScaleBy(double d, float s) : ActionInterval(d), by_(s) {}
    float fromX_ = 1, fromY_ = 1, by_;
};

// Turns the shortest way: the start angle is taken modulo 360 and the difference folded into
// -180..180.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(double d, float degrees);
    void startWithTarget(Node* t) override;
    void update(float t) override;

private:
    RotateTo(double d, float deg) : ActionInterval(d), to_(deg) {}
    // diff_ is the signed turn worked out at the start; to_ is not read again during the
    // animation.
    float from_ = 0, diff_ = 0, to_;
};

// Turns by the full signed angle, so 720 makes two turns, where RotateTo to 720 would make at most
// a short correction from an upright node.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(double d, float degrees);
    void startWithTarget(Node* t) override;
    void update(float t) override;

private:
    RotateBy(double d, float deg) : ActionInterval(d), by_(deg) {}
    float from_ = 0, by_;
};

// Opacity to a value from the current one; integer results.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double d, uint8_t opacity);
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    FadeTo(double d, uint8_t o) : ActionInterval(d), to_(o) {}
    uint8_t from_ = 255, to_;
};
// Only a named shortcut: the result is a plain FadeTo, which starts from the current opacity. A
// node that is already opaque therefore shows no change.
struct FadeIn {
    static FadeTo* create(double d) { return FadeTo::create(d, 255); }
};
struct FadeOut {
    static FadeTo* create(double d) { return FadeTo::create(d, 0); }
};

// Each colour channel runs separately from the node's colour at the start; opacity is left alone.
class TintTo : public ActionInterval {
public:
    static TintTo* create(double d, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* t) override;
    void update(float t) override;

private:
    TintTo(double d, Color3B c) : ActionInterval(d), to_(c) {}
    Color3B from_, to_;
};

// Toggles visibility: in each period hidden for the first half, visible for the second; at its
// end the visibility it found at its start is restored.
class Blink : public ActionInterval {
public:
    static Blink* create(double d, int times);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;

private:
    // At least one blink is enforced, because update() divides by times_.
    Blink(double d, int times) : ActionInterval(d), times_(times < 1 ? 1 : times) {}
    int times_;
    bool original_ = true;
};

// Changes nothing on the node; its use is to take up time inside a sequence, for which the
// inherited clock is enough.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double d);
    void update(float) override {}

private:
    explicit DelayTime(double d) : ActionInterval(d) {}
};

// Runs its members one after another and hands unused time along, so a chain of short actions does
// not lose part of a frame at each join.
class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    static Sequence* create(std::span<Action* const> actions);
    ~Sequence() override;
    void startWithTarget(Node* t) override;
    double step(double dt) override;
    double duration() const override;
    void stop() override;

private:
    // Null members were dropped when this was filled, so the loops call through each pointer
    // without testing it. Each one holds a reference that the destructor gives back.
    std::vector<Action*, pool::Allocator<Action*>> actions_;
    size_t index_ = 0;
    // Tells whether the member at index_ has been started; it is cleared on every advance so that
    // the next member gets its own start.
    bool currentStarted_ = false;
};

class Spawn : public Action {
public:
    static Spawn* create(std::initializer_list<Action*> actions);
    ~Spawn() override;
    void startWithTarget(Node* t) override;
    double step(double dt) override;
    double duration() const override;
    void stop() override;

private:
    std::vector<Action*, pool::Allocator<Action*>> actions_;
};

class Repeat : public Action {
public:
    static Repeat* create(Action* inner, int times);
    ~Repeat() override;
    void startWithTarget(Node* t) override;
    double step(double dt) override;
    // Three rounds of a 0.5 second action report 1.5, a figure that an enclosing Sequence adds to
    // its own sum.
    double duration() const override { return inner_->duration() * times_; }
    void stop() override { inner_->stop(); }

private:
    Action* inner_ = nullptr;
    // count_ holds completed rounds and returns to zero at each start, so a Repeat can itself be
    // repeated.
    int times_ = 1, count_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* inner);
    ~RepeatForever() override;
    void startWithTarget(Node* t) override;
    double step(double dt) override;
    // A Spawn that contains this therefore keeps stepping it and never completes, and a Sequence
    // does not get past it.
    bool isDone() const override { return false; }
    void stop() override { inner_->stop(); }

private:
    Action* inner_ = nullptr;
};

// Instant actions: complete on their first step, never inside runAction.
class ActionInstant : public Action {
public:
    double step(double dt) override;

protected:
    // Called from step() after done_ is set; target_ is valid by then, because the manager or
    // container has started the action.
    virtual void execute() = 0;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Callback<void()> fn);

protected:
    void execute() override;

private:
    Callback<void()> fn_;
};

// The call-back receives the node the action runs on; it may stop, restart or remove that node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Callback<void(Node*)> fn);

protected:
    void execute() override;

private:
    Callback<void(Node*)> fn_;
};

class Show : public ActionInstant {
public:
    static Show* create();

protected:
    void execute() override;
};
class Hide : public ActionInstant {
public:
    static Hide* create();

protected:
    void execute() override;
};
class Place : public ActionInstant {
public:
    static Place* create(Vec2 p);

protected:
    void execute() override;

private:
    Vec2 p_;
};
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();

protected:
    void execute() override;
};

// Bounce-out easing around an interval action.
class EaseBounceOut : public ActionInterval {
public:
    // Takes an interval action and not just any Action, since easing works by calling update()
    // with a changed fraction.
    static EaseBounceOut* create(ActionInterval* inner);
    ~EaseBounceOut() override;
    void startWithTarget(Node* t) override;
    void update(float t) override;
    // Maps time 0..1 to progress 0..1; progress rises and falls on the way but does not exceed the
    // end value. It is static and needs no action.
    static float ease(float t);

private:
    explicit EaseBounceOut(ActionInterval* inner);
    // Retained by the constructor and released by the destructor. The inner action points back
    // through an owner pointer that holds no reference, so the two do not keep each other alive.
    ActionInterval* inner_;
};

// Runs its inner action at a speed factor.
class Speed : public Action {
public:
    static Speed* create(Action* inner, float speed);
    ~Speed() override;
    void startWithTarget(Node* t) override;
    double step(double dt) override;
    // May be changed while running and applies from the next step; setting 0 pauses the inner
    // action, and a positive value lets it continue from where it was.
    void setSpeed(float s) { speed_ = s; }
    float getSpeed() const { return speed_; }
    void stop() override { inner_->stop(); }

private:
    Action* inner_ = nullptr;
    float speed_ = 1;
};

}  // namespace engine
