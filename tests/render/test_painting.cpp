// Painting and the photo drawn for real, on an offscreen GL context: the headless driver plays
// the touches, screenshots (and the photo file) are decoded and their pixels compared with a
// shot taken before. Dots, lines, the rainbow, the eraser, clearing, the canvas across a lost
// drawing context and out of painting mode, and what the photo shows; and a photo taken in the
// desktop window landing in the pictures folder. VL_KEEP_SHOTS=1 keeps the pictures to look at.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/SelectionScene.h"
#include "dressup/DressupScene.h"
#include "engine/director.h"
#include "engine/gl/capture.h"
#include "engine/gl/gl_renderer.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/gl_window.h"
#include "platform/headless/driver.h"
#include "tests/game/test_probe.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A decoded screenshot, read in design points (origin bottom left).
struct Shot {
    engine::Image image;
    Rgb at(Vec2 p) const {
        int x = int(p.x), y = image.height - 1 - int(p.y);
        const uint8_t* px = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
        return {px[0], px[1], px[2]};
    }
};

int difference(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class PaintingRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        desktop::useOffscreenVideo();
        std::string error;
        window = desktop::GLWindow::open(
            {.title = "painting", .width = 640, .height = 960, .visible = false, .resizable = false, .vsync = false},
            error);
        ASSERT_TRUE(window) << error;
    }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        ASSERT_TRUE(window);
        window->makeCurrent();
        dir = fs::temp_directory_path() / ("vetlumo-paint-gl-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        renderer = std::make_unique<engine::GLRenderer>();
        ASSERT_TRUE(renderer->ok());
        renderer->setScreenSize(640, 960);
        driver = std::make_unique<headless::Driver>(headless::Options{.settingsPath = (dir / "settings.txt").string(),
                                                                      .photoPath = (dir / "photo.png").string()});
        driver->beforeLaunch = [this] { engine::setCurrentRenderer(renderer.get()); };
        // The screen is drawn only for a shot; canvases are drawn into as always.
        renderer->setScreenEnabled(false);
        driver->shotHandler = [this](const std::string& file) {
            renderer->setScreenEnabled(true);
            bool ok = engine::writeScreenShot(*renderer, file);
            renderer->setScreenEnabled(false);
            return ok;
        };
        driver->boot();
    }
    void TearDown() override {
        driver.reset();
        renderer.reset();
        engine::setCurrentRenderer(nullptr);
        std::error_code ec;
        if (!std::getenv("VL_KEEP_SHOTS")) fs::remove_all(dir, ec);
    }

    // The dress-up screen after the visit: dressed, the next button pressed, the dialog closed.
    DressupScene* openFinishedDressup(int patient = 1) {
        SelectionScene::characterseleted = patient;
        engine::Director::instance().replaceScene(DressupScene::scene());
        driver->frame();
        for (dressup::Category c : {dressup::kShirts, dressup::kHats, dressup::kBands, dressup::kGlasses}) {
            tap(centre(screen()->categoryButton(c)));
            driver->wait(0.7);
            tap(centre(screen()->thumbnail(c, 1)));
            driver->wait(0.5);
        }
        driver->wait(1.5);
        tap(centre(screen()->nextButton()));
        driver->wait(4);
        tap(centre(screen()->thanksButton()));
        driver->wait(0.3);
        return screen();
    }
    // ... and in painting mode, the paint panel up.
    void openPainting() {
        openFinishedDressup();
        tap(centre(screen()->paintButton()));
        driver->wait(0.5);
    }
    DressupScene* screen() {
        engine::Scene* s = engine::Director::instance().getShownScene();
        return dynamic_cast<DressupScene*>(s->getChildren().front());
    }
    dressup::Painting& painting() { return screen()->painting(); }

    static Vec2 centre(const engine::Node* n) { return gametest::screenCentre(n); }
    void tap(Vec2 p) { driver->tap(p.x, p.y); }
    void pickShade(int pencil, int shade) {
        tap(centre(painting().panel().pencil(pencil)));
        driver->wait(0.4);
        tap(centre(painting().panel().shade(pencil, shade)));
        driver->wait(0.4);
    }
    // A stroke of one move per `step` points.
    void stroke(Vec2 from, Vec2 to, int moves) {
        driver->down(from.x, from.y);
        for (int i = 1; i <= moves; ++i) {
            float t = float(i) / float(moves);
            driver->move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        }
        driver->up(to.x, to.y);
    }

    Shot shot(const std::string& name) {
        Shot s;
        std::string file = (dir / (name + ".png")).string();
        EXPECT_TRUE(driver->shot(file));
        EXPECT_TRUE(engine::decodeImage(file, s.image)) << file;
        EXPECT_EQ(s.image.width, 640);
        EXPECT_EQ(s.image.height, 960);
        return s;
    }

    static inline std::unique_ptr<desktop::GLWindow> window;
    fs::path dir;
    std::unique_ptr<engine::GLRenderer> renderer;
    std::unique_ptr<headless::Driver> driver;
};

}  // namespace

TEST_F(PaintingRenderTest, ATapLeavesOneDotAndAFastSwipeAContinuousLine) {
    openPainting();
    pickShade(8, 1);  // black
    Shot before = shot("before");
    tap({200, 700});                    // the dot has the last stamp's colour: the brush's first red
    stroke({100, 400}, {540, 400}, 2);  // two moves of 220 points each
    Shot after = shot("after");

    Rgb dot = after.at({200, 700});
    EXPECT_GT(difference(dot, before.at({200, 700})), 60);
    EXPECT_GT(dot.r, dot.g + 40) << "red";
    EXPECT_LT(difference(after.at({200, 715}), before.at({200, 715})), 6) << "one brush-sized dot";
    for (int x = 101; x < 540; ++x) {
        Rgb line = after.at({float(x), 400});
        ASSERT_GT(difference(line, before.at({float(x), 400})), 40) << "gap in the line at x " << x;
        ASSERT_LT(line.r, 140) << "black line at x " << x;
    }
    EXPECT_LT(difference(after.at({300, 420}), before.at({300, 420})), 6) << "nothing beside the line";
}

TEST_F(PaintingRenderTest, TheRainbowStepsPerMoveSoShortMovesFadeAndOneLongMoveKeepsOneColour) {
    openPainting();
    // 240 moves of one point: the colour walks from red towards magenta along the line.
    stroke({100, 600}, {340, 600}, 240);
    // Then one move of 240 points: one colour from end to end.
    stroke({100, 300}, {340, 300}, 1);
    Shot s = shot("rainbow");
    Rgb early = s.at({115, 600}), late = s.at({330, 600});
    EXPECT_GT(late.b, early.b + 80) << "blue grows along the short moves";
    Rgb start = s.at({115, 300}), end = s.at({330, 300});
    EXPECT_LT(difference(start, end), 8) << "one long move is one colour";
}

TEST_F(PaintingRenderTest, ErasingAndClearingShowThePatientThroughAgain) {
    openPainting();
    const Vec2 onBody{320, 380}, elsewhere{320, 700};
    Shot before = shot("before");
    pickShade(8, 1);
    for (float y = 360; y <= 400; y += 6) stroke({250, y}, {390, y}, 3);
    for (float y = 680; y <= 720; y += 6) stroke({250, y}, {390, y}, 3);
    Shot painted = shot("painted");
    ASSERT_GT(difference(painted.at(onBody), before.at(onBody)), 60);

    tap(centre(painting().panel().eraser()));
    driver->wait(0.6);
    for (float y = 350; y <= 410; y += 4) stroke({230, y}, {410, y}, 3);
    Shot erased = shot("erased");
    EXPECT_LT(difference(erased.at(onBody), before.at(onBody)), 6) << "the patient shows through";
    EXPECT_GT(difference(erased.at(elsewhere), before.at(elsewhere)), 60) << "only where the eraser went";

    // The clear icon wipes the rest.
    for (int i = 0; i < 2 && painting().panel().panel()->getPositionY() != dressup::paint::kPanelRaised.y; ++i) {
        tap(centre(painting().panel().arrow()));
        driver->wait(0.4);
    }
    tap(centre(painting().panel().icon(dressup::paint::kClearIcon)));
    driver->frame();
    Shot cleared = shot("cleared");
    EXPECT_LT(difference(cleared.at(elsewhere), before.at(elsewhere)), 6);
}

TEST_F(PaintingRenderTest, TheCanvasKeepsItsPixelsAcrossALostContextAndOutOfPaintingMode) {
    openPainting();
    pickShade(5, 1);  // dark green
    const Vec2 p{320, 650};
    Shot before = shot("before");
    for (float y = 640; y <= 660; y += 5) stroke({280, y}, {360, y}, 2);
    Shot painted = shot("painted");
    ASSERT_GT(difference(painted.at(p), before.at(p)), 60);

    std::string error;
    ASSERT_EQ(driver->runLine("losecontext", error), 0) << error;
    driver->frame();
    EXPECT_LT(difference(shot("restored").at(p), painted.at(p)), 4);

    tap(centre(painting().backButton()));
    driver->wait(0.5);
    EXPECT_LT(difference(shot("left").at(p), painted.at(p)), 4) << "still shown out of painting mode";
    tap(centre(driver->findOne("dressupscene/button_paint.png")));
    driver->wait(0.5);
    EXPECT_LT(difference(shot("back").at(p), painted.at(p)), 4);
}

TEST_F(PaintingRenderTest, ThePhotoShowsTheWatermarkAndNoButtonsAndTheGalleryGetsItsPath) {
    openFinishedDressup();
    const Vec2 home = centre(driver->findOne("dressupscene/homebtn.png"));
    const Vec2 paint = centre(driver->findOne("dressupscene/button_paint.png"));
    const Vec2 watermark{480, 76};
    Shot before = shot("before");
    const std::string photo = (dir / "photo.png").string();

    tap(centre(driver->findOne("dressupscene/cambtn.png")));
    driver->wait(0.8);
    ASSERT_TRUE(fs::exists(photo));
    bool handed = false;
    for (const std::string& line : driver->traceLines())
        handed =
            handed || line.find("\"method\":\"addImageToGallery\",\"args\":[\"" + photo + "\"]") != std::string::npos;
    EXPECT_TRUE(handed);

    Shot picture;
    ASSERT_TRUE(engine::decodeImage(photo, picture.image));
    ASSERT_EQ(picture.image.width, 640);
    ASSERT_EQ(picture.image.height, 960);
    EXPECT_GT(difference(picture.at(watermark), before.at(watermark)), 60) << "the title watermark is in the photo";
    EXPECT_GT(difference(picture.at(home), before.at(home)), 60) << "the home button is not";
    EXPECT_GT(difference(picture.at(paint), before.at(paint)), 60) << "the paint button is not";
    // Once the buttons are back the screen looks as before.
    driver->wait(0.4);
    Shot after = shot("after");
    EXPECT_LT(difference(after.at(home), before.at(home)), 6);
    EXPECT_LT(difference(after.at(watermark), before.at(watermark)), 6);
}

// ---- the desktop window ----

namespace {

// Sets an environment variable for one scope and puts the old value back.
struct ScopedEnv {
    std::string name, old;
    bool had;
    ScopedEnv(const char* n, const std::string& value) : name(n), had(std::getenv(n) != nullptr) {
        if (had) old = std::getenv(n);
        ::setenv(n, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had)
            ::setenv(name.c_str(), old.c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};

}  // namespace

TEST(PaintingWindow, APhotoTakenInTheWindowLandsInThePicturesFolder) {
    const fs::path dir = fs::temp_directory_path() / ("vetlumo-paint-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ScopedEnv video("SDL_VIDEODRIVER", "offscreen"), audio("SDL_AUDIODRIVER", "dummy"),
        pictures("XDG_PICTURES_DIR", (dir / "Pictures").string());
    headless::Options options{.settingsPath = (dir / "settings.txt").string(),
                              .photoPath = (dir / "data" / "VetlumoScreenShot.png").string()};
    // The dress-up screen comes up at the first step; the script dresses the patient, finishes,
    // closes the dialog and presses the camera button.
    desktop::RunHooks hooks;
    // A small window: every step is drawn, and a software GL pays per pixel.
    hooks.beforeStep = [](int step, SDL_Window* window) {
        if (step == 0) SDL_SetWindowSize(window, 120, 180);
        if (step == 1) engine::Director::instance().replaceScene(DressupScene::scene());
    };
    std::string script = "wait 0.1\n";
    for (const char* button : {"80.4 97.1", "236.2 96.9", "561.5 96.9", "404.4 96.1"})
        script += std::string("tap ") + button + "\nwait 0.7\ntap 152.9 642.6\nwait 0.5\n";
    script += "wait 1.5\ntap 581.9 798\nwait 4\ntap 320 300\nwait 0.3\ntap 400.8 84.1\nwait 1.2\n";
    hooks.maxSteps = 1000;
    testing::internal::CaptureStderr();
    ASSERT_EQ(desktop::run(options, script, hooks), 0);
    std::string err = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(fs::exists(options.photoPath)) << err;
    std::vector<fs::path> copies;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(desktop::galleryFolder(), ec)) copies.push_back(entry.path());
    ASSERT_EQ(copies.size(), 1u) << err;
    engine::Image photo;
    ASSERT_TRUE(engine::decodeImage(copies[0].string(), photo));
    EXPECT_EQ(photo.width, 640);
    EXPECT_EQ(photo.height, 960);
    fs::remove_all(dir, ec);
}
