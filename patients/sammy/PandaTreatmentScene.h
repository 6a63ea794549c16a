// Sammy's treatment (patient 7, stage 3): germs wobble in his ear. Holding the torch's light on
// them for five seconds in all fills the bar and opens the ear germs mini game; the screen built
// anew after that game is won shows the torch task ticked, and the perfume spray (sprayed over him
// until its hidden target is used up) and the cotton ball (put into his ear) work in any order.
// The third tick brings the next button, which leads on to the dress-up stage.
#pragma once
#include <vector>

#include "stagekit/HoldTimer.h"
#include "stagekit/RubAway.h"
#include "stagekit/StageScene.h"

namespace engine {
class ParticleSystem;
}

class PandaTreatmentScene : public stagekit::StageScene {
public:
    // True while the ear germs mini game is still to be won: cleared by the won game, set again
    // by this screen's next and home buttons. Not stored.
    static bool flagearminigame;

    static engine::Scene* scene() { return engine::makeScene<PandaTreatmentScene>("PandaTreatmentScene"); }
    void init();

    void update(float dt) override;
    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    void cleandust();  // one spray step

    // State the tests read.
    float earFill() const { return earLight_.progress(); }
    float sprayProgress() const { return float(sprayTarget_.steps()) / kSpraySteps; }
    bool torchOnEar() const { return torchOnEar_; }

    static constexpr double kEarSeconds = 5;  // of torch light on the ear in all
    static constexpr int kSpraySteps = 255;

private:
    std::vector<stagekit::Row> layoutRows();
    void toolRows();
    void showHandHint();
    // The spray.
    void sprayPicked();
    void sprayLetGo();
    // The torch and the ear game.
    void torchMoved();
    void startEarGame();
    // The cotton ball.
    void cottonMoved();
    void putCottonInEar();

    stagekit::Tool spray_, torch_, cotton_;
    engine::Sprite* head_ = nullptr;
    engine::Sprite* moreApps_ = nullptr;
    engine::Sprite* handHint_ = nullptr;
    engine::Sprite* earArrow_ = nullptr;
    engine::Sprite* germsInEar_ = nullptr;
    stagekit::RubAway sprayTarget_;  // never shown: its opacity counts the spray's steps
    stagekit::HoldTimer earLight_;   // the torch's light on the ear; never reset while the screen lives
    engine::Sprite* lightSpot_ = nullptr;
    engine::Sprite* cottonInEar_ = nullptr;
    engine::ParticleSystem* mist_ = nullptr;

    bool torchOnEar_ = false;
};
