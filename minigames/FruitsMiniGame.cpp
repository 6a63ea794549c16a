// Catch fruits (see FruitsMiniGame.h): item table, layout, the spawner, the basket, catching by
// the three catch points and the effect of a catch.
#include "minigames/FruitsMiniGame.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/ScreenLayout.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"

namespace {

using engine::Vec2;

struct ItemKind {
    std::string picture;
    double fallTime;  // seconds from above the top edge to below the bottom edge
    int barSteps;     // +1 a good catch, -1 the poop
    engine::Color4F burst;
};
// By kind 1..5 (the kind is the item's tag).
const ItemKind kItems[] = {
    {"fruitsminigame/fruits/apple.png", 5, +1, {1, 0, 0, 1}},
    {"fruitsminigame/fruits/cherries.png", 5, +1, {1, 0, 0, 1}},
    {"fruitsminigame/fruits/gem.png", 5, +1, {0.545098f, 0, 0.545098f, 1}},
    {"fruitsminigame/fruits/poop.png", 3, -1, {0.721569f, 0.52549f, 0.043137f, 1}},
    {"fruitsminigame/fruits/time.png", 5, +1, {1, 1, 0, 1}},
};
constexpr int kKinds = sizeof(kItems) / sizeof(kItems[0]);
constexpr int kPoop = 4;

// The catch points inside the basket front, in the order they are tried.
const Vec2 kCatchPoints[3] = {{77.5f, 114.678f}, {125, 134.678f}, {30, 134.678f}};
constexpr float kTurnRight = -90;  // an item caught on the right edge tips over to the left
constexpr float kTurnLeft = 90;

constexpr double kSpawnInterval = 0.75;
// An item that fell out below the bottom edge (out of the basket's reach: the basket only moves
// sideways) leaves the tree this long after its fall.
constexpr double kFallenLinger = 3;

// r in [0, 1) from the standard generator.
double rand01() { return double(std::rand()) / 2147483648.0; }

}  // namespace

// ---- build ----

void FruitsMiniGame::init() {
    using namespace engine;
    layout::sprite(this, "fruitsminigame/bg.png", 320, 480, 0);
    basketFront_ = layout::sprite(this, "fruitsminigame/basket_front.png", 320, 200.698f, 3);
    basketBack_ = layout::sprite(this, "fruitsminigame/basket_back.png", 319.544f, 199.927f, 0);
    for (int i = 0; i < 3; ++i) {
        Sprite* point = Sprite::createBlank({30, 20});
        point->setPosition(kCatchPoints[i]);
        point->setVisible(false);
        basketFront_->addChild(point, 1);
        catchPoints_[i] = point;
    }

    burst_ = ParticleSystem::createExplosion("hammerminigame/particle_texture.png", 10);
    burst_->setStartSize(15);
    burst_->setEndSize(25);
    burst_->setPosVar({50, 50});
    burst_->setDuration(0.25f);
    burst_->setLife(0);
    burst_->setLifeVar(0.5f);
    burst_->setStartColor({1, 0, 0, 1});
    burst_->setEndColor({1, 0, 0, 1});
    burst_->setPosition(320, 480);
    addChild(burst_, 3);
    burst_->stopSystem();

    buildFrame();
    for (const ItemKind& kind : kItems) holdPicture(kind.picture);
    // Room for every item that can be listed at once: the fallen ones kept and those still falling.
    items_.reserve(2 * kFallenKept);
    leaveAt_.reserve(2 * kFallenKept);
    // The screen holds those items besides its own pieces; the basket a few caught ones sinking in.
    reserveChildren(2 * kFallenKept + 32);
    basketFront_->reserveChildren(8);

    gameRunning_ = true;
    schedule("spawn", kSpawnInterval, [this](float) { GenerateFruitAtRandomPoint(); });
    scheduleUpdate();
    setKeypadEnabled(true);
    setTouchEnabled(true);
}

// ---- touch ----

void FruitsMiniGame::ccTouchesBegan(const engine::Touches& touches) {
    if (touches.empty()) return;
    touchFrameButtons(touches[0]->getLocation());
}

// The basket follows the finger sideways only, without limits.
void FruitsMiniGame::ccTouchesMoved(const engine::Touches& touches) {
    if (touches.empty() || !gameRunning_) return;
    const float x = touches[0]->getLocation().x;
    basketFront_->setPositionX(x);
    basketBack_->setPositionX(x);
}

// ---- the spawner ----

Vec2 FruitsMiniGame::GenerateRandomPoint() {
    const engine::Size win = engine::Director::instance().getWinSize();
    return {float(0.1 * win.width + rand01() * 0.75 * win.width), win.height + 50};
}

void FruitsMiniGame::GenerateFruitAtRandomPoint() {
    if (!gameRunning_) return;
    dropFallenItems();
    const Vec2 start = GenerateRandomPoint();
    const int kind = int(rand01() * 99) % kKinds + 1;
    const ItemKind& info = kItems[kind - 1];
    engine::Sprite* item = layout::sprite(this, info.picture, start.x, start.y, 1);
    item->setTag(kind);
    items_.push_back(item);
    leaveAt_.push_back(engine::Director::instance().totalTime() + info.fallTime + kFallenLinger);
    item->runAction(engine::MoveTo::create(info.fallTime, {start.x, -item->getContentSize().height}));
}

// ---- catching ----

// At most one item a frame, by the first catch point its box contains (middle, right, left).
void FruitsMiniGame::update(float) {
    if (!gameRunning_) return;
    Vec2 points[3];
    for (int i = 0; i < 3; ++i)
        points[i] = convertToNodeSpace(basketFront_->convertToWorldSpace(catchPoints_[i]->getPosition()));
    for (size_t i = 0; i < items_.size(); ++i) {
        engine::Sprite* item = items_[i];
        if (!item->getParent()) continue;  // fell out long ago
        const engine::Rect box = item->boundingBox();
        int point = 0;
        while (point < 3 && !box.containsPoint(points[point])) ++point;
        if (point == 3) continue;

        items_.erase(items_.begin() + long(i));
        leaveAt_.erase(leaveAt_.begin() + long(i));
        GenerateReward(item->getTag());
        if (point == 0)
            item->runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.1), engine::Hide::create(), engine::RemoveSelf::create()}));
        else
            catchInBasket(item, point == 1 ? kTurnRight : kTurnLeft);
        return;
    }
}

// Items fall in spawning order within a kind, not across kinds (a poop falls faster): each one due
// leaves the tree; the list then lets go of the oldest beyond kFallenKept.
void FruitsMiniGame::dropFallenItems() {
    const double now = engine::Director::instance().totalTime();
    for (size_t i = 0; i < items_.size(); ++i) {
        engine::Sprite* item = items_[i];
        if (leaveAt_[i] > now || !item->getParent()) continue;
        item->retain();
        item->removeFromParent();
        ++fallen_;
    }
    while (fallen_ > kFallenKept) {
        auto it = std::find_if(items_.begin(), items_.end(), [](engine::Sprite* item) { return !item->getParent(); });
        leaveAt_.erase(leaveAt_.begin() + (it - items_.begin()));
        (*it)->release();
        items_.erase(it);
        --fallen_;
    }
}

FruitsMiniGame::~FruitsMiniGame() {
    for (engine::Sprite* item : items_)
        if (!item->getParent()) item->release();
}

// An item caught on an edge of the basket tips into it: a copy inside the basket front slides
// to the basket's centre while it turns, then disappears.
void FruitsMiniGame::catchInBasket(engine::Sprite* item, float turn) {
    using namespace engine;
    const Vec2 at = basketFront_->convertToNodeSpace(convertToWorldSpace(item->getPosition()));
    Sprite* copy = Sprite::create(kItems[item->getTag() - 1].picture);
    copy->setTag(item->getTag());
    copy->setPosition(at);
    basketFront_->addChild(copy, -1);
    item->removeFromParent();

    const Size basket = basketFront_->getContentSize();
    copy->runAction(Sequence::create(
        {Spawn::create({MoveTo::create(0.5, {basket.width / 2, basket.height / 2}), RotateTo::create(0.3, turn)}),
         DelayTime::create(0.2), Hide::create(), RemoveSelf::create()}));
}

void FruitsMiniGame::GenerateReward(int kind) {
    if (kind < 1 || kind > kKinds) return;
    const ItemKind& info = kItems[kind - 1];
    moveBar(info.barSteps);
    if (kind == kPoop) flinchBar();
    engine::Audio::instance().playEffect("fruitsminigame/fruits-collect2.mp3");
    burst_->setPosition(basketFront_->getPositionX(), basketFront_->getPositionY() + 75);
    burst_->setStartColor(info.burst);
    burst_->setEndColor(info.burst);
    burst_->resetSystem();
}

// ---- the win ----

void FruitsMiniGame::pauseGameObjects() {
    for (engine::Sprite* item : items_) item->pauseActions();
}
