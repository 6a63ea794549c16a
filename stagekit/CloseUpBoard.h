// A close-up inside a stage screen: a board built at scale 0 over the stage (the bone game on
// the arm, the teeth, the mane, the drip), opened by a scale, closed by a scale and a call-back.
// While it shows, the screen passes its touches on and the board's own steps get them with the
// point in the board's space as well; `shut()` is what the stage's other tools wait for
// (put it in their row's `ready`). A backdrop behind it and a close button on it are optional.
#pragma once
#include <functional>

#include "engine/math.h"

namespace engine {
class Sprite;
}

namespace stagekit {

class CloseUpBoard {
public:
    engine::Sprite* board = nullptr;        // built at scale 0 (bound by its row)
    engine::Sprite* backdrop = nullptr;     // shown while open; may be null
    engine::Sprite* closeButton = nullptr;  // a child of the board; may be null
    double openSeconds = 0.35;
    double closeSeconds = 0.2;
    // The board's own touch steps: the screen point and the same point in the board's space.
    std::function<void(engine::Vec2 touch, engine::Vec2 onBoard)> down, moved, up;
    std::function<void()> closedByButton;  // after the close button's scale to 0

    // Scales the board to 1 (the backdrop shows); `opened` once it is full size.
    void open(std::function<void()> opened = {});
    // Scales it to 0 (the backdrop hides), then `then`.
    void close(std::function<void()> then = {});
    bool isOpen() const { return open_; }  // from open() to close()
    bool shut() const;                     // at scale 0: the stage's other tools may answer
    bool full() const;                     // at scale 1 or more
    engine::Vec2 onBoard(engine::Vec2 touch) const;

    // Pass the screen's touches on: they reach the board's steps while it shows (not shut).
    void touchDown(engine::Vec2 touch);
    void touchMove(engine::Vec2 touch);
    void touchUp(engine::Vec2 touch);
    // While open: a touch on the close button plays the pick-up sound and closes the board.
    bool tryCloseButton(engine::Vec2 touch);

private:
    bool open_ = false;
};

}  // namespace stagekit
