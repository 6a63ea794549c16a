// Luna's checkup (patient 2, stage 2). At first only the magnifying glass works: held over her
// open mouth for 100 frames in a row it fills the bar and opens the germs game in her throat.
// Won, the game builds this screen anew with FLAGMINIGAME2 set: the magnifier's tick shows at
// once (not counted) and the towel (dust on her neck), the stethoscope (heartbeat) and the pulse
// checker (monitor) work in any order; three ticks bring the next button. Before the game the
// other panels answer with the hand over the magnifying glass.
#pragma once
#include <vector>

#include "stagekit/CheckupTools.h"
#include "stagekit/HoldTimer.h"
#include "stagekit/RubAway.h"
#include "stagekit/StageScene.h"

class GirafeCheckupScene : public stagekit::StageScene {
public:
    // The germs game has been won; cleared when this screen is left by next or home.
    static inline bool FLAGMINIGAME2 = false;

    static engine::Scene* scene() { return engine::makeScene<GirafeCheckupScene>("GirafeCheckupScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;
    void update(float dt) override;

    // The screen's own steps.
    void StartGermsMiniGame();
    void rotatehead();
    void stopheadrotation();
    void cleandust();

    // State the tests read.
    float magnifierFill() const { return lens_.progress(); }
    int dustWipes() const { return dust_.steps(); }
    bool stethoscopeReady() const { return stethoscope_.ready(); }
    bool pulseReady() const { return pulse_.ready(); }

private:
    std::vector<stagekit::Row> layoutRows();
    void toolRows();
    void showHandHint();
    void setUpMagnifierAndDust();

    // The tools, in the order a touch tries them; each is tried on every touch.
    stagekit::Tool magnifier_, towel_;
    stagekit::Stethoscope stethoscope_;
    stagekit::PulseWire pulse_;
    engine::Sprite* head_ = nullptr;
    engine::Sprite* lensSpot_ = nullptr;
    stagekit::HoldTimer lens_;  // the lens over the open mouth, frame by frame
    stagekit::RubAway dust_;    // the towel's dust on her neck
    std::vector<engine::Sprite*> arrows_;
    engine::Sprite* hand_ = nullptr;

    int framesOverMouth_ = 0;
};
