// Scene transitions (see transitions.h).
#include "engine/transitions.h"

#include <algorithm>

#include "engine/actions.h"
#include "engine/director.h"

namespace engine {

TransitionScene::TransitionScene(double duration, Scene* in) : duration_(duration), in_(in) {
    if (in_) in_->retain();
}

TransitionScene::~TransitionScene() {
    if (in_) in_->release();
    if (out_) out_->release();
}

void TransitionScene::start(Scene* out) {
    out_ = out;
    if (out_) out_->retain();
}

float TransitionScene::progress() const {
    // The elapsed time is kept in the transition's own timer key.
    double t = duration_ <= 0 ? 1.0 : elapsedForProgress_ / duration_;
    return float(std::clamp(t, 0.0, 1.0));
}

void TransitionScene::onEnter() {
    running_ = true;  // the outgoing scene is already running
    if (in_) in_->onEnter();
    elapsedForProgress_ = 0;
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    elapsedForProgress_ += dt;
    apply(progress());
    if (elapsedForProgress_ >= duration_ - 1e-7 && !finished_) {
        finished_ = true;
        Director::instance().finishTransition(this);
    }
}

void TransitionScene::onExit() { running_ = false; }

void TransitionScene::cleanup() {
    unscheduleAllCallbacks();
    stopAllActions();
}

void TransitionScene::visit(DrawList& list, const Affine& parentWorld) {
    float t = progress();
    Scene* first = outOnTop() ? in_ : out_;
    Scene* second = outOnTop() ? out_ : in_;
    if (first) first->visit(list, parentWorld);
    if (second) second->visit(list, parentWorld);
    drawOverlay(list, t);
}

// Fade: the old scene under a rising colour, then the new scene under a falling one.
TransitionFade* TransitionFade::create(double d, Scene* in, Color3B c) {
    auto* t = new TransitionFade(d, in, c);
    t->autorelease();
    return t;
}
void TransitionFade::apply(float) {}
void TransitionFade::visit(DrawList& list, const Affine& parentWorld) {
    float t = progress();
    Scene* shown = t < 0.5f ? out_ : in_;
    if (shown) shown->visit(list, parentWorld);
    drawOverlay(list, t);
}
void TransitionFade::drawOverlay(DrawList& list, float t) {
    float a = t < 0.5f ? t * 2 : (1 - t) * 2;
    Size win = Director::instance().getWinSize();
    float uv[4] = {0, 0, 1, 1};
    Color4B c{colour_.r, colour_.g, colour_.b, uint8_t(std::clamp(a, 0.0f, 1.0f) * 255)};
    list.add(makeQuad(Affine{}, {0, 0, win.width, win.height}, uv, c, nullptr, BlendFunc::normal(), {}));
}

// Slide in from the right: the new scene comes in from x = W to 0 and pushes the old one out to
// the left, side by side.
TransitionSlideInR* TransitionSlideInR::create(double d, Scene* in) {
    auto* t = new TransitionSlideInR(d, in);
    t->autorelease();
    return t;
}
void TransitionSlideInR::apply(float t) {
    float w = Director::instance().getWinSize().width;
    if (in_) in_->setPosition(w * (1 - t), 0);
    if (out_) out_->setPosition(-w * t, 0);
}

// Move in from the left: the new scene moves over the old one from x = -W to 0.
TransitionMoveInL* TransitionMoveInL::create(double d, Scene* in) {
    auto* t = new TransitionMoveInL(d, in);
    t->autorelease();
    return t;
}
void TransitionMoveInL::apply(float t) {
    float w = Director::instance().getWinSize().width;
    if (in_) in_->setPosition(-w * (1 - t), 0);
}

// Rotate and zoom: the old scene spins and shrinks away in the first half, the new one spins
// and grows in during the second.
TransitionRotoZoom* TransitionRotoZoom::create(double d, Scene* in) {
    auto* t = new TransitionRotoZoom(d, in);
    t->autorelease();
    return t;
}
void TransitionRotoZoom::apply(float t) {
    if (t < 0.5f) {
        float k = t * 2;
        if (out_) {
            out_->setScale(1 - k);
            out_->setRotation(720 * k);
        }
        if (in_) in_->setScale(0);
    } else {
        float k = (t - 0.5f) * 2;
        if (in_) {
            in_->setScale(k);
            in_->setRotation(720 * (1 - k));
        }
        if (out_) out_->setScale(0);
    }
    if (t >= 1 && in_) {
        in_->setScale(1);
        in_->setRotation(0);
    }
}
void TransitionRotoZoom::visit(DrawList& list, const Affine& parentWorld) {
    float t = progress();
    Scene* shown = t < 0.5f ? out_ : in_;
    if (shown) shown->visit(list, parentWorld);
}

}  // namespace engine
