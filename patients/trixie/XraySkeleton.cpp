// Trixie's x-ray viewer (see XraySkeleton.h). The skeleton, circle and bone follow the selected
// patient; patients 5 to 7 have no skeleton picture and get none.
#include "patients/trixie/XraySkeleton.h"

#include "core/GameState.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/sprite.h"

using namespace engine;

Vec2 XraySkeleton::point{0, 0};
Sprite* XraySkeleton::_circle = nullptr;
Sprite* XraySkeleton::_bone = nullptr;

XraySkeleton* XraySkeleton::create() {
    auto* layer = new XraySkeleton();
    layer->autorelease();
    layer->init();
    return layer;
}

// The next viewer is built before this one goes: only clear the references that are still ours.
XraySkeleton::~XraySkeleton() {
    if (_circle == circle_) _circle = nullptr;
    if (_bone == bone_) _bone = nullptr;
}

void XraySkeleton::init() {
    updateClipRect();
    winSize_ = Director::instance().getWinSize();
    const float W = winSize_.width, H = winSize_.height;
    const int patient = gamestate::characterseleted;

    Sprite* bg = Sprite::create("cleaningscene/bg.jpg");
    bg->setPosition(0.5f * W, 0.5f * H);
    addChild(bg, 0);

    if (patient >= 1 && patient <= 4) {
        Sprite* skeleton = Sprite::create("checkupscene/xray_skeleton" + std::to_string(patient) + ".png");
        skeleton->setPosition(patient == 4 ? Vec2{0.5f * W, 0.505067f * H} : Vec2{0.498416f * W, 0.512044f * H});
        addChild(skeleton, 0);
    }

    circle_ = Sprite::create("checkupscene/circle.png");
    circle_->setPosition(patient == 4 ? Vec2{0.589082f * W, 0.302929f * H} : Vec2{0.329858f * W, 0.410486f * H});
    addChild(circle_, 1);
    circle_->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(1.0, 0.6f), ScaleTo::create(1.0, 1.0f)})));
    _circle = circle_;

    if (patient == 4) {
        bone_ = Sprite::create("treatmentscene/grinch_skeleton_bone.png");
        bone_->setScale(1.2f, 0.8f);
        bone_->setPosition(0.585916f * W, 0.297652f * H);
    } else {
        bone_ = Sprite::create("treatmentscene/bone.png");
        bone_->setScale(0.5f);
        bone_->setPosition(0.323766f * W, 0.409897f * H);
    }
    bone_->setOpacity(0);
    addChild(bone_, 0);
    _bone = bone_;

    setTouchEnabled(false);
}

// A screen left in the middle of an x-ray (the home button during the bone game, Back while the
// window is held) would otherwise leave its rectangle on the next viewer: a patch of skeleton
// with no window around it. Between two viewer screens there is always the story screen or the
// menu, so this never clears a point that a newer viewer wrote.
void XraySkeleton::onExit() {
    ClippingRectLayer::onExit();
    point = {0, 0};
}

// Every draw follows the point the owning screen wrote last.
void XraySkeleton::updateClipRect() { setClipRect(viewRect()); }
