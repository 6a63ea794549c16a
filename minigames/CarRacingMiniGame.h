// Car racing: the red car drives up a three-lane road that scrolls ever faster; cars come down
// the lanes and the child taps left or right of the car to change lanes. The bar is a 40 s timer;
// a crash takes 20 % off it. A full bar wins a star. Back ends the app here. Lanes and colours
// come from the host's random source (Utilities::Random).
#pragma once
#include <vector>

#include "engine/math.h"
#include "minigames/ArcadeMiniGame.h"

class CarRacingMiniGame : public ArcadeMiniGame {
public:
    static engine::Scene* scene() { return engine::makeScene<CarRacingMiniGame>("CarRacingMiniGame"); }
    CarRacingMiniGame() : ArcadeMiniGame(minigameframe::kCarRacing) {}
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void keyBackClicked() override;
    void update(float dt) override;

    void GenerateCars();
    void DestroyCar(engine::Node* car);
    void CarsCollide();
    void CarControls(engine::Vec2 touch);
    void CarMoveCompleted();

    engine::Sprite* playerCar() const { return player_; }
    // Every oncoming car still on the road, in spawning order.
    const std::vector<engine::Sprite*>& oncomingCars() const { return cars_; }
    float roadSpeed() const { return roadSpeed_; }
    bool canSteer() const { return canSteer_; }

protected:
    void pauseGameObjects() override;

private:
    void fillBarFrom(float percent);
    void blinkPlayer();

    bool canSteer_ = true;
    float roadSpeed_ = 250;
    engine::Sprite* tiles_[2] = {};
    engine::Sprite* player_ = nullptr;
    std::vector<engine::Sprite*> cars_;
};
