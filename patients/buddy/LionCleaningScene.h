// Buddy's first aid (patient 3, stage 1): the shower washes the three mud spots off him, the
// plucker takes the three insects off (each thrown away by shaking the device) and the tissue
// wipes his runny nose. Each tool earns a tick, each tick a happy reaction; the third brings the
// next button, which leads to the checkup through the story screen. His tail wags, his body
// shivers with the flu until the nose is wiped.
#pragma once
#include <vector>

#include "patients/buddy/LionStage.h"
#include "stagekit/RubAway.h"
#include "stagekit/ShakeOff.h"

namespace engine {
class ParticleSystem;
}

class LionCleaningScene : public LionStage {
public:
    static engine::Scene* scene() { return engine::makeScene<LionCleaningScene>("LionCleaningScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;
    void didAccelerate(const engine::Acceleration& a) override { insects_.accelerate(a); }

    // The tasks, as the touch handlers and the timed actions call them.
    void RemoveDirt(engine::Vec2 point);
    void tissuecameback();
    void LipsBlinkforFlue();

    // State the tests read.
    float washTotal() const { return washTotal_; }
    size_t mudLeft() const;
    engine::Sprite* firstMudLeft() const;  // null once all are washed
    const stagekit::ShakeOff& insects() const { return insects_; }
    const stagekit::Tool& shower() const { return shower_; }
    const stagekit::Tool& tissue() const { return tissue_; }
    engine::Sprite* noseDrop() const { return noseDrop_; }

private:
    std::vector<stagekit::Row> layoutRows();
    void toolRows();
    void washRows();
    void wipeNose();
    void putShowerAway();

    stagekit::Tool shower_, tissue_;
    stagekit::ShakeOff insects_;
    engine::Sprite* pluckerPanel_ = nullptr;
    engine::Sprite* pluckerTick_ = nullptr;
    engine::Sprite* plucker_ = nullptr;
    engine::Sprite* closedPlucker_ = nullptr;
    engine::Sprite* insectInPlucker_ = nullptr;
    engine::Sprite* device_ = nullptr;
    engine::Sprite* shakeText_ = nullptr;
    engine::Sprite* emptyBox_ = nullptr;
    engine::Sprite* noseDrop_ = nullptr;
    engine::ParticleSystem* spray_ = nullptr;
    engine::ParticleSystem* mudBurst_ = nullptr;
    stagekit::RubAway mud_;                   // the three spots under the spray
    std::vector<engine::Sprite*> mudArrows_;  // one per spot; each fades with its spot
    std::vector<engine::Sprite*> insectList_, insectArrows_;
    float washTotal_ = 0;  // 15 per washing step; the bar is full at 765
};
