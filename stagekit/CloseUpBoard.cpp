// The close-up board inside a stage (see CloseUpBoard.h).
#include "stagekit/CloseUpBoard.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "stagekit/Hit.h"

namespace stagekit {

using namespace engine;

// Animates a board's scale between 0 and 1 and passes touches on to it. Two states run side by
// side: open_ flips at once in open() and close(), whereas shut() and full() read the scale
// itself. So during the closing scale the board is no longer open but not yet shut, and touches
// still reach its steps until the scale is 0. The close button depends on open_ as well.
void CloseUpBoard::open(std::function<void()> opened) {
    if (!board) return;
    open_ = true;
    if (backdrop) backdrop->setVisible(true);
    if (opened)
        board->runAction(Sequence::create({ScaleTo::create(openSeconds, 1.0f), CallFunc::create(opened)}));
    else
        board->runAction(ScaleTo::create(openSeconds, 1.0f));
}

void CloseUpBoard::close(std::function<void()> then) {
    if (!board) return;
    open_ = false;
    if (backdrop) backdrop->setVisible(false);
    board->runAction(Sequence::create({ScaleTo::create(closeSeconds, 0.0f), CallFunc::create([then] {
                                           if (then) then();
                                       })}));
}

bool CloseUpBoard::shut() const { return !board || board->getScale() == 0; }
bool CloseUpBoard::full() const { return board && board->getScale() >= 1; }

Vec2 CloseUpBoard::onBoard(Vec2 touch) const { return board ? board->convertToNodeSpace(touch) : touch; }

void CloseUpBoard::touchDown(Vec2 touch) {
    if (!shut() && down) down(touch, onBoard(touch));
}
void CloseUpBoard::touchMove(Vec2 touch) {
    if (!shut() && moved) moved(touch, onBoard(touch));
}
void CloseUpBoard::touchUp(Vec2 touch) {
    if (!shut() && up) up(touch, onBoard(touch));
}

// close() clears open_ straight away, so a second tap during the closing scale is turned down and
// closedByButton is not queued twice.
bool CloseUpBoard::tryCloseButton(Vec2 touch) {
    if (!open_ || !hit(closeButton, touch)) return false;
    Audio::instance().playEffect("sounds/tool_pick_up.mp3");
    close(closedByButton);
    return true;
}

}  // namespace stagekit
