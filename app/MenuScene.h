// The main menu: the rocking title, the pulsing play button (to patient selection), the
// mini-games button, the sound switch (two icons, one visible) and the rate button (the store
// page). Starts the background music if none plays. Back ends the game.
#pragma once
#include "engine/scene.h"

namespace engine {
class Sprite;
}

class MenuScene : public engine::Layer {
public:
    static engine::Scene* scene() { return engine::makeScene<MenuScene>("MenuScene"); }
    void init();
    void ccTouchesBegan(const engine::Touches& touches) override;
    void keyBackClicked() override;

private:
    engine::Sprite* play_ = nullptr;
    engine::Sprite* soundOn_ = nullptr;
    engine::Sprite* soundOff_ = nullptr;
    engine::Sprite* rate_ = nullptr;
    engine::Sprite* minigames_ = nullptr;
};
