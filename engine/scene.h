// Scenes (the root of a screen) and layers (a screen's node that takes input).
// A layer fills the window, is placed by its bottom-left corner and scales about the screen
// centre. Touch, Back key and accelerometer are switched on per layer; touches are never
// swallowed: every enabled layer sees every touch, top-most layer first.
#pragma once
#include <set>
#include <string>

#include "engine/input.h"
#include "engine/node.h"
#include "engine/pool.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    const char* typeName() const override { return "Scene"; }

protected:
    Scene();
};

class Layer : public Node {
public:
    static Layer* create();
    const char* typeName() const override { return "Layer"; }

    // Switching touch off forgets the touches this layer has seen go down: their moves and ups
    // no longer reach it, even after touch is switched on again.
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool on) { keypadEnabled_ = on; }
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setAccelerometerEnabled(bool on) { accelEnabled_ = on; }
    bool isAccelerometerEnabled() const { return accelEnabled_; }

    virtual void ccTouchesBegan(const Touches&) {}
    virtual void ccTouchesMoved(const Touches&) {}
    virtual void ccTouchesEnded(const Touches&) {}
    virtual void ccTouchesCancelled(const Touches& t) { ccTouchesEnded(t); }
    virtual void keyBackClicked() {}
    virtual void didAccelerate(const Acceleration&) {}

    // Called by the director's input dispatch.
    void dispatchTouches(TouchPhase phase, const Touches& touches);

protected:
    Layer();

private:
    bool touchEnabled_ = false, keypadEnabled_ = false, accelEnabled_ = false;
    // Ids of touches that went down while touch was on (nodes from the engine's recycled memory).
    std::set<int, std::less<int>, pool::Allocator<int>> claimed_;
    Touches mine_;  // the touches of the event being dispatched, storage reused
};

// Builds a scene holding one freshly created screen layer T, named for the trace.
template <class T>
Scene* makeScene(const char* name) {
    Scene* scene = Scene::create();
    scene->setName(name);
    T* layer = new T();  // value-initialised members
    layer->autorelease();
    scene->addChild(layer);
    layer->init();
    return scene;
}

}  // namespace engine
