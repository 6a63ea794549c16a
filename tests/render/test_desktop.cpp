// The desktop host under SDL's offscreen video driver and dummy audio driver: window input becomes
// game input in design points, the window's focus pauses the game, a script plays one command per
// step, no display gives a clear exit; and its parts: the host port (stderr log, gallery copies,
// opening addresses without a shell), the SDL_mixer backend and the offscreen shots of headless runs.
#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/director.h"
#include "engine/gl/gl_renderer.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "host/HostClasses.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/script_player.h"
#include "platform/desktop/sdl_audio.h"
#include "tests/render/render_fixture.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder, removed afterwards.
struct TempDir {
    std::string path;
    TempDir() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a string literal.
        char tmpl[] = "/tmp/vl_desktop_XXXXXX";
        path = ::mkdtemp(tmpl) ? tmpl : "/tmp";
    }
    ~TempDir() {
        // The error code form does not throw, which matters inside a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Sets an environment variable for one scope and puts the old value back.
struct EnvVar {
    std::string name;
    // Tells a variable that was unset from one that was set to an empty text, so each is put back
    // as it was.
    bool had = false;
    std::string old;
    EnvVar(const char* n, const char* value) : name(n) {
        const char* o = std::getenv(n);
        had = o != nullptr;
        // Copied before the change below, because the pointer from getenv may not survive a setenv
        // of the same name.
        if (o) old = o;
        // A null value removes the variable for the scope instead of setting it.
        if (value)
            ::setenv(n, value, 1);
        else
            ::unsetenv(n);
    }
    ~EnvVar() {
        if (had)
            ::setenv(name.c_str(), old.c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};

// What a layer put on top of the running screen receives.
struct Seen {
    struct TouchEvent {
        char phase;  // 'b'egan, 'm'oved, 'e'nded
        int id;
        float x, y;
    };
    std::vector<TouchEvent> touches;
    int backs = 0;
    // The frame number is taken at delivery, so a test can tell whether two samples came in the
    // same frame.
    std::vector<std::pair<uint64_t, engine::Acceleration>> accels;  // frame, sample
};

// Writes what it receives into a Seen that belongs to the test. The pointer has to be set before
// the first event, and the Seen must outlive the layer.
class ProbeLayer : public engine::Layer {
public:
    Seen* seen = nullptr;
    void ccTouchesBegan(const engine::Touches& t) override { note('b', t); }
    void ccTouchesMoved(const engine::Touches& t) override { note('m', t); }
    void ccTouchesEnded(const engine::Touches& t) override { note('e', t); }
    void keyBackClicked() override { ++seen->backs; }
    void didAccelerate(const engine::Acceleration& a) override {
        seen->accels.push_back({engine::Director::instance().frameCount(), a});
    }

private:
    // One entry for each touch, so two fingers in one event become two entries with the same
    // phase, in the order of the list.
    void note(char phase, const engine::Touches& t) {
        for (engine::Touch* touch : t)
            seen->touches.push_back({phase, touch->id, touch->getLocation().x, touch->getLocation().y});
    }
};

// The probe belongs to the scene running at the moment of the call; after a change of scene it
// would have to be attached again. Being a void function with an ASSERT, it returns early when no
// scene runs, and the caller goes on.
void attachProbe(Seen& seen) {
    engine::Scene* running = engine::Director::instance().getRunningScene();
    ASSERT_NE(running, nullptr);
    auto* probe = new ProbeLayer();
    probe->autorelease();
    probe->seen = &seen;
    probe->setTouchEnabled(true);
    probe->setKeypadEnabled(true);
    probe->setAccelerometerEnabled(true);
    running->addChild(probe, 1000);
}

// SDL copies the event into its queue, so a local one is enough. It returns 1 when queued, 0 when
// an event filter dropped it and a negative number on error; the last two both fail here.
void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// Takes window coordinates, counted from the top left. Motion and button data share one union
// inside SDL_Event, so just the member that fits the type may be filled.
void pushMouse(SDL_Window* w, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(w);
        e.motion.x = x;
        e.motion.y = y;
        // Every motion claims a held left button, also the one sent after the release in step 3.
        // That one gives no touch because of the release before it, not because of this mask.
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.windowID = SDL_GetWindowID(w);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    push(e);
}

void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    push(e);
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as pixels.
void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
}

void pushWindow(SDL_Window* w, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w);
    e.window.event = event;
    push(e);
}

// A file that cannot be opened gives an empty text, so a search in it fails the test with a
// message instead of stopping it.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A mono 16-bit WAV of `seconds` of a quiet square wave.
void writeWav(const std::string& path, double seconds) {
    // One channel with two bytes a sample: 3 seconds make 66150 samples and 132300 bytes of sound
    // data.
    const uint32_t rate = 22050, samples = uint32_t(rate * seconds), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // The numbers go out in the byte order of the machine. WAV wants little-endian, so this helper
    // relies on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of remaining header plus the data,
    // 132336 for 3 seconds.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes long: PCM, one channel, sample rate, bytes per second, bytes
    // per sample frame, bits per sample. The order is fixed by the file format.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // The sign flips every 50 samples, so a full wave takes 100 samples, about 220 Hz. The cast
    // keeps the bits of -2000 as a signed 16-bit reader expects them.
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t((i / 50) % 2 ? 2000 : -2000));
}

// Gives each test its own folder for settings, trace and photo, so runs neither see each other's
// files nor touch the player's. The two variables are set before SetUp and restored when the test
// object goes.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.settingsPath = dir.path + "/settings.txt";
        options.tracePath = dir.path + "/trace.jsonl";
        options.photoPath = dir.path + "/photo.png";
    }
    TempDir dir;
    EnvVar video{"SDL_VIDEODRIVER", "offscreen"};
    EnvVar audio{"SDL_AUDIODRIVER", "dummy"};
    headless::Options options;
};

}  // namespace

// ---------------------------------------------------------------------------
// The window host

TEST_F(DesktopTest, WindowInputReachesTheGameInDesignPoints) {
    Seen seen;
    // One entry per step, taken at the start of the hook, so animating[n] is the state before step
    // n handles the events pushed in it.
    std::vector<bool> animating;
    std::vector<uint8_t> paintBefore;
    engine::RefPtr<engine::Texture> canvas;
    // Stays false when step 15 is not reached or its ASSERT leaves the hook early, so the check at
    // the end fails then too.
    bool canvasKept = false;
    desktop::RunHooks hooks;
    // Ends the run by itself a few steps after the last input in step 17.
    hooks.maxSteps = 24;
    hooks.beforeStep = [&](int step, SDL_Window* w) {
        animating.push_back(engine::Director::instance().isAnimating());
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        switch (step) {
            case 1:
                EXPECT_EQ(ww, 480);
                EXPECT_EQ(wh, 720);
                attachProbe(seen);
                // The window is 480 x 720 for 640 x 960 design points, a factor of 4/3, and design
                // y counts from the bottom. (240, 360) becomes (320, 480), and (120, 180) becomes
                // (160, 960 - 240 = 720).
                pushMouse(w, SDL_MOUSEBUTTONDOWN, 240, 360);  // the window's middle
                break;
            case 2: pushMouse(w, SDL_MOUSEMOTION, 120, 180); break;
            case 3:
                pushMouse(w, SDL_MOUSEBUTTONUP, 120, 180);
                pushMouse(w, SDL_MOUSEMOTION, 10, 10);  // no button: no touch
                break;
            case 4:
                // Both keys count as Back, which makes the two backs expected below.
                pushKey(SDLK_ESCAPE);
                pushKey(SDLK_BACKSPACE);
                break;
            // S makes the host send two accelerometer samples, y 1.5 and a frame later y -1.
            case 5: pushKey(SDLK_s); break;
            case 7:
                // The fractions (0.25, 0.75) become x 160 and y 960 - 720 = 240; (1, 0) is the top
                // right corner, (640, 960). SDL's finger ids 77 and 78 reach the game as 0 and 1.
                pushFinger(SDL_FINGERDOWN, 77, 0.25f, 0.75f);
                pushFinger(SDL_FINGERDOWN, 78, 1.0f, 0.0f);
                break;
            case 8:
                // Lifting both frees their ids, so the mouse press in step 17 is touch 0 again.
                pushFinger(SDL_FINGERUP, 77, 0.25f, 0.75f);
                pushFinger(SDL_FINGERUP, 78, 1.0f, 0.0f);
                break;
            case 9: pushWindow(w, SDL_WINDOWEVENT_FOCUS_LOST); break;
            case 11: pushWindow(w, SDL_WINDOWEVENT_FOCUS_GAINED); break;
            case 13: {
                // A canvas painted by the game, then the debug key L loses the drawing context.
                auto* r = engine::currentRenderer();
                // An ASSERT inside the hook leaves just this call of the lambda; the run itself
                // goes on to its last step.
                ASSERT_NE(r, nullptr);
                canvas.reset(engine::Texture::createRenderTarget(16, 16));
                r->clearTarget(canvas.get(), {255, 0, 0, 255});
                int tw = 0, th = 0;
                // Read before the key is pushed, so these bytes are from before the context is
                // lost.
                ASSERT_TRUE(r->readPixels(canvas.get(), tw, th, paintBefore));
                pushKey(SDLK_l);
                break;
            }
            case 15: {
                int tw = 0, th = 0;
                std::vector<uint8_t> after;
                ASSERT_TRUE(engine::currentRenderer()->readPixels(canvas.get(), tw, th, after));
                // Compares the whole pixel buffers, their length included.
                canvasKept = after == paintBefore;
                // Released while the run still has its renderer; the variable itself lives until
                // after run() has returned.
                canvas.reset();
                // At 320 x 480 the factor becomes 2, so the press at (80, 120) in step 17 lands on
                // (160, 960 - 240 = 720). A scale kept from the old size would give another point.
                SDL_SetWindowSize(w, 320, 480);
                break;
            }
            case 17:
                // Press and release arrive in the same step and must still come through as two
                // separate touch events.
                pushMouse(w, SDL_MOUSEBUTTONDOWN, 80, 120);
                pushMouse(w, SDL_MOUSEBUTTONUP, 80, 120);
                break;
            default: break;
        }
    };
    ASSERT_EQ(desktop::run(options, "", hooks), 0);

    struct Expected {
        char phase;
        int id;
        float x, y;
    } expected[] = {
        {'b', 0, 320, 480}, {'m', 0, 160, 720}, {'e', 0, 160, 720},  // mouse, 480 x 720 window
        {'b', 0, 160, 240}, {'b', 1, 640, 960},                      // two fingers at once
        {'e', 0, 160, 240}, {'e', 1, 640, 960}, {'b', 0, 160, 720},
        {'e', 0, 160, 720},  // mouse after the resize to 320 x 480
    };
    // The exact count also shows that the motion without a button gave no touch, and it guards the
    // indexing below.
    ASSERT_EQ(seen.touches.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen.touches[i].phase, expected[i].phase);
        EXPECT_EQ(seen.touches[i].id, expected[i].id);
        EXPECT_NEAR(seen.touches[i].x, expected[i].x, 0.01);
        EXPECT_NEAR(seen.touches[i].y, expected[i].y, 0.01);
    }

    EXPECT_EQ(seen.backs, 2);
    // Has to hold before the samples are indexed.
    ASSERT_EQ(seen.accels.size(), 2u);
    EXPECT_DOUBLE_EQ(seen.accels[0].second.y, 1.5);
    EXPECT_DOUBLE_EQ(seen.accels[1].second.y, -1);
    EXPECT_EQ(seen.accels[1].first, seen.accels[0].first + 1) << "the upright sample comes a frame later";

    // Focus lost at step 9: the game is in the background until focus comes back at step 11.
    EXPECT_TRUE(animating[9]);
    EXPECT_FALSE(animating[10]);
    // Still false, since the entry is taken before the focus event pushed in the same step is
    // handled. Entry 12 is the first to show it.
    EXPECT_FALSE(animating[11]);
    EXPECT_TRUE(animating[12]) << ::testing::PrintToString(animating);
    EXPECT_TRUE(canvasKept) << "the canvas is the same after the lost context";

    std::string trace = readAll(options.tracePath);
    EXPECT_NE(trace.find("\"type\":\"scene\""), std::string::npos);
}

TEST_F(DesktopTest, AScriptPlaysOneCommandPerStepAndTheWindowStaysOpen) {
    std::vector<uint64_t> frames;
    desktop::RunHooks hooks;
    // The window stays open after the last command, so without a limit this run would not end.
    hooks.maxSteps = 10;
    hooks.beforeStep = [&](int, SDL_Window*) { frames.push_back(engine::Director::instance().frameCount()); };
    ASSERT_EQ(desktop::run(options, "# warm up\nframes 3\n\ndump\nlosecontext\nwait 0.05\n", hooks), 0);
    // frames 3 over three steps, dump and losecontext one step each without a frame, wait 0.05 is
    // three frames; then the game runs on, a frame a step.
    EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 2, 3, 3, 3, 4, 5, 6, 7}));
    std::string trace = readAll(options.tracePath);
    // The dump carries frame 3 because it runs after the three frames and adds none itself.
    EXPECT_NE(trace.find("\"frame\":3,\"type\":\"dump\""), std::string::npos) << trace.substr(0, 400);
}

TEST_F(DesktopTest, AScriptErrorEndsTheRunWithCodeTwo) {
    testing::internal::CaptureStderr();
    int rc = desktop::run(options, "frames 1\nfly away\n", desktop::RunHooks{.maxSteps = 20});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 2);
    EXPECT_NE(err.find("script line 2"), std::string::npos) << err;
}

TEST_F(DesktopTest, WithoutADisplayItSaysSoAndPointsToTheHeadlessMode) {
    // These override the fixture's offscreen driver for this test. Going out of scope they put it
    // back, before the fixture restores the value it found itself.
    EnvVar noDriver("SDL_VIDEODRIVER", nullptr), noX("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr);
    testing::internal::CaptureStderr();
    int rc = desktop::run(options, "");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 1);
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

TEST(DesktopScript, WaitAndFramesLinesBecomeFrameCounts) {
    // A wait is seconds times 60: 0.5 gives 30, and 0.01, which would be 0.6 of a frame, gives 1.
    // The result -1 marks a line that is no valid wait or frames line, which includes a proper
    // command such as tap.
    struct Case {
        const char* line;
        long frames;
    } cases[] = {
        {"wait 1", 60},   {"wait 0.5 # half", 30}, {"wait 0.01", 1},   {"frames 7", 7},
        {"frames 0", 0},  {"wait -1", -1},         {"frames 1.5", -1}, {"wait", -1},
        {"wait 1 2", -1}, {"wait nan", -1},        {"tap 1 2", -1},    {"frames x", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(desktop::framesOf(c.line), c.frames) << c.line;
    // Leading spaces do not hide a shot command, while one behind a comment sign does not count.
    EXPECT_TRUE(desktop::scriptTakesShots("wait 1\n  shot a.png\n"));
    EXPECT_FALSE(desktop::scriptTakesShots("wait 1\n# shot a.png\ndump\n"));
}

// ---------------------------------------------------------------------------
// Headless shots

TEST_F(DesktopTest, HeadlessShotsGetAnOffscreenPictureAndLogicScriptsNoGL) {
    {
        // Each driver has its own block, so the first is gone before the second is made.
        headless::Driver driver(options);
        desktop::installOffscreenShots(driver, "wait 1\n");
        EXPECT_EQ(engine::currentRenderer(), nullptr);
        EXPECT_FALSE(driver.shotHandler);
    }
    std::string shot = dir.path + "/first.png";
    {
        headless::Driver driver(options);
        std::string script = "frames 2\nshot " + shot + "\n";
        // The script is handed over before boot because its text decides whether a renderer is set
        // up: here it has a shot line, above it had none.
        desktop::installOffscreenShots(driver, script);
        ASSERT_NE(engine::currentRenderer(), nullptr);
        driver.boot();
        std::string error;
        ASSERT_EQ(driver.runScript(script, error), 0) << error;
    }
    engine::setCurrentRenderer(nullptr);  // the offscreen renderer lives on; later tests bring their own
    engine::Image image;
    // Decoding the file shows that a real picture was written, not merely that the command
    // returned 0.
    ASSERT_TRUE(engine::decodeImage(shot, image));
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 960);
}

// ---------------------------------------------------------------------------
// The host port

TEST_F(DesktopTest, HostCallsAreRecordedAndPhotosGetUniqueNamesInThePicturesFolder) {
    EnvVar pictures("XDG_PICTURES_DIR", (dir.path + "/Pictures").c_str());
    // Any bytes will do, since the gallery copy is compared as raw content. The unnamed stream
    // closes at the end of the statement, so the file is complete for the calls below.
    std::ofstream(dir.path + "/photo.png") << "not really a picture";
    // Declared before the port, which keeps a pointer to it, and so destroyed after it.
    RecordingHostPort recorder;
    desktop::DesktopHostPort port;
    port.setRecorder(&recorder);
    testing::internal::CaptureStderr();
    port.callStaticVoid("com/x/Host", "addImageToGallery", "(Ljava/lang/String;)V", {dir.path + "/photo.png"});
    // The same photo again must become a second file instead of replacing the first.
    port.callStaticVoid("com/x/Host", "addImageToGallery", "(Ljava/lang/String;)V", {dir.path + "/photo.png"});
    port.callStaticVoid("com/x/Host", "addImageToGallery", "(Ljava/lang/String;)V", {dir.path + "/missing.png"});
    port.callStaticVoid("com/x/Host", "SendAnalyticsInfo", "(Ljava/lang/String;)V", {"MM_Play_Btn"});
    std::string err = testing::internal::GetCapturedStderr();

    // The call with the missing photo is recorded too: recording does not depend on whether the
    // copy works.
    EXPECT_EQ(recorder.methods(), (std::vector<std::string>{"addImageToGallery", "addImageToGallery",
                                                            "addImageToGallery", "SendAnalyticsInfo"}));
    EXPECT_NE(err.find("host: SendAnalyticsInfo(\"MM_Play_Btn\")"), std::string::npos) << err;
    EXPECT_NE(err.find("could not be copied"), std::string::npos) << err;
    std::vector<std::string> copies;
    // A directory is listed in no fixed order, so the test goes by content and number, not by
    // names.
    for (auto& entry : fs::directory_iterator(desktop::galleryFolder())) {
        copies.push_back(entry.path().filename().string());
        EXPECT_EQ(readAll(entry.path().string()), "not really a picture");
    }
    // Two of the three calls leave a file; the failed one leaves nothing behind.
    EXPECT_EQ(copies.size(), 2u);
    EXPECT_EQ(desktop::galleryFolder(), dir.path + "/Pictures/Vetlumo");
}

// The pictures folder the standard way: the environment, else the user's user-dirs.dirs, else
// ~/Pictures.
TEST_F(DesktopTest, ThePicturesFolderIsFoundAsTheUserSetIt) {
    const std::string home = dir.path + "/home";
    const struct {
        const char* name;
        const char* env;       // XDG_PICTURES_DIR, or nullptr
        const char* userDirs;  // the user-dirs.dirs text, or nullptr for no file
        std::string expected;
    } rows[] = {
        {"the environment first", "/srv/pics", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/srv/pics/Vetlumo"},
        {"user-dirs with $HOME", nullptr, "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         home + "/Bilder/Vetlumo"},
        {"user-dirs with a full path", nullptr,
         "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/data/photos\"\n", "/data/photos/Vetlumo"},
        {"a relative path is ignored", nullptr, "XDG_PICTURES_DIR=\"photos\"\n", home + "/Pictures/Vetlumo"},
        {"no user-dirs file", nullptr, nullptr, home + "/Pictures/Vetlumo"},
    };
    // With XDG_CONFIG_HOME unset the lookup falls back to .config under the temporary home, so the
    // real user's settings play no part.
    EnvVar homeVar("HOME", home.c_str()), noConfig("XDG_CONFIG_HOME", nullptr);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Clears the user-dirs file of the row before, which would otherwise answer for a row that
        // has none.
        fs::remove_all(home);
        fs::create_directories(home + "/.config");
        if (r.userDirs) std::ofstream(home + "/.config/user-dirs.dirs") << r.userDirs;
        // Lives for one row. A null entry unsets the variable, so the user-dirs file gets its
        // turn.
        EnvVar pictures("XDG_PICTURES_DIR", r.env);
        EXPECT_EQ(desktop::galleryFolder(), r.expected);
    }
}

TEST_F(DesktopTest, OpeningAnAddressStartsTheOpenerWithoutAShell) {
    RecordingHostPort recorder;
    desktop::DesktopHostPort port;
    port.setRecorder(&recorder);
    // `touch` stands in for xdg-open: the address arrives as one argument. Through a shell this
    // would make the files "page" and "shellran" instead.
    port.opener = "touch";
    std::string address = dir.path + "/page;touch shellran";
    testing::internal::CaptureStderr();
    port.callStaticVoid("com/x/Activity", hostclass::kOpenUrlMethod, "(Ljava/lang/String;)V", {address});
    // The opener is a process of its own; without waiting for it, the check for the file could
    // come too early.
    port.waitForOpeners();
    // A program that cannot be started: the player is then told the address to open by hand.
    port.opener = "/no/such/opener";
    port.callStaticVoid("com/x/Activity", hostclass::kOpenUrlMethod, "(Ljava/lang/String;)V", {"https://example.com"});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(fs::exists(address));
    EXPECT_FALSE(fs::exists(dir.path + "/page"));
    EXPECT_NE(err.find("open https://example.com yourself"), std::string::npos) << err;
    // Both addresses are recorded, also the one whose opener failed to start.
    EXPECT_EQ(recorder.calls().size(), 2u);
}

// ---------------------------------------------------------------------------
// SDL_mixer backend

TEST_F(DesktopTest, MixerEffectsKeepTheirVolumeAndMusicPausesAndResumes) {
    // No desktop run starts SDL here, so the test brings up the audio part itself and shuts it
    // down at the end.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    std::vector<std::string> logs;
    // Messages logged once by earlier tests would otherwise be missing from the count of lines
    // below.
    engine::resetLogOnce();
    engine::setLogSink([&](const std::string& line) { logs.push_back(line); });
    std::string wav = dir.path + "/ding.wav";
    // Three seconds are long enough for the sounds to be still playing when they are checked.
    writeWav(wav, 3);
    std::ofstream(dir.path + "/noise.wav") << "this is not a sound";
    {
        desktop::SdlMixerAudio mixer;
        ASSERT_TRUE(mixer.ok());
        int quiet = mixer.playEffect(wav, false, 0.5f);
        int loud = mixer.playEffect(wav, true, 1.0f);
        ASSERT_GT(quiet, 0);
        ASSERT_GT(loud, 0);
        EXPECT_NE(quiet, loud);
        // A volume of -1 asks without changing anything. Half of MIX_MAX_VOLUME, 128, is 64, and
        // starting the louder effect must not have altered it.
        EXPECT_EQ(Mix_Volume(mixer.channelOf(quiet), -1), MIX_MAX_VOLUME / 2);
        EXPECT_EQ(Mix_Volume(mixer.channelOf(loud), -1), MIX_MAX_VOLUME);

        // A failed effect returns 0 instead of a handle. The missing file is tried twice and the
        // bad one once, which makes three failures but two log lines.
        EXPECT_EQ(mixer.playEffect(dir.path + "/gone.wav", false, 1), 0);
        EXPECT_EQ(mixer.playEffect(dir.path + "/gone.wav", false, 1), 0);
        EXPECT_EQ(mixer.playEffect(dir.path + "/noise.wav", false, 1), 0);
        EXPECT_EQ(logs.size(), 2u) << "one line per bad file";

        EXPECT_FALSE(mixer.isMusicPlaying());
        mixer.playMusic(wav, true, 0.3f);
        EXPECT_TRUE(mixer.isMusicPlaying());
        mixer.setMusicVolume(0);
        EXPECT_TRUE(mixer.isMusicPlaying()) << "music at volume 0 still plays";
        mixer.pauseMusic();
        EXPECT_FALSE(mixer.isMusicPlaying());
        mixer.resumeMusic();
        EXPECT_TRUE(mixer.isMusicPlaying());
        mixer.playMusic(dir.path + "/gone.wav", true, 1);
        EXPECT_FALSE(mixer.isMusicPlaying()) << "a missing file replaces the old music with none";

        mixer.unloadAll();
        // After unloadAll an old handle no longer leads to a channel, even that of the looping
        // effect.
        EXPECT_EQ(mixer.channelOf(loud), -1);
    }
    // The sink refers to the local list, so it has to go before the test returns.
    engine::setLogSink(nullptr);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The game binary as a player starts it: what it prints on standard error and its exit code.
namespace {
struct BinaryRun {
    // Stays -1 for a game that did not exit normally, for example one ended by a signal, so a
    // crash cannot pass for exit code 0.
    int rc = -1;
    std::string err;
};
// Both texts go into a shell command as they are: env stands before the program, so it can be an
// env call with variables to set or unset. Standard output is thrown away and standard error goes
// through a file.
BinaryRun runGame(const std::string& env, const std::string& args) {
    const std::string errFile = testing::TempDir() + "vetlumo-binary-" + std::to_string(::getpid()) + ".err";
    const std::string cmd = env + " " + VETLUMO_BINARY + " " + args + " 2>'" + errFile + "' >/dev/null";
    BinaryRun r;
    const int status = std::system(cmd.c_str());
    // The status from system() is packed; the exit code has to be taken out of it and is valid
    // after a normal exit alone.
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::remove(errFile.c_str());
    return r;
}
}  // namespace

// A script with a shot line exits 0, also in the sanitizer build with its leak check on and none
// of the test's suppressions given (the binary carries its own for the GL driver).
TEST(GameBinary, AShotScriptEndsWithExitCodeZero) {
    const std::string dir = testing::TempDir() + "vetlumo-shot-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    // 3.2 seconds are 192 frames, enough for the splash to give way to the menu. The unnamed
    // stream closes at the semicolon, so the script is on disk before the game starts.
    std::ofstream(dir + "/s.txt") << "wait 3.2\nshot " << dir << "/menu.png\n";
    BinaryRun r =
        runGame("env -u LSAN_OPTIONS", "--headless --script " + dir + "/s.txt --settings " + dir + "/x.settings");
    EXPECT_EQ(r.rc, 0) << r.err;
    // A missing file makes file_size throw, which fails the test as well; the lower limit rules
    // out an empty or cut-off picture.
    EXPECT_GT(std::filesystem::file_size(dir + "/menu.png"), 1000u);
    std::filesystem::remove_all(dir);
}

// Without a sound device the player reads one line, and the game plays on.
TEST(GameBinary, WithoutASoundDeviceItSaysSoInOneLine) {
    const std::string dir = testing::TempDir() + "vetlumo-nosound-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/s.txt") << "wait 3.3\nback\n";  // Back on the main menu ends the game
    // The ALSA driver is pointed at a device name that does not exist, so opening the sound fails
    // on machines with a sound card too.
    BinaryRun r =
        runGame("env -u LSAN_OPTIONS SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa AUDIODEV=vl-no-such-device",
                "--script " + dir + "/s.txt --settings " + dir + "/x.settings");
    EXPECT_EQ(r.rc, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.err);
    // Lines starting with "host: " report host calls and are expected here, so they are left out
    // before counting.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("host: ", 0) != 0) lines.push_back(line);
    // Comparing the whole list checks both the wording and that no second line follows.
    EXPECT_EQ(lines, std::vector<std::string>{"vetlumo: no sound device: playing silently"}) << r.err;
    std::filesystem::remove_all(dir);
}
