// Lola's checkup (patient 6, stage 2): wash the three mud spots off with the shower (the bar
// shows how much mud is gone), listen to her heart with the stethoscope, and put plasters on her
// three cuts, in any order. Each tool earns a tick; the third brings the next button, which leads
// to the treatment.
#pragma once
#include <vector>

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
    void showstethoscopmark();
    void hidestethoscopmark();
    void applystethoscope();
    void endstethoscopechekup();
    void blinkbandich();
    void hidebandichmark();
    void applybandich();
    void createbandich(engine::Vec2 point, bool mirrored);

    // State the tests read.
    const std::vector<engine::Sprite*>& mudSpots() const { return mudLeft_; }
    const std::vector<engine::Sprite*>& cuts() const { return cuts_; }
    float mudWashed() const { return mudWashed_; }
    bool stethoscopeFree() const { return stethoscopeFree_; }
    int plastersApplied() const { return plastersApplied_; }
    const stagekit::Tool& shower() const { return shower_; }
    const stagekit::Tool& stethoscope() const { return stethoscope_; }
    const stagekit::Tool& plaster() const { return plaster_; }
    engine::Sprite* stethoscopeMark() const { return mark_; }
    engine::Sprite* chestPiece() const { return chestPiece_; }
    engine::Sprite* heart() const { return heart_; }

private:
    std::vector<stagekit::Row> layoutRows();
    void toolRows();
    void buildParticles();

    stagekit::Tool shower_, stethoscope_, plaster_;
    engine::Sprite* body_ = nullptr;
    engine::Sprite* head_ = nullptr;
    engine::Sprite* moreApps_ = nullptr;
    engine::Sprite* chestPiece_ = nullptr;
    engine::Sprite* heart_ = nullptr;
    engine::Sprite* mark_ = nullptr;
    engine::ParticleSystem* spray_ = nullptr;
    engine::ParticleSystem* mudBurst_ = nullptr;
    std::vector<engine::Sprite*> mudSpots_, mudLeft_, mudArrows_;
    std::vector<engine::Sprite*> cuts_, plasterMarks_;

    float mudWashed_ = 0;
    bool stethoscopeFree_ = true;
    int plastersApplied_ = 0;
};
