// Shared fixture of the painting tests: the headless driver with a renderer that records every
// stamp drawn into a canvas (where, which colour, which blending, one submission per opening of
// the canvas) instead of drawing it, the dress-up screen in painting mode, and readers for the
// painting's state, the trace and where nodes sit on the screen.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/SelectionScene.h"
#include "app/StoryDialogueScene.h"
#include "dressup/DressupScene.h"
#include "dressup/Painting.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "platform/headless/driver.h"
#include "tests/game/test_hands.h"
#include "tests/game/test_probe.h"

namespace painttest {

// One quad drawn into a canvas: its centre, premultiplied colour and blending.
struct Stamp {
    engine::Vec2 at;
    engine::Color4B colour;
    engine::BlendFunc blend;
};

// Keeps what is drawn into canvases as lists of quads; reads back a blank picture of the
// target's size (enough for saving a PNG).
class StampRecorder : public engine::Renderer {
public:
    struct Submission {
        const engine::Texture* target;
        std::vector<Stamp> stamps;
    };
    std::vector<Submission> submissions;

    void submit(const engine::DrawList& list, engine::Texture* target) override {
        if (!target) return;
        Submission s{target, {}};
        for (const engine::Quad& q : list.quads) {
            engine::Vec2 c{(q.v[0].x + q.v[3].x) / 2, (q.v[0].y + q.v[3].y) / 2};
            s.stamps.push_back({c, {q.v[0].r, q.v[0].g, q.v[0].b, q.v[0].a}, q.blend});
        }
        submissions.push_back(std::move(s));
    }
    void clearScreen(engine::Color4B) override {}
    void clearTarget(engine::Texture*, engine::Color4B) override {}
    bool readPixels(engine::Texture* target, int& w, int& h, std::vector<uint8_t>& rgba) override {
        if (!target) return false;
        w = target->width();
        h = target->height();
        rgba.assign(size_t(w) * size_t(h) * 4, 255);
        return true;
    }
    void releaseTexture(engine::Texture*) override {}

    // Submissions into one canvas since `from`.
    std::vector<Submission> into(const engine::Texture* target, size_t from = 0) const {
        std::vector<Submission> out;
        for (size_t i = from; i < submissions.size(); ++i)
            if (submissions[i].target == target) out.push_back(submissions[i]);
        return out;
    }
};

inline std::string sound(const std::string& file) { return "\"op\":\"play\",\"file\":\"" + file + "\""; }
inline std::string event(const std::string& name) {
    return "\"method\":\"SendAnalyticsInfo\",\"args\":[\"" + name + "\"]";
}

class PaintingTest : public ::testing::Test {
public:
    void SetUp() override {
        SelectionScene::characterseleted = 1;
        StoryDialogueScene::SCENETAG = 4;
        dir = std::filesystem::temp_directory_path() / ("vetlumo-paint-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        driver = std::make_unique<headless::Driver>(headless::Options{.settingsPath = (dir / "settings.txt").string(),
                                                                      .photoPath = (dir / "photo.png").string()});
        driver->beforeLaunch = [this] { engine::setCurrentRenderer(&recorder); };
        driver->boot();
    }
    void TearDown() override {
        driver.reset();
        engine::setCurrentRenderer(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The dress-up screen of a patient, straight away.
    DressupScene* openDressup(int patient = 1) {
        SelectionScene::characterseleted = patient;
        engine::Director::instance().replaceScene(DressupScene::scene());
        driver->frame();
        return screen();
    }
    DressupScene* screen() const {
        engine::Scene* s = engine::Director::instance().getShownScene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<DressupScene*>(s->getChildren().front());
    }
    dressup::Painting& painting() { return screen()->painting(); }

    // Puts on the first item of each category and presses next; the great-job dialog is up and
    // the star flight over. With `closeDialog` the thanks button closes it.
    void finishWardrobe(bool closeDialog = true) {
        for (dressup::Category c : {dressup::kShirts, dressup::kHats, dressup::kBands, dressup::kGlasses}) {
            tapNode(screen()->categoryButton(c));
            driver->wait(0.7);
            tapNode(screen()->thumbnail(c, 1));
            driver->wait(0.5);
        }
        driver->wait(1.5);
        tapNode(screen()->nextButton());
        driver->wait(4);
        if (!closeDialog) return;
        tapNode(screen()->thanksButton());
        driver->wait(0.3);
    }
    // The dress-up screen after the visit, in painting mode with the paint panel up.
    void openPainting(int patient = 1) {
        openDressup(patient);
        finishWardrobe();
        tapNode(screen()->paintButton());
        driver->wait(0.5);
        mark();
    }

    // Raises the paint panel with its arrow (which may take two taps: the arrow remembers being
    // up even when a pencil or a sticker has lowered the panel since).
    void raisePanel() {
        for (int i = 0; i < 2 && painting().panel().panel()->getPositionY() != dressup::paint::kPanelRaised.y; ++i) {
            tapNode(painting().panel().arrow());
            driver->wait(0.4);
        }
        ASSERT_EQ(painting().panel().panel()->getPosition(), dressup::paint::kPanelRaised);
    }
    // Picks a colour pencil and one of its shades.
    void pickShade(int pencil, int shade) {
        tapNode(painting().panel().pencil(pencil));
        driver->wait(0.4);
        tapNode(painting().panel().shade(pencil, shade));
        driver->wait(0.4);
    }

    // Places sticker n (1..5, the ones in view with the strip at its start) from the stickers tab.
    void placeSticker(int n) {
        const dressup::PaintPanel& panel = painting().panel();
        if (!painting().stickers().strip()->isVisible()) {
            raisePanel();
            tapNode(panel.icon(dressup::paint::kStickersIcon));
        }
        painting().stickers().strip()->setContentOffset({0, 0});
        tapNode(painting().stickers().thumbnail(n));
        driver->wait(0.3);
    }

    // --- where things are ---
    static engine::Vec2 onScreen(const engine::Node* n, engine::Vec2 local) {
        return n->getParent() ? n->getParent()->convertToWorldSpace(local) : local;
    }
    // The centre of a node's box on the screen.
    static engine::Vec2 centre(const engine::Node* n) {
        engine::Rect b = n->boundingBox();
        return onScreen(n, {b.midX(), b.midY()});
    }
    void tapAt(engine::Vec2 p) { hands.tap(p); }
    void tapNode(const std::string& file) {
        engine::Node* n = driver->findOne(file);
        ASSERT_NE(n, nullptr) << file;
        tapAt(centre(n));
    }
    void tapNode(const engine::Node* n) {
        ASSERT_NE(n, nullptr);
        tapAt(centre(n));
    }
    void down(engine::Vec2 p) { hands.down(p); }
    void move(engine::Vec2 p) { hands.move(p); }
    void up(engine::Vec2 p) { hands.up(p); }

    // --- the canvas ---
    const engine::Texture* canvas() { return painting().board().canvas()->getTexture(); }
    size_t markDrawing() { return recorder.submissions.size(); }
    std::vector<StampRecorder::Submission> drawnSince(size_t from) { return recorder.into(canvas(), from); }
    std::vector<Stamp> stampsSince(size_t from) {
        std::vector<Stamp> all;
        for (auto& s : drawnSince(from)) all.insert(all.end(), s.stamps.begin(), s.stamps.end());
        return all;
    }

    // --- the trace ---
    void mark() { mark_ = driver->traceLines().size(); }
    int count(const std::string& needle) const { return gametest::countSince(*driver, mark_, needle); }

    std::filesystem::path dir;
    StampRecorder recorder;
    std::unique_ptr<headless::Driver> driver;
    gametest::Hands hands{driver};
    size_t mark_ = 0;
};

}  // namespace painttest
