// The hold timer on its own, stepped as a screen's per-frame update would: time in total with
// breaks, a fixed step per frame that must not break, and the single end.
#include <gtest/gtest.h>

#include <vector>

#include "stagekit/HoldTimer.h"

using stagekit::HoldTimer;

namespace {

struct Held {
    HoldTimer timer;
    bool on = true;
    int done = 0;
    std::vector<float> values;
    Held() {
        timer.onTarget = [this] { return on; };
        timer.progressed = [this](float p) { values.push_back(p); };
        timer.done = [this] { ++done; };
    }
    // Frames at 60 per second; returns the frame on which it finished (1-based) or 0.
    int frames(int n) {
        for (int i = 1; i <= n; ++i) {
            timer.step(1.0f / 60);
            if (timer.finished()) return i;
        }
        return 0;
    }
};

}  // namespace

TEST(HoldTimer, SecondsInTotalOnTheTargetWithBreaks) {
    Held h;
    h.timer.seconds = 1.0;
    EXPECT_EQ(h.frames(30), 0);
    EXPECT_NEAR(h.timer.progress(), 0.5f, 0.001f);
    h.on = false;
    size_t before = h.values.size();
    h.frames(100);
    EXPECT_NEAR(h.timer.progress(), 0.5f, 0.001f) << "a break keeps what was held";
    EXPECT_EQ(h.values.size(), before) << "nothing new off the target";
    h.on = true;
    int last = h.frames(40);
    EXPECT_GE(last, 29);
    EXPECT_LE(last, 31);
    EXPECT_EQ(h.timer.progress(), 1.0f);
    EXPECT_EQ(h.done, 1);
    h.frames(10);
    EXPECT_EQ(h.done, 1) << "done once";
    h.timer.reset();
    EXPECT_EQ(h.timer.progress(), 0.0f);
    EXPECT_FALSE(h.timer.finished());
}

// A hundredth per frame, summed in single precision, first reaches 1 on the 101st frame in a
// row; a frame off the target empties it.
TEST(HoldTimer, AStepPerFrameThatABreakEmpties) {
    Held h;
    h.timer.perFrame = 0.01f;
    h.timer.resetsWhenOff = true;
    h.frames(50);
    h.on = false;
    h.frames(1);
    EXPECT_EQ(h.timer.progress(), 0.0f);
    EXPECT_EQ(h.values.back(), 0.0f) << "the bar is told it is empty";
    h.on = true;
    EXPECT_EQ(h.frames(200), 101);
    EXPECT_EQ(h.done, 1);
}
