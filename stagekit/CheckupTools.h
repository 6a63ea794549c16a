// The examination tools of the checkups, each a tool row (StageTools.h) with its reading:
//   Stethoscope  the chest piece over the blinking mark (while the mark shows) starts the
//                heartbeat; the stethoscope stays where it is for `seconds`, then it is home.
//   PulseWire    the wire's box over the blinking mark clips it on; the monitor shows for
//                `seconds` (its trace a progress timer running once a second), then it ends.
//   Thermometer  the thermometer's box over the mouth point puts it in the mouth; the column
//                grows over `seconds`, then it is home.
// While a reading runs the tool is not ready: the dispatcher neither moves nor lets it go. The
// screen fills the tool row's own choices (home, way home, z, bar) and the hooks; `setUp` adds the
// steps of the examination to the row and leaves the rest alone. The names of the steps are the
// ones the checkups use.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "stagekit/Layout.h"
#include "stagekit/StageTools.h"

namespace engine {
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace stagekit {

class StageFrame;

class Stethoscope {
public:
    Tool tool;
    engine::Sprite* chestPiece = nullptr;  // a hit box, child of the stethoscope
    engine::Sprite* mark = nullptr;        // the blinking spot on the patient
    engine::Sprite* heart = nullptr;       // shown while the heartbeat plays
    double seconds = 3.0;
    std::string heartbeat = "sounds/level 3_heartbeat.mp3";
    std::function<void()> started;  // the heartbeat has begun
    std::function<void()> ended;    // the stethoscope is home (the tick, a happy reaction)

    // Its layout rows, bound to the tool, the chest piece and the heart: the stethoscope
    // ("stethoscope", hidden at `home`, held at its bottom middle, z 1), the chest piece (a 50 x 50
    // hit box near its top) and the heart beside the patient ("heart", hidden, pulsing to 1.3).
    // The screen adds the panel, the tick and the mark.
    std::vector<Row> rows(engine::Vec2 home);
    // Adds picked (the mark blinks), moved (applystethoscope) and released (the mark hides) to
    // the row; the reading's timer runs on `stage`.
    void setUp(engine::Node* stage, StageFrame& frame);
    bool ready() const { return ready_; }

    void showstethoscopmark();
    void hidestethoscopmark();
    void applystethoscope();
    void endstethoscopechekup();

private:
    engine::Node* stage_ = nullptr;
    StageFrame* frame_ = nullptr;
    bool ready_ = true;
};

class PulseWire {
public:
    Tool tool;
    engine::Sprite* mark = nullptr;     // the blinking spot where the wire clips on
    engine::Sprite* monitor = nullptr;  // shown during the reading
    engine::Vec2 onArm;                 // where the clipped wire sits
    double seconds = 5.0;
    std::string sound = "sounds/pulse checker.mp3";
    std::function<void()> ended;  // after PulsewireStartDrag at the reading's end (the tick)

    // Adds picked (the mark blinks), moved (applypulsewire) and released (the mark hides).
    void setUp(StageFrame& frame);
    // The monitor's trace: `picture` at `at` in the monitor, sweeping left to right once a second.
    engine::ProgressTimer* buildMonitorTrace(const std::string& picture, engine::Vec2 at);
    bool ready() const { return ready_; }

    void showpulswiremark();
    void hidepusewiremark();
    void applypulsewire();
    // The wire is free again: home, not held, z 1, monitor hidden, touch enabled.
    void PulsewireStartDrag();
    // The reading's end on the screens that put the wire back on its panel: the panel shown, the
    // wire hidden.
    void backOnPanel();

private:
    StageFrame* frame_ = nullptr;
    bool ready_ = true;
};

class Thermometer {
public:
    Tool tool;
    engine::Sprite* inMouth = nullptr;  // the thermometer drawn in the mouth
    engine::Sprite* scale = nullptr;    // the temperature scale beside the patient
    engine::Sprite* column = nullptr;   // its column, anchored at the bottom
    engine::Sprite* mouthArrow = nullptr;
    std::function<engine::Vec2()> mouthPoint;  // the screen point the thermometer must reach
    double seconds = 3.0;
    double growDelay = 0;       // the column waits this long, then grows over the rest of `seconds`
    double arrowSeconds = 2.0;  // the arrow to the mouth shows this long at pick-up
    bool quietsFirst = false;   // stop all effects before the "aah"
    std::string aah = "sounds/aa.mp3";
    std::string sound = "sounds/thermometer_progress_scale_4.mp3";
    std::function<void()> picked;      // after the "aah" (the open mouth)
    std::function<void()> inTheMouth;  // the reading has begun (the lips)
    std::function<void()> ended;       // the thermometer is home (the lips, the tick)

    // Adds picked ("aah", the arrow) and moved (applythermometer) to the row.
    void setUp(StageFrame& frame);
    bool ready() const { return ready_; }

    void applythermometer();
    void thermetercheckended();

private:
    StageFrame* frame_ = nullptr;
    bool ready_ = true;
};

}  // namespace stagekit
