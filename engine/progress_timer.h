// Bar-type progress timers: show a part of a sprite's picture, from 0 to 100 percent (clamped).
// The midpoint is where the bar grows from, the change rate which axes it grows along
// ((1, 0) = horizontally only). ProgressTo / ProgressFromTo animate the percentage.
#pragma once
#include "engine/action.h"
#include "engine/node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    void setPercentage(float p);  // clamped to 0..100
    float getPercentage() const { return percentage_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 getBarChangeRate() const { return rate_; }
    Sprite* getSprite() const { return sprite_; }
    // The shown part of the content rectangle at the current percentage (in node space).
    Rect shownRect() const;
    void draw(DrawList& list, const Affine& world) override;
    const char* typeName() const override { return "ProgressTimer"; }
    std::string sourceFile() const override;

protected:
    ProgressTimer() = default;
    Sprite* sprite_ = nullptr;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
};

// From the percentage found at start to `to`. Inside a repeat, a bar found full restarts from 0.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(double d, float to);
    void startWithTarget(Node* t) override;
    void update(float t) override;

private:
    ProgressTo(double d, float to) : ActionInterval(d), to_(to) {}
    float from_ = 0, to_;
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(double d, float from, float to);
    void update(float t) override;

private:
    ProgressFromTo(double d, float f, float t) : ActionInterval(d), from_(f), to_(t) {}
    float from_, to_;
};

}  // namespace engine
