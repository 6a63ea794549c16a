// Luna's treatment (patient 2, stage 3): three tools in any order. The capsule is fed to her
// mouth and chewed. The plucker held to her wide-open mouth opens the close-up of her teeth: two
// dirty teeth are pulled, each by three wiggling taps, and a new tooth from the tray that rises
// into view is fitted into each gap; while the close-up is open the other panels give nothing.
// The mouth spray fills the bar over 10 s of spraying into her open mouth. Three ticks bring the
// next button, on to the dress-up stage.
#pragma once
#include <vector>

#include "stagekit/ChewedCapsule.h"
#include "stagekit/CloseUpBoard.h"
#include "stagekit/StageScene.h"

namespace engine {
class ParticleSystem;
}

class GirafeTreatmentScene : public stagekit::StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<GirafeTreatmentScene>("GirafeTreatmentScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;
    void update(float dt) override;

    // The screen's own steps.
    void StartTeethMinigame();
    void RemoveTeeth();
    void PluckerRotatecompleted(engine::Node* picture);
    void ApplyTeeth();
    void TeethMiniGameCompleted();
    void PlayToolComingsound() { PlayToolComingSound(); }

    // State the tests read.
    bool overlayOpen() const { return teeth_.isOpen(); }
    bool teethGameAvailable() const { return teethGameAvailable_; }
    float sprayFill() const { return sprayFill_; }
    bool spraying() const { return spraying_; }
    engine::Sprite* closeUp() const { return teeth_.board; }
    engine::Sprite* replacementTray() const { return tray_; }
    const std::vector<engine::Sprite*>& replacementTeeth() const { return newTeeth_; }
    const std::vector<engine::Sprite*>& pulledTeeth() const { return pulled_; }
    const std::vector<engine::Sprite*>& gaps() const { return gaps_; }
    const stagekit::ChewedCapsule& capsule() const { return capsule_; }
    engine::Sprite* pluckerTool() const { return plucker_.tool; }
    engine::Sprite* dirtyTooth(int kind) const { return dirtyTeeth_[size_t(kind - 1)]; }

private:
    void toolRows();
    std::vector<stagekit::Row> layoutRows();
    void setUpCapsule();
    void wiggle(engine::Vec2 p);
    void takeNewTooth(engine::Vec2 p);
    void spray();

    stagekit::ChewedCapsule capsule_;
    stagekit::Tool plucker_, spray_;
    engine::Sprite* head_ = nullptr;
    engine::Sprite* capsulePanel_ = nullptr;
    engine::Sprite* capsuleTick_ = nullptr;
    engine::Sprite* capsuleSprite_ = nullptr;
    engine::Sprite* mouthArrow_ = nullptr;
    engine::Sprite* gripTooth_ = nullptr;
    engine::Sprite* wideMouth_ = nullptr;
    stagekit::CloseUpBoard teeth_;  // the close-up of her teeth
    std::vector<engine::Sprite*> dirtyTeeth_, pulled_, gaps_, newTeeth_;
    engine::Sprite* tray_ = nullptr;
    engine::ParticleSystem* mist_ = nullptr;

    bool teethGameAvailable_ = true;
    bool wiggleReady_ = true;
    int wiggleCount_ = 0;
    int teethFitted_ = 0;
    bool spraying_ = false;
    float sprayFill_ = 0;
};
