// The first screen of the game: the splash, which hands over to the main menu after 3 s.
#include "app/AppDelegate.h"
#include "app/SplashScene.h"

engine::Scene* createFirstScene() { return SplashScene::scene(); }
