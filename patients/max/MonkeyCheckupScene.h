// Max's checkup (patient 4, stage 2): the dropper from the syrup bottle gives one drop into each
// of his red eyes (left first, 3 s each), the stethoscope listens to his heart at a blinking mark
// (3 s) and the pulse wire clips on at another mark while the monitor shows his pulse (5 s). Each
// tool earns a tick; the third brings the next button, which leads to the treatment through the
// story screen. Figure and frame come from the stage kit; this file holds the layout table, the
// tools and their tasks.
#pragma once
#include <vector>

#include "patients/max/MaxStage.h"
#include "stagekit/CheckupTools.h"
#include "stagekit/EyeDropper.h"

namespace engine {
class ProgressTimer;
}

class MonkeyCheckupScene : public MaxStage {
public:
    static engine::Scene* scene() { return engine::makeScene<MonkeyCheckupScene>("MonkeyCheckupScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The eye drops' steps (ShowSpoonArrow, ApplySpoon, SpoonActionCompleted, ...) are the stage
    // kit's eye dropper's; the stethoscope's and the pulse wire's (applystethoscope,
    // endstethoscopechekup, the marks, PulsewireStartDrag) its examination tools'.

    // State the tests read.
    int dropsGiven() const { return drops_.dropsGiven(); }
    bool dropperBusy() const { return !drops_.isFree(); }
    engine::Vec2 eyeTarget() const { return drops_.target(); }
    engine::ProgressTimer* medicineLevel() const { return drops_.level(); }
    bool stethoscopeUsable() const { return stethoscope_.ready(); }
    bool pulseUsable() const { return pulse_.ready(); }
    engine::ProgressTimer* pulseLine() const { return pulseLine_; }

private:
    void toolRows();
    void dropperRows();
    std::vector<stagekit::Row> layoutRows();

    // The dropper over his two red eyes, and its nodes.
    stagekit::EyeDropper drops_;
    engine::Sprite* syrupPanel_ = nullptr;
    engine::Sprite* openBottle_ = nullptr;
    engine::Sprite* dropper_ = nullptr;
    engine::Sprite* eyeArrow_ = nullptr;
    engine::Sprite* dropTick_ = nullptr;
    // The examinations: tool rows of the stage kit, tried each on their own on every touch.
    stagekit::Stethoscope stethoscope_;
    stagekit::PulseWire pulse_;
    engine::ProgressTimer* pulseLine_ = nullptr;
};
