// Sandy's treatment (patient 5, stage 3): an ice pack laid on the swollen wound on her head makes
// the swelling go down; then the head bandage is put on, which sticks only once the ice pack has
// ticked. The two tasks are told by what is shown (the ice pack's tick, the head bandage), not by
// counters. The second tick brings the next button, which leads to the dress-up stage's story.
#pragma once
#include <vector>

#include "stagekit/StageScene.h"

class TurtleTreatmentScene : public stagekit::StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<TurtleTreatmentScene>("TurtleTreatmentScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The steps, as the touch handlers and actions call them.
    void ApplyicePackonWound();
    void IcePackSceneCompleted();
    void applyBandage();

    // State the tests read.
    bool icePackDone() const;  // the ice pack's tick shows
    bool bandageOn() const;    // the head bandage shows

private:
    std::vector<stagekit::Row> layoutRows();
    void toolRows();
    bool overHeadWound(const engine::Sprite* tool) const;

    stagekit::Tool icePack_, bandage_;
    engine::Sprite* headWound_ = nullptr;
    engine::Sprite* headBandage_ = nullptr;
    engine::Sprite *iceArrow_ = nullptr, *bandageArrow_ = nullptr;
};
