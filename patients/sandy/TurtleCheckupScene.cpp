// Sandy's checkup (see TurtleCheckupScene.h). Sections: layout table, tools, build, touch, and the
// screen's own steps (zoom, wounds, plasters, capsule).
#include "patients/sandy/TurtleCheckupScene.h"

#include <string>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "patients/sandy/TurtleFigure.h"

using namespace engine;
using namespace stagekit;
using turtle::H;
using turtle::W;

namespace {

const Vec2 kCottonHome{101.01303f, 76.012436f};
const Vec2 kPlasterHome{311.99365f, 61.814697f};
const Vec2 kCapsuleHome{529.96674f, 90.385185f};
const Vec2 kLipsPoint{235.7308f, 93.035706f};  // head space
constexpr int kCuts = 3;
constexpr int kWoundStep = 3;      // opacity taken off per move over a wound: 85 moves each
constexpr int kCottonSteps = 765;  // three wounds of 255
constexpr int kZoomTag = 501;      // the layer's zoom, so a new zoom replaces the one running

const char* const kArrow = "cleaningscene/arrow_icon.png";
const char* const kPlaster = "checkupscene/turtle/bandich.png";

std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

}  // namespace

// --- layout table ---

std::vector<Row> TurtleCheckupScene::layoutRows() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    auto pulsing = [] { return pulse(); };

    add(backgroundRow("cleaningscene/turtle/bg.jpg"));
    add(bannerRow());
    for (Row& r : turtle::figureRows()) add(r);
    add(bind(openMouth_, {piece::openMouth,
                          "character/lips/%d/2.png",
                          at(kLipsPoint.x, kLipsPoint.y),
                          piece::head,
                          1,
                          {.hidden = true}}));
    add(homeRow(0));
    add(nextRow(0));
    add(trayRow("tray", "cleaningscene/turtle/tray.png"));

    // Wounds, cuts and the head wound; the wounds and cuts are this screen's tasks.
    for (Row& r : turtle::markRows(1)) {
        if (r.id.rfind("wound", 0) == 0)
            add(bind(wounds_, r));
        else if (r.id.rfind("cut", 0) == 0)
            add(bind(cuts_, r));
        else
            add(r);
    }
    for (int i = 0; i < 3; ++i) {
        const turtle::WoundPlace& w = turtle::kWounds[i];
        add(bind(woundArrows_, {numbered("woundArrow", i),
                                kArrow,
                                at(w.point.x, w.point.y),
                                w.parent,
                                1,
                                {.opacity = 0, .action = pulsing}}));
    }

    // Cotton.
    add(bind(cotton_.panel,
             {"cottonPanel", "checkupscene/turtle/cotton_panel.png", at(kCottonHome.x, kCottonHome.y), "", 1}));
    add(bind(cotton_.tool,
             {"cotton", "cleaningscene/cotton.png", at(kCottonHome.x, kCottonHome.y), "", 1, {.hidden = true}}));
    add(bind(cotton_.tick, tickRow("cottonTick", "cottonPanel", 95.917694f, 4.079147f, 1)));
    for (Row& r : barRows()) add(r);

    // Plasters.
    add(bind(plaster_.panel, {"plasterPanel", "checkupscene/turtle/turtle_bandage_panel.png",
                              at(kPlasterHome.x, kPlasterHome.y), "", 1}));
    add(bind(plaster_.tool, {"plaster", kPlaster, at(kPlasterHome.x, kPlasterHome.y), "", 1, {.hidden = true}}));
    add(bind(plaster_.tick, tickRow("plasterTick", "plasterPanel", 87.436646f, 26.122711f, 1)));
    for (int i = 0; i < kCuts; ++i)
        add(bind(plasterMarks_, {numbered("plasterMark", i),
                                 "cleaningscene/bandich_mark.png",
                                 at(turtle::kCutPoints[i].x, turtle::kCutPoints[i].y),
                                 piece::head,
                                 1,
                                 {.hidden = true}}));

    // Capsule.
    add(bind(capsule_.panel, {"capsulePanel", "checkupscene/turtle/capsule bottle_panel.png",
                              at(kCapsuleHome.x, kCapsuleHome.y), "", 0}));
    add(bind(capsule_.tick, tickRow("capsuleTick", "capsulePanel", 86.42395f, 18.097412f, 1)));
    add(bind(capsule_.tool, {"capsule",
                             "treatmentscene/tools adam_capsule big.png",
                             at(kCapsuleHome.x, kCapsuleHome.y),
                             "",
                             0,
                             {.hidden = true}}));
    add(bind(mouthArrow_,
             {"mouthArrow", kArrow, at(236.74387f, 115.12f), piece::head, 5, {.hidden = true, .action = pulsing}}));
    return rows;
}

// --- tools ---

// Each tool is tried on every touch down on its own; the talking loop starts on every touch.
void TurtleCheckupScene::toolRows() {
    // The cotton goes home in 1 s out of sight; the eyes shut while it is held.
    cotton_ = {.home = kCottonHome,
               .loopSound = "sounds/cotton_swab.mp3",
               .blinksLips = false,
               .setsBusy = false,
               .pickWhileBusy = true,
               .homeSeconds = 1.0,
               .fill = [this] { return float(cottonCount_) / kCottonSteps; },
               .picked =
                   [this] {
                       zoomTo(1.05f);
                       turtle::flashArrows(woundArrows_);
                       figure.shutEyes();
                   },
               .moved = [this](Vec2) { cleanwoud(); },
               .gone =
                   [this] {
                       zoomTo(1.0f);
                       bool clean = true;
                       for (Sprite* w : wounds_) clean = clean && w->getOpacity() == 0;
                       if (clean) {
                           showtooltick(cotton_.tick);
                           BabyGetshappy();
                       }
                       figure.reopenEyes();
                   }};
    plaster_ = {.home = kPlasterHome,
                .showsBar = false,
                .blinksLips = false,
                .setsBusy = false,
                .pickWhileBusy = true,
                .homeSeconds = 0.5,
                .picked =
                    [this] {
                        blinkbandich();
                        LipsStartBlink();
                    },
                .released =
                    [this] {
                        applybandich();
                        hidebandichmark();
                    }};
    // Once eaten, the capsule stays at scale 0 where it was swallowed: its panel no longer gives it.
    capsule_ = {.home = kCapsuleHome,
                .showsBar = false,
                .blinksLips = false,
                .setsBusy = false,
                .pickWhileBusy = true,
                .heldZ = std::nullopt,
                .restZ = std::nullopt,
                .ready = [this] { return capsuleAllowed_; },
                .mayPick = [this] { return !capsule_.tool->isVisible(); },
                .picked =
                    [this] {
                        mouthArrow_->setVisible(true);
                        openMouth_->setVisible(true);
                        figure.pieces().lips->setVisible(false);
                    },
                .moved = [this](Vec2) { feedCapsule(); },
                .released =
                    [this] {
                        mouthArrow_->setVisible(false);
                        Sprite* lips = figure.pieces().lips;
                        if (lips->getTag() == 1) return;
                        openMouth_->setVisible(false);
                        lips->setVisible(true);
                    }};
    tools.add({&cotton_, &plaster_, &capsule_});
}

// --- build ---

void TurtleCheckupScene::init() {
    beginStage("TurtleCheckupScene");
    toolRows();
    buildStage(layoutRows());
    head_ = figure.pieces().head;

    sparkle_ = ParticleSystem::create("cleaningscene/choclateparticle.plist");
    sparkle_->setPosition(0.5f * W, 0.5f * H);
    addChild(sparkle_, 1);
    sparkle_->setBlendFunc({BlendFactor::One, BlendFactor::OneMinusSrcAlpha});
    sparkle_->setStartColor({0.9765f, 0.4588f, 0.9216f, 1.0f});
    sparkle_->setEndColor({1.0f, 0, 0, 1.0f});
    sparkle_->setStartSize(10);
    sparkle_->setEndSize(25);
    sparkle_->stopSystem();
    finishStage();
}

// --- touch ---
// The buttons' boxes are in the layer's space: the touch goes there first. The tools take the
// screen point and place themselves in their own parent's space.

void TurtleCheckupScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    frame.tryNextButton(toLayer(p), NextOn::TouchDown);
    frame.tryHomeButton(toLayer(p));
    LipsStartBlink();
    tools.touchDown(p);
}

void TurtleCheckupScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    tools.touchMove(p);
}

void TurtleCheckupScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    turtle::stopTalking(figure);
    figure.returnEyes();
    tools.touchUp(touches[0]->getLocation());
}

// --- the screen's own steps ---

Vec2 TurtleCheckupScene::onScreen(const Node* n) const { return n->getParent()->convertToWorldSpace(n->getPosition()); }

// The whole screen layer zooms about the screen's centre (its anchor) in 1 s.
void TurtleCheckupScene::zoomTo(float scale) {
    stopActionByTag(kZoomTag);
    Action* zoom = runAction(ScaleTo::create(1.0, scale));
    zoom->setTag(kZoomTag);
}

// Every wound under the cotton loses 3 of its opacity per move, the last wound tried first.
void TurtleCheckupScene::cleanwoud() {
    Vec2 cotton = onScreen(cotton_.tool);
    for (auto it = wounds_.rbegin(); it != wounds_.rend(); ++it) {
        Sprite* wound = *it;
        if (wound->getOpacity() == 0) continue;
        if (!wound->boundingBox().containsPoint(wound->getParent()->convertToNodeSpace(cotton))) continue;
        wound->setOpacity(uint8_t(wound->getOpacity() - kWoundStep));
        cottonCount_ += kWoundStep;
        frame.setBarFill(float(cottonCount_) / kCottonSteps);
        if (wound->getOpacity() != 0) continue;
        Audio::instance().playEffect("sounds/task complete task.mp3");
        sparkle_->setPosition(toLayer(onScreen(wound)));
        sparkle_->resetSystem();
    }
}

void TurtleCheckupScene::blinkbandich() {
    for (Sprite* mark : plasterMarks_)
        if (mark->getOpacity() == 255) mark->runAction(RepeatForever::create(Blink::create(0.5, 1)));
}

// One cut per release: the held plaster jumps home after the first cut it covers.
void TurtleCheckupScene::applybandich() {
    for (int i = 0; i < kCuts; ++i) {
        Sprite* cut = cuts_[size_t(i)];
        if (!cut->isVisible() || !plaster_.tool->boundingBox().containsPoint(toLayer(onScreen(cut)))) continue;
        cut->setVisible(false);
        plasterMarks_[size_t(i)]->setOpacity(0);
        plaster_.tool->setPosition(kPlasterHome);
        createbandich(cut->getPosition(), cut->isFlipX());
        if (++plastersPlaced_ == kCuts) {
            plastersPlaced_ = 0;
            showtooltick(plaster_.tick);
            BabyGetshappy();
        }
        Audio::instance().playEffect("sounds/sunny plast.mp3");
    }
}

void TurtleCheckupScene::hidebandichmark() {
    for (Sprite* mark : plasterMarks_) {
        mark->stopAllActions();
        mark->setVisible(false);
    }
}

// The plaster made for a cut: mirrored when the cut is not; it shrinks to 0.7 while turning once.
void TurtleCheckupScene::createbandich(Vec2 position, bool cutMirrored) {
    Sprite* stuck = Sprite::create(kPlaster);
    stuck->setPosition(position);
    stuck->setFlipX(!cutMirrored);
    head_->addChild(stuck, 1);
    stuck->runAction(Spawn::create({ScaleTo::create(0.5, 0.7f), RotateBy::create(0.5, -359)}));
}

// The capsule over the lips is swallowed: it shrinks into the mouth, which chews three times.
void TurtleCheckupScene::feedCapsule() {
    Sprite* lips = figure.pieces().lips;
    Sprite* capsule = capsule_.tool;
    if (!lips->boundingBox().containsPoint(lips->getParent()->convertToNodeSpace(onScreen(capsule)))) return;
    log("eat animation******");
    mouthArrow_->setVisible(false);
    capsuleAllowed_ = false;
    capsule->setTag(0);
    capsule->setPosition(toLayer(onScreen(lips)));
    capsule->runAction(Spawn::create({ScaleTo::create(1.0, 0.0f), MoveBy::create(1.0, {0, -15})}));
    lips->setTag(1);
    lips->setVisible(false);
    // The chewing runs on the open mouth, which the happy reaction never stops: the completion
    // always comes.
    Action* chew = Sequence::create({ScaleTo::create(0.2, 0.9f, 0.25f), ScaleTo::create(0.2, 1.0f, 1.0f)});
    openMouth_->runAction(
        Sequence::create({Repeat::create(chew, 3), CallFunc::create([this] { CapsuleSceneCompleted(); })}));
    Audio::instance().playEffect("sounds/level 5_kid eating sound.mp3");
}

void TurtleCheckupScene::CapsuleSceneCompleted() {
    log("CapsuleSceneCompleted....................");
    capsule_.panel->setVisible(true);
    showtooltick(capsule_.tick);
    openMouth_->setVisible(false);
    Sprite* lips = figure.pieces().lips;
    lips->setVisible(true);
    lips->setTag(0);
    lips->stopAllActions();
}
