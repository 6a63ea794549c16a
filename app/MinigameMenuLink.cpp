// The way into the mini-game menu (see MinigameMenuLink.h).
#include "app/MinigameMenuLink.h"

#include "engine/director.h"

#if !VETLUMO_HAVE_MINIGAME_MENU
bool MinigamesDialogueScene::flagselection = false;
#endif

bool openMinigameMenu() {
#if VETLUMO_HAVE_MINIGAME_MENU
    engine::Director::instance().replaceScene(MinigamesDialogueScene::scene());
    return true;
#else
    return false;
#endif
}
