// Sliding trays and the carry onto them (see SlidingTray.h).
#include "stagekit/SlidingTray.h"

#include "engine/actions.h"
#include "engine/sprite.h"
#include "stagekit/Hit.h"

namespace stagekit {

using namespace engine;

// Moves an item from the patient to a tray in two steps that share carried_, the index of the held
// item or -1. A take swaps the open plucker for the closed one and calls the tray in; a drop shows
// the item on the tray, swaps back and sends the tray to rest. The pictures' visibility is part of
// the state, since the next take or drop is decided by it.
void SlidingTray::restHere() {
    if (tray) rest = tray->getPosition();
}

void SlidingTray::slideIn() {
    if (!tray) return;
    tray->stopAllActions();
    tray->runAction(MoveTo::create(seconds, shown));
}

void SlidingTray::slideOut(std::function<void()> then) {
    if (!tray) return;
    tray->stopAllActions();
    tray->runAction(Sequence::create({MoveTo::create(seconds, rest), CallFunc::create([then] {
                                          if (then) then();
                                      })}));
}

bool CarryToTray::openShown() const { return openByOpacity ? open->getOpacity() == 255 : open->isVisible(); }

void CarryToTray::showOpen(bool shown) {
    if (openByOpacity)
        open->setOpacity(shown ? 255 : 0);
    else
        open->setVisible(shown);
}

void CarryToTray::carry(Vec2 grip) {
    take(grip);
    drop(grip);
}

bool CarryToTray::take(Vec2 grip) {
    bool took = false;
    for (size_t i = 0; i < items.size(); ++i) {
        Sprite* item = items[i];
        // Taking an item hides the open plucker, so openShown fails for the rest of the loop: with
        // items 0 and 1 both under the grip, only 0 is taken.
        if (!hit(item, grip) || !openShown() || !item->isVisible()) continue;
        if (waitsForEmptyTray && onTray->isVisible()) continue;
        item->setVisible(false);
        onTray->setVisible(false);
        if (i < arrows.size() && arrows[i]) arrows[i]->setOpacity(0);
        showOpen(false);
        closed->setVisible(true);
        carried_ = int(i);
        if (tray) tray->slideIn();
        if (taken) taken(int(i));
        took = true;
    }
    return took;
}

bool CarryToTray::drop(Vec2 grip) {
    if (!tray || !hit(dropTarget ? dropTarget : tray->tray, grip)) return false;
    if (waitsForEmptyTray && onTray->isVisible()) return false;
    if (dropNeedsItem && !holding()) return false;
    onTray->setVisible(true);
    // Runs only if the slide finishes, because slideIn stops the tray's actions and this call with
    // them. It captures this, so the object must outlive the slide.
    tray->slideOut([this] {
        if (waitsForEmptyTray) onTray->setVisible(false);
        if (trayAtRest) trayAtRest();
    });
    showOpen(true);
    closed->setVisible(false);
    carried_ = -1;
    if (count_ < needed) ++count_;
    if (dropped) dropped();
    return true;
}

void CarryToTray::letGo() {
    // A drop has already set carried_ to -1, so an item delivered to the tray does not reappear on
    // the patient.
    if (holding()) items[size_t(carried_)]->setVisible(true);
    carried_ = -1;
    closed->setVisible(false);
}

}  // namespace stagekit
