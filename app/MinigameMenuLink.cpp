// The way into the mini-game menu (see MinigameMenuLink.h).
#include "app/MinigameMenuLink.h"

#include "engine/director.h"

void openMinigameMenu() { engine::Director::instance().replaceScene(MinigamesDialogueScene::scene()); }
