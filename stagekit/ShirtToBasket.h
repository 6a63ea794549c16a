// The dirty shirt that the child drags off the patient into a laundry basket: the basket (back,
// the shirt lying in it, front) waits off the left edge, slides in with the hint hand once the
// pests are gone, takes the shirt when the finger brings it over the basket's front, and leaves
// again; the screen then brings its tray and tools. The sprites belong to the screen's layout;
// the piece keeps plain pointers. Not here: the screen's tray and panels (the dropped call-back).
#pragma once
#include <functional>

#include "engine/math.h"

namespace engine {
class Action;
class Node;
class Sprite;
}  // namespace engine

namespace stagekit {

class StageFrame;

// Where the basket goes (layer points); both patients share them.
struct BasketPlaces {
    engine::Vec2 basketIn{92.97458f, 265.58612f};
    engine::Vec2 shirtIn{96.92551f, 212.70444f};
    engine::Vec2 basketOut{-792.9746f, 265.58612f};
    engine::Vec2 shirtOut{-796.92554f, 212.70444f};
    engine::Vec2 dropFrom{96.92551f, 350};       // the shirt appears here over the basket ...
    engine::Vec2 dropTo{92.97458f, 212.70444f};  // ... and falls in, spinning
};

// The hint hand's gesture from the shirt to the basket, forever: a curve in 1 s from its place
// to the basket, then a jump back (anchor (0, 1) at (299.61353, 408.1059)).
engine::Action* basketHintLoop();

struct ShirtToBasketParts {
    engine::Sprite* shirt = nullptr;          // on the body
    engine::Sprite* basketBack = nullptr;     // on the layer
    engine::Sprite* shirtInBasket = nullptr;  // on the layer, hidden
    engine::Sprite* basketFront = nullptr;    // on the layer: the drop target
    engine::Sprite* hand = nullptr;           // the hint hand, hidden
    engine::Vec2 restPoint;                   // where a released shirt lies in the body
    int restZ = 0;                            // ... and its z there
    BasketPlaces places = {};
};

class ShirtToBasket {
public:
    // `frame` plays the tool-coming sound; `dropped` runs when the shirt lands in the basket.
    void attach(const ShirtToBasketParts& parts, StageFrame* frame, std::function<void()> dropped);

    // The basket slides in (0.5 s) with the hint hand and the tool-coming sound; the shirt can be
    // taken from now on.
    void BucketMovesIn();
    // Touch down: once the basket is in, a touch on the visible shirt (in its parent's space)
    // takes it: the pick-up sound, tag 1, scale 0.5, turned 60 degrees, z 3. Returns whether taken.
    bool pick(engine::Vec2 touch);
    // Touch move: the held shirt follows the finger; over the basket front's box it drops in
    // (trash sound, the shirt hides, the one in the basket falls in spinning, the basket leaves
    // after 1 s, the hand hides, the tool-coming sound, the screen's call-back). Returns whether
    // it dropped on this move.
    bool drag(engine::Vec2 touch);
    // Touch up: the held shirt is let go: tag 0, upright, scale 1, at the rest point and z.
    // Returns whether it was held.
    bool release();

    bool basketIn() const { return basketIn_; }
    bool held() const;
    bool inBasket() const { return inBasket_; }

private:
    ShirtToBasketParts parts_;
    StageFrame* frame_ = nullptr;
    std::function<void()> dropped_;
    bool basketIn_ = false;
    bool inBasket_ = false;
};

}  // namespace stagekit
