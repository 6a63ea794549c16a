// Luna's treatment (see GirafeTreatmentScene.h). Sections: tool rows, layout table, build, touch
// down, move, up, per frame, and the screen's own steps (capsule, teeth close-up, spray).
#include "patients/luna/GirafeTreatmentScene.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "patients/luna/LunaFigure.h"

using namespace engine;
using namespace stagekit;

namespace {

constexpr float W = 640, H = 960;
constexpr int kWigglesToPull = 3;
constexpr int kTeethToFit = 2;
constexpr float kSprayPerSecond = 0.1f;  // 10 s of spraying fill the bar

const Vec2 kCapsulePanel{140.66199f, 91.3978f};
const Vec2 kCapsuleHome{106.71112f, 98.28934f};
const Vec2 kPluckerHome{318.52426f, 71.533966f};
const Vec2 kSprayHome{489.18814f, 99.50543f};
const Vec2 kWideMouth{225.59616f, 46.416504f};
const Vec2 kLowerTooth{196.8771f, 131.62611f};
const Vec2 kUpperTooth{298.81888f, 333.32635f};

const char* const kTick = "cleaningscene/turtle/tick icon.png";
const std::string kTeeth = "treatmentscene/luna/teethfixminigame/";
const std::string kLowerDirty = kTeeth + "dirty tooth_lower.png";
const std::string kUpperDirty = kTeeth + "dirty tooth_upper.png";
const std::string kPlucker = kTeeth + "tooth remover_big.png";

Action* wiggleTwice() {
    return Sequence::create(
        {RotateBy::create(0.25, 5), RotateBy::create(0.25, -5), RotateBy::create(0.25, 5), RotateBy::create(0.25, -5)});
}

}  // namespace

// --- tool rows ---

// Each tool is tried on every touch (no busy flag here); none talks.
void GirafeTreatmentScene::toolRows() {
    // The plucker: "aah" before the pick-up sound when it can still open the close-up; with the
    // close-up open it stays where the finger leaves it.
    plucker_ = {.home = kPluckerHome,
                .pickSound = "",
                .showsBar = false,
                .blinksLips = false,
                .setsBusy = false,
                .pickWhileBusy = true,
                .heldZ = std::nullopt,
                .restZ = std::nullopt,
                .homeSeconds = 0.5};
    plucker_.picked = [this] {
        if (!teeth_.isOpen() && !plucker_.tick->isVisible()) {
            wideMouth_->setVisible(true);
            Audio::instance().playEffect("sounds/aa.mp3");
        }
        Audio::instance().playEffect("sounds/tool_pick_up.mp3");
    };
    plucker_.moved = [this](Vec2) {
        StartTeethMinigame();
        RemoveTeeth();
    };
    plucker_.keep = [this] { return teeth_.isOpen(); };
    plucker_.gone = [this] {
        wideMouth_->setVisible(false);
        Audio::instance().stopAllEffects();
    };

    spray_ = {.home = kSprayHome,
              .blinksLips = false,
              .setsBusy = false,
              .pickWhileBusy = true,
              .heldZ = std::nullopt,
              .restZ = std::nullopt};
    spray_.mayPick = [this] { return teeth_.shut(); };
    spray_.fill = [this] { return sprayFill_; };
    spray_.picked = [this] {
        figure.pieces().openMouth->setVisible(true);
        figure.pieces().lips->setVisible(false);
        Audio::instance().playEffect("sounds/aa.mp3");
    };
    spray_.moved = [this](Vec2) { spray(); };
    spray_.released = [this] {
        figure.pieces().openMouth->setVisible(false);
        figure.pieces().lips->setVisible(true);
        PlayToolComingsound();
        spraying_ = false;
        Audio::instance().stopAllEffects();
        mist_->stopSystem();
    };
    // Let go before the bar is full, the fill stays for the next time.
    spray_.gone = [this] {
        if (sprayFill_ < 1) return;
        sprayFill_ = 0;
        tickThenHappy(spray_.tick);
    };
}

// --- layout table ---

std::vector<Row> GirafeTreatmentScene::layoutRows() {
    std::vector<Row> rows = luna::stageRows(stage(), "character/lips/%d/3.png");
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    // Capsule.
    add(bind(capsulePanel_, {"capsulePanel", "checkupscene/turtle/capsule bottle_panel.png",
                             at(kCapsulePanel.x, kCapsulePanel.y), "", 0}));
    add(bind(capsuleTick_, {"", kTick, at(72.43823f, 18.454163f), "capsulePanel", 1, {.hidden = true}}));
    add(bind(capsuleSprite_, {"",
                              "treatmentscene/tools adam_capsule big.png",
                              at(kCapsulePanel.x, kCapsulePanel.y),
                              "",
                              0,
                              {.hidden = true}}));
    add(bind(mouthArrow_, {"", "cleaningscene/arrow_icon.png", at(luna::kLipsPoint.x, luna::kLipsPoint.y), piece::head,
                           5, hiddenPulsing(0.6f, 0.8f)}));

    // The plucker; its grip tooth is the point that meets the wide-open mouth.
    add(bind(plucker_.tool, {"plucker", kPlucker, at(kPluckerHome.x, kPluckerHome.y), "", 2, {.hidden = true}}));
    add(bind(plucker_.panel,
             {"pluckerPanel", kTeeth + "teeth remover tool_panel.png", at(kPluckerHome.x, kPluckerHome.y), "", 2}));
    add(bind(plucker_.tick, {"", kTick, at(104.96344f, 35.16359f), "pluckerPanel", 1, {.hidden = true}}));
    add(bind(gripTooth_, {"", kLowerDirty, at(61.999664f, 172.9416f), "plucker", 1, {.hidden = true}}));
    add(bind(wideMouth_,
             {"", "character/lips/%d/6.png", at(kWideMouth.x, kWideMouth.y), piece::head, 0, {.hidden = true}}));

    // The teeth close-up.
    add(bind(teeth_.backdrop, {"", "dressupscene/blackbg.png", at(0.5f * W, 0.5f * H), "", 1, {.hidden = true}}));
    add(bind(teeth_.board, {"closeUp", kTeeth + "bg.png", at(320, 480), "", 1, {.scale = 0.0f}}));
    add(bind(dirtyTeeth_, {"", kLowerDirty, at(kLowerTooth.x, kLowerTooth.y), "closeUp", 1, {.tag = 1}}));
    add(bind(dirtyTeeth_, {"", kUpperDirty, at(kUpperTooth.x, kUpperTooth.y), "closeUp", 1, {.tag = 2}}));
    // A plucker gripping each tooth, shown while it is pulled.
    add(bind(pulled_, {"pulledLower",
                       kPlucker,
                       at(194.02585f, 224.53606f),
                       "closeUp",
                       1,
                       {.hidden = true, .flipY = true, .tag = 1}}));
    add({"", kLowerDirty, at(61.127167f, -6.14991f), "pulledLower", -1});
    add(bind(pulled_, {"pulledUpper", kPlucker, at(296.89407f, 255.52338f), "closeUp", 1, {.hidden = true, .tag = 2}}));
    add({"", kUpperDirty, at(60.988373f, 164.85605f), "pulledUpper", -1});
    // The tray of new teeth waits below the screen; a lower and an upper tooth share each place.
    add(bind(tray_, {"newTeethTray", kTeeth + "tray.png", {{0.5f * W, 0}, {0, -0.5f}}, "", 1}));
    for (int kind = 1; kind <= 2; ++kind)
        for (int n = 1; n <= 3; ++n) {
            std::string file = kind == 1 ? kTeeth + "lower/tooth_fixed lower_" + std::to_string(n) + ".png"
                                         : kTeeth + "upper/tooth_fixed upper_" + std::to_string(n) + ".png";
            add(bind(newTeeth_,
                     {"", file, {{100.0f + 150 * (n - 1), 0}, {0, 0}, {0, 0.5f}}, "newTeethTray", 1, {.tag = kind}}));
        }
    add(bind(gaps_, {"", kLowerDirty, at(kLowerTooth.x, kLowerTooth.y), "closeUp", 1, {.hidden = true}}));
    add(bind(gaps_, {"", kUpperDirty, at(kUpperTooth.x, kUpperTooth.y), "closeUp", 1, {.hidden = true}}));

    // The mouth spray.
    add(bind(spray_.panel, {"sprayPanel", "treatmentscene/luna/teethspray/mouth spray bottle_panel.png",
                            at(kSprayHome.x, kSprayHome.y), "", 0}));
    add(bind(spray_.tick, {"", kTick, at(105.995026f, 24.006042f), "sprayPanel", 1, {.hidden = true}}));
    add(bind(spray_.tool, {"sprayBottle",
                           "treatmentscene/luna/teethspray/mouth spray bottle.png",
                           at(kSprayHome.x, kSprayHome.y),
                           "",
                           0,
                           {.hidden = true}}));

    // The bar lies along the top, under the banner.
    add({"barFrame", "cleaningscene/bar/1.png", at(344.1203f, 798), "", 10, {.hidden = true, .rotation = 90}});
    add({"barFill",
         "cleaningscene/bar/2.png",
         at(22.99643f, 18.64029f),
         "barFrame",
         0,
         {.scaleY = 0.0f, .anchor = Vec2{0.5f, 0}}});
    return rows;
}

// --- build ---

void GirafeTreatmentScene::init() {
    beginStage("GirafeTreatmentScene");
    toolRows();
    buildStage(layoutRows());
    tools.add({&plucker_, &spray_});
    head_ = figure.pieces().head;
    plucker_.home = plucker_.tool->getPosition();
    spray_.home = spray_.tool->getPosition();

    // The mist comes out of the nozzle, carried with the bottle.
    mist_ = ParticleSystem::create("treatmentscene/luna/teethspray/dryer.plist");
    mist_->setPosition(-0.853638f, 159.57191f);
    spray_.tool->addChild(mist_, 1);
    mist_->setBlendFunc({BlendFactor::One, BlendFactor::OneMinusSrcAlpha});
    mist_->setStartColor({0.7411765f, 0.74509805f, 0.7490196f, 0.1f});
    mist_->setEndColor({0.7411765f, 0.74509805f, 0.7490196f, 0.1f});
    mist_->setScale(0.25f);
    mist_->stopSystem();

    teeth_.openSeconds = 0.2;
    setUpCapsule();
    frame.buildGlow({1, 1, 0, 0.75f}, {1, 1, 0, 0.25f});
    finishStage();
    scheduleUpdate();
}

// The capsule is chewed on the open mouth while the lips swap with it; the completion runs on
// the screen, so a happy reaction during the chewing cannot lose it.
void GirafeTreatmentScene::setUpCapsule() {
    Sprite* mouth = figure.pieces().openMouth;
    Sprite* lips = figure.pieces().lips;
    capsule_.attach({.screen = this,
                     .panel = capsulePanel_,
                     .capsule = capsuleSprite_,
                     .arrow = mouthArrow_,
                     .mouth = lips,
                     .otherMouth = mouth,
                     .chewer = mouth,
                     .home = kCapsuleHome,
                     .chew = {"s.h.s.h.s.h.h", 0.17, 2.0},
                     .below = 0,
                     .mayPick = [this] { return teeth_.shut(); },
                     .chewing =
                         [mouth, lips] {
                             mouth->runAction(Repeat::create(
                                 Sequence::create({ScaleTo::create(0.17, 0.9f, 1), ScaleTo::create(0.17, 1, 1)}), 3));
                             lips->runAction(Repeat::create(
                                 Sequence::create({ScaleTo::create(0.17, 1, 1), ScaleTo::create(0.17, 0.9f, 1)}), 3));
                         },
                     .done = [this] { showtooltick(capsuleTick_); }});
}

// --- touch down ---

void GirafeTreatmentScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    frame.tryNextButton(p, NextOn::TouchDown);
    frame.tryHomeButton(p);
    capsule_.touchDown(p);
    tools.tryPick(plucker_, p);
    // Inside the close-up the plucker is picked again where it lies.
    if (hit(plucker_.tool, p, kShownHit)) {
        plucker_.tool->setTag(1);
        Audio::instance().playEffect("sounds/tool_pick_up.mp3");
    }
    wiggle(p);
    takeNewTooth(p);
    tools.tryPick(spray_, p);
}

// --- touch move ---

void GirafeTreatmentScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    capsule_.touchMove(p);
    tools.touchMove(p);
    for (Sprite* tooth : newTeeth_) {
        if (tooth->getOpacity() != 254) continue;
        tooth->setPosition(tray_->convertToNodeSpace(p));
        ApplyTeeth();
    }
}

// --- touch up ---

void GirafeTreatmentScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.returnEyes();
    capsule_.touchUp();
    tools.touchUp(p);
    float half = 0.5f * tray_->getContentSize().height;
    for (size_t i = 0; i < newTeeth_.size(); ++i) {
        Sprite* tooth = newTeeth_[i];
        if (tooth->getOpacity() != 254) continue;
        tooth->setOpacity(255);
        tooth->setPosition(100.0f + 150 * float(i % 3), half);
    }
}

// --- per frame ---

void GirafeTreatmentScene::update(float dt) {
    if (!spraying_ || spray_.tick->getTag() == 1 || sprayFill_ > 1) return;
    sprayFill_ += dt * kSprayPerSecond;
    frame.setBarFill(sprayFill_);
}

// --- the screen's own steps ---

void GirafeTreatmentScene::spray() {
    Vec2 nozzle = spray_.tool->convertToWorldSpace(mist_->getPosition());
    if (figure.pieces().openMouth->boundingBox().containsPoint(head_->convertToNodeSpace(nozzle))) {
        if (!spraying_) {
            mist_->resetSystem();
            Audio::instance().playEffect("sounds/shower.mp3", true);
        }
        spraying_ = true;
    } else {
        spraying_ = false;
        mist_->stopSystem();
        Audio::instance().stopAllEffects();
    }
}

// The plucker's grip on the wide-open mouth opens the close-up (once only); the plucker comes up
// into it from below.
void GirafeTreatmentScene::StartTeethMinigame() {
    Vec2 mouth = wideMouth_->getParent()->convertToWorldSpace(wideMouth_->getPosition());
    if (!gripTooth_->boundingBox().containsPoint(plucker_.tool->convertToNodeSpace(mouth))) return;
    if (!teeth_.shut() || teeth_.isOpen() || !teethGameAvailable_) return;
    teeth_.open();
    Sprite* tool = plucker_.tool;
    tool->setTag(0);
    tool->setPosition(320, -0.5f * H);
    tool->runAction(Sequence::create({DelayTime::create(0.5), CallFunc::create([this] { PlayToolComingsound(); }),
                                      MoveTo::create(0.5, {320, 250})}));
}

// The grip on a dirty tooth: the plucker takes hold of it (the picture of the plucker gripping it).
void GirafeTreatmentScene::RemoveTeeth() {
    Vec2 grip = gripTooth_->getParent()->convertToWorldSpace(gripTooth_->getPosition());
    for (Sprite* tooth : dirtyTeeth_) {
        if (!tooth->isVisible() || !hit(tooth, grip)) continue;
        plucker_.tool->setTag(0);
        plucker_.tool->setVisible(false);
        tooth->setVisible(false);
        size_t i = size_t(tooth->getTag() - 1);
        pulled_[i]->setVisible(true);
        gaps_[i]->setTag(1);
        return;
    }
}

// A tap on a gripped tooth wiggles it; taps during a wiggle do not count.
void GirafeTreatmentScene::wiggle(Vec2 p) {
    if (!wiggleReady_) return;
    for (Sprite* picture : pulled_) {
        if (!hit(picture, p, kShownHit)) continue;
        wiggleReady_ = false;
        ++wiggleCount_;
        picture->runAction(
            Sequence::create({wiggleTwice(), CallFuncN::create([this](Node* n) { PluckerRotatecompleted(n); })}));
        Audio::instance().playEffect("sounds/trash.mp3");
        return;
    }
}

// The third wiggle pulls the tooth out (the lower one upwards, the upper one downwards) and the
// tray rises with new teeth of that kind.
void GirafeTreatmentScene::PluckerRotatecompleted(Node* picture) {
    log(".............PluckerRotatecompleted .........");
    wiggleReady_ = true;
    if (wiggleCount_ < kWigglesToPull) return;
    wiggleCount_ = 0;
    int kind = picture->getTag();
    picture->runAction(Sequence::create({MoveBy::create(1.0, {0, kind == 2 ? -300.0f : 300.0f}), Hide::create()}));
    tray_->runAction(Sequence::create({DelayTime::create(2.0), CallFunc::create([this] { PlayToolComingsound(); }),
                                       MoveBy::create(0.5, {0, tray_->getContentSize().height})}));
    for (Sprite* tooth : newTeeth_) tooth->setVisible(tooth->getTag() == kind);
}

void GirafeTreatmentScene::takeNewTooth(Vec2 p) {
    for (Sprite* tooth : newTeeth_) {
        if (!hit(tooth, p, kShownHit)) continue;
        tooth->setOpacity(254);  // held
        return;
    }
}

// A new tooth let into an empty gap fills it; the tray goes down and the plucker comes back.
void GirafeTreatmentScene::ApplyTeeth() {
    for (Sprite* tooth : newTeeth_) {
        Vec2 at = tray_->convertToWorldSpace(tooth->getPosition());
        for (Sprite* gap : gaps_) {
            if (!hit(gap, at) || gap->isVisible() || gap->getTag() != 1) continue;
            gap->setTexture(tooth->sourceFile());
            gap->setVisible(true);
            tooth->setVisible(false);
            PlayToolComingsound();
            tray_->runAction(MoveBy::create(0.5, {0, -tray_->getContentSize().height}));
            plucker_.tool->setPosition(0.5f * W, -0.5f * H);
            plucker_.tool->runAction(MoveTo::create(0.5, {0.5f * W, 200}));
            plucker_.tool->setVisible(true);
            if (++teethFitted_ < kTeethToFit) continue;
            teethFitted_ = 0;
            runAction(Sequence::create({DelayTime::create(1.0), CallFunc::create([this] {
                                            teeth_.close([this] { TeethMiniGameCompleted(); });
                                        })}));
        }
    }
}

void GirafeTreatmentScene::TeethMiniGameCompleted() {
    log("............TeethMiniGameCompleted ....................");
    Sprite* tool = plucker_.tool;
    tool->stopAllActions();
    tool->setPosition(plucker_.home);
    tool->setTag(0);
    plucker_.panel->setVisible(true);
    tool->setVisible(false);
    wideMouth_->setVisible(false);
    BabyGetshappy();
    showtooltick(plucker_.tick);
    teethGameAvailable_ = false;
}
