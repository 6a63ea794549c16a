// The stage screens' more-apps button (see MoreAppsButton.h).
#include "stagekit/MoreAppsButton.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "host/AdManager.h"
#include "host/AnalyticsManager.h"
#include "stagekit/Hit.h"

namespace stagekit {

using namespace engine;

// The pulse is given as a function, so the row carries a recipe and not a running action. One
// cycle takes 2 + 0.5 + 0.5 = 3 s.
Row moreAppsRow(int z) {
    return {"moreApps", "mainscene/moreapps.png", at(175.72394f, 798), "", z, {.action = [] {
                return RepeatForever::create(
                    Sequence::create({DelayTime::create(2.0), ScaleTo::create(0.5, 0.9f), ScaleTo::create(0.5, 1.0f)}));
            }}};
}

// A miss returns false before any side effect, so the caller can offer the touch to its other
// controls. `address` is passed on unchanged.
bool tryMoreAppsButton(const Sprite* button, Vec2 touch, const std::string& address) {
    if (!hit(button, touch, kShownHit)) return false;
    AnalyticsManager::getinstance()->SendAnalyticsInfo("Ingame_Moreapps_Btn");
    Audio::instance().playEffect("sounds/birthday_candle pick up.mp3");
    AdManager::getinstance()->openUrl(address);
    return true;
}

}  // namespace stagekit
