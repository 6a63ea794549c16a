// The throat germs game (see GermsMiniGame.h). Sections: layout table, build, touch down and up,
// and the game's own steps.
#include "patients/luna/GermsMiniGame.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "patients/luna/GirafeCheckupScene.h"

using namespace engine;
using namespace stagekit;

namespace {

constexpr float W = 640, H = 960;
constexpr int kPasses = 4;  // each pass makes one germ of every kind 1..4
constexpr int kKinds = 4;
constexpr float kBarStep = 0.0625f;  // sixteen germs fill the bar
const Vec2 kGermRest{0.5f * W, 0.2f * H};

Action* throatBottomLoop() {
    return RepeatForever::create(
        Sequence::create({DelayTime::create(5), MoveBy::create(0.5, {0, -20}), MoveBy::create(0.5, {0, 20})}));
}

Action* uvulaLoop() {
    return RepeatForever::create(
        Sequence::create({DelayTime::create(3), ScaleTo::create(0.2, 1, 1.2f), ScaleTo::create(0.3, 1, 1)}));
}

Action* germSquashLoop() {
    return RepeatForever::create(Sequence::create({ScaleTo::create(0.2, 1, 0.8f), ScaleTo::create(0.2, 1, 1)}));
}

}  // namespace

// --- layout table ---

std::vector<Row> GermsMiniGame::layoutRows() const {
    return {
        {"background", "throatminigame/bg.jpg", at(0.5f * W, 0.5f * H), "", 0},
        {"throatTop", "throatminigame/throatup.png", at(317.46634f, 508.98312f), "", 0},
        // Flush with the bottom edge: the germs rest behind it.
        {"throatBottom",
         "throatminigame/throatdown.png",
         {{0.5f * W, 0}, {0, 0.5f}},
         "",
         3,
         {.action = throatBottomLoop}},
        {"uvula",
         "throatminigame/throat.png",
         at(322.53366f, 563.7097f),
         "",
         0,
         {.anchor = Vec2{0.5f, 1}, .action = uvulaLoop}},
        {"barFrame", "cleaningscene/bar/1.png", at(344.1203f, 110.95163f), "", 10, {.rotation = 90}},
        {"barFill",
         "cleaningscene/bar/2.png",
         at(22.99643f, 18.64029f),
         "barFrame",
         0,
         {.scaleY = 0.0f, .anchor = Vec2{0.5f, 0}}},
    };
}

// --- build ---

void GermsMiniGame::init() {
    layout_.build(this, layoutRows(), 2);
    Sprite* fill = layout_["barFill"];
    GermRules rules;
    rules.squash.picture = "throatminigame/germsdie/%d.png";  // grows to 1.5 in 0.2 s, bursts at 1.5
    rules.cover = layout_["throatBottom"];
    rules.barStep = kBarStep;
    rules.setBar = [fill](float v) { fill->setScaleY(v); };
    germs_.setRules(std::move(rules));
    // Every cycle starts behind the throat bottom at the germ's own height, which never changes.
    jump_ = {.start = [](Node* germ) { return Vec2(getRandomPoint().x, germ->getPositionY()); },
             .top = [](Node*, Vec2 start) { return Vec2(start.x, getRandomPoint().y); }};

    for (int pass = 0; pass < kPasses; ++pass) {
        for (int kind = 1; kind <= kKinds; ++kind) {
            Sprite* germ = Sprite::create(withNumber("throatminigame/germs/%d.png", kind));
            germ->setTag(kind);
            germ->setPosition(kGermRest);
            addChild(germ, 1);
            germs_.add(germ);
            germ->runAction(CallFuncN::create([this](Node* n) { movetoRandomPoint(n); }));
            germ->runAction(germSquashLoop());
        }
    }
    PlayGermsJumpSound();
    setTouchEnabled(true);
}

// --- touch ---

void GermsMiniGame::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    KillGerms(touches[0]->getLocation());
}

// The game is won on the lift after the last squash, not on the squash itself.
void GermsMiniGame::ccTouchesEnded(const Touches& touches) {
    if (touches.empty() || !germs_.cleared()) return;
    winGermGame({.logLine = "scene completed ****************",
                 .setFlag = [] { GirafeCheckupScene::FLAGMINIGAME2 = true; },
                 .stopEffects = true,
                 .stage = &GirafeCheckupScene::scene});
}

// --- the game's own steps ---

Vec2 GermsMiniGame::getRandomPoint() {
    float r1 = germRandom();
    float r2 = germRandom();
    return {0.1f * W + r2 * 0.8f * W, 0.6f * H + r1 * 0.15f * H};
}

void GermsMiniGame::movetoRandomPoint(Node* germ) { stagekit::movetoRandomPoint(germ, jump_); }

void GermsMiniGame::PlayGermsJumpSound() {
    Audio::instance().playEffect("sounds/level 5_mini game_germs jump.mp3", true);
}
