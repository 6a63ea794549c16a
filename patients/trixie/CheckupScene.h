// Trixie's checkup (patient 1, stage 2): listen to her heart with the stethoscope, take her
// temperature with the thermometer in her mouth, clip the pulse checker's wire to her arm and
// move the x-ray window over her until it finds the hurt spot. Each examination ticks its panel;
// the fourth tick brings the next button, which leads to the treatment through the story screen.
// Figure and frame come from the stage kit; the x-ray picture is XraySkeleton's.
#pragma once
#include "stagekit/StageScene.h"

namespace engine {
class ProgressTimer;
}
class XraySkeleton;

class CheckupScene : public stagekit::StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<CheckupScene>("CheckupScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The examinations, as the touch handlers and their timers call them.
    void showstethoscopmark();
    void hidestethoscopmark();
    void applystethoscope();
    void endstethoscopechekup();
    void applyxray(engine::Vec2 touch);
    void xrayscenended();
    void applythermometer();
    void thermetercheckended();
    void showpulswiremark();
    void hidepusewiremark();
    void applypulsewire();
    void PulsewireStartDrag();
    void showtickonpulsewire();

    // State the tests read.
    bool stethoscopeReady() const { return stethoscopeReady_; }
    bool xrayReady() const { return xrayReady_; }
    bool thermometerReady() const { return thermometerReady_; }
    bool pulseReady() const { return pulseReady_; }
    int busyFlag() const { return frame.busy; }
    XraySkeleton* viewer() const { return viewer_; }

private:
    std::vector<stagekit::Row> rowsBelowViewer() const;
    std::vector<stagekit::Row> rowsAboveViewer() const;
    engine::Vec2 bodyToScreen(engine::Vec2 p) const;

    engine::Sprite* body_ = nullptr;
    // Stethoscope and heart.
    engine::Sprite* stethoPanel_ = nullptr;
    engine::Sprite* stethoscope_ = nullptr;
    engine::Sprite* stethoTick_ = nullptr;
    engine::Sprite* chestPiece_ = nullptr;
    engine::Sprite* heart_ = nullptr;
    engine::Sprite* heartSpot_ = nullptr;
    // X-ray.
    engine::Sprite* xrayTool_ = nullptr;
    engine::Sprite* xrayTick_ = nullptr;
    engine::Sprite* xrayWindow_ = nullptr;
    XraySkeleton* viewer_ = nullptr;
    // Thermometer.
    engine::Sprite* thermoPanel_ = nullptr;
    engine::Sprite* thermoTick_ = nullptr;
    engine::Sprite* thermometer_ = nullptr;
    engine::Sprite* thermoInMouth_ = nullptr;
    engine::Sprite* mouthArrow_ = nullptr;
    engine::Sprite* thermoScale_ = nullptr;
    engine::Sprite* thermoColumn_ = nullptr;
    // Pulse checker.
    engine::Sprite* pulsePanel_ = nullptr;
    engine::Sprite* pulseTick_ = nullptr;
    engine::Sprite* pulseWire_ = nullptr;
    engine::Sprite* armSpot_ = nullptr;
    engine::Sprite* pulseMonitor_ = nullptr;
    engine::ProgressTimer* monitorTrace_ = nullptr;

    bool stethoscopeReady_ = true;   // false while the heartbeat plays
    bool xrayReady_ = true;          // false from the circle's discovery to the end of the blinking
    bool thermometerReady_ = true;   // false while the temperature rises
    bool pulseReady_ = true;         // false while the pulse is measured or the heartbeat plays
};
