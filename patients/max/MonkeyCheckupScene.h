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

    // The tasks, as the touch handlers and their timers call them.
    void ShowSpoonArrow();
    void HideSpoonArrow();
    void ApplySpoon();
    void SpoonActionCompleted();
    void PlayDropSound();
    // The stethoscope's and the pulse wire's steps (applystethoscope, endstethoscopechekup,
    // the marks, PulsewireStartDrag) are the stage kit's examination tools'.

    // State the tests read.
    int dropsGiven() const { return dropsGiven_; }
    bool dropperBusy() const { return dropperBusy_; }
    engine::Vec2 eyeTarget() const { return eyeTarget_; }
    bool stethoscopeUsable() const { return stethoscope_.ready(); }
    bool pulseUsable() const { return pulse_.ready(); }
    engine::ProgressTimer* medicineLevel() const { return medicine_; }
    engine::ProgressTimer* pulseLine() const { return pulseLine_; }

private:
    void toolRows();
    std::vector<stagekit::Row> layoutRows();
    void buildMedicineLevel();
    void pickDropper();
    void pickSyrup();
    void releaseDropper();

    // Eye drops.
    engine::Sprite* syrupPanel_ = nullptr;
    engine::Sprite* openBottle_ = nullptr;
    engine::Sprite* dropper_ = nullptr;
    engine::Sprite* fallingDrop_ = nullptr;
    engine::Sprite* eyeArrow_ = nullptr;
    engine::Sprite* dropTick_ = nullptr;
    engine::Sprite* eyelids_ = nullptr;
    engine::Sprite* redEyeLeft_ = nullptr;
    engine::Sprite* redEyeRight_ = nullptr;
    engine::ProgressTimer* medicine_ = nullptr;
    // The examinations: tool rows of the stage kit, tried each on their own on every touch.
    stagekit::Stethoscope stethoscope_;
    stagekit::PulseWire pulse_;
    engine::ProgressTimer* pulseLine_ = nullptr;

    int dropsGiven_ = 0;
    bool dropperBusy_ = false;
    engine::Vec2 eyeTarget_;
};
