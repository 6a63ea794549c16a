// Whack pets: nine towers in a 3 x 3 grid; every second a pet or a bomb pops out of a free tower
// for 2.4 s and the child taps it. Pets fill the bar by one step; a bomb takes one off, booms and
// shakes the screen; 20 net pet hits win a star. Towers and kinds come from the standard rand().
#pragma once
#include <vector>

#include "engine/math.h"
#include "minigames/ArcadeMiniGame.h"

namespace engine {
class ParticleSystem;
}

class HammerMiniGame : public ArcadeMiniGame {
public:
    static engine::Scene* scene() { return engine::makeScene<HammerMiniGame>("HammerMiniGame"); }
    HammerMiniGame() : ArcadeMiniGame(minigameframe::kWhackPets) {}
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;

    void StartMiniGame();
    void GeneratePopups();
    void DestroyPopup(engine::Node* popup);
    // A hit on a pop-up of this kind (1 rabbit, 2 pig, 3 hamster, 5 bomb) out of `tower`.
    void GenerateReward(int kind, engine::Node* tower);

    const std::vector<engine::Sprite*>& towers() const { return towers_; }
    // Every pet or bomb out of a tower now.
    const std::vector<engine::Node*>& popups() const { return popups_; }

protected:
    void pauseGameObjects() override;

private:
    bool towerBusy(const engine::Node* tower) const;

    float speed_ = 1;
    std::vector<engine::Sprite*> towers_;
    std::vector<engine::Node*> popups_;
    engine::ParticleSystem* burst_ = nullptr;
};
