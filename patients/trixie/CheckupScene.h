// Trixie's checkup (patient 1, stage 2): listen to her heart with the stethoscope, take her
// temperature with the thermometer in her mouth, clip the pulse checker's wire to her arm and
// move the x-ray window over her until it finds the hurt spot. Each examination ticks its panel;
// the fourth tick brings the next button, which leads to the treatment through the story screen.
// Figure and frame come from the stage kit; the x-ray picture is XraySkeleton's.
#pragma once
#include "stagekit/CheckupTools.h"
#include "stagekit/StageScene.h"

class XraySkeleton;

class CheckupScene : public stagekit::StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<CheckupScene>("CheckupScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The x-ray's own steps (the other examinations are the kit's CheckupTools).
    void applyxray(engine::Vec2 touch);
    void xrayscenended();
    void showtickonpulsewire();

    // State the tests read.
    bool stethoscopeReady() const { return stethoscope_.ready(); }
    bool xrayReady() const { return xrayReady_; }
    bool thermometerReady() const { return thermometer_.ready(); }
    // The pulse checker also waits while the heart beats.
    bool pulseReady() const { return pulse_.ready() && stethoscope_.ready(); }
    int busyFlag() const { return frame.busy; }
    XraySkeleton* viewer() const { return viewer_; }

private:
    std::vector<stagekit::Row> rowsBelowViewer();
    std::vector<stagekit::Row> rowsAboveViewer();
    void toolRows();
    void talkWithThermometer(bool in);
    void putThermometerAway();

    engine::Sprite* body_ = nullptr;
    stagekit::Stethoscope stethoscope_;
    stagekit::Thermometer thermometer_;
    stagekit::PulseWire pulse_;
    stagekit::Tool xray_;  // the x-ray tool is its panel; the window follows the finger
    XraySkeleton* viewer_ = nullptr;

    bool xrayReady_ = true;  // false from the circle's discovery to the end of the blinking
};
