// The stage screens' more-apps button (see MoreAppsButton.h).
#include "stagekit/MoreAppsButton.h"

#include "core/ScreenLayout.h"
#include "dressup/DressupScene.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "host/AdManager.h"
#include "host/AnalyticsManager.h"

namespace stagekit {

using namespace engine;

Row moreAppsRow(int z) {
    return {"moreApps", "mainscene/moreapps.png", at(175.72394f, 798), "", z, {.action = [] {
                return RepeatForever::create(
                    Sequence::create({DelayTime::create(2.0), ScaleTo::create(0.5, 0.9f), ScaleTo::create(0.5, 1.0f)}));
            }}};
}

bool tryMoreAppsButton(const Sprite* button, Vec2 touch) {
    if (!button || !button->isVisible() || !layout::hit(button, touch)) return false;
    AnalyticsManager::getinstance()->SendAnalyticsInfo("Ingame_Moreapps_Btn");
    Audio::instance().playEffect("sounds/birthday_candle pick up.mp3");
    AdManager::getinstance()->openUrl(DressupScene::developerPageAddress);
    return true;
}

}  // namespace stagekit
