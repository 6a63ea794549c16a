// Launch and lifecycle: the launch step's design size, frame interval and first screen; going to
// the background stops the frame loop and the audio and coming back resumes both with the screen
// as it was; a lost drawing context rebuilds no screen.
#include "engine/audio.h"
#include "engine/node.h"
#include "test_app_support.h"

using namespace apptest;

TEST_F(AppTest, LaunchSetsTheDesignSizeAndFrameIntervalAndOpensOnTheSplash) {
    auto& d = boot();
    const auto& director = engine::Director::instance();
    EXPECT_EQ(director.getWinSize().width, 640);
    EXPECT_EQ(director.getWinSize().height, 960);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(d.runningSceneName(), "SplashScene");
    EXPECT_EQ(count(sceneLine("SplashScene")), 1);
}

TEST_F(AppTest, BackgroundPausesLoopAndAudioAndForegroundResumesTheSameScreen) {
    auto& d = bootToMenu();
    engine::Node* title = node("mainscene/txt.png");
    ASSERT_NE(title, nullptr);
    d.wait(0.5);
    const float rocking = title->getRotation();

    mark();
    d.pause();
    EXPECT_EQ(count("application entered the background"), 1);
    EXPECT_EQ(count("\"op\":\"musicpause\""), 1);
    EXPECT_EQ(count("\"op\":\"pauseall\""), 1);
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    EXPECT_FALSE(engine::Audio::instance().isBackgroundMusicPlaying());
    const uint64_t frame = d.frameNumber();
    d.wait(2);
    EXPECT_EQ(d.frameNumber(), frame) << "no frames while in the background";
    EXPECT_EQ(title->getRotation(), rocking);

    mark();
    d.resume();
    EXPECT_EQ(count("application returns to the foreground"), 1);
    EXPECT_EQ(count("\"op\":\"musicresume\""), 1);
    EXPECT_EQ(count("\"op\":\"resumeall\""), 1);
    EXPECT_EQ(count("\"op\":\"music\""), 0) << "the music goes on, it is not restarted";
    EXPECT_TRUE(engine::Audio::instance().isBackgroundMusicPlaying());
    EXPECT_EQ(title, node("mainscene/txt.png")) << "the same screen, not a rebuilt one";
    d.frame();
    EXPECT_NEAR(title->getRotation(), rocking, 0.5) << "one frame later: no jump for the time away";

    // A tap made while away waits for the first frame back.
    d.pause();
    d.tap(545.8f, 319.9f);  // the play button
    EXPECT_EQ(d.runningSceneName(), "MenuScene");
    d.resume();
    d.frame();
    EXPECT_EQ(d.runningSceneName(), "SelectionScene");
}

TEST_F(AppTest, ALostDrawingContextKeepsTheScreenAndItsState) {
    auto& d = bootToSelection();
    d.tap(263.9f, 665.3f);  // Trixie: opens her unlock dialogue
    d.wait(0.7);
    engine::Node* dialog = node("selectionscene/characterunlock/bg.png");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->getScale(), 1);
    mark();
    std::string error;
    ASSERT_EQ(d.runLine("losecontext", error), 0) << error;
    d.frame();
    EXPECT_EQ(count("\"type\":\"scene\""), 0);
    EXPECT_EQ(node("selectionscene/characterunlock/bg.png"), dialog);
    EXPECT_EQ(dialog->getScale(), 1);
}
