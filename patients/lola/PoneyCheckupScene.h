// Lola's checkup (patient 6, stage 2): wash the three mud spots off with the shower (the bar
// shows how much mud is gone), listen to her heart with the stethoscope, and put plasters on her
// three cuts, in any order. Each tool earns a tick; the third brings the next button, which leads
// to the treatment.
#pragma once
#include <vector>

#include "stagekit/CheckupTools.h"
#include "stagekit/Plasters.h"
#include "stagekit/RubAway.h"
#include "stagekit/StageScene.h"

namespace engine {
class ParticleSystem;
}

class PoneyCheckupScene : public stagekit::StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<PoneyCheckupScene>("PoneyCheckupScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The screen's own steps.
    void RemoveDirt(engine::Vec2 p);
    void ShowerTaskDone();

    // State the tests read.
    const std::vector<engine::Sprite*>& mudSpots() const { return mud_.items; }
    int mudLeft() const;
    const std::vector<engine::Sprite*>& cuts() const { return plasters_.cuts; }
    float mudWashed() const { return float(mud_.steps() * kMudStep); }
    bool stethoscopeFree() const { return stethoscope_.ready(); }
    int plastersApplied() const { return plastersApplied_; }
    const stagekit::Tool& shower() const { return shower_; }
    const stagekit::Tool& stethoscope() const { return stethoscope_.tool; }
    const stagekit::Tool& plaster() const { return plaster_; }
    engine::Sprite* stethoscopeMark() const { return stethoscope_.mark; }
    engine::Sprite* chestPiece() const { return stethoscope_.chestPiece; }
    engine::Sprite* heart() const { return stethoscope_.heart; }

    static constexpr int kMudStep = 15;  // opacity per scrub: 17 scrubs a spot

private:
    std::vector<stagekit::Row> layoutRows();
    void toolRows();
    void buildParticles();
    void attachTasks();

    stagekit::Tool shower_, plaster_;
    stagekit::Stethoscope stethoscope_;
    stagekit::RubAway mud_;
    stagekit::Plasters plasters_;
    engine::Sprite* body_ = nullptr;
    engine::Sprite* head_ = nullptr;
    engine::Sprite* moreApps_ = nullptr;
    engine::ParticleSystem* spray_ = nullptr;
    engine::ParticleSystem* mudBurst_ = nullptr;
    std::vector<engine::Sprite*> mudArrows_;

    int plastersApplied_ = 0;
};
