// Car racing (see CarRacingMiniGame.h): lanes and car table, the scrolling road, oncoming cars,
// crashes against the timer bar, and steering.
#include "minigames/CarRacingMiniGame.h"

#include <algorithm>
#include <string>

#include "core/ScreenLayout.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "host/Random.h"

namespace {

using engine::Vec2;

constexpr float kLaneX[3] = {161.38464f, 323.13287f, 484.8811f};  // left, middle, right
constexpr float kLaneStep = 161.74823f;                           // between lane centres
constexpr float kPlayerY = 109.94475f;
constexpr float kStartSpeed = 250, kTopSpeed = 600, kSpeedGain = 25;  // points per second (per second)
constexpr double kTotalTime = 40;                                     // to fill the bar without crashes
constexpr float kCrashCost = 20;                                      // per cent of the bar
constexpr double kCarCrossing = 3;
constexpr uint8_t kSpent = 254;  // a car that has crashed into the player looks the same but is spent
constexpr int kBlinkTag = 1;     // the player's car blinking after a crash

// Oncoming cars by tag 1..4.
const std::string kCarPictures[4] = {"carracingminigame/car_green.png", "carracingminigame/car_blue.png",
                                     "carracingminigame/car_pink.png", "carracingminigame/car_yellow.png"};

float random01() { return Utilities::Random::getInstance()->getRandomZerotoOne(); }

}  // namespace

// ---- build ----

void CarRacingMiniGame::init() {
    using namespace engine;
    const Size win = Director::instance().getWinSize();
    const char* road = "carracingminigame/bg.png";
    layout::sprite(this, road, win.width / 2, 0, 0)->setAnchorPoint({0.5f, 0});
    for (int i = 0; i < 2; ++i) {
        tiles_[i] = layout::sprite(this, road, win.width / 2, i * win.height, 0);
        tiles_[i]->setAnchorPoint({0.5f, 0});
        tiles_[i]->setScaleY(1.1f);
    }
    player_ = layout::sprite(this, "carracingminigame/car_red.png", kLaneX[1], kPlayerY, 1);

    buildFrame();
    for (const std::string& car : kCarPictures) holdPicture(car);

    gameRunning_ = true;
    canSteer_ = true;
    roadSpeed_ = kStartSpeed;
    fillBarFrom(0);
    schedule("cars", 2, [this](float) { GenerateCars(); });
    scheduleUpdate();
    setKeypadEnabled(true);
    setTouchEnabled(true);
}

// The timer: from `percent` to full at 2.5 % a second, then the win check.
void CarRacingMiniGame::fillBarFrom(float percent) {
    using namespace engine;
    barFill_->runAction(Sequence::create({ProgressFromTo::create(kTotalTime * (1 - percent / 100), percent, 100),
                                          CallFunc::create([this] { BarfillActionCompleted(); })}));
}

// ---- touch and Back ----

void CarRacingMiniGame::ccTouchesBegan(const engine::Touches& touches) {
    if (touches.empty()) return;
    const Vec2 p = touches[0]->getLocation();
    if (touchFrameButtons(p)) return;
    CarControls(p);
}

// Here Back ends the app, as on the main menu; close and thanks lead to the mini-game menu.
void CarRacingMiniGame::keyBackClicked() { engine::Director::instance().end(); }

// ---- steering ----

void CarRacingMiniGame::CarControls(Vec2 touch) {
    using namespace engine;
    if (!canSteer_) return;
    const float x = player_->getPositionX();
    float direction = 0;
    if (touch.x > x && x < kLaneX[2])
        direction = 1;
    else if (touch.x <= x && x > kLaneX[0])
        direction = -1;
    if (direction == 0) return;

    canSteer_ = false;
    player_->runAction(Sequence::create(
        {MoveBy::create(0.2, {direction * kLaneStep, 0}), CallFunc::create([this] { CarMoveCompleted(); })}));
    player_->runAction(Sequence::create({RotateTo::create(0.1, direction * 15), RotateTo::create(0.1, 0)}));
    Audio::instance().playEffect("carracingminigame/tireskid.mp3");
}

void CarRacingMiniGame::CarMoveCompleted() { canSteer_ = true; }

// ---- oncoming cars ----

void CarRacingMiniGame::GenerateCars() {
    using namespace engine;
    if (!gameRunning_) return;
    bool occupied[3] = {};
    for (Sprite* car : cars_)
        for (int lane = 0; lane < 3; ++lane)
            if (car->getPositionX() == kLaneX[lane]) occupied[lane] = true;
    // At least one lane always stays free.
    if (std::count(std::begin(occupied), std::end(occupied), true) >= 2) {
        log("already have cars in 2 lanes ********************");
        return;
    }
    const int lane = int(random01() * 99) % 3;
    const int tag = int(random01() * 69) % 4 + 1;
    const float h = Director::instance().getWinSize().height;
    Sprite* car = layout::sprite(this, kCarPictures[tag - 1], kLaneX[lane], h + 93, 0);
    car->setTag(tag);
    cars_.push_back(car);
    car->runAction(Sequence::create({MoveBy::create(kCarCrossing, {0, -(h + car->getContentSize().height)}),
                                     CallFuncN::create([this](Node* n) { DestroyCar(n); })}));
}

void CarRacingMiniGame::DestroyCar(engine::Node* car) {
    auto it = std::find(cars_.begin(), cars_.end(), car);
    if (it == cars_.end()) return;
    cars_.erase(it);
    car->removeFromParent();
}

// ---- each frame ----

void CarRacingMiniGame::update(float dt) {
    if (gameRunning_) {
        const float h = engine::Director::instance().getWinSize().height;
        // The last step stops at the top speed instead of passing it by a fraction of a frame's gain.
        if (roadSpeed_ < kTopSpeed) roadSpeed_ = std::min(kTopSpeed, roadSpeed_ + kSpeedGain * dt);
        for (engine::Sprite* tile : tiles_) {
            tile->setPositionY(tile->getPositionY() - roadSpeed_ * dt);
            if (tile->getPositionY() < -h) tile->setPositionY(h);
        }
    }
    CarsCollide();  // also after the win: the car still steers into paused cars
}

// At most one crash a frame; a car crashes into the player once.
void CarRacingMiniGame::CarsCollide() {
    using namespace engine;
    const Rect mine = player_->boundingBox();
    for (Sprite* car : cars_) {
        if (car->getOpacity() != 255 || !car->boundingBox().intersectsRect(mine)) continue;
        car->setOpacity(kSpent);
        auto& audio = Audio::instance();
        audio.playEffect("carracingminigame/car_horn.mp3");
        blinkPlayer();
        shakeScreen();
        // The crash costs 20 % of the bar, the refill keeps the rate: 8 s lost.
        barFill_->stopAllActions();
        const float p = std::max(0.0f, barFill_->getPercentage() - kCrashCost);
        barFill_->setPercentage(p);
        fillBarFrom(p);
        audio.playEffect("carracingminigame/crashcrash.mp3");
        return;
    }
}

// Once over 5 s. A crash during an earlier blink starts it again from a shown car: a blink
// begun while the car was hidden would leave it hidden when it ends.
void CarRacingMiniGame::blinkPlayer() {
    using namespace engine;
    player_->stopActionByTag(kBlinkTag);
    player_->setVisible(true);
    Action* blink = Blink::create(5, 1);
    blink->setTag(kBlinkTag);
    player_->runAction(blink);
}

// ---- the win ----

void CarRacingMiniGame::pauseGameObjects() {
    for (engine::Sprite* car : cars_) car->pauseActions();
}
