// The frame loop, scene replacement and input dispatch (see director.h).
#include "engine/director.h"

#include <algorithm>

#include "engine/draw_list.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/task_queue.h"
#include "engine/texture.h"
#include "engine/transitions.h"

namespace engine {

namespace {
// Runs the game one frame at a time and owns the scene on screen. Input handlers, actions and
// scheduled calls may ask for another scene at any point, but the request is only noted in
// pending_ or finishing_ and carried out by applyPendingScene between the updates and the drawing.
// running_ and pending_ each hold one reference to their scene, while finishing_ holds none. A
// transition counts as the running scene until it finishes, and input is dropped meanwhile.
Renderer* g_renderer = nullptr;

// Lists a node before its children and the children in order. The pointers are not retained, so
// callers do that before running any handler.
void collectLayers(Node* n, std::vector<Layer*>& out) {
    if (auto* l = dynamic_cast<Layer*>(n)) out.push_back(l);
    for (Node* c : n->getChildren()) collectLayers(c, out);
}
}  // namespace

// The pointer is borrowed and may be null; mainLoop then still updates the game but draws nothing.
void setCurrentRenderer(Renderer* r) { g_renderer = r; }
Renderer* currentRenderer() { return g_renderer; }

Director& Director::instance() {
    static Director d;
    return d;
}

void Director::setFrameSize(float w, float h) { frameSize_ = {w, h}; }
void Director::setDesignResolution(float w, float h) { winSize_ = {w, h}; }

// Pixels count down from the top and design points up from the bottom, hence the flip. With a
// 960x640 frame and a 480x320 design, pixel (240, 160) becomes (120, 320 - 80) = (120, 240). A
// frame size not yet set gives scale 1 instead of a division by zero.
Vec2 Director::pixelToDesign(float px, float py) const {
    float sx = frameSize_.width > 0 ? winSize_.width / frameSize_.width : 1;
    float sy = frameSize_.height > 0 ? winSize_.height / frameSize_.height : 1;
    return {px * sx, winSize_.height - py * sy};
}

// The first scene is entered at once; with one already running the call becomes a replacement and
// waits for the next applyPendingScene.
void Director::runWithScene(Scene* scene) {
    if (running_ || !scene) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    setRunning(scene);
    scene->onEnter();
}

// Takes over a reference the caller already holds and does not retain. For a transition the
// observer is told the name of the incoming scene.
void Director::setRunning(Scene* s) {
    running_ = s;
    if (observer_.sceneChanged && s) {
        auto* t = dynamic_cast<TransitionScene*>(s);
        Scene* shown = t ? t->getInScene() : s;
        observer_.sceneChanged(shown ? shown->getName() : "");
    }
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    // Retaining before releasing keeps the scene alive when the same one is asked for twice. The
    // last request before the swap wins.
    scene->retain();
    if (pending_) pending_->release();
    pending_ = scene;
}

bool Director::isTransitionRunning() const { return dynamic_cast<TransitionScene*>(running_) != nullptr; }

Scene* Director::getShownScene() const {
    if (auto* t = dynamic_cast<TransitionScene*>(running_)) return t->getInScene();
    return running_;
}

void Director::finishTransition(TransitionScene* t) {
    // A transition that is no longer running is ignored. The real work is put off, so a transition
    // may call this from its own code without being freed under itself.
    if (t == running_) finishing_ = t;
}

void Director::end() {
    if (ended_) return;
    ended_ = true;
    if (observer_.quit) observer_.quit();
}

void Director::applyPendingScene() {
    if (finishing_) {
        TransitionScene* t = finishing_;
        finishing_ = nullptr;
        Scene* in = t->getInScene();
        Scene* out = t->getOutScene();
        // The incoming scene needs a reference of the Director's own before the transition is
        // released below.
        in->retain();
        in->setPosition(0, 0);
        in->setScale(1);
        in->setRotation(0);
        // There is no outgoing scene when this transition itself replaced another one.
        if (out) {
            out->onExit();
            out->cleanup();
        }
        t->onExit();
        t->cleanup();
        running_ = in;  // already entered when the transition started
        t->release();
        TextureCache::instance().removeUnusedTextures();
    }
    if (!pending_) return;
    Scene* next = pending_;
    // Cleared before any scene code runs, so a replaceScene made inside onEnter is kept for the
    // next frame.
    pending_ = nullptr;
    Scene* old = running_;
    // A replacement during a transition ends that transition first.
    if (auto* t = dynamic_cast<TransitionScene*>(old)) {
        // Both scenes of a running transition have been entered, so both must be exited here; the
        // transition itself is exited further down.
        if (t->getOutScene()) {
            t->getOutScene()->onExit();
            t->getOutScene()->cleanup();
        }
        if (t->getInScene()) {
            t->getInScene()->onExit();
            t->getInScene()->cleanup();
        }
    }
    if (auto* t = dynamic_cast<TransitionScene*>(next)) {
        // If the old scene was a transition, its scenes have just been ended, so the new
        // transition starts with nothing to move out.
        Scene* out = dynamic_cast<TransitionScene*>(old) ? nullptr : old;
        t->start(out);
        setRunning(next);
        next->onEnter();
        if (old && !out) {
            old->onExit();
            old->cleanup();
        }
        if (old) old->release();  // a transition holds the outgoing scene itself
        // Leaving here skips the texture purge, which waits until a transition finishes or a plain
        // scene takes over.
        return;
    }
    setRunning(next);
    // The new scene enters before the old one exits, so onExit of the old scene can overwrite
    // shared state that onEnter of the new one has set.
    next->onEnter();
    if (old) {
        old->onExit();
        old->cleanup();
        old->release();
    }
    TextureCache::instance().removeUnusedTextures();
}

void Director::dispatchTouch(const InputEvent& e) {
    if (!running_) return;
    std::vector<Touch*>& touches = touchList_;
    touches.clear();
    for (auto& [id, p] : e.points) {
        // The Touch is kept by id between events, so start stays where the finger went down. Began
        // at (10, 20) and moved to (15, 20) gives start and previous (10, 20), location (15, 20).
        Touch& t = touches_[id];
        if (e.phase == TouchPhase::Began) {
            t.id = id;
            t.start = t.previous = t.location = p;
        } else {
            t.previous = t.location;
            t.location = p;
        }
        touches.push_back(&t);
    }
    std::vector<Layer*>& layers = layerList_;
    layers.clear();
    collectLayers(running_, layers);
    // Top-most first: reverse drawing order.
    std::reverse(layers.begin(), layers.end());
    // A handler may remove layers from the scene; the extra reference keeps every listed pointer
    // valid, and the isRunning check skips layers taken out meanwhile.
    for (Layer* l : layers) l->retain();
    for (Layer* l : layers)
        if (l->isRunning()) l->dispatchTouches(e.phase, touches);
    for (Layer* l : layers) l->release();
    // Ended touches are forgotten only after dispatch, because the handlers were given pointers to
    // them.
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled)
        for (auto& [id, p] : e.points) touches_.erase(id);
}

void Director::deliverInput() {
    const size_t count = input_.takeInto(delivering_);
    // The queue has already been emptied, so input made during a transition is dropped and does
    // not reach the new scene late.
    if (isTransitionRunning()) {
        touches_.clear();
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        const InputEvent& e = delivering_[i];
        if (!running_) break;
        switch (e.kind) {
            case InputEvent::Kind::Touch: dispatchTouch(e); break;
            case InputEvent::Kind::Back:
            case InputEvent::Kind::Accel: {
                std::vector<Layer*>& layers = layerList_;
                layers.clear();
                collectLayers(running_, layers);
                std::reverse(layers.begin(), layers.end());
                for (Layer* l : layers) l->retain();
                for (Layer* l : layers) {
                    if (!l->isRunning()) continue;
                    // Back goes to every running layer with the keypad enabled, top-most first,
                    // not just to the top one.
                    if (e.kind == InputEvent::Kind::Back && l->isKeypadEnabled()) l->keyBackClicked();
                    if (e.kind == InputEvent::Kind::Accel && l->isAccelerometerEnabled()) l->didAccelerate(e.accel);
                }
                for (Layer* l : layers) l->release();
                break;
            }
        }
        // A screen replaced by a handler gets no further input of this frame.
        if (pending_) break;
    }
}

void Director::mainLoop(float dt) {
    // While paused nothing below happens: no time is counted, and queued input stays where it is.
    if (!animating_) return;
    ++frames_;
    totalTime_ += dt;
    drainRenderThreadQueue();
    deliverInput();
    actions_.update(dt);
    scheduler_.update(dt);
    // Swapping after the updates means no scene is freed while its own handler runs, and doing it
    // before drawing shows the new scene in this same frame.
    applyPendingScene();
    if (g_renderer && running_) {
        // One list for every frame (its storage stays), culled to the screen.
        DrawList& list = frameList_;
        list.clear();
        list.culling = true;
        list.bounds = {0, 0, winSize_.width, winSize_.height};
        visitRunningScene(list);
        g_renderer->clearScreen({0, 0, 0, 255});
        g_renderer->submit(list, nullptr);
        g_renderer->present();
    }
    // Drained last, so autoreleased objects made during the frame live until it has been drawn.
    drainAutoreleasePool();
}

void Director::visitRunningScene(DrawList& list) {
    if (running_) running_->visit(list, Affine{});
}

void Director::onContextLost() {
    if (g_renderer) g_renderer->restoreContext();
}

// Ends all scenes and returns the loop to its starting state; the observer, frame size and design
// resolution are kept.
void Director::reset() {
    if (pending_) {
        pending_->release();
        pending_ = nullptr;
    }
    finishing_ = nullptr;
    if (running_) {
        Scene* old = running_;
        // Cleared before the exit calls, so code run by them finds no running scene and a late
        // finishTransition is ignored.
        running_ = nullptr;
        if (auto* t = dynamic_cast<TransitionScene*>(old)) {
            for (Scene* s : {t->getInScene(), t->getOutScene()})
                if (s) {
                    s->onExit();
                    s->cleanup();
                }
        }
        old->onExit();
        old->cleanup();
        old->release();
    }
    drainAutoreleasePool();
    actions_.removeAll();
    scheduler_.removeAll();
    input_.clear();
    touches_.clear();
    clearRenderThreadQueue();
    ended_ = false;
    animating_ = true;
    frames_ = 0;
    totalTime_ = 0;
    // Comes last because scenes and autoreleased nodes must let go of their textures before those
    // count as unused.
    TextureCache::instance().removeUnusedTextures();
}

}  // namespace engine
