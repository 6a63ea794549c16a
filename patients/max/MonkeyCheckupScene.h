// Max's checkup (patient 4, stage 2): the dropper from the syrup bottle gives one drop into each
// of his red eyes (left first, 3 s each), the stethoscope listens to his heart at a blinking mark
// (3 s) and the pulse wire clips on at another mark while the monitor shows his pulse (5 s). Each
// tool earns a tick; the third brings the next button, which leads to the treatment through the
// story screen. Figure and frame come from the stage kit; this file holds the layout table, the
// tools and their tasks.
#pragma once
#include <vector>

#include "patients/max/MaxStage.h"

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
    void applystethoscope();
    void endstethoscopechekup();
    void showstethoscopmark();
    void hidestethoscopmark();
    void showpulswiremark();
    void hidepusewiremark();
    void PulsewireStartDrag();

    // State the tests read.
    int dropsGiven() const { return dropsGiven_; }
    bool dropperBusy() const { return dropperBusy_; }
    engine::Vec2 eyeTarget() const { return eyeTarget_; }
    bool stethoscopeUsable() const { return stethoscopeUsable_; }
    bool pulseUsable() const { return pulseUsable_; }
    engine::ProgressTimer* medicineLevel() const { return medicine_; }
    engine::ProgressTimer* pulseLine() const { return pulseLine_; }

private:
    std::vector<stagekit::Row> layoutRows() const;
    void buildProgressDisplays();
    void pickDropper();
    void pickSyrup();
    void pickStethoscope();
    void pickPulse();
    void clipPulseWire();
    void releasePulse();
    void releaseDropper();
    void releaseStethoscope();
    static void blinkMark(engine::Sprite* mark);
    static void hideMark(engine::Sprite* mark);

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
    // Stethoscope.
    engine::Sprite* stethoPanel_ = nullptr;
    engine::Sprite* stethoscope_ = nullptr;
    engine::Sprite* listeningPoint_ = nullptr;
    engine::Sprite* listeningMark_ = nullptr;
    engine::Sprite* heart_ = nullptr;
    engine::Sprite* stethoTick_ = nullptr;
    // Pulse checker.
    engine::Sprite* pulsePanel_ = nullptr;
    engine::Sprite* wire_ = nullptr;
    engine::Sprite* pulseMark_ = nullptr;
    engine::Sprite* monitor_ = nullptr;
    engine::Sprite* pulseTick_ = nullptr;
    engine::ProgressTimer* pulseLine_ = nullptr;

    int dropsGiven_ = 0;
    bool dropperBusy_ = false;
    engine::Vec2 eyeTarget_;
    bool stethoscopeUsable_ = true;
    bool pulseUsable_ = true;
};
