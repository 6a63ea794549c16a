// The splash screen (see SplashScene.h): banner strip (hidden), the splash picture, a 3 s wait.
#include "app/SplashScene.h"

#include "app/MenuScene.h"
#include "core/ScreenLayout.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "host/AdManager.h"

namespace {
constexpr double kSplashTime = 3.0;
}

void SplashScene::init() {
    layout::banner(this)->setVisible(false);
    layout::sprite(this, "splash/splash.jpg", 320, 480, 0);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kSplashTime), engine::CallFunc::create([this] { changeScene(); })}));
    AdManager::getinstance()->hideBannerAdd();
}

void SplashScene::changeScene() { engine::Director::instance().replaceScene(MenuScene::scene()); }
