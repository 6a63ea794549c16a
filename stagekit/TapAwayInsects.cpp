// The tap-away insect phase (see TapAwayInsects.h): building the insects and their moves, the
// smoke puff, and the swat.
#include "stagekit/TapAwayInsects.h"

#include <cmath>
#include <cstdlib>

#include "core/Animation.h"
#include "core/DesignSize.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"

using namespace engine;

namespace stagekit {

namespace {

using design::H;
using design::W;
constexpr int kPuffParticles = 50;
// Equals 225 / 255, a light grey.
constexpr float kPuffGrey = 0.88235295f;

// r = rand() as single precision times 2^-31, in [0, 1).
float r01() { return float(std::rand()) * (1.0f / 2147483648.0f); }

// The steps run one after another and then start over, so a walk should end where its first step
// begins or the insect jumps. The list must not be empty; makeInsect checks this before calling.
Action* walkLoop(const std::vector<WalkStep>& walk) {
    std::vector<Action*> steps;
    for (const WalkStep& s : walk) {
        switch (s.kind) {
            case WalkStep::MoveTo: steps.push_back(MoveTo::create(s.seconds, s.to)); break;
            case WalkStep::RotateBy: steps.push_back(RotateBy::create(s.seconds, s.degrees)); break;
            case WalkStep::RotateTo: steps.push_back(RotateTo::create(s.seconds, s.degrees)); break;
        }
    }
    return RepeatForever::create(Sequence::create(steps));
}

}  // namespace

// --- the moves ---

Vec2 getrandomStartpoint() { return {0.175f * W + r01() * 0.7f * W, H + 100}; }

// The height is measured in widths: for a width of 640 it lies between 448 and 544. The caller
// uses only y, so x can stay 0.
Vec2 getrandomEndpoint() { return {0, 0.7f * W + r01() * 0.15f * W}; }

// Keeps to the middle of the screen: x from 0.125 to 0.875 of the width, y from 0.25 to 0.75 of
// the height.
Vec2 getrandompoint() {
    float x = 0.125f * W + r01() * 0.75f * W;
    float y = 0.25f * H + r01() * 0.5f * H;
    return {x, y};
}

void moveSpidertorandomPoint(Node* spider) {
    Vec2 start = getrandomStartpoint();
    // Shares the start's x, so the spider drops and climbs in a straight vertical line. The start
    // lies 100 above the top edge, where each round begins and ends.
    Vec2 low{start.x, getrandomEndpoint().y};
    double down = 1 + r01() * 1.5;
    double up = 2 + r01() * 3;
    spider->setPosition(start);
    spider->stopAllActions();
    // Down takes 1 to 2.5 s and up 2 to 5 s. The last step calls this function again instead of
    // using RepeatForever, because each round draws a new place and new times.
    spider->runAction(Sequence::create({MoveTo::create(down, low), MoveTo::create(up, start),
                                        CallFuncN::create([](Node* n) { moveSpidertorandomPoint(n); })}));
}

void movetorandompoint(Sprite* flyer) {
    Vec2 target = getrandompoint();
    Vec2 d = flyer->getPosition() - target;
    // The angle is 0 for a target straight below, 90 for one to the left and -90 for one to the
    // right. From (300, 300) to (100, 300), d is (200, 0) and the angle is 90, so the picture is
    // not flipped; a target to the right flips it.
    float angle = float(std::atan2(d.x, d.y) * 180.0 / M_PI);
    flyer->setFlipX(angle < 0);
    flyer->runAction(
        Sequence::create({RotateTo::create(0.5, angle), MoveTo::create(0.5, target),
                          CallFuncN::create([](Node* n) { movetorandompoint(static_cast<Sprite*>(n)); })}));
    // Runs beside the turn and flight: a 0.4 s pulse within a leg of 1 s. Nothing is stopped
    // first, so a leg animation also goes on.
    flyer->runAction(Sequence::create({ScaleTo::create(0.2, 0.95f), ScaleTo::create(0.2, 1.0f)}));
}

// --- the spiders shared by the spider screens ---

InsectRow danglingSpider(int z) {
    return {.kind = InsectKind::Dangling,
            .picture = "cleaningscene/panda/spiders/spider.png",
            .thread = "cleaningscene/panda/spiders/spider_white line.png",
            .z = z};
}

std::vector<InsectRow> crawlingSpiders(Node* body, int z) {
    // Common to both spiders, which differ only in start, rotation and walk. With `body` as
    // parent, the points below are in its space and the spiders move along with it.
    InsectRow spider{.kind = InsectKind::Crawling,
                     .picture = "Insects_spider_animation0001.png",
                     .sheet = "cleaningscene/panda/spiders/spideranimation.plist",
                     .legs = {.frames = 4, .pattern = "Insects_spider_animation000%d.png", .delay = 0.25f},
                     .parent = body,
                     .z = z,
                     .scale = 0.8f};
    const Vec2 a{61.431503f, 63.458466f}, b{71.26207f, 449.78937f};
    InsectRow low = spider, high = spider;
    low.start = a;
    low.rotation = -45;
    // The turns go from -45 to 90 and then to 180, and the closing RotateTo sets -45 again, so
    // each 14.8 s round begins at the same angle. The first move takes no time and puts the spider
    // exactly on its start.
    low.walk = {{WalkStep::MoveTo, a, 0, 0},        {WalkStep::MoveTo, {200.39229f, 170.35527f}, 0, 4.5},
                {WalkStep::RotateBy, {}, 135, 0.5}, {WalkStep::MoveTo, {224.41133f, 52.591232f}, 0, 4.3},
                {WalkStep::RotateBy, {}, 90, 0.5},  {WalkStep::MoveTo, a, 0, 4.5},
                {WalkStep::RotateTo, {}, -45, 0.5}};
    high.start = b;
    // The two half turns cancel out, so relative turns are enough to repeat this 10.8 s round
    // without drifting.
    high.walk = {{WalkStep::MoveTo, b, 0, 0},
                 {WalkStep::MoveTo, {216.99763f, 454.8567f}, 0, 5.3},
                 {WalkStep::RotateBy, {}, 180, 0.5},
                 {WalkStep::MoveTo, b, 0, 4.5},
                 {WalkStep::RotateBy, {}, -180, 0.5}};
    return {low, high};
}

// --- build ---

Sprite* TapAwayInsects::makeInsect(Node* layer, const InsectRow& row) {
    // The sheet must be loaded before the sprite is made, since `picture` is then a frame name
    // within it; without a sheet it is a picture file.
    if (!row.sheet.empty()) SpriteFrameCache::instance().addSpriteFramesWithFile(row.sheet);
    Sprite* insect = row.sheet.empty() ? Sprite::create(row.picture) : Sprite::createWithSpriteFrameName(row.picture);
    insect->setScale(row.scale);
    insect->setRotation(row.rotation);
    (row.parent ? row.parent : layer)->addChild(insect, row.z);

    if (!row.thread.empty()) {
        Sprite* thread = Sprite::create(row.thread);
        // Anchored at its bottom centre, the thread rises from the middle of the insect, and z -1
        // draws it behind. As a child it moves with the insect and leaves the screen with it.
        thread->setAnchorPoint({0.5f, 0});
        Size s = insect->getContentSize();
        thread->setPosition(0.5f * s.width, 0.5f * s.height);
        insect->addChild(thread, -1);
    }
    // A separate endless action, so the legs keep moving while a walk or a flight runs on the same
    // sprite.
    if (row.legs.frames > 0)
        insect->runAction(RepeatForever::create(
            Animate::create(Animation(row.legs.frames, row.legs.pattern, row.legs.delay, row.legs.restore))));

    // The first dangle and the first flight leg start at the next action step.
    switch (row.kind) {
        case InsectKind::Dangling:
            insect->setPosition(getrandomStartpoint());
            insect->runAction(CallFuncN::create([](Node* n) { moveSpidertorandomPoint(n); }));
            break;
        case InsectKind::Flying:
            insect->setPosition(getrandompoint());
            insect->runAction(CallFuncN::create([](Node* n) { movetorandompoint(static_cast<Sprite*>(n)); }));
            break;
        case InsectKind::Crawling:
            insect->setPosition(row.start);
            if (!row.walk.empty()) insect->runAction(walkLoop(row.walk));
            break;
    }
    return insect;
}

// Call once, before the first swat, which needs the puff. The description is kept because swat
// later reads its sounds and callbacks, and insects_ is only added to here, not cleared.
void TapAwayInsects::build(Node* layer, TapAwayDesc desc) {
    desc_ = std::move(desc);
    for (const InsectRow& row : desc_.insects) insects_.push_back(makeInsect(layer, row));

    puff_ = ParticleSystem::createSmoke(desc_.puffTexture, kPuffParticles);
    puff_->setLife(0);
    puff_->setDuration(0.5f);
    puff_->setStartColor({kPuffGrey, kPuffGrey, kPuffGrey, 1});
    puff_->setEndColor({kPuffGrey, kPuffGrey, kPuffGrey, 1});
    puff_->setPosition(0.5f * W, 0.5f * H);
    layer->addChild(puff_, desc_.puffZ);
    // Keeps the puff from showing at build time; swat starts it with resetSystem.
    puff_->stopSystem();

    if (!desc_.loopSound.empty()) Audio::instance().playEffect(desc_.loopSound, true);
    built_ = true;
}

// --- the swat ---

bool TapAwayInsects::swat(Vec2 touch) {
    // Tries the insects in build order and stops at the first hit, so one touch removes one insect
    // even where several overlap.
    for (auto it = insects_.begin(); it != insects_.end(); ++it) {
        Sprite* insect = *it;
        Node* parent = insect->getParent();
        // The bounding box is in the parent's space, so the touch is converted for each insect: a
        // crawling spider may sit on the body while others sit on the layer.
        if (!parent || !insect->boundingBox().containsPoint(parent->convertToNodeSpace(touch))) continue;

        // Worked out while the insect still has its parent and position. The result is a world
        // point, which the next line converts to the puff's own parent space.
        Vec2 at = desc_.puffAtInsect ? parent->convertToWorldSpace(insect->getPosition()) : touch;
        puff_->setPosition(puff_->getParent()->convertToNodeSpace(at));
        puff_->resetSystem();
        insect->removeFromParent();
        // Ends the use of `it`; the loop is left by the return below and never advances the erased
        // iterator.
        insects_.erase(it);
        Audio::instance().playEffect(desc_.swatSound);
        // Receives the number still left: with two insects, the first swat passes 1 and the second
        // 0. For the last one it runs before `done`.
        if (desc_.onSwat) desc_.onSwat(int(insects_.size()));
        if (insects_.empty()) {
            Audio::instance().stopAllEffects();
            if (desc_.done) desc_.done();
        }
        return true;
    }
    // Nothing was hit, or no insects are left, so the caller can use the touch for something else.
    return false;
}

}  // namespace stagekit
