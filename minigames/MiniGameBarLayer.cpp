// The progress-bar overlay (see MiniGameBarLayer.h).
#include "minigames/MiniGameBarLayer.h"

#include "core/ScreenLayout.h"
#include "engine/sprite.h"

// Builds a turned frame with a fill sprite inside it and exposes the fill's vertical scale as the
// progress value, stored nowhere else and not clamped.
MiniGameBarLayer* MiniGameBarLayer::create() {
    auto* layer = new MiniGameBarLayer();
    layer->autorelease();
    layer->init();
    return layer;
}

void MiniGameBarLayer::init() {
    engine::Sprite* frame = layout::sprite(this, "cleaningscene/bar/1.png", 320, 820, 10);
    frame->setRotation(90);
    fill_ = layout::sprite(frame, "cleaningscene/bar/2.png", 22.99643f, 18.64029f, 0);
    // Anchored at its bottom edge, the fill stretches from one end instead of from its middle.
    fill_->setAnchorPoint({0.5f, 0});
    fill_->setScaleY(0);
}

void MiniGameBarLayer::setBarScale(float scale) { fill_->setScaleY(scale); }

float MiniGameBarLayer::getBarScale() const { return fill_->getScaleY(); }
