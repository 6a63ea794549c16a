// The concrete actions (see actions.h).
#include "engine/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace engine {
namespace {
// Implements how each action changes its node. Factories hand out autoreleased objects; starting
// an interval action records the node's present state, and update(t) then sets the state for the
// fraction t, so results do not build up rounding errors from frame to frame. Containers own their
// members, start them, and pass step time down and unused time back up. After stepping a member
// they check isCancelled(), because a call-back may have stopped the whole tree, and they retain
// themselves meanwhile so that they survive until step() returns.
template <class T>
T* autoreleased(T* a) {
    a->autorelease();
    return a;
}
// A sequence or spawn keeps its parts (nulls left out): it holds a reference to each and is their
// owner, so stopping it cancels them.
template <class Range, class List>
void adoptChildren(Action* owner, const Range& actions, List& into) {
    into.reserve(actions.size());
    for (Action* a : actions) {
        if (!a) continue;
        a->retain();
        a->setOwner(owner);
        into.push_back(a);
    }
}
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// --- moves ---
MoveTo* MoveTo::create(double d, Vec2 to) { return autoreleased(new MoveTo(d, to)); }
void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Read at start rather than at creation, so a move later in a sequence begins where the
    // previous one left the node.
    from_ = t->getPosition();
}
void MoveTo::update(float t) {
    // The end point is assigned directly, because interpolating in floats could miss it slightly.
    // Halfway from x 100 to x 300 gives 200.
    target_->setPosition(t >= 1 ? to_ : Vec2{lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)});
}

MoveBy* MoveBy::create(double d, Vec2 delta) { return autoreleased(new MoveBy(d, delta)); }
void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getPosition();
}
// Works from the recorded start, so any position set by others during the move is overwritten on
// the next step.
void MoveBy::update(float t) { target_->setPosition(from_ + delta_ * t); }

BezierTo* BezierTo::create(double d, Vec2 a, Vec2 b, Vec2 e) { return autoreleased(new BezierTo(d, a, b, e)); }
void BezierTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getPosition();
}
void BezierTo::update(float t) {
    if (t >= 1) {
        target_->setPosition(end_);
        return;
    }
    float u = 1 - t;
    // The four cubic weights add up to 1 for any t; at t = 0.5 they are 0.125, 0.375, 0.375 and
    // 0.125.
    float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    target_->setPosition(from_.x * w0 + cp1_.x * w1 + cp2_.x * w2 + end_.x * w3,
                         from_.y * w0 + cp1_.y * w1 + cp2_.y * w2 + end_.y * w3);
}

// --- scales ---
ScaleTo* ScaleTo::create(double d, float s) { return autoreleased(new ScaleTo(d, s, s)); }
ScaleTo* ScaleTo::create(double d, float sx, float sy) { return autoreleased(new ScaleTo(d, sx, sy)); }
void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Both axes are recorded separately, so a node stretched unevenly moves smoothly to its target
    // on each axis.
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
void ScaleTo::update(float t) {
    if (t >= 1)
        target_->setScale(toX_, toY_);
    else
        target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

ScaleBy* ScaleBy::create(double d, float s) { return autoreleased(new ScaleBy(d, s)); }
void ScaleBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
void ScaleBy::update(float t) {
    // The factor runs from 1 to by_ and multiplies the starting scale: with by_ = 3, halfway gives
    // 2, so a node that began at 0.5 stands at 1.
    float f = lerp(1, by_, t);
    target_->setScale(fromX_ * f, fromY_ * f);
}

// --- rotations ---
RotateTo* RotateTo::create(double d, float deg) { return autoreleased(new RotateTo(d, deg)); }
void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // From 350 to 10 the difference is -340, which folds to +20; the node turns forward and ends
    // at 370, the same direction as 10. One fold is made in either direction.
    from_ = std::fmod(t->getRotation(), 360.0f);
    diff_ = to_ - from_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) { target_->setRotation(from_ + diff_ * t); }

RotateBy* RotateBy::create(double d, float deg) { return autoreleased(new RotateBy(d, deg)); }
void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // No modulo here: by_ may be more than a full turn, and all of it is carried out.
    from_ = t->getRotation();
}
void RotateBy::update(float t) { target_->setRotation(from_ + by_ * t); }

// --- opacity and colour ---
FadeTo* FadeTo::create(double d, uint8_t o) { return autoreleased(new FadeTo(d, o)); }
void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getOpacity();
}
void FadeTo::update(float t) { target_->setOpacity(t >= 1 ? to_ : uint8_t(from_ + (int(to_) - int(from_)) * t)); }

TintTo* TintTo::create(double d, uint8_t r, uint8_t g, uint8_t b) {
    return autoreleased(new TintTo(d, Color3B{r, g, b}));
}
void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getColor();
}
void TintTo::update(float t) {
    // Mixes one channel with the same signed difference and truncation as FadeTo.
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(a + (int(b) - int(a)) * t); };
    target_->setColor(t >= 1 ? to_ : Color3B{mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

Blink* Blink::create(double d, int times) { return autoreleased(new Blink(d, times)); }
void Blink::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    original_ = t->isVisible();
}
void Blink::update(float t) {
    if (t >= 1) {
        target_->setVisible(original_);
        return;
    }
    // With two blinks a slice is 0.5: at t = 0.2 the node is hidden, at 0.3 it is visible, and at
    // 0.6 the remainder 0.1 hides it again.
    float slice = 1.0f / float(times_);
    float m = std::fmod(t, slice);
    target_->setVisible(m >= slice / 2);
}
void Blink::stop() {}

DelayTime* DelayTime::create(double d) { return autoreleased(new DelayTime(d)); }

// --- containers ---
Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    auto* s = new Sequence();
    adoptChildren(s, actions, s->actions_);
    return autoreleased(s);
}
Sequence* Sequence::create(const std::vector<Action*>& actions) { return create(std::span<Action* const>(actions)); }
Sequence* Sequence::create(std::span<Action* const> actions) {
    auto* s = new Sequence();
    adoptChildren(s, actions, s->actions_);
    return autoreleased(s);
}
Sequence::~Sequence() {
    for (Action* a : actions_) a->release();
}
void Sequence::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    index_ = 0;
    currentStarted_ = false;
}
double Sequence::duration() const {
    double d = 0;
    for (Action* a : actions_) d += a->duration();
    return d;
}
// Several members can run in one call. With members of 0.1 and 0.2 seconds and a step of 0.15, the
// first returns 0.05 and the second starts and advances by that 0.05 at once. An empty sequence
// finishes immediately and returns the whole dt.
double Sequence::step(double dt) {
    Ref* keep = this;  // a member call-back may stop (and so release) this sequence
    keep->retain();
    double result = -1;
    while (true) {
        if (index_ >= actions_.size()) {
            done_ = true;
            result = dt;
            break;
        }
        Action* a = actions_[index_];
        if (!currentStarted_) {
            // Members start only when their turn comes, so each one records the state its
            // predecessors left.
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        double left = a->step(dt);
        // Cancellation is tested before moving on; otherwise a call-back that stops the sequence
        // would still see the next member run.
        if (isCancelled() || left < 0) break;
        ++index_;
        currentStarted_ = false;
        dt = left;
    }
    keep->release();
    return result;
}
void Sequence::stop() {
    // Only the member in progress is stopped; finished ones and those not yet started have nothing
    // to undo.
    if (currentStarted_ && index_ < actions_.size()) actions_[index_]->stop();
}

Spawn* Spawn::create(std::initializer_list<Action*> actions) {
    auto* s = new Spawn();
    adoptChildren(s, actions, s->actions_);
    return autoreleased(s);
}
Spawn::~Spawn() {
    for (Action* a : actions_) a->release();
}
void Spawn::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    // All members start together and see the same initial state, unlike those of a sequence.
    for (Action* a : actions_) a->startWithTarget(t);
}
double Spawn::duration() const {
    double d = 0;
    for (Action* a : actions_) d = std::max(d, a->duration());
    return d;
}
// Each unfinished member gets the full dt. The spawn ends with its slowest member: if two finish
// in the same step with 0.03 and 0.01 left, it returns 0.01. Members that finished in earlier
// steps are skipped and do not affect that figure.
double Spawn::step(double dt) {
    Ref* keep = this;
    keep->retain();
    bool allDone = true;
    double left = dt;
    for (Action* a : actions_) {
        if (a->isDone()) continue;
        double l = a->step(dt);
        if (isCancelled()) {
            keep->release();
            return -1;
        }
        if (l < 0)
            allDone = false;
        else
            left = std::min(left, l);
    }
    keep->release();
    if (!allDone) return -1;
    done_ = true;
    return left;
}
void Spawn::stop() {
    for (Action* a : actions_)
        if (!a->isDone()) a->stop();
}

// The inner action must not be null, as it is retained here without a test.
Repeat* Repeat::create(Action* inner, int times) {
    auto* r = new Repeat();
    r->inner_ = inner;
    inner->retain();
    inner->setOwner(r);
    r->times_ = times;
    return autoreleased(r);
}
Repeat::~Repeat() { inner_->release(); }
void Repeat::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    count_ = 0;
    // With times_ of zero or less the inner action is not started, and step() completes at once
    // with all its time unused.
    if (times_ > 0) inner_->startWithTarget(t);
}
double Repeat::step(double dt) {
    Ref* keep = this;
    keep->retain();
    double result = -1;
    while (true) {
        if (count_ >= times_) {
            done_ = true;
            result = dt;
            break;
        }
        double left = inner_->step(dt);
        if (isCancelled() || left < 0) break;
        ++count_;
        dt = left;
        // Restarted only if another round is due, so after the last round the inner action keeps
        // its finished state.
        if (count_ < times_) inner_->startWithTarget(target_);
    }
    keep->release();
    return result;
}

RepeatForever* RepeatForever::create(Action* inner) {
    auto* r = new RepeatForever();
    r->inner_ = inner;
    inner->retain();
    inner->setOwner(r);
    return autoreleased(r);
}
RepeatForever::~RepeatForever() { inner_->release(); }
void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    inner_->startWithTarget(t);
}
// Never reports an end. For an inner action of 0.1 seconds and a step of 0.25, two rounds finish,
// leaving 0.15 and then 0.05, and the third remains in progress. The limit of 1000 rounds bounds
// the work of one very long frame.
double RepeatForever::step(double dt) {
    Ref* keep = this;
    keep->retain();
    // A round that takes no time runs once per frame, so a zero-length loop cannot stall.
    for (int rounds = 0; rounds < 1000; ++rounds) {
        double left = inner_->step(dt);
        if (isCancelled() || left < 0) break;
        inner_->startWithTarget(target_);
        // Left equal to dt means that the round used no time, and looping on would not make
        // progress.
        if (left >= dt) break;
        dt = left;
    }
    keep->release();
    return -1;
}

// --- instants ---
double ActionInstant::step(double dt) {
    // Marked done before execute(), whose call-back may look at this action or stop it. The whole
    // dt is returned, so the next member of a sequence runs in the same frame.
    done_ = true;
    execute();
    return dt;
}

CallFunc* CallFunc::create(Callback<void()> fn) {
    auto* c = new CallFunc();
    c->fn_ = std::move(fn);
    return autoreleased(c);
}
void CallFunc::execute() {
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(Callback<void(Node*)> fn) {
    auto* c = new CallFuncN();
    c->fn_ = std::move(fn);
    return autoreleased(c);
}
void CallFuncN::execute() {
    if (fn_) fn_(target_);
}

Show* Show::create() { return autoreleased(new Show()); }
void Show::execute() { target_->setVisible(true); }
Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::execute() { target_->setVisible(false); }
Place* Place::create(Vec2 p) {
    auto* a = new Place();
    a->p_ = p;
    return autoreleased(a);
}
void Place::execute() { target_->setPosition(p_); }
RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf()); }
// The node may lose its parent's reference here; ActionManager::update() holds another one until
// its batch is finished.
void RemoveSelf::execute() { target_->removeFromParent(); }

// --- ease and speed ---
EaseBounceOut::EaseBounceOut(ActionInterval* inner) : ActionInterval(inner->duration()), inner_(inner) {
    inner_->retain();
    inner_->setOwner(this);
}
EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) { return autoreleased(new EaseBounceOut(inner)); }
EaseBounceOut::~EaseBounceOut() { inner_->release(); }
void EaseBounceOut::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    inner_->startWithTarget(t);
}
// Four parabola pieces that meet at 1: the first reaches 1 at t = 1/2.75, and the later ones dip
// to 0.75, 0.9375 and 0.984375 before returning to 1. The last piece ends at exactly t = 1.
float EaseBounceOut::ease(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
// Drives the inner action through update() and not step(), so this object's clock alone decides
// when it ends.
void EaseBounceOut::update(float t) { inner_->update(t >= 1 ? 1.0f : ease(t)); }

Speed* Speed::create(Action* inner, float speed) {
    auto* s = new Speed();
    s->inner_ = inner;
    inner->retain();
    inner->setOwner(s);
    s->speed_ = speed;
    return autoreleased(s);
}
Speed::~Speed() { inner_->release(); }
void Speed::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    inner_->startWithTarget(t);
}
double Speed::step(double dt) {
    // A speed of zero or less holds the action still without ending it, and keeps the division
    // below from meeting zero.
    if (speed_ <= 0) return -1;
    double left = inner_->step(dt * speed_);
    if (left < 0 || isCancelled()) return -1;
    done_ = true;
    // Converts the remainder back to outer time: at speed 2 a step of 0.1 feeds 0.2 to the inner
    // action, and 0.04 left there is 0.02 here.
    return left / speed_;
}

}  // namespace engine
