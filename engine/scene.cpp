// Scenes and layers (see scene.h).
#include "engine/scene.h"

#include "engine/director.h"

namespace engine {

// Gives scenes and layers the window's size and a centred anchor, and hands touches to a layer's
// handlers. A layer claims a touch that goes down while touch is on; later phases reach the
// handlers only for claimed ids, so a finger already down when touch is switched on stays unseen.
Scene::Scene() {
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    contentSize_ = Director::instance().getWinSize();
}

Scene* Scene::create() {
    auto* s = new Scene();
    s->autorelease();
    return s;
}

Layer::Layer() {
    ignoreAnchor_ = true;
    anchor_ = {0.5f, 0.5f};
    contentSize_ = Director::instance().getWinSize();
}

Layer* Layer::create() {
    auto* l = new Layer();
    l->autorelease();
    return l;
}

void Layer::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    if (!on) claimed_.clear();
}

void Layer::dispatchTouches(TouchPhase phase, const Touches& touches) {
    if (!touchEnabled_) return;
    Touches& mine = mine_;
    mine.clear();
    for (Touch* t : touches) {
        if (phase == TouchPhase::Began) {
            claimed_.insert(t->id);
            mine.push_back(t);
        } else if (claimed_.count(t->id)) {
            mine.push_back(t);
            // Erased after the touch has joined mine, so the handler still gets this last event;
            // the id then needs a new Began to be heard again.
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) claimed_.erase(t->id);
        }
    }
    if (mine.empty()) return;
    switch (phase) {
        case TouchPhase::Began: ccTouchesBegan(mine); break;
        case TouchPhase::Moved: ccTouchesMoved(mine); break;
        case TouchPhase::Ended: ccTouchesEnded(mine); break;
        case TouchPhase::Cancelled: ccTouchesCancelled(mine); break;
    }
}

}  // namespace engine
