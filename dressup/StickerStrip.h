// Stickers: the strip of twenty thumbnails in the paint panel (a horizontal scroll view that
// leaves every touch to the screen as well), the stickers placed on the screen from it, picking
// up the last placed one under the finger (mirrored on every pick-up), dragging it, and the trash
// that slides in while a sticker is held and hides a sticker dragged onto it.
// A tap on the strip places a sticker; a finger that travelled half a thumbnail or more scrolled.
#pragma once
#include <vector>

#include "dressup/PaintTables.h"
#include "engine/math.h"

namespace engine {
class Node;
class ScrollView;
class Sprite;
}  // namespace engine

namespace dressup {

class StickerStrip {
public:
    // The strip goes in the panel (hidden, drawing order 3); the trash and the first current
    // sticker (hidden) on the screen.
    void build(engine::Node* screen, engine::Node* panel);

    // Touch down: picks up the last placed, shown sticker under the finger; true when one was.
    bool pickUp(engine::Vec2 p);
    // Touch move: drags the held sticker; true when one is held.
    bool drag(engine::Vec2 p);
    // Touch move, last: the current sticker hides in the trash.
    void dropInTrash();
    // Touch up: lets the held sticker go, then places a new one on a tap on a thumbnail (dx is
    // how far the finger travelled sideways since it went down). True when one was placed.
    void release();
    bool tapThumbnail(engine::Vec2 p, float dx);
    // Hides every placed sticker, last placed first; they stay in the list.
    void hideAll();

    engine::ScrollView* strip() const { return strip_; }
    engine::Sprite* thumbnail(int n) const { return thumbnails_[n - 1]; }  // 1..20
    engine::Sprite* trash() const { return trash_; }
    engine::Sprite* current() const { return current_; }
    bool holding() const;
    const std::vector<engine::Sprite*>& placed() const { return placed_; }

private:
    engine::Node* screen_ = nullptr;
    engine::ScrollView* strip_ = nullptr;
    engine::Sprite* thumbnails_[paint::kStickers] = {};
    engine::Sprite* trash_ = nullptr;
    engine::Sprite* current_ = nullptr;  // never empty once built
    std::vector<engine::Sprite*> placed_;
};

}  // namespace dressup
