// The navigation face of core/Navigation.h, defined by the app that owns the screens.
#include "core/Navigation.h"

#include "app/MenuScene.h"
#include "app/SelectionScene.h"
#include "app/StoryDialogueScene.h"
#include "minigames/MinigamesDialogueScene.h"

namespace navigation {

engine::Scene* menuScene() { return MenuScene::scene(); }
engine::Scene* storyScene() { return StoryDialogueScene::scene(); }
engine::Scene* selectionScene() { return SelectionScene::scene(); }
engine::Scene* minigameMenuScene() { return MinigamesDialogueScene::scene(); }

}  // namespace navigation
