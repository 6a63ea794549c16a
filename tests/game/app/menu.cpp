// Splash and main menu: the splash hands over after 3 s and ignores touches; the menu starts the
// music once and never restarts it, the sound switch's two states, the buttons' events.
#include "engine/audio.h"
#include "host/AdManager.h"
#include "host/HostPort.h"
#include "test_app_support.h"

using namespace apptest;

TEST_F(AppTest, SplashHandsOverToTheMenuAfterThreeSecondsAndIgnoresTouches) {
    auto& d = boot();
    EXPECT_EQ(d.runningSceneName(), "SplashScene");
    mark();
    // Where the menu's play, sound and rate buttons will be.
    for (auto [x, y] : {std::pair{545.8f, 319.9f}, {69.2f, 291.2f}, {69.2f, 502.5f}, {320.f, 480.f}}) d.tap(x, y);
    d.wait(2.8);
    EXPECT_EQ(d.runningSceneName(), "SplashScene");
    EXPECT_EQ(count("\"type\":\"host\""), 0);
    EXPECT_EQ(count("\"type\":\"sound\""), 0);
    d.wait(0.2);
    EXPECT_EQ(d.runningSceneName(), "MenuScene");
    EXPECT_EQ(count(event("MainMenu_ScreenLoad")), 1);
}

TEST_F(AppTest, ReturningToTheMenuDoesNotRestartTheMusicAndShowsTheOnIconAgain) {
    auto& d = bootToMenu();
    tapNode("mainscene/volumebtn.png");  // sound off: music volume 0
    EXPECT_EQ(engine::Audio::instance().backgroundMusicVolume(), 0);
    mark();
    tapNode("mainscene/playbtn.png");
    d.frame();
    ASSERT_EQ(d.runningSceneName(), "SelectionScene");
    d.back();
    d.frame();
    ASSERT_EQ(d.runningSceneName(), "MenuScene");
    EXPECT_EQ(count("\"op\":\"music\""), 0);
    EXPECT_EQ(count("\"op\":\"musicvolume\",\"value\":0.15"), 1);
    EXPECT_TRUE(engine::Audio::instance().isBackgroundMusicPlaying());
    EXPECT_TRUE(node("mainscene/volumebtn.png")->isVisible());
    EXPECT_FALSE(node("mainscene/volumebtn-off.png")->isVisible());
}

TEST_F(AppTest, SoundSwitchClicksAtTheOldVolumeAndOffThenOnRestoresBothVolumes) {
    auto& d = bootToMenu();
    auto& audio = engine::Audio::instance();
    mark();
    tapNode("mainscene/volumebtn.png");
    EXPECT_EQ(audio.effectsVolume(), 0);
    EXPECT_EQ(audio.backgroundMusicVolume(), 0);
    EXPECT_FALSE(node("mainscene/volumebtn.png")->isVisible());
    EXPECT_TRUE(node("mainscene/volumebtn-off.png")->isVisible());
    // The click was played before the volume went to 0.
    long click = firstIndex(sound("sounds/birthday_candle pick up.mp3"));
    long mute = firstIndex("\"op\":\"volume\",\"value\":0");
    ASSERT_GE(click, 0);
    EXPECT_LT(click, mute);
    // One tap toggles once: the icons share a place, and nothing else is tested after a switch.
    tapNode("mainscene/volumebtn-off.png");
    EXPECT_EQ(audio.effectsVolume(), 1);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.15f);
    EXPECT_TRUE(node("mainscene/volumebtn.png")->isVisible());
    EXPECT_EQ(count(event("MM_Volume_Btn")), 2);
    EXPECT_EQ(d.runningSceneName(), "MenuScene");
}

TEST_F(AppTest, MenuButtonsSendTheirEventsAndBackEndsTheGame) {
    auto& d = bootToMenu();
    mark();
    tapNode("mainscene/ratebtn.png");
    EXPECT_EQ(count(event("MM_Rate_Btn")), 1);
    EXPECT_EQ(count(hostCall("openUrl")), 1);
    EXPECT_EQ(d.host().calls().back().args.at(0), AdManager::getinstance()->storePageAddress);

    mark();
    tapNode("mainscene/playbtn.png");
    EXPECT_EQ(count(hostCall("ShowBanner")), 2);  // the menu's request, then selection's own
    EXPECT_LT(firstIndex(event("MM_Play_Btn")), firstIndex(sceneLine("SelectionScene")));
    EXPECT_EQ(d.runningSceneName(), "SelectionScene");

    d.back();
    d.frame();
    ASSERT_EQ(d.runningSceneName(), "MenuScene");
    d.back();
    EXPECT_TRUE(d.quitRequested());
}

TEST_F(AppTest, MiniGamesButtonOpensTheMiniGameMenuAndItsHomeComesBackToTheMenu) {
    auto& d = bootToMenu();
    mark();
    tapNode("mainscene/minigamesbtn.png");
    d.frame();
    EXPECT_EQ(count(hostCall("ShowBanner")), 1);
    EXPECT_EQ(count(event("MM_MiniGames_Btn")), 1);
    EXPECT_EQ(count(sound("sounds/btnsound.mp3")), 1);
    EXPECT_EQ(d.runningSceneName(), "MinigamesDialogueScene");
    EXPECT_FALSE(MinigamesDialogueScene::flagselection);
    d.back();
    d.frame();
    EXPECT_EQ(d.runningSceneName(), "MenuScene");
}
