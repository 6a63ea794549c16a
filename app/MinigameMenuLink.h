// The way into the mini-game menu (minigames/MinigamesDialogueScene) from the main menu and
// patient selection, kept in one place: the menu's mini-games button and selection's
// play-mini-games button both go through openMinigameMenu().
#pragma once
#include "minigames/MinigamesDialogueScene.h"

// Replaces the running screen with the mini-game menu, without a transition.
void openMinigameMenu();
