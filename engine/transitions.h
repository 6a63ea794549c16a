// Scene transitions: fade through a colour, slide in from the right, move in from the left and
// rotate-and-zoom. The incoming scene is entered when the transition starts; the outgoing one keeps
// running until it ends. The director switches input off while one runs.
#pragma once
#include "engine/math.h"
#include "engine/scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    Scene* getInScene() const { return in_; }
    Scene* getOutScene() const { return out_; }
    double getDuration() const { return duration_; }
    // Called by the director when the transition takes over from `out` (may be null).
    void start(Scene* out);
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(DrawList& list, const Affine& parentWorld) override;
    void update(float dt) override;
    const char* typeName() const override { return "Transition"; }

protected:
    TransitionScene(double duration, Scene* in);
    // Progress 0..1 of the transition, set every frame before drawing.
    virtual void apply(float t) = 0;
    // Which scenes draw at progress t, in drawing order.
    virtual bool outOnTop() const { return false; }
    virtual void drawOverlay(DrawList&, float) {}
    float progress() const;
    double duration_;
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    double elapsedForProgress_ = 0;
    bool finished_ = false;
};

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(double d, Scene* in, Color3B colour = {0, 0, 0});

protected:
    TransitionFade(double d, Scene* in, Color3B c) : TransitionScene(d, in), colour_(c) {}
    void apply(float t) override;
    void drawOverlay(DrawList& list, float t) override;
    void visit(DrawList& list, const Affine& parentWorld) override;
    Color3B colour_;
};

class TransitionSlideInR : public TransitionScene {
public:
    static TransitionSlideInR* create(double d, Scene* in);

protected:
    using TransitionScene::TransitionScene;
    void apply(float t) override;
};

class TransitionMoveInL : public TransitionScene {
public:
    static TransitionMoveInL* create(double d, Scene* in);

protected:
    using TransitionScene::TransitionScene;
    void apply(float t) override;
};

class TransitionRotoZoom : public TransitionScene {
public:
    static TransitionRotoZoom* create(double d, Scene* in);

protected:
    using TransitionScene::TransitionScene;
    void apply(float t) override;
    void visit(DrawList& list, const Affine& parentWorld) override;
};

}  // namespace engine
