// Buddy's treatment (patient 3, stage 3): a drop from the dropper into each red eye (the left
// eye first), the hair dryer that dries his wet fur (10 s of hot air on the fur fill the bar) and
// the drip: the needle onto the blinking spot on his body, then in the magnified close-up onto
// the drip's connection, and the bag runs empty in 5 s. Each tool earns a tick with the happy
// reaction; the third brings the next button, which leads to the dress-up through the story.
#pragma once
#include <vector>

#include "patients/buddy/LionStage.h"
#include "stagekit/CloseUpBoard.h"
#include "stagekit/EyeDropper.h"
#include "stagekit/HoldTimer.h"

namespace engine {
class ParticleSystem;
class ProgressTimer;
}  // namespace engine

class LionTreatmentScene : public LionStage {
public:
    static engine::Scene* scene() { return engine::makeScene<LionTreatmentScene>("LionTreatmentScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;
    void update(float dt) override;

    // The drip's steps, as the touch handlers and the timed chain call them.
    void EnableNiddleDrag() { needleMovable_ = true; }
    void DripSceneCompleted();

    // State the tests read.
    const stagekit::EyeDropper& dropper() const { return drops_; }
    const stagekit::Tool& dryer() const { return dryer_; }
    float dryProgress() const { return dry_.progress(); }
    bool drying() const { return drying_; }
    engine::Sprite* wetFur() const { return wetFur_; }
    engine::Sprite* needle() const { return needle_; }
    engine::Sprite* needleTip() const { return needleTip_; }
    engine::Sprite* needleSpot() const { return needleSpot_; }
    engine::Sprite* connection() const { return connection_; }
    engine::Sprite* dripPanel() const { return dripPanel_; }
    engine::Sprite* dripTick() const { return dripTick_; }
    engine::Sprite* bag() const { return bag_; }
    engine::ProgressTimer* bagFill() const { return bagFill_; }
    const stagekit::CloseUpBoard& closeUp() const { return closeUp_; }
    bool needleMovable() const { return needleMovable_; }
    bool needlePlaced() const { return needlePlaced_; }
    bool dripDone() const { return dripDone_; }

private:
    std::vector<stagekit::Row> layoutRows();
    void toolRows();
    void buildEffects();
    bool needleHeld() const;
    void pickNeedle(engine::Vec2 touch);
    void moveNeedle(engine::Vec2 touch);
    void placeNeedle();
    void connectDrip();
    void letGoNeedle();

    stagekit::EyeDropper drops_;
    stagekit::Tool dryer_;
    stagekit::HoldTimer dry_;
    stagekit::CloseUpBoard closeUp_;
    engine::Sprite* bottle_ = nullptr;
    engine::Sprite* bottleOnly_ = nullptr;
    engine::Sprite* dropperSprite_ = nullptr;
    engine::Sprite* dropperTick_ = nullptr;
    engine::Sprite* eyeArrow_ = nullptr;
    engine::Sprite* connection_ = nullptr;
    engine::Sprite* dripPanel_ = nullptr;
    engine::Sprite* dripTick_ = nullptr;
    engine::Sprite* needle_ = nullptr;
    engine::Sprite* needleTip_ = nullptr;
    engine::Sprite* bag_ = nullptr;
    engine::Sprite* needleSpot_ = nullptr;
    engine::ParticleSystem* hotAir_ = nullptr;
    engine::ProgressTimer* bagFill_ = nullptr;

    bool drying_ = false;        // the dryer's nozzle is over the wet fur
    bool needleMovable_ = true;  // false while it drops away and comes back, and during the drip
    bool needlePlaced_ = false;  // it has touched the spot on the body
    bool dripDone_ = false;
    bool needleReturns_ = true;  // a let-go sends it back to the tray (not once touched in the close-up)
};
