// Lola's checkup (see PoneyCheckupScene.h). Sections: layout table, tools, build, touch down,
// move, up, and the screen's own steps (mud, stethoscope, plasters).
#include "patients/lola/PoneyCheckupScene.h"

#include "core/DesignSize.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "patients/lola/PoneyFigure.h"
#include "stagekit/Hit.h"

using namespace engine;
using namespace stagekit;

namespace {

using design::H;
using design::W;

const Vec2 kShowerHome{109.44446f, 119.95911f};
const Vec2 kStethoscopeHome{324, 126.42982f};
const Vec2 kPlasterHome{531.0527f, 62.62515f};
// The shower's spray lands this far below and left of the finger.
const Vec2 kSprayOffset{50, 25};

constexpr int kMudStep = 15;
constexpr float kMudTotal = 765;  // three spots of 255
constexpr int kCuts = 3;
const char* const kArrow = "cleaningscene/arrow_icon.png";
const char* const kMud = "cleaningscene/tools_sarah/tools sarah_mud.png";

struct Spot {
    const char* parent;
    Vec2 at;
    bool flipX = false;
};
const Spot kMudSpots[3] = {{piece::head, {163.94092f, 214.73215f}},
                           {piece::head, {245.71643f, 338.5742f}, true},
                           {piece::body, {230.72534f, 191.3629f}}};
const Spot kCutSpots[kCuts] = {{piece::head, {163.46753f, 159.0725f}},
                               {piece::head, {165.01068f, 7}, true},
                               {piece::head, {217, -76.964355f}}};

std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

Action* blinkForever() { return RepeatForever::create(Blink::create(0.5, 1)); }

}  // namespace

// --- layout table ---

std::vector<Row> PoneyCheckupScene::layoutRows() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    const Look hiddenArrow{.hidden = true, .action = [] { return pulse(); }};

    add(backgroundRow("cleaningscene/turtle/bg.jpg"));
    add(bannerRow());
    for (Row& r : lola::twoPieceRows(stage(), body_, head_)) add(r);
    add(trayRow("tray", "cleaningscene/turtle/tray.png"));
    add(homeRow(0));
    add(nextRow(0));
    add(lola::moreAppsRow(moreApps_));

    // Stethoscope and heart.
    add(bind(stethoscope_.tool, {"stethoscope", "checkupscene/stethoscope.png", at(kStethoscopeHome.x, kStethoscopeHome.y),
                                 "", 1, {.hidden = true, .anchor = Vec2{0.5f, 1}}}));
    add(bind(chestPiece_, {"chestPiece", "", {{0, 0}, {0, 0}, {0.5f, 0.965f}}, "stethoscope", 0, {.hidden = true},
                           {50, 50}, {255, 0, 0}}));
    add(bind(heart_, {"heart", "checkupscene/heart.png", at(0.167617f * W, 0.461362f * H), "", 0,
                      {.hidden = true, .action = [] { return pulse(1.3f, 0.5); }}}));
    add(bind(mark_, {"stethoscopeMark", "cleaningscene/bandich_mark.png", at(185.0983f, 170), piece::body, 2,
                     {.hidden = true}}));
    add(bind(stethoscope_.panel, {"stethoscopePanel", "checkupscene/panda/stetho_panel.png", at(324, 68.675156f), "",
                                  1}));
    add(bind(stethoscope_.tick, tickRow("stethoscopeTick", "stethoscopePanel", 105.9718f, 27.05832f, 1)));

    // Cuts and plasters.
    for (int i = 0; i < kCuts; ++i)
        add(bind(cuts_, {numbered("cut", i), "cleaningscene/cut.png", at(kCutSpots[i].at.x, kCutSpots[i].at.y),
                         kCutSpots[i].parent, 0, {.flipX = kCutSpots[i].flipX}}));
    for (int i = 0; i < kCuts; ++i)
        add(bind(plasterMarks_, {numbered("plasterMark", i), "cleaningscene/bandich_mark.png",
                                 at(kCutSpots[i].at.x, kCutSpots[i].at.y), kCutSpots[i].parent, 1, {.hidden = true}}));
    add(bind(plaster_.panel, {"plasterPanel", "checkupscene/turtle/turtle_bandage_panel.png",
                              at(kPlasterHome.x, kPlasterHome.y), "", 1}));
    add(bind(plaster_.tool, {"plaster", "checkupscene/turtle/bandich.png", at(kPlasterHome.x, kPlasterHome.y), "", 1,
                             {.hidden = true}}));
    add(bind(plaster_.tick, tickRow("plasterTick", "plasterPanel", 82.47064f, 29.163086f, 1)));

    // Shower and mud.
    add(bind(shower_.tool, {"shower", "cleaningscene/tools_sarah/shower.png", at(kShowerHome.x, kShowerHome.y), "", 1,
                            {.hidden = true, .scale = 0.9f, .anchor = Vec2{0.1f, 0.95f}}}));
    add(bind(shower_.panel, {"showerPanel", "checkupscene/lola/shower_tool_panel.png", at(109.44446f, 66.06437f), "",
                             1}));
    add(bind(shower_.tick, tickRow("showerTick", "showerPanel", 140.7139f, 29.986542f, 1)));
    for (int i = 0; i < 3; ++i) {
        const Spot& s = kMudSpots[i];
        add(bind(mudSpots_, {numbered("mud", i), kMud, at(s.at.x, s.at.y), s.parent, 0, {.flipX = s.flipX}}));
        add(bind(mudArrows_, {numbered("mudArrow", i), kArrow, at(s.at.x, s.at.y), s.parent, 1, hiddenArrow}));
    }
    for (Row& r : barRows()) add(r);
    return rows;
}

// --- tools ---

void PoneyCheckupScene::toolRows() {
    // Each tool shows where it lies at home, not on its panel; none moves the lips.
    const Tool base{.movesToPanel = false, .blinksLips = false, .setsBusy = false, .pickWhileBusy = true};

    shower_ = base;
    shower_.home = kShowerHome;
    shower_.loopSound = "sounds/shower.mp3";
    shower_.fill = [this] { return mudWashed_ / kMudTotal; };
    shower_.picked = [this] {
        spray_->resetSystem();
        showHints(mudArrows_);
    };
    shower_.moved = [this](Vec2 p) { RemoveDirt(p - kSprayOffset); };
    shower_.released = [this] {
        for (Sprite* a : mudArrows_) a->setVisible(false);
        spray_->stopSystem();
    };

    // While the heartbeat plays the stethoscope is not free: it neither follows nor goes home.
    stethoscope_ = base;
    stethoscope_.home = kStethoscopeHome;
    stethoscope_.showsBar = false;
    stethoscope_.ready = [this] { return stethoscopeFree_; };
    stethoscope_.picked = [this] { showstethoscopmark(); };
    stethoscope_.moved = [this](Vec2) { applystethoscope(); };
    stethoscope_.released = [this] { hidestethoscopmark(); };

    plaster_ = base;
    plaster_.home = kPlasterHome;
    plaster_.showsBar = false;
    plaster_.homeSeconds = 0.5;
    plaster_.picked = [this] { blinkbandich(); };
    plaster_.released = [this] {
        applybandich();
        hidebandichmark();
    };
    tools.add({&shower_, &stethoscope_, &plaster_});
}

// --- build ---

void PoneyCheckupScene::init() {
    beginStage("PoneyCheckupScene");
    toolRows();
    buildStage(layoutRows());
    mudLeft_ = mudSpots_;
    buildParticles();
    finishStage();
}

void PoneyCheckupScene::buildParticles() {
    spray_ = ParticleSystem::create("cleaningscene/tools_sarah/water.plist");
    Size s = shower_.tool->getContentSize();
    spray_->setPosition(0.1f * s.width, 0.95f * s.height);
    shower_.tool->addChild(spray_, -1);
    spray_->stopSystem();

    // The mud burst: its own additive-like blend and a pink-to-red colour run.
    mudBurst_ = ParticleSystem::create("cleaningscene/choclateparticle.plist");
    mudBurst_->setPosition(0.5f * W, 0.5f * H);
    addChild(mudBurst_, 3);
    mudBurst_->setBlendFunc({BlendFactor::One, BlendFactor::OneMinusSrcAlpha});
    mudBurst_->setStartColor({249 / 255.0f, 117 / 255.0f, 235 / 255.0f, 1.0f});
    mudBurst_->setEndColor({1.0f, 0, 0, 1.0f});
    mudBurst_->setStartSize(10);
    mudBurst_->setEndSize(25);
    mudBurst_->stopSystem();
}

// --- touch down ---

void PoneyCheckupScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    if (frame.tryNextButton(p, NextOn::TouchDown)) return;
    if (frame.tryHomeButton(p)) return;
    lola::touchMoreApps(moreApps_, p);
    tools.touchDown(p);
}

// --- touch move ---

void PoneyCheckupScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    tools.touchMove(p);
}

// --- touch up ---

void PoneyCheckupScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    figure.returnEyes();
    tools.touchUp(touches[0]->getLocation());
}

// --- the screen's own steps ---

// One scrub: every spot still dirty under the spray loses 15; a spot at 0 bursts away; the last
// one ticks the shower and puts it away.
void PoneyCheckupScene::RemoveDirt(Vec2 p) {
    std::vector<Sprite*> spots = mudLeft_;
    for (Sprite* spot : spots) {
        if (spot->getOpacity() == 0 || !hit(spot, p)) continue;
        spot->setOpacity(uint8_t(spot->getOpacity() - kMudStep));
        mudWashed_ += kMudStep;
        frame.setBarFill(mudWashed_ / kMudTotal);
        if (spot->getOpacity() == 0) {
            std::erase(mudLeft_, spot);
            mudBurst_->setPosition(spot->getParent()->convertToWorldSpace(spot->getPosition()));
            mudBurst_->resetSystem();
            Audio::instance().playEffect("sounds/task complete task.mp3");
        }
        if (mudLeft_.empty()) {
            showtooltick(shower_.tick);
            BabyGetshappy();
            shower_.released();
            tools.sendHome(shower_);
            return;
        }
    }
}

void PoneyCheckupScene::showstethoscopmark() {
    mark_->stopAllActions();
    mark_->runAction(blinkForever());
}

void PoneyCheckupScene::hidestethoscopmark() {
    mark_->stopAllActions();
    mark_->setVisible(false);
}

// The heart is heard only while the blinking mark is in its visible phase under the chest piece.
void PoneyCheckupScene::applystethoscope() {
    Vec2 q = stethoscope_.tool->convertToNodeSpace(mark_->getParent()->convertToWorldSpace(mark_->getPosition()));
    if (!chestPiece_->boundingBox().containsPoint(q) || !mark_->isVisible()) return;
    hidestethoscopmark();
    heart_->setVisible(true);
    stethoscopeFree_ = false;
    Audio::instance().playEffect("sounds/level 3_heartbeat.mp3");
    runAction(Sequence::create({DelayTime::create(3.0), CallFunc::create([this] { endstethoscopechekup(); })}));
}

void PoneyCheckupScene::endstethoscopechekup() {
    heart_->setVisible(false);
    hidestethoscopmark();
    stethoscopeFree_ = true;
    tools.sendHome(stethoscope_);
    showtooltick(stethoscope_.tick);
    BabyGetshappy();
}

void PoneyCheckupScene::blinkbandich() {
    for (Sprite* mark : plasterMarks_) {
        if (mark->getOpacity() != 255) continue;
        mark->stopAllActions();
        mark->runAction(blinkForever());
    }
}

void PoneyCheckupScene::hidebandichmark() {
    for (Sprite* mark : plasterMarks_) {
        mark->stopAllActions();
        mark->setVisible(false);
    }
}

// Every open cut under the plaster as it was let go gets a plaster, so one release over two cuts
// covers both.
void PoneyCheckupScene::applybandich() {
    const Rect box = plaster_.tool->boundingBox();
    for (int i = 0; i < kCuts; ++i) {
        Sprite* cut = cuts_[i];
        if (!cut->isVisible() || !box.containsPoint(cut->getParent()->convertToWorldSpace(cut->getPosition())))
            continue;
        cut->setVisible(false);
        plasterMarks_[i]->setOpacity(0);
        plaster_.tool->setPosition(plaster_.home);
        createbandich(cut->getPosition(), cut->isFlipX());
    }
}

void PoneyCheckupScene::createbandich(Vec2 point, bool mirrored) {
    Sprite* stuck = Sprite::create("checkupscene/turtle/bandich.png");
    stuck->setPosition(point);
    stuck->setFlipX(!mirrored);
    head_->addChild(stuck, 1);
    stuck->runAction(ScaleTo::create(0.5, 0.7f));
    stuck->runAction(RotateBy::create(0.5, mirrored ? 359.0f : -359.0f));
    Audio::instance().playEffect("sounds/sunny plast.mp3");
    if (++plastersApplied_ < kCuts) return;
    plastersApplied_ = 0;
    showtooltick(plaster_.tick);
    BabyGetshappy();
}
