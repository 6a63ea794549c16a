// Holding a tool on a target (see HoldTimer.h).
#include "stagekit/HoldTimer.h"

namespace stagekit {

// Adds up progress frame by frame while the target is held, and caps it at 1; with seconds = 3,
// 1.5 s on the target give 0.5.
void HoldTimer::step(float dt) {
    if (finished_) return;
    if (!onTarget || !onTarget()) {
        if (!resetsWhenOff) return;
        held_ = 0;
        progress_ = 0;
        if (progressed) progressed(0);
        return;
    }
    if (perFrame > 0) {
        progress_ += perFrame;
    } else {
        held_ += dt;
        progress_ = seconds > 0 ? float(held_ / seconds) : 1.0f;
    }
    if (progress_ >= 1) {
        progress_ = 1;
        finished_ = true;
    }
    if (progressed) progressed(progress_);
    // finished_ is read after progressed has run, so a reset() made there cancels done.
    if (finished_ && done) done();
}

void HoldTimer::reset() {
    held_ = 0;
    progress_ = 0;
    finished_ = false;
}

}  // namespace stagekit
