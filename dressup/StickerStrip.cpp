// Stickers, their strip and the trash (see StickerStrip.h).
#include "dressup/StickerStrip.h"

#include <string>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"

namespace dressup {

using engine::Sprite;
using engine::Vec2;
using namespace paint;

namespace {

// Lets a user place picture stickers from a scrolling strip, pick them up, drag them and throw
// them away. A tap on a thumbnail creates a sprite on the screen and appends it to placed_;
// pickUp() searches that list, makes the hit sprite current_ and tags it as held, and drag() and
// release() act only while that tag is set. build() must run first, because it creates the strip,
// the trash and the first current_ that the touch methods work on.
constexpr int kStripZ = 3;
constexpr int kStickerZ = 3;
constexpr int kTrashZ = 10;
constexpr int kHeld = 1;
constexpr uint8_t kHeldOpacity = 135;
constexpr float kArrivalScale = 0.6f;

std::string stickerPicture(int n) { return "PaintingScene/stickers/sticker_" + std::to_string(n) + ".png"; }
std::string thumbnailPicture(int n) {
    return "PaintingScene/stickers/grid/sticker_" + std::to_string(n) + "_small.png";
}

// The trash's places: off the right edge when built, in view while a sticker is held, and just
// off the edge again after.
Vec2 trashBuilt(const Sprite* t) {
    engine::Size s = t->getContentSize();
    return {W + s.width, H - s.height};
}
// For a 100 by 80 trash the places are (W+100, H-80) built, (W-50, H-120) in and (W+50, H-120)
// out, so the first slide in also changes height and later ones are purely sideways.
Vec2 trashIn(const Sprite* t) {
    engine::Size s = t->getContentSize();
    return {W - s.width / 2, H - 1.5f * s.height};
}
Vec2 trashOut(const Sprite* t) {
    engine::Size s = t->getContentSize();
    return {W + s.width / 2, H - 1.5f * s.height};
}

// Earlier actions are stopped first; otherwise an unfinished slide the other way would keep
// setting the position too.
void slide(Sprite* trash, Vec2 to) {
    trash->stopAllActions();
    trash->runAction(engine::MoveTo::create(kTrashSlide, to));
}

}  // namespace

void StickerStrip::build(engine::Node* screen, engine::Node* panel) {
    screen_ = screen;
    engine::Node* content = engine::Node::create();
    content->setContentSize(kStripContent);
    strip_ = engine::ScrollView::create(kStripView, content);
    strip_->setPosition(kStickerStrip);
    strip_->setVisible(false);
    panel->addChild(strip_, kStripZ);
    for (int n = 1; n <= kStickers; ++n) {
        Sprite* thumb = Sprite::create(thumbnailPicture(n));
        thumb->setPosition(thumbnailPlace(n));
        // The tag carries the sticker number, which tapThumbnail() reads back to choose the
        // full-size picture.
        thumb->setTag(n);
        content->addChild(thumb);
        thumbnails_[n - 1] = thumb;
    }

    trash_ = Sprite::create("PaintingScene/hud/trash_big.png");
    trash_->setPosition(trashBuilt(trash_));
    screen->addChild(trash_, kTrashZ);

    // A hidden stand-by that is not in placed_: pickUp() cannot find it, and dropInTrash() returns
    // at its visibility check until a real sticker takes its place.
    current_ = Sprite::create(stickerPicture(1));
    current_->setPosition(W / 2, H / 2);
    current_->setVisible(false);
    screen->addChild(current_, kStickerZ);
}

bool StickerStrip::holding() const { return current_ && current_->getTag() == kHeld; }

bool StickerStrip::pickUp(Vec2 p) {
    // Searches from the newest sticker back, so where two overlap the one added later wins.
    // Trashed stickers are still in the list, hence the visibility test.
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) {
        Sprite* s = *it;
        if (!s->isVisible() || !s->boundingBox().containsPoint(p)) continue;
        s->setTag(kHeld);
        s->setOpacity(kHeldOpacity);
        s->setFlipX(!s->isFlipX());
        current_ = s;
        slide(trash_, trashIn(trash_));
        return true;
    }
    return false;
}

bool StickerStrip::drag(Vec2 p) {
    if (!holding()) return false;
    current_->setPosition(p);
    return true;
}

void StickerStrip::dropInTrash() {
    if (!current_->isVisible() || !trash_->isVisible()) return;
    // The sticker's position must lie inside the trash's box; overlapping edges are not enough.
    // The held tag stays set, so release() still has to follow to reset it and send the trash
    // away.
    if (!trash_->boundingBox().containsPoint(current_->getPosition())) return;
    current_->setVisible(false);
    engine::Audio::instance().playEffect("sounds/trash.mp3");
}

void StickerStrip::release() {
    if (!holding()) return;
    current_->setTag(0);
    current_->setOpacity(255);
    slide(trash_, trashOut(trash_));
}

bool StickerStrip::tapThumbnail(Vec2 p, float dx) {
    if (!strip_->isVisible()) return false;
    // Thumbnail boxes are in the container's coordinates, which move as the strip scrolls, so the
    // touch point is converted before the hit test.
    const Vec2 local = strip_->getContainer()->convertToNodeSpace(p);
    for (Sprite* thumb : thumbnails_) {
        const float half = thumb->getContentSize().width / 2;
        // Both limits are exclusive: with a thumbnail 100 wide, a travel of 49 counts as a tap and
        // 50 does not.
        if (!thumb->boundingBox().containsPoint(local) || !(-half < dx && dx < half)) continue;
        engine::Audio::instance().playEffect("sounds/birthday_candle pick up.mp3");
        Sprite* sticker = Sprite::create(stickerPicture(thumb->getTag()));
        sticker->setPosition(p);
        sticker->setScale(kArrivalScale);
        screen_->addChild(sticker, kStickerZ);
        sticker->runAction(engine::Spawn::create(
            {engine::ScaleTo::create(kStickerArrive, 1.0f), engine::MoveTo::create(kStickerArrive, {W / 2, H / 2})}));
        current_ = sticker;
        placed_.push_back(sticker);
        return true;
    }
    return false;
}

void StickerStrip::hideAll() {
    for (auto it = placed_.rbegin(); it != placed_.rend(); ++it) (*it)->setVisible(false);
}

}  // namespace dressup
