// The ways between screens that the floor below the app needs: the stage screens, the dress-up
// and the mini games go to the main menu, a story screen, patient selection or the mini-game
// menu through these, so no folder below app/ names an app screen. Defined in app/Navigation.cpp.
#pragma once

namespace engine {
class Scene;
}

namespace navigation {

engine::Scene* menuScene();          // a new main menu
engine::Scene* storyScene();         // a new story screen for (characterseleted, SCENETAG)
engine::Scene* selectionScene();     // a new patient selection
engine::Scene* minigameMenuScene();  // a new mini-game menu

}  // namespace navigation
