// The way into the mini-game menu from the main menu and patient selection. The menu lives in
// minigames/; until its header exists this file stands in with the one thing the app screens
// need from it, the `MinigamesDialogueScene::flagselection` flag, and openMinigameMenu() does
// nothing. Once minigames/MinigamesDialogueScene.h exists it is used as it is.
#pragma once

#if __has_include("minigames/MinigamesDialogueScene.h")
#include "minigames/MinigamesDialogueScene.h"
#define VETLUMO_HAVE_MINIGAME_MENU 1
#else
#define VETLUMO_HAVE_MINIGAME_MENU 0
class MinigamesDialogueScene {
public:
    // The mini-game menu was opened from patient selection's offer to earn more stars.
    static bool flagselection;
};
#endif

// Whether the mini-game menu screen is part of this build.
inline constexpr bool kHaveMinigameMenu = VETLUMO_HAVE_MINIGAME_MENU;

// Replaces the running screen with the mini-game menu, without a transition; false (nothing
// done) while the menu is not part of the build.
bool openMinigameMenu();
