// Builds layout tables row by row (see Layout.h).
#include "stagekit/Layout.h"

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace stagekit {

// Turns table rows into sprites under a layer and finds them again by id. build() takes the rows
// in order and records named sprites in nodes_, so a parent's row must come before its children's.
// get() and list() read the same map later; unknown names are counted in misses_ and logged, and
// the build goes on. withNumber puts the patient's number into picture names: a%d.png with 2
// becomes a2.png. The functions at the end make repeating actions for rows to carry.
std::string withNumber(const std::string& pattern, int number) {
    std::string out;
    const std::string n = std::to_string(number);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "%d") == 0) {
            out += n;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

void Layout::build(engine::Node* layer, const std::vector<Row>& rows, int patient) {
    for (const Row& row : rows) {
        engine::Node* parent = layer;
        if (!row.parent.empty()) {
            auto it = nodes_.find(row.parent);
            if (it != nodes_.end()) {
                parent = it->second;
            } else {
                // The row is not dropped: its sprite goes directly on the layer.
                ++misses_;
                engine::logOnce("layout-parent:" + row.parent, "layout: row %s names unknown parent %s", row.id.c_str(),
                                row.parent.c_str());
            }
        }
        engine::Sprite* s = row.picture.empty() ? engine::Sprite::createBlank(row.blank, row.blankColour)
                                                : engine::Sprite::create(withNumber(row.picture, patient));
        const Look& look = row.look;
        if (look.anchor) s->setAnchorPoint(*look.anchor);
        engine::Size own = s->getContentSize();
        engine::Size of = parent->getContentSize();
        engine::Vec2 p = row.place.point;
        // Converted before the offsets are added, because those are in the parent's units.
        if (row.place.screen) p = parent->convertToNodeSpace(p);
        // A share of 0.5 of a parent 200 wide adds 100. The sprite's own share uses its content
        // size, without the scale set below.
        p = p + engine::Vec2(own.width * row.place.ofOwnSize.x, own.height * row.place.ofOwnSize.y) +
            engine::Vec2(of.width * row.place.ofParentSize.x, of.height * row.place.ofParentSize.y);
        s->setPosition(p);
        // The common scale comes first, so scaleX or scaleY can then override one axis.
        if (look.scale) s->setScale(*look.scale);
        if (look.scaleX) s->setScaleX(*look.scaleX);
        if (look.scaleY) s->setScaleY(*look.scaleY);
        s->setRotation(look.rotation);
        s->setFlipX(look.flipX);
        s->setFlipY(look.flipY);
        // Clamped before the cast, since uint8_t would wrap: 256 would turn into 0.
        s->setOpacity(uint8_t(look.opacity < 0 ? 0 : look.opacity > 255 ? 255 : look.opacity));
        s->setVisible(!look.hidden);
        s->setTag(look.tag);
        parent->addChild(s, row.z);
        if (look.action) s->runAction(look.action());
        // A repeated id replaces the earlier entry in the map, while the earlier sprite stays in
        // the tree.
        if (!row.id.empty()) nodes_[row.id] = s;
        if (row.into) *row.into = s;
        if (row.intoList) row.intoList->push_back(s);
    }
}

engine::Sprite* Layout::get(const std::string& id) const {
    auto it = nodes_.find(id);
    if (it == nodes_.end()) {
        ++misses_;
        engine::logOnce("layout-id:" + id, "layout: no row with id %s", id.c_str());
        return nullptr;
    }
    return it->second;
}

std::vector<engine::Sprite*> Layout::list(const std::string& prefix, int count) const {
    std::vector<engine::Sprite*> out;
    // An unknown id leaves a null in the list, so the result has count entries and positions still
    // match i.
    for (int i = 0; i < count; ++i) out.push_back(get(numbered(prefix, i)));
    return out;
}

engine::Action* pulse(float low, double half) { return pulseScales(low, 1.0f, half, half); }

engine::Action* pulseScales(float low, float high, double down, double back) {
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(down, low), engine::ScaleTo::create(back, high)}));
}

Look hiddenPulsing(float low, float high, double down, double back) {
    // Captured by value, because the action is made later, when this function has returned.
    return {.hidden = true, .action = [=] { return pulseScales(low, high, down, back); }};
}

Row noseDropRow(Place place, const std::string& parent, int z) {
    return {"noseDrop",
            "cleaningscene/nosey_drop.png",
            place,
            parent,
            z,
            {.scale = 0.0f, .action = [] {
                 // One cycle lasts 5.2 s. The drop starts at scale 0 and reaches 1 at the end of
                 // the first cycle; in later ones it rests at 1 for 5 s, shrinks to 0.2 and grows
                 // back.
                 return engine::RepeatForever::create(
                     engine::Sequence::create({engine::DelayTime::create(5.0), engine::ScaleTo::create(0.1, 0.2f),
                                               engine::ScaleTo::create(0.1, 1.0f)}));
             }}};
}

}  // namespace stagekit
