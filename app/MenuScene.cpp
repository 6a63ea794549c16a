// The main menu (see MenuScene.h): layout, music, the four buttons and the Back key.
#include "app/MenuScene.h"

#include "app/MinigameMenuLink.h"
#include "app/SelectionScene.h"
#include "core/ScreenLayout.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "host/AdManager.h"
#include "host/AnalyticsManager.h"

namespace {
constexpr const char* kMusic = "sounds/bgmusic.mp3";
constexpr const char* kButtonSound = "sounds/btnsound.mp3";
constexpr const char* kSwitchSound = "sounds/birthday_candle pick up.mp3";
constexpr float kMusicVolume = 0.15f;

void send(const char* event) { AnalyticsManager::getinstance()->SendAnalyticsInfo(event); }
}  // namespace

void MenuScene::init() {
    using namespace engine;
    send("MainMenu_ScreenLoad");
    AdManager::getinstance()->hideBannerAdd();

    layout::banner(this)->setVisible(false);
    layout::sprite(this, "mainscene/bg.jpg", 320, 480, 0);
    // The factors are fractions of a 640 x 960 layout, which puts the title at about (322.1,
    // 755.5).
    Sprite* title = layout::sprite(this, "mainscene/txt.png", 0.503232f * 640, 0.787f * 960, 3);
    title->setScale(0.9f);
    // Both angles are absolute. The first swing covers 7 degrees from rest, each later one 14
    // degrees in 1 s.
    title->runAction(RepeatForever::create(Sequence::create({RotateTo::create(1, 7), RotateTo::create(1, -7)})));
    play_ = layout::sprite(this, "mainscene/playbtn.png", 545.802f, 319.885f, 3);
    play_->setScale(0.8f);
    // The pulse ends on the 0.8 set just above, so the 2 s loop repeats without a jump in size.
    play_->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(1, 0.65f), ScaleTo::create(1, 0.8f)})));
    soundOn_ = layout::sprite(this, "mainscene/volumebtn.png", 69.158f, 291.168f, 3);
    // Both icons share one position and exactly one is visible. That visibility is the only record
    // of the sound state in this class, so each switch must change both sprites.
    soundOff_ = layout::sprite(this, "mainscene/volumebtn-off.png", 69.158f, 291.168f, 3);
    soundOff_->setVisible(false);
    rate_ = layout::sprite(this, "mainscene/ratebtn.png", 69.158f, 502.466f, 3);
    minigames_ = layout::sprite(this, "mainscene/minigamesbtn.png", 69.158f, 398.107f, 1);

    auto& audio = Audio::instance();
    // Music already playing when the menu opens goes on instead of starting again from the
    // beginning.
    if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic(kMusic, true);
    // Set outside the condition, so music that was already playing gets the menu's volume as well.
    audio.setBackgroundMusicVolume(kMusicVolume);

    setTouchEnabled(true);
    setKeypadEnabled(true);
}

void MenuScene::ccTouchesBegan(const engine::Touches& touches) {
    if (touches.empty()) return;
    engine::Vec2 p = touches[0]->getLocation();
    auto& audio = engine::Audio::instance();

    if (layout::hit(play_, p)) {
        AdManager::getinstance()->showBannerAdd();
        send("MM_Play_Btn");
        audio.playEffect(kButtonSound);
        engine::Director::instance().replaceScene(SelectionScene::scene());
    }
    // Hit tests alone cannot tell the two icons apart, so visibility is checked too. The return
    // matters: this branch has just made soundOn_ visible under the same finger, and falling
    // through to the next test would switch the sound straight off again.
    if (soundOff_->isVisible() && layout::hit(soundOff_, p)) {
        send("MM_Volume_Btn");
        soundOn_->setVisible(true);
        soundOff_->setVisible(false);
        audio.playEffect(kSwitchSound);  // before the new volumes: switching off still clicks
        audio.setEffectsVolume(1);
        audio.setBackgroundMusicVolume(kMusicVolume);
        return;
    }
    if (soundOn_->isVisible() && layout::hit(soundOn_, p)) {
        send("MM_Volume_Btn");
        soundOff_->setVisible(true);
        soundOn_->setVisible(false);
        audio.playEffect(kSwitchSound);
        audio.setEffectsVolume(0);
        // The music is turned down to 0 but not stopped, so switching the sound on again only has
        // to restore the volume.
        audio.setBackgroundMusicVolume(0);
        return;
    }
    if (layout::hit(rate_, p)) {
        send("MM_Rate_Btn");
        audio.playEffect(kSwitchSound);
        AdManager::getinstance()->openUrl(AdManager::getinstance()->storePageAddress);
    }
    if (layout::hit(minigames_, p)) {
        AdManager::getinstance()->showBannerAdd();
        send("MM_MiniGames_Btn");
        audio.playEffect(kButtonSound);
        openMinigameMenu();
    }
}

void MenuScene::keyBackClicked() { engine::Director::instance().end(); }
