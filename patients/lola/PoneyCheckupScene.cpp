// Lola's checkup (see PoneyCheckupScene.h). Sections: layout table, tools, build, touch down,
// move, up, and the screen's own steps (mud, stethoscope, plasters).
#include "patients/lola/PoneyCheckupScene.h"

#include "core/DesignSize.h"
#include "dressup/DressupScene.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "patients/lola/PoneyFigure.h"
#include "stagekit/Hit.h"
#include "stagekit/MoreAppsButton.h"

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

constexpr float kMudTotal = 765;  // three spots of 255
constexpr int kCuts = 3;
const char* const kArrow = "cleaningscene/arrow_icon.png";
const char* const kMud = "cleaningscene/tools_sarah/tools sarah_mud.png";

using lola::kCutSpots;
using lola::kMudSpots;
using lola::numbered;

}  // namespace

// --- layout table ---

std::vector<Row> PoneyCheckupScene::layoutRows() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    const Look hiddenArrow = hiddenPulsing();

    for (Row& r : lola::standingRows(stage(), body_, head_)) add(r);
    add(trayRow("tray", "cleaningscene/turtle/tray.png"));
    add(homeRow(0));
    add(nextRow(0));
    add(bind(moreApps_, stagekit::moreAppsRow(0)));

    // Stethoscope and heart.
    for (Row& r : stethoscope_.rows(kStethoscopeHome)) add(r);
    add(bind(
        stethoscope_.mark,
        {"stethoscopeMark", "cleaningscene/bandich_mark.png", at(185.0983f, 170), piece::body, 2, {.hidden = true}}));
    add(bind(stethoscope_.tool.panel,
             {"stethoscopePanel", "checkupscene/panda/stetho_panel.png", at(324, 68.675156f), "", 1}));
    add(bind(stethoscope_.tool.tick, tickRow("stethoscopeTick", "stethoscopePanel", 105.9718f, 27.05832f, 1)));

    // Cuts and plasters.
    for (int i = 0; i < kCuts; ++i)
        add(bind(plasters_.cuts, lola::spotRow(numbered("cut", i), "cleaningscene/cut.png", kCutSpots[i], 0)));
    for (int i = 0; i < kCuts; ++i) {
        lola::Spot unmirrored = kCutSpots[i];
        unmirrored.flipX = false;
        add(bind(plasters_.marks, lola::spotRow(numbered("plasterMark", i), "cleaningscene/bandich_mark.png",
                                                unmirrored, 1, {.hidden = true})));
    }
    add(bind(plaster_.panel, {"plasterPanel", "checkupscene/turtle/turtle_bandage_panel.png",
                              at(kPlasterHome.x, kPlasterHome.y), "", 1}));
    add(bind(
        plaster_.tool,
        {"plaster", "checkupscene/turtle/bandich.png", at(kPlasterHome.x, kPlasterHome.y), "", 1, {.hidden = true}}));
    add(bind(plaster_.tick, tickRow("plasterTick", "plasterPanel", 82.47064f, 29.163086f, 1)));

    // Shower and mud.
    add(bind(shower_.tool, {"shower",
                            "cleaningscene/tools_sarah/shower.png",
                            at(kShowerHome.x, kShowerHome.y),
                            "",
                            1,
                            {.hidden = true, .scale = 0.9f, .anchor = Vec2{0.1f, 0.95f}}}));
    add(bind(shower_.panel,
             {"showerPanel", "checkupscene/lola/shower_tool_panel.png", at(109.44446f, 66.06437f), "", 1}));
    add(bind(shower_.tick, tickRow("showerTick", "showerPanel", 140.7139f, 29.986542f, 1)));
    for (int i = 0; i < 3; ++i) {
        add(bind(mud_.items, lola::spotRow(numbered("mud", i), kMud, kMudSpots[i], 0)));
        add(bind(mudArrows_, {numbered("mudArrow", i), kArrow, at(kMudSpots[i].at.x, kMudSpots[i].at.y),
                              kMudSpots[i].parent, 1, hiddenArrow}));
    }
    for (Row& r : barRows()) add(r);
    return rows;
}

// --- tools ---

// The three tools, tried on every touch. Each shows where it lies at home, not on its panel; none
// moves the lips; each keeps its own state instead of the stage's busy flag.
void PoneyCheckupScene::toolRows() {
    const Tool base{.movesToPanel = false, .blinksLips = false, .setsBusy = false, .pickWhileBusy = true};

    shower_ = base;
    shower_.home = kShowerHome;
    shower_.loopSound = "sounds/shower.mp3";
    shower_.fill = [this] { return mudWashed() / kMudTotal; };
    shower_.picked = [this] {
        spray_->resetSystem();
        showHints(mudArrows_);
    };
    shower_.moved = [this](Vec2 p) { RemoveDirt(p - kSprayOffset); };
    shower_.released = [this] {
        for (Sprite* a : mudArrows_) a->setVisible(false);
        spray_->stopSystem();
    };

    // While the heartbeat plays the stethoscope is not ready: it neither follows nor goes home.
    stethoscope_.tool = base;
    stethoscope_.tool.home = kStethoscopeHome;
    stethoscope_.tool.showsBar = false;
    stethoscope_.ended = [this] { tickThenHappy(stethoscope_.tool.tick); };

    plaster_ = base;
    plaster_.home = kPlasterHome;
    plaster_.showsBar = false;
    plaster_.homeSeconds = 0.5;
    plaster_.picked = [this] { plasters_.blinkbandich(); };
    plaster_.released = [this] {
        plasters_.applybandich();
        plasters_.hidebandichmark();
    };
    tools.add({&shower_, &stethoscope_.tool, &plaster_});
}

// --- build ---

void PoneyCheckupScene::init() {
    beginStage("PoneyCheckupScene");
    toolRows();
    buildStage(layoutRows());
    stethoscope_.setUp(this, frame);
    buildParticles();
    attachTasks();
    finishStage();
}

// Mud: 15 off per scrub, a burst where a spot is gone. Plasters: made on the cut, shrinking on
// while they turn; the third covered cut ticks.
void PoneyCheckupScene::attachTasks() {
    mud_.step = kMudStep;
    mud_.stepped = [this](int) { frame.setBarFill(mudWashed() / kMudTotal); };
    mud_.cleared = [this](int i) {
        Sprite* spot = mud_.items[size_t(i)];
        mudBurst_->setPosition(screenPointOf(spot));
        mudBurst_->resetSystem();
        Audio::instance().playEffect("sounds/task complete task.mp3");
    };
    mud_.done = [this] { ShowerTaskDone(); };

    plasters_.plaster = plaster_.tool;
    plasters_.home = plaster_.home;
    plasters_.picture = "checkupscene/turtle/bandich.png";
    plasters_.popFor = [](bool mirrored) {
        return Spawn::create({ScaleTo::create(0.5, 0.7f), RotateBy::create(0.5, mirrored ? 359.0f : -359.0f)});
    };
    plasters_.covered = [this](int) {
        if (++plastersApplied_ < kCuts) return;
        plastersApplied_ = 0;
        tickThenHappy(plaster_.tick);
    };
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
    stagekit::tryMoreAppsButton(moreApps_, p, DressupScene::developerPageAddress);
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

// One scrub at a screen point: every spot still dirty under it loses 15.
void PoneyCheckupScene::RemoveDirt(Vec2 p) { mud_.rub(p); }

int PoneyCheckupScene::mudLeft() const {
    int left = 0;
    for (size_t i = 0; i < mud_.items.size(); ++i) left += mud_.clear(int(i)) ? 0 : 1;
    return left;
}

// The last spot is gone: the tick, and the shower is put away.
void PoneyCheckupScene::ShowerTaskDone() {
    tickThenHappy(shower_.tick);
    shower_.released();
    tools.sendHome(shower_);
}
