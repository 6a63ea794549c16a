// Audio front end: volumes reach only sounds started afterwards, music state
// survives volume 0, and the observer hears every call with the trace's op names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/log.h"

using engine::Audio;
using engine::RecordingAudioBackend;

namespace {

// Audio is one shared instance, so its state must be put back around each test. By default a
// recording backend takes the calls; tests that need file checks replace it with the silent one.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        audio().reset();
        // Lines logged only once are remembered across tests. Without this, a path already
        // reported earlier would leave logs empty here.
        engine::resetLogOnce();
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Audio owns the backend and rec only looks into it. The pointer is valid until the
        // backend is replaced or Audio is reset, so tests that do either must not read it
        // afterwards.
        rec = backend.get();
        audio().setBackend(std::move(backend));
        audio().setObserver([this](const Audio::Event& e) { events.push_back(e); });
    }
    void TearDown() override {
        // The reset also drops the observer. Observer and log sink both capture this fixture, so
        // neither may outlive the test.
        audio().reset();
        engine::setAssetRoot("");
        engine::setLogSink(nullptr);
    }
    static Audio& audio() { return Audio::instance(); }

    RecordingAudioBackend* rec = nullptr;
    std::vector<Audio::Event> events;
    std::vector<std::string> logs;
};

TEST_F(AudioTest, EffectsVolumeAppliesOnlyToEffectsStartedAfterwards) {
    // The returned id is what finds the effect again in rec->effects. This one loops and is meant
    // to be still playing when the volume changes.
    int loud = audio().playEffect("sounds/tool_pick_up.mp3", true);
    audio().setEffectsVolume(0.25f);
    int soft = audio().playEffect("sounds/btnsound.mp3");
    audio().setEffectsVolume(0);
    int muted = audio().playEffect("sounds/btnsound.mp3");

    ASSERT_EQ(rec->effects.size(), 3u);
    EXPECT_FLOAT_EQ(rec->effects[loud].volume, 1.0f);
    EXPECT_TRUE(rec->effects[loud].loop);
    EXPECT_FALSE(rec->effects[loud].stopped);  // a volume change never cuts a playing effect
    EXPECT_FLOAT_EQ(rec->effects[soft].volume, 0.25f);
    EXPECT_FALSE(rec->effects[soft].loop);
    EXPECT_FLOAT_EQ(rec->effects[muted].volume, 0.0f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.0f);
    // A volume change is not passed to the backend: each effect carries the volume that was
    // current when it started.
    for (const auto& call : rec->calls) EXPECT_EQ(call.op, "playEffect");  // nothing else touched the backend
}

TEST_F(AudioTest, MusicAtVolumeZeroStillPlaysAndPauseStopsIt) {
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("sounds/bgmusic.mp3");
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // Music loops unless told otherwise, while effects play once by default.
    EXPECT_TRUE(rec->musicLoop);

    audio().setBackgroundMusicVolume(0);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // This is the difference from effects: a new music volume reaches the track already playing.
    EXPECT_FLOAT_EQ(rec->musicVolume, 0.0f);  // the music volume applies to the music now

    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    audio().setBackgroundMusicVolume(0.15f);
    audio().playBackgroundMusic("sounds/other.mp3", false);  // started at the current music volume
    EXPECT_FLOAT_EQ(rec->calls.back().volume, 0.15f);
    EXPECT_FALSE(rec->musicLoop);
}

TEST_F(AudioTest, SilentBackendTracksMusicHeadless) {
    const std::string dir = VETLUMO_TEST_DATA;
    engine::setAssetRoot(dir);
    // Passing null selects the silent backend and gives up the recording one, so rec is not used
    // in the rest of this test.
    audio().setBackend(nullptr);
    // Any existing file will do: the silent backend only checks that it is there.
    audio().playBackgroundMusic("fonts/round font.fnt");
    audio().setBackgroundMusicVolume(0);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    // An id above 0 means the effect was started; 0 is the answer for a sound that cannot be
    // found.
    EXPECT_GT(audio().playEffect("fonts/round font.fnt"), 0);
    EXPECT_TRUE(logs.empty());
}

TEST_F(AudioTest, MissingSoundIsSilentWithOneLogLineNamingThePath) {
    engine::setAssetRoot(VETLUMO_TEST_DATA);
    audio().setBackend(nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(audio().playEffect("sounds/birthday_candle pick up.mp3"), 0);
    audio().playBackgroundMusic("sounds/no music, here.mp3");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Three failed attempts at the same effect give one line, and the missing music gives the
    // other.
    ASSERT_EQ(logs.size(), 2u);
    // The line holds the resolved path with the asset root in front, so it shows where the file
    // was looked for.
    EXPECT_NE(logs[0].find(std::string(VETLUMO_TEST_DATA) + "/sounds/birthday_candle pick up.mp3"), std::string::npos)
        << logs[0];
    EXPECT_NE(logs[1].find("sounds/no music, here.mp3"), std::string::npos) << logs[1];
}

TEST_F(AudioTest, ObserverHearsEveryCallWithTraceOpNames) {
    engine::setAssetRoot("/assets root");
    audio().playEffect("sounds/aa.mp3", true);
    audio().stopAllEffects();
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    // 1.5 is above the range and must be reported as 1, just as the -1 given to the music volume
    // below is reported as 0.
    audio().setEffectsVolume(1.5f);  // clamped
    audio().playBackgroundMusic("sounds/bgmusic.mp3", true);
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    audio().setBackgroundMusicVolume(-1);  // clamped

    // Rows stand in the order of the calls above. For play and music the value is the volume the
    // sound starts with, still 1 here, so a call added above needs its row at the same place.
    struct Expected {
        const char* op;
        const char* file;
        bool loop;
        float value;
    } expected[] = {
        {"play", "sounds/aa.mp3", true, 1}, {"stopall", "", false, 0},     {"pauseall", "", false, 0},
        {"resumeall", "", false, 0},        {"volume", "", false, 1},      {"music", "sounds/bgmusic.mp3", true, 1},
        {"musicpause", "", false, 0},       {"musicresume", "", false, 0}, {"musicvolume", "", false, 0},
    };
    // Must stop the test on a mismatch, since the loop indexes expected by the number of events.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(expected[i].op);
        EXPECT_EQ(events[i].op, expected[i].op);
        EXPECT_EQ(events[i].file, expected[i].file);  // the name the game used, not the resolved path
        EXPECT_EQ(events[i].loop, expected[i].loop);
        EXPECT_FLOAT_EQ(events[i].value, expected[i].value);
    }
    EXPECT_EQ(rec->calls[0].path, "/assets root/sounds/aa.mp3");  // the backend gets a path it can open
}

TEST_F(AudioTest, ResetRestoresTheSilentBackendAndFullVolumes) {
    audio().setEffectsVolume(0);
    audio().setBackgroundMusicVolume(0);
    audio().playBackgroundMusic("m.mp3");
    // Music is playing and both volumes are 0 at this point, so each check below sees a value that
    // the reset had to change.
    audio().reset();
    rec = nullptr;  // owned and freed by the reset
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 1.0f);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // The calls before the reset were still observed. Emptying the list makes the next call the
    // only one that could add an event.
    events.clear();
    audio().stopAllEffects();
    EXPECT_TRUE(events.empty());  // the observer went with the reset
}

// Names are resolved once per asset root: after the root changes, the same name reaches the
// backend under the new root, for effects and music alike.
TEST_F(AudioTest, ResolvedNamesFollowTheAssetRoot) {
    engine::setAssetRoot("/first root");
    audio().playEffect("sounds/aa.mp3");
    audio().playEffect("sounds/aa.mp3");
    engine::setAssetRoot("/second root");
    audio().playEffect("sounds/aa.mp3");
    audio().playBackgroundMusic("sounds/aa.mp3");
    audio().playEffect("/elsewhere/bb.mp3");  // an absolute name passes through
    const char* expected[] = {"/first root/sounds/aa.mp3", "/first root/sounds/aa.mp3", "/second root/sounds/aa.mp3",
                              "/second root/sounds/aa.mp3", "/elsewhere/bb.mp3"};
    ASSERT_EQ(rec->calls.size(), std::size(expected));
    for (size_t i = 0; i < rec->calls.size(); ++i) EXPECT_EQ(rec->calls[i].path, expected[i]) << i;
    EXPECT_EQ(events[3].file, "sounds/aa.mp3");
}

// The silent backend looks for the file on every play: a missing sound logs once however often it
// plays, and is found once the file is there. A relative asset root works as an absolute one.
TEST_F(AudioTest, SilentBackendFindsASoundThatAppearsLater) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / ("vl-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sounds");
    struct Root {
        const char* what;
        std::string root;
    } roots[] = {{"absolute", dir.string()}, {"relative", dir.filename().string()}};
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.parent_path());
    audio().setBackend(nullptr);
    for (const Root& r : roots) {
        SCOPED_TRACE(r.what);
        engine::resetLogOnce();
        logs.clear();
        fs::remove(dir / "sounds/late.mp3");
        engine::setAssetRoot(r.root);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(audio().playEffect("sounds/late.mp3"), 0);
        EXPECT_EQ(logs.size(), 1u);
        std::ofstream(dir / "sounds/late.mp3") << "sound";
        EXPECT_GT(audio().playEffect("sounds/late.mp3"), 0);
        EXPECT_GT(audio().playEffect("sounds/late.mp3"), 0);
        EXPECT_EQ(logs.size(), 1u);
    }
    fs::current_path(cwd);
    fs::remove_all(dir);
}

}  // namespace
