// The ear germs mini game (see EarGermsMiniGame.h). Sections: factory and build, the light
// window, the beam, the germ positions, the squash.
#include "patients/sammy/EarGermsMiniGame.h"

#include <cmath>
#include <cstdlib>

#include "core/ScreenLayout.h"
#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "minigames/MiniGameBarLayer.h"
#include "patients/sammy/PandaTreatmentScene.h"

using namespace engine;

// Runs a tap game in which only a small window of light is drawn and a germ can be hit only inside
// the beam. Touches set target_ and following_, update moves the beam from them frame by frame,
// and updateClipRect places the drawn window from the beam's position. KillGerms passes each new
// touch to germs_, which also drives the bar through the static barlayer, and leaves for the
// treatment screen once no germ is left.
MiniGameBarLayer* EarGermsMiniGame::barlayer = nullptr;

namespace {

constexpr float W = 640, H = 960;
constexpr const char* kFolder = "treatmentscene/panda/earminigame/";

std::string picture(const char* name) { return std::string(kFolder) + name; }

// Boxes of a germ's size with their lower-left corners at the points overlap or touch.
bool clash(Vec2 a, Vec2 b) {
    // Both axes must be close for a clash: (100, 100) and (200, 150) clash, as 100 and 50 are both
    // within 100, but (100, 100) and (201, 100) do not.
    return std::abs(a.x - b.x) <= EarGermsMiniGame::kGermBox && std::abs(a.y - b.y) <= EarGermsMiniGame::kGermBox;
}

Action* squashLoop() {
    return RepeatForever::create(
        Sequence::create({ScaleTo::create(0.7, 1.2f, 1.0f), ScaleTo::create(0.7, 1.0f, 1.2f)}));
}

}  // namespace

// --- factory and build ---

Scene* EarGermsMiniGame::scene() {
    Scene* s = Scene::create();
    s->setName("EarGermsMiniGame");
    auto* game = new EarGermsMiniGame();
    game->autorelease();
    s->addChild(game);
    game->init();
    // The bar is created after init has run, so the bar callback set there reads barlayer at each
    // call instead of keeping a pointer.
    barlayer = MiniGameBarLayer::create();
    s->addChild(barlayer);
    game->bar_ = barlayer;
    return s;
}

EarGermsMiniGame::~EarGermsMiniGame() {
    // A newer game may already have put its own bar in barlayer; the comparison keeps this
    // destructor from clearing that one.
    if (barlayer == bar_) barlayer = nullptr;
}

void EarGermsMiniGame::init() {
    setClipRect(Rect(0, 0, kWindow, kWindow));
    layout::sprite(this, picture("ear-minigame_bg.jpg"), 0.5f * W, 0.5f * H, 0);
    // The beam starts at the bottom-left corner: the light lies mostly off the screen at first.
    beam_ = layout::sprite(this, picture("circle.png"), 0, 0, 3);

    std::srand(unsigned(wallClockSeconds()));
    positions_ = getrandompoint();
    for (Vec2 p : positions_) {
        Sprite* germ = layout::sprite(this, picture("germ/1.png"), p.x, p.y, 1);
        germ->runAction(squashLoop());
        germs_.add(germ);
    }
    // A germ is hit only inside the beam; it leaves a dead germ fading at the touch.
    germs_.setRules({.squash = {.style = stagekit::GermSquash::Style::RemoveWithMark,
                                .picture = picture("deadgerm/1.png"),
                                .pictureScale = 1,
                                .fadeSeconds = 1.0,
                                .z = 1},
                     .window = beam_,
                     .barStep = 0.16666667f,
                     .setBar = [](float value) {
                         if (barlayer) barlayer->setBarScale(value);
                     }});

    target_ = {0, 0};
    following_ = false;
    scheduleUpdate();
    setTouchEnabled(true);
}

// --- the light window ---

void EarGermsMiniGame::updateClipRect() {
    Size b = beam_ ? beam_->getContentSize() : Size{kWindow, kWindow};
    Vec2 at = beam_ ? beam_->getPosition() : Vec2{0, 0};
    // The window keeps its 161-point side whatever the beam picture's size; only its corner is
    // derived. With a picture 181 wide at x = 300, the left edge is 300 - 90.5 + 10 = 219.5.
    setClipRect(Rect(at.x - 0.5f * b.width + 10, at.y - 0.5f * b.height + 10, kWindow, kWindow));
}

// --- the beam ---

void EarGermsMiniGame::update(float dt) {
    if (!following_ || !beam_) return;
    Vec2 p = beam_->getPosition();
    // Each frame covers the fraction dt of the distance left, so the beam slows as it nears the
    // finger: 300 points away at dt = 1/60, it moves 5.
    beam_->setPosition(p + (target_ - p) * dt);
}

void EarGermsMiniGame::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    // Only a new touch squashes, judged with the beam where it is now; dragging the light onto a
    // germ needs another tap.
    KillGerms(p);
    target_ = p;
    following_ = true;
}

void EarGermsMiniGame::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    target_ = touches[0]->getLocation();
}

void EarGermsMiniGame::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    following_ = false;
}

// --- the germ positions ---

std::vector<Vec2> EarGermsMiniGame::getrandompoint() {
    std::vector<Vec2> accepted;
    while (int(accepted.size()) < kGerms) {
        // Whole-number steps give x from 80 to 559 and y from 120 to 791.
        float x = 0.125f * W + float(std::rand() % int(0.75f * W));
        float y = 0.125f * H + float(std::rand() % int(0.7f * H));
        log("x = %f , y = %f", x, y);
        bool free = true;
        for (Vec2 a : accepted) free = free && !clash(a, {x, y});
        if (!free) {
            log("have germ on this point *****************");
            // Retrying cannot go on for want of room: five germs block at most 5 x 201 x 201 =
            // 202005 of the 480 x 672 = 322560 possible points.
            continue;
        }
        accepted.push_back({x, y});
    }
    return accepted;
}

// --- the squash ---

void EarGermsMiniGame::KillGerms(Vec2 point) {
    germs_.KillGerms(point);
    if (!germs_.cleared()) return;
    stagekit::winGermGame({.logLine = "germs minigame completd............",
                           .setFlag =
                               [] {
                                   barlayer = nullptr;
                                   PandaTreatmentScene::flagearminigame = false;
                               },
                           .stopEffects = false,
                           .stage = &PandaTreatmentScene::scene});
}
