// Sammy's checkup (patient 7, stage 2): the stethoscope on the blinking mark on his chest plays
// his heartbeat for three seconds; the pulse checker's clip on the blinking mark on his arm shows
// the monitor for five; the thermometer in his open mouth fills the scale in three. Picking the
// stethoscope or the pulse checker makes him chatter. Each tool ticks once; the third tick brings
// the next button, which leads to the treatment through the story screen.
#pragma once
#include "stagekit/CheckupTools.h"
#include "stagekit/StageScene.h"

class PandaCheckupScene : public stagekit::StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<PandaCheckupScene>("PandaCheckupScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // State the tests read.
    bool stethoscopeReady() const { return stetho_.ready(); }
    bool pulseReady() const { return pulse_.ready(); }

    static constexpr double kHeartbeatSeconds = 3, kPulseSeconds = 5, kTemperatureSeconds = 3;

private:
    std::vector<stagekit::Row> layoutRows();
    void toolRows();

    stagekit::Stethoscope stetho_;
    stagekit::PulseWire pulse_;
    stagekit::Thermometer thermo_;
    engine::Sprite* mouthArrow_ = nullptr;  // shown for a second when the thermometer is picked
};
