// Whack pets (see HammerMiniGame.h): pop-up table, tower grid, the pop-up generator, hits and
// their rewards.
#include "minigames/HammerMiniGame.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/ScreenLayout.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"

namespace {

using engine::Vec2;

// Runs the whacking round: a repeating timer calls GeneratePopups, which puts a pet or a bomb on a
// free tower as a child sprite and lists it in popups_. A pop-up ends in DestroyPopup, either when
// its own action sequence runs out or when a touch hits it; the touch goes through GenerateReward
// first. The sprite's tag ties these steps together, as it marks the tower as busy and tells which
// kind to reward. init builds the towers and sets speed_ before it starts the timer, whose
// interval is divided by speed_.
struct PopupKind {
    int tag;
    std::string picture;
    engine::Color4F burst;  // pets only
};
// Also the upper end of the tag range that towerBusy counts as a pop-up: a new kind with a higher
// tag would leave its tower looking free.
constexpr int kBomb = 5;  // tag 4 is not used
const PopupKind kRabbit{1, "hammerminigame/WhackPet_rabbit.png", {0.886275f, 0.54902f, 0.211765f, 1}};
const PopupKind kPig{2, "hammerminigame/WhackPet_pig.png", {0.788235f, 0.082353f, 0.792157f, 1}};
const PopupKind kHamster{3, "hammerminigame/WhackPet_hamster.png", {0.862745f, 0.737255f, 0.047059f, 1}};
const PopupKind kBombKind{kBomb, "hammerminigame/bomb.png", {}};
// The kind drawn for v = 0..7: rabbit 30, pig 20, hamster 10, bomb 19 times in 79.
const PopupKind* const kKinds[4] = {&kRabbit, &kPig, &kHamster, &kBombKind};
const std::string kBoomPicture = "hammerminigame/boom_text.png";
const PopupKind* const kByDraw[8] = {&kRabbit, &kRabbit, &kRabbit, &kPig, &kPig, &kHamster, &kBombKind, &kBombKind};

// A tag outside the table, such as 4, gives nullptr, and GenerateReward then does nothing.
const PopupKind* kindOf(int tag) {
    for (const PopupKind* k : kKinds)
        if (k->tag == tag) return k;
    return nullptr;
}

// Top row right to left, then the middle and bottom rows.
const Vec2 kTowers[9] = {
    {532.0586f, 430.59595f},  {320.43054f, 430.59595f},  {107.78948f, 430.59595f},
    {532.15356f, 209.61272f}, {320.43054f, 209.61272f},  {107.78948f, 209.61272f},
    {532.0586f, -12.967155f}, {320.43054f, -12.967155f}, {107.78948f, -12.967155f},
};
// In the tower's own space.
constexpr Vec2 kTowerBackAt{100.9483f, 323.19208f};
constexpr Vec2 kHidden{100.9483f, 255.46613f};
constexpr Vec2 kShown{100.9483f, 366.58533f};

// Dividing by 2^31 keeps the result below 1 even for rand() = 2147483647, so int(rand01() * 99)
// stops at 98.
double rand01() { return double(std::rand()) / 2147483648.0; }

}  // namespace

// ---- build ----

void HammerMiniGame::init() {
    using namespace engine;
    layout::sprite(this, "hammerminigame/WhackPet_Bg.jpg", 320, 480, 0);
    for (Vec2 at : kTowers) {
        Sprite* tower = layout::sprite(this, "hammerminigame/tower_front.png", at.x, at.y, 3);
        layout::sprite(tower, "hammerminigame/tower_back.png", kTowerBackAt.x, kTowerBackAt.y, -3);
        tower->reserveChildren(4);  // its back, a pop-up and the booms of the last hits
        towers_.push_back(tower);
    }
    burst_ = ParticleSystem::create("hammerminigame/starparticle.plist");
    burst_->setStartColor({1, 1, 0, 1});
    burst_->setEndColor({1, 1, 0, 1});
    burst_->setStartSize(5);
    burst_->setEndSize(25);
    burst_->setBlendFunc({BlendFactor::One, BlendFactor::OneMinusSrcAlpha});
    burst_->setPosition(320, 480);
    addChild(burst_, 3);
    burst_->stopSystem();

    buildFrame();
    for (const PopupKind* k : kKinds) holdPicture(k->picture);
    holdPicture(kBoomPicture);

    speed_ = 1;
    StartMiniGame();
    setKeypadEnabled(true);
    setTouchEnabled(true);
}

void HammerMiniGame::StartMiniGame() {
    // GeneratePopups plays its pop-ups at the same speed_, so the number out at once does not
    // depend on it: speed 2 would mean one every 0.5 s, each living 1.2 s.
    schedule("popups", 1 / speed_, [this](float) { GeneratePopups(); });
    gameRunning_ = true;
}

// ---- pop-ups ----

bool HammerMiniGame::towerBusy(const engine::Node* tower) const {
    // The tower's back and the booms are children too but are given no tag here, so a tower still
    // holding a boom can take a new pop-up.
    for (const engine::Node* child : tower->getChildren())
        if (child->getTag() >= 1 && child->getTag() <= kBomb) return true;
    return false;
}

void HammerMiniGame::GeneratePopups() {
    using namespace engine;
    if (!gameRunning_) return;
    sweepRetired();
    // A pop-up lives 2.4 s and one comes a second, so a free tower always exists.
    if (std::all_of(towers_.begin(), towers_.end(), [this](Node* t) { return towerBusy(t); })) return;
    Sprite* tower = nullptr;
    do {
        // 99 is 11 times 9, so each tower owns 11 of the 99 values. A busy one is drawn again,
        // which can end because the check above found a free tower.
        tower = towers_[size_t(int(rand01() * 99) % 9)];
    } while (towerBusy(tower));
    const PopupKind& kind = *kByDraw[int(rand01() * 79) % 8];

    Sprite* popup = layout::sprite(tower, kind.picture, kHidden.x, kHidden.y, -1);
    popup->setTag(kind.tag);
    popup->runAction(
        Speed::create(Sequence::create({MoveTo::create(0.2, kShown), DelayTime::create(2), MoveTo::create(0.2, kHidden),
                                        CallFuncN::create([this](Node* n) { DestroyPopup(n); })}),
                      speed_));
    popups_.push_back(popup);
    // The tower stays squeezed to 95 % of its width while the pop-up is out; DestroyPopup widens
    // it again.
    tower->runAction(ScaleTo::create(0.1, 0.95f, 1));
}

void HammerMiniGame::DestroyPopup(engine::Node* popup) {
    // A pop-up no longer in the list is ignored, so it cannot be removed twice.
    auto it = std::find(popups_.begin(), popups_.end(), popup);
    if (it == popups_.end()) return;
    popups_.erase(it);
    // The parent has to be used before removeFromParent, which detaches the pop-up.
    popup->getParent()->runAction(engine::ScaleTo::create(0.1, 1, 1));
    popup->removeFromParent();
}

// ---- touch ----

void HammerMiniGame::ccTouchesBegan(const engine::Touches& touches) {
    if (touches.empty()) return;
    const Vec2 p = touches[0]->getLocation();
    // Rising, shown or sinking: any pop-up under the finger counts, the first in the list.
    for (engine::Node* popup : popups_) {
        if (!gameRunning_ || !layout::hit(popup, p)) continue;
        // The reward comes first because it needs the tower, which the pop-up no longer has as
        // parent after DestroyPopup.
        GenerateReward(popup->getTag(), popup->getParent());
        DestroyPopup(popup);
        // DestroyPopup has erased from popups_, which invalidates this loop's iterator, so the
        // loop must end here; it also limits a touch to one hit.
        break;
    }
    touchFrameButtons(p);
}

void HammerMiniGame::GenerateReward(int kind, engine::Node* tower) {
    using namespace engine;
    const PopupKind* info = kindOf(kind);
    if (!info || !tower) return;
    auto& audio = Audio::instance();
    if (kind != kBomb) {
        moveBar(+1);
        burst_->setStartColor(info->burst);
        burst_->setEndColor(info->burst);
        burst_->resetSystem();
        audio.playEffect("hammerminigame/fruits-collect2.mp3");
    } else {
        audio.playEffect("hammerminigame/bird-crash.mp3");
        moveBar(-1);
        flinchBar();
        Sprite* boom = layout::sprite(tower, kBoomPicture, kShown.x, kShown.y, 1);
        boom->setScale(0.5f);
        // Grows from half to full size in 0.2 s and holds for 0.2 s; the zero-length step then
        // hides it while the sprite stays on the tower.
        boom->runAction(Sequence::create({ScaleTo::create(0.2, 1), DelayTime::create(0.2), ScaleTo::create(0, 0)}));
        retireAfter(boom, 3.4);  // shrunk to nothing at 0.4 s
        shakeScreen();
    }
    // kShown is in the tower's space, hence the conversion. A bomb moves the burst too, but only a
    // pet restarts it.
    burst_->setPosition(tower->convertToWorldSpace(kShown));
}

// ---- the win ----

void HammerMiniGame::pauseGameObjects() {
    for (engine::Node* popup : popups_) popup->pauseActions();
}
