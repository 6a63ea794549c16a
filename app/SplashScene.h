// The splash screen: the title picture for three seconds, then the main menu. Takes no input.
#pragma once
#include "engine/scene.h"

class SplashScene : public engine::Layer {
public:
    static engine::Scene* scene() { return engine::makeScene<SplashScene>("SplashScene"); }
    void init();
    // Replaces the running screen with the main menu, without a transition.
    void changeScene();
};
