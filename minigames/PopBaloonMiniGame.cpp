// Pop balloons (see PopBaloonMiniGame.h): balloon table, layout, the spawner and the curved
// rise, popping, and the six surprises.
#include "minigames/PopBaloonMiniGame.h"

#include <string>

#include "core/Animation.h"
#include "core/ScreenLayout.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "host/Random.h"

namespace {

using engine::Vec2;

// The kind number does three jobs: it is the sprite's tag, the picture's file number and, less
// one, the index into kBurstColours. Renumbering a kind means changing all three together.
constexpr int kStars = 1, kDuck = 2, kBird = 3, kBomb = 4, kCopter = 5, kToyCar = 6;
constexpr int kKinds = 6;

// The pop burst's colour by kind 1..6 (the bomb and the helicopter have none).
const engine::Color4F kBurstColours[kKinds] = {
    {1, 0.972549f, 0.843137f, 1}, {1, 0.094118f, 0.090196f, 1}, {0.356863f, 0.968627f, 0.027451f, 1}, {}, {},
    {1, 0.827451f, 0.266667f, 1},
};

// The seven stars of the stars surprise, relative to the pop point: where each appears, where
// it flies to.
struct StarPath {
    Vec2 from, to;
};
// The sixth star, for a pop at (100, 200), appears at (140, 170) and flies to (160, 230). The
// first one stays on the pop point until the stars drop.
const StarPath kStarPaths[7] = {
    {{0, 0}, {0, 0}},     {{-20, -10}, {-40, 50}}, {{-40, 10}, {-60, 70}}, {{-60, -20}, {-80, 40}},
    {{20, 20}, {40, 80}}, {{40, -30}, {60, 30}},   {{60, 30}, {80, 90}},
};

// Finished pieces leave the tree this long after they were last seen: a balloon risen past the top
// edge (out of every finger's reach), a popped balloon shrunk to nothing, stars hidden, a bird or
// helicopter flown off the side, a duck or toy car fallen below the bottom, a boom shrunk away.
constexpr double kLinger = 3;

// The three zeros are fixed text, so the pattern fits the four-digit frame names only for frame
// numbers 1 to 9.
constexpr const char* kBirdFrames = "bird flappying_animation000%d.png";
constexpr const char* kCopterFrames = "copter_animation000%d.png";

// Every random choice in this game goes through here, so the number and order of the calls decide
// which game a given run of draws produces.
float random01() { return Utilities::Random::getInstance()->getRandomZerotoOne(); }
// An odd draw: the integer part of r x 999999 is odd.
bool oddDraw() { return (int(random01() * 999999) % 2) == 1; }

// By kind 1..6; the surprises' pictures and first frames.
const std::string kBalloonPictures[kKinds] = {
    "popbaloonminigame/baloons/1.png", "popbaloonminigame/baloons/2.png", "popbaloonminigame/baloons/3.png",
    "popbaloonminigame/baloons/4.png", "popbaloonminigame/baloons/5.png", "popbaloonminigame/baloons/6.png",
};
const std::string kStarPicture = "popbaloonminigame/star_for particle.png";
const std::string kDuckPicture = "popbaloonminigame/animations/duck.png";
const std::string kToyCarPicture = "popbaloonminigame/animations/car_toy.png";
const std::string kBoomPicture = "popbaloonminigame/boom_text.png";
const std::string kBirdFirstFrame = "bird flappying_animation0001.png";
const std::string kCopterFirstFrame = "copter_animation0001.png";

}  // namespace

// ---- build ----

void PopBaloonMiniGame::init() {
    using namespace engine;
    auto& frames = SpriteFrameCache::instance();
    frames.addSpriteFramesWithFile("popbaloonminigame/animations/birdanimation.plist");
    frames.addSpriteFramesWithFile("popbaloonminigame/animations/copteranimation.plist");
    // The flyers' frames, made once: every bird and helicopter flaps through the same list.
    birdFlap_ = RefPtr<FrameAnimation>(Animation(6, kBirdFrames, 1.0f / 15, false));
    copterTurn_ = RefPtr<FrameAnimation>(Animation(3, kCopterFrames, 0.04f, false));

    layout::sprite(this, "popbaloonminigame/bg.jpg", 320, 480, 0);
    burst_ = ParticleSystem::create("popbaloonminigame/starparticle.plist");
    burst_->setStartSize(5);
    burst_->setEndSize(15);
    burst_->setBlendFunc({BlendFactor::One, BlendFactor::OneMinusSrcAlpha});
    burst_->setPosition(320, 480);
    addChild(burst_, 3);
    burst_->stopSystem();

    buildFrame();
    for (const std::string& picture : kBalloonPictures) holdPicture(picture);
    for (const std::string* picture : {&kStarPicture, &kDuckPicture, &kToyCarPicture, &kBoomPicture})
        holdPicture(*picture);
    // Room for every balloon listed at once (one a second, each listed for at most 11 s) and for
    // the pieces the screen holds in play.
    balloons_.reserve(16);
    leaveAt_.reserve(16);
    reserveChildren(64);
    // Balloons start just below the bottom edge.
    startY_ = -Sprite::create(kBalloonPictures[0])->getContentSize().height / 2;

    gameRunning_ = true;
    StartMiniGame();
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

void PopBaloonMiniGame::StartMiniGame() {
    // The interval is the inverse of the rate: a rate of 1 gives a balloon each second, 2 would
    // give one each half second.
    schedule("balloons", 1 / spawnRate_, [this](float) { SpawnBubble(); });
}

// ---- balloons ----

Vec2 PopBaloonMiniGame::getrandompoint() {
    // The margins keep the start between 0.2 and 0.83 of the width, so on a screen 640 wide x runs
    // from 128 to about 531.
    const float w = engine::Director::instance().getWinSize().width;
    return {0.2f * w + random01() * 0.63f * w, startY_};
}

float PopBaloonMiniGame::getMoveTime() { return 4 + random01() * 4; }

void PopBaloonMiniGame::SpawnBubble() {
    using namespace engine;
    if (!gameRunning_) return;
    dropRisenBalloons();
    sweepRetired();
    const float h = Director::instance().getWinSize().height;
    const int kind = int(random01() * 999999) % kKinds + 1;
    const Vec2 start = getrandompoint();
    Sprite* balloon = layout::sprite(this, kBalloonPictures[kind - 1], start.x, start.y, 2);
    balloon->setTag(kind);
    balloons_.push_back(balloon);
    balloon->setScale(0);

    const float side = int(getrandompoint().x) % 2 == 1 ? 300.0f : -300.0f;
    const double time = getMoveTime();
    leaveAt_.push_back(Director::instance().totalTime() + time + kLinger);
    balloon->runAction(Sequence::create(
        {ScaleTo::create(0, 1), BezierTo::create(time, start, {start.x + side, h / 2}, {start.x, start.y + h + 200})}));
    balloon->runAction(RepeatForever::create(
        Sequence::create({RotateTo::create(1.5, 15), RotateBy::create(0.75, -15), RotateBy::create(0.75, -15)})));
}

// A balloon's rise ends 200 above the top edge; its bottom is then above the screen.
void PopBaloonMiniGame::dropRisenBalloons() {
    const double now = engine::Director::instance().totalTime();
    for (size_t i = balloons_.size(); i-- > 0;) {
        if (leaveAt_[i] > now) continue;
        balloons_[i]->removeFromParent();
        balloons_.erase(balloons_.begin() + long(i));
        leaveAt_.erase(leaveAt_.begin() + long(i));
    }
}

// ---- touch ----

void PopBaloonMiniGame::ccTouchesBegan(const engine::Touches& touches) {
    using namespace engine;
    if (touches.empty()) return;
    const Vec2 p = touches[0]->getLocation();
    // The balloon on top (spawned last) pops; one per touch.
    for (size_t i = balloons_.size(); gameRunning_ && i-- > 0;) {
        Sprite* balloon = balloons_[i];
        if (!layout::hit(balloon, p)) continue;
        GenerateReward(balloon->getTag(), balloon->getPosition());
        balloon->stopAllActions();
        balloon->runAction(Sequence::create(
            {ScaleTo::create(0.1, balloon->getScale() + 0.1f), DelayTime::create(0.1), ScaleTo::create(0, 0)}));
        retireAfter(balloon, 0.2 + kLinger);
        balloons_.erase(balloons_.begin() + long(i));
        leaveAt_.erase(leaveAt_.begin() + long(i));
        break;
    }
    touchFrameButtons(p);
}

// ---- surprises ----

void PopBaloonMiniGame::GenerateReward(int kind, Vec2 point) {
    if (kind < 1 || kind > kKinds) return;
    const engine::Size win = engine::Director::instance().getWinSize();
    PlayBubbleDestroySound();
    switch (kind) {
        case kStars:
            burstAt(kind);
            moveBar(+1);
            starsSurprise(point);
            break;
        case kDuck:
            burstAt(kind);
            moveBar(+1);
            floatingSurprise(kDuckPicture, point, &PopBaloonMiniGame::PlayDuckSound);
            break;
        case kBird: {
            burstAt(kind);
            moveBar(+1);
            const bool odd = oddDraw();
            // Mirrored, it flies to the left.
            flyingSurprise(kBirdFirstFrame, point, odd, {odd ? -1.0f : 1.0f, 0}, &PopBaloonMiniGame::PlayBirdSound,
                           birdFlap_.get());
            break;
        }
        case kBomb:
            moveBar(-1);
            bombSurprise(point);
            break;
        case kCopter: {
            moveBar(+1);
            const bool odd = oddDraw();
            // Not mirrored, it flies up to the left; mirrored, up to the right.
            flyingSurprise(kCopterFirstFrame, point, !odd, {odd ? -1.0f : 1.0f, win.height / 2},
                           &PopBaloonMiniGame::PlayCopterSound, copterTurn_.get());
            break;
        }
        case kToyCar:
            burstAt(kind);
            moveBar(+1);
            floatingSurprise(kToyCarPicture, point, &PopBaloonMiniGame::PlayCarSound);
            break;
    }
    burst_->setPosition(point);
}

// Start and end colour are the same, so particles keep their hue. Call it only for kinds that have
// a colour; the empty entries are fully transparent.
void PopBaloonMiniGame::burstAt(int kind) {
    burst_->setStartColor(kBurstColours[kind - 1]);
    burst_->setEndColor(kBurstColours[kind - 1]);
    burst_->resetSystem();
}

void PopBaloonMiniGame::starsSurprise(Vec2 point) {
    using namespace engine;
    for (const StarPath& path : kStarPaths) {
        Sprite* star = layout::sprite(this, kStarPicture, point.x + path.from.x, point.y + path.from.y, 3);
        star->setScale(0.6f);
        star->setVisible(false);
        star->runAction(Sequence::create({DelayTime::create(0.2), Show::create(), MoveTo::create(0.5, point + path.to),
                                          MoveBy::create(0.5, {0, -200}), Hide::create()}));
        retireAfter(star, 1.2 + kLinger);
    }
    runAction(Sequence::create({DelayTime::create(0.2), CallFunc::create([this] { PlayStarsSound(); })}));
}

// The duck and the toy car hop up out of the balloon and fall off the bottom of the screen.
void PopBaloonMiniGame::floatingSurprise(const std::string& picture, Vec2 point, void (PopBaloonMiniGame::*sound)()) {
    using namespace engine;
    const float h = Director::instance().getWinSize().height;
    Sprite* toy = layout::sprite(this, picture, point.x, point.y, 3);
    toy->setVisible(false);
    toy->setFlipX(oddDraw());
    toy->runAction(Sequence::create({DelayTime::create(0.2), CallFunc::create([this, sound] { (this->*sound)(); }),
                                     Show::create(), MoveBy::create(0.5, {0, 50}), MoveBy::create(3, {0, -h})}));
    // Popped low, it comes to rest on the screen and stays; popped high, it falls out of sight.
    if (point.y + 50 - h + toy->getContentSize().height / 2 < 0) retireAfter(toy, 3.7 + kLinger);
}

// The bird and the helicopter fly off sideways (by.x is the direction, -1 or 1, times the screen
// width plus their own), flapping or turning their rotor forever.
void PopBaloonMiniGame::flyingSurprise(const std::string& firstFrame, Vec2 point, bool mirrored, Vec2 by,
                                       void (PopBaloonMiniGame::*sound)(), engine::FrameAnimation* animation) {
    using namespace engine;
    const float w = Director::instance().getWinSize().width;
    Sprite* flyer = Sprite::createWithSpriteFrameName(firstFrame);
    flyer->setPosition(point);
    addChild(flyer, 3);
    flyer->setVisible(false);
    flyer->setFlipX(mirrored);
    const Vec2 distance{by.x * (w + flyer->getContentSize().width), by.y};
    flyer->runAction(Sequence::create({DelayTime::create(0.2), CallFunc::create([this, sound] { (this->*sound)(); }),
                                       Show::create(), MoveBy::create(3, distance)}));
    if (!animation->frames().empty()) flyer->runAction(RepeatForever::create(Animate::create(animation)));
    retireAfter(flyer, 3.2 + kLinger);
}

void PopBaloonMiniGame::bombSurprise(Vec2 point) {
    using namespace engine;
    Audio::instance().playEffect("popbaloonminigame/bird-crash.mp3");
    Sprite* boom = layout::sprite(this, kBoomPicture, point.x, point.y, 3);
    boom->setScale(0.5f);
    boom->runAction(Sequence::create({ScaleTo::create(0.2, 1), DelayTime::create(0.2), ScaleTo::create(0, 0)}));
    retireAfter(boom, 0.4 + kLinger);
    shakeScreen();
}

// ---- sounds ----

void PopBaloonMiniGame::PlayBubbleDestroySound() {
    engine::Audio::instance().playEffect(oddDraw() ? "popbaloonminigame/bubbleblow1.mp3"
                                                   : "popbaloonminigame/bubbleblow2.mp3");
}
void PopBaloonMiniGame::PlayStarsSound() {
    engine::Audio::instance().playEffect("popbaloonminigame/task complete task.mp3");
}
void PopBaloonMiniGame::PlayDuckSound() { engine::Audio::instance().playEffect("popbaloonminigame/duck_sound.mp3"); }
void PopBaloonMiniGame::PlayBirdSound() { engine::Audio::instance().playEffect("popbaloonminigame/birdsound.mp3"); }
void PopBaloonMiniGame::PlayCopterSound() { engine::Audio::instance().playEffect("popbaloonminigame/copter.mp3"); }
void PopBaloonMiniGame::PlayCarSound() { engine::Audio::instance().playEffect("popbaloonminigame/car_horn.mp3"); }

// ---- the win ----

void PopBaloonMiniGame::pauseGameObjects() {
    // Only balloons still in the list are held, both rise and rocking; surprises already released
    // play on to their end.
    for (engine::Sprite* balloon : balloons_) balloon->pauseActions();
}
