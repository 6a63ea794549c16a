// Layout helpers of the app screens (see ScreenLayout.h).
#include "core/ScreenLayout.h"

#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"

namespace layout {

// Creates nodes already placed and attached to their parent, and tests touches against such nodes.
engine::Sprite* sprite(engine::Node* parent, const std::string& file, float x, float y, int z) {
    engine::Sprite* s = engine::Sprite::create(file);
    s->setPosition(x, y);
    parent->addChild(s, z);
    return s;
}

engine::Sprite* banner(engine::Node* parent) {
    float top = engine::Director::instance().getWinSize().height;
    // The 0 is provisional, since the strip's height is known only once the sprite exists.
    engine::Sprite* s = sprite(parent, kBanner, 320, 0, 11);
    // With a centred anchor, a strip 100 high on a 960 screen sits at y 910.
    s->setPositionY(top - s->getContentSize().height / 2);
    return s;
}

engine::LabelBMFont* label(engine::Node* parent, const std::string& text, const std::string& font, float x, float y,
                           float scale, int z) {
    engine::LabelBMFont* l = engine::LabelBMFont::create(text, font);
    l->setAnchorPoint({0.5f, 0.5f});
    l->setPosition(x, y);
    l->setScale(scale);
    parent->addChild(l, z);
    return l;
}

bool hit(const engine::Node* node, engine::Vec2 screenPoint) {
    // A null node counts as a miss.
    if (!node) return false;
    const engine::Node* parent = node->getParent();
    // boundingBox() is in the parent's coordinates, so the point must be too; without a parent it
    // is used as given.
    engine::Vec2 p = parent ? parent->convertToNodeSpace(screenPoint) : screenPoint;
    return node->boundingBox().containsPoint(p);
}

}  // namespace layout
