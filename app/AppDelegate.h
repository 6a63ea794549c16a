// The application object: launch (design resolution, frame interval, first screen) and the
// background / foreground steps.
#pragma once
#include "engine/director.h"

namespace engine {
class Scene;
}

class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Runs the application: the launch step.
    bool run() { return applicationDidFinishLaunching(); }
};

// The screen the game opens on.
engine::Scene* createFirstScene();
