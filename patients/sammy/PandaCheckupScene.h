// Sammy's checkup (patient 7, stage 2): the stethoscope on the blinking mark on his chest plays
// his heartbeat for three seconds; the pulse checker's clip on the blinking mark on his arm shows
// the monitor for five; the thermometer in his open mouth fills the scale in three. Picking the
// stethoscope or the pulse checker makes him chatter. Each tool ticks once; the third tick brings
// the next button, which leads to the treatment through the story screen.
#pragma once
#include "stagekit/StageScene.h"

namespace engine {
class ProgressTimer;
}

class PandaCheckupScene : public stagekit::StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<PandaCheckupScene>("PandaCheckupScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The examinations, as the touch handlers and their timers call them.
    void showstethoscopmark();
    void hidestethoscopmark();
    void applystethoscope();
    void endstethoscopechekup();
    void showpulswiremark();
    void hidepusewiremark();
    void applypulsewire();
    void PulsewireStartDrag();
    void applythermometer();
    void thermetercheckended();

    // State the tests read.
    bool stethoscopeReady() const { return stethoscopeReady_; }
    bool pulseReady() const { return pulseReady_; }

    static constexpr double kHeartbeatSeconds = 3, kPulseSeconds = 5, kTemperatureSeconds = 3;

private:
    std::vector<stagekit::Row> layoutRows();
    void toolRows();
    engine::Vec2 worldOf(const engine::Node* n) const;

    stagekit::Tool stetho_, pulse_, thermo_;
    engine::Sprite* chestPiece_ = nullptr;
    engine::Sprite* heart_ = nullptr;
    engine::Sprite* stethoMark_ = nullptr;
    engine::Sprite* pulseMark_ = nullptr;
    engine::Sprite* pulseMonitor_ = nullptr;
    engine::ProgressTimer* monitorTrace_ = nullptr;
    engine::Sprite* thermoScale_ = nullptr;
    engine::Sprite* thermoColumn_ = nullptr;
    engine::Sprite* thermoInMouth_ = nullptr;
    engine::Sprite* mouthArrow_ = nullptr;

    bool stethoscopeReady_ = true;  // false from the heartbeat until the stethoscope is back
    bool pulseReady_ = true;        // false while the monitor shows a reading
};
