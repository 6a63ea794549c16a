// Trays that slide in from an edge and back, and the carry onto them: a plucker (pliers,
// tweezers, gloves) takes an item off the patient at its grip point and drops it on the tray,
// which comes in while an item is carried and goes back once it lies on it.
//   SlidingTray  a tray resting off an edge: slideIn to its shown point, slideOut back to rest.
//   CarryToTray  the items on the patient, the open and closed plucker, the tray and the picture
//                on the tray; `carry(grip)` on each move takes or drops; `letGo()` on release puts
//                an item still in the plucker back on the patient. The count of drops is capped at
//                `needed` (so the task ticks once "at least" `needed` lie on the tray), and with
//                `dropNeedsItem` off an empty plucker over an empty tray counts too (the first
//                aid's pliers do so). With `waitsForEmptyTray` nothing is taken or dropped while an
//                item still lies on the tray, and it leaves the tray when the tray is back at rest;
//                without, the item on the tray stays until the next take.
#pragma once
#include <functional>
#include <vector>

#include "engine/math.h"

namespace engine {
class Sprite;
}

namespace stagekit {

struct SlidingTray {
    engine::Sprite* tray = nullptr;
    engine::Vec2 shown;  // where it slides in to
    engine::Vec2 rest;   // where it rests off the edge (`restHere` takes the built place)
    double seconds = 1.0;

    void restHere();
    // Both stop the tray's actions first.
    void slideIn();
    void slideOut(std::function<void()> then = {});
};

class CarryToTray {
public:
    std::vector<engine::Sprite*> items;   // on the patient, in the order they are tried
    std::vector<engine::Sprite*> arrows;  // one per item (opacity 0 once taken); may be empty
    engine::Sprite* open = nullptr;       // the plucker in the finger
    engine::Sprite* closed = nullptr;     // shown instead while it holds an item
    engine::Sprite* onTray = nullptr;     // the item lying on the tray (hidden while the tray is empty)
    SlidingTray* tray = nullptr;
    engine::Sprite* dropTarget = nullptr;  // the box the grip must reach; null: the tray's
    int needed = 1;
    bool dropNeedsItem = true;
    bool waitsForEmptyTray = true;
    // The open plucker goes to opacity 0 while it holds an item instead of hiding (its closed
    // picture is its child: Luna's gloves).
    bool openByOpacity = false;
    std::function<void(int item)> taken;  // an item came off the patient (sounds, the patient's reaction)
    std::function<void()> dropped;        // one more lies on the tray (the bar)
    std::function<void()> trayAtRest;     // the tray is back at rest

    // One move of the plucker with its grip point on the screen: takes the first item under it
    // (one per move), then drops on the tray when the grip is over the tray's box.
    void carry(engine::Vec2 grip);
    bool take(engine::Vec2 grip);
    bool drop(engine::Vec2 grip);
    // On release: an item still held goes back on the patient; the plucker opens again.
    void letGo();

    bool holding() const { return carried_ >= 0; }
    int count() const { return count_; }
    void resetCount() { count_ = 0; }
    bool done() const { return count_ >= needed; }

private:
    bool openShown() const;
    void showOpen(bool shown);

    int carried_ = -1;  // the item in the plucker
    int count_ = 0;
};

}  // namespace stagekit
