// Trixie's first aid (see CleaningScene.h). Sections: layout table, tools, build, touch, and the
// screen's own steps (cream, thorns; the dust, the thorn tray and the plasters are kit pieces).
#include "patients/trixie/CleaningScene.h"

#include "core/DesignSize.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"

using namespace engine;
using namespace stagekit;

namespace {

using design::H;
using design::W;

// Body space.
const Vec2 kRashPoints[5] = {{306.19904f, 99.07068f},
                             {222.6878f, 216.50711f},
                             {115.86023f, 331.54358f},
                             {243.21219f, 529.94434f},
                             {47.447662f, 543.95764f}};
const Vec2 kThornPoints[5] = {{306.12067f, 116.90518f},
                              {220.66089f, 232.31711f},
                              {115.86023f, 347.75256f},
                              {243.21219f, 547.78125f},
                              {45.420807f, 562.1998f}};
// Screen points.
const Vec2 kCutPoints[3] = {{0.38f * W, 0.31f * H}, {0.658797f * W, 0.521147f * H}, {0.455205f * W, 0.702183f * H}};

const Vec2 kTowelHome{108.10724f, 88.68167f};
const Vec2 kTubeHome{449.8199f, 82.083725f};
const Vec2 kPliersHome{280.91553f, 98.28638f};
const Vec2 kPlasterHome{558.54956f, 99.30017f};
// Added to the touch point, not to the tube's position: a finger at (400, 300) tests the rashes at
// (335, 368.5), up and to the left of it.
const Vec2 kNozzleOffset{-65, 68.5f};
const Vec2 kTipOffset{-25, 73};

constexpr int kThorns = 5;
constexpr int kCuts = 3;
// One step for each level of the dust sprite's 8-bit opacity, so the bar is full when the dust has
// gone from 255 to 0.
constexpr int kDustSteps = 255;
constexpr int kCreamSteps = 765;  // five rashes of 153

const char* const kArrow = "cleaningscene/arrow_icon.png";

// Sinks from y 180 to 150 in 0.7 s, then jumps back with a zero-length move, so the hand seems to
// press downwards again and again.
Action* handHintLoop() {
    return RepeatForever::create(
        Sequence::create({MoveTo::create(0.7, {280.91553f, 150}), MoveTo::create(0, {280.91553f, 180})}));
}

std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

}  // namespace

// --- layout table ---

std::vector<Row> CleaningScene::layoutRows() {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    auto hiddenArrow = Look{.hidden = true, .action = [] { return pulse(); }};

    add(backgroundRow("cleaningscene/bg.jpg"));
    add(bannerRow());
    for (Row& r : trixieFigureRows()) add(r);
    add(trayRow("spareTray", "cleaningscene/pugdog/tray_cleaning.png", 0, true));

    // Towel and dust.
    add(bind(towel_.tool,
             {"towel", "cleaningscene/towel.png", at(kTowelHome.x, kTowelHome.y), "", 1, {.hidden = true}}));
    add(bind(towel_.panel,
             {"towelPanel", "cleaningscene/pugdog/towel_dirt_panel.png", at(98.17926f, 88.68167f), "", 1}));
    add(bind(towel_.tick, tickRow("towelTick", "towelPanel", 67.57214f, 10.808762f, 1)));
    add(bind(dust_.items, {"dust", "cleaningscene/dust.png", screenPoint(316.77817f, 475.78616f), piece::body, 0}));
    add(bind(towelArrows_, {"towelArrow0", kArrow, at(0.5f * W, 0.668321f * H), "", 0, hiddenArrow}));
    add(bind(towelArrows_, {"towelArrow1", kArrow, at(0.6512143f * W, 0.308321f * H), "", 0, hiddenArrow}));

    // Cream and rashes.
    add(bind(
        tube_.tool,
        {"tube", "cleaningscene/trixie/rash cream_open.png", at(kTubeHome.x, kTubeHome.y), "", 0, {.hidden = true}}));
    add(bind(tube_.panel,
             {"creamPanel", "cleaningscene/trixie/rash cream_panel.png", at(kTubeHome.x, kTubeHome.y), "", 0}));
    add(bind(tube_.tick, tickRow("creamTick", "creamPanel", 27.641846f, 36.75334f, 0)));
    for (int i = 0; i < 5; ++i)
        add(bind(rashes_, {numbered("rash", i), "cleaningscene/trixie_wound_new.png",
                           at(kRashPoints[i].x, kRashPoints[i].y), piece::body, 0}));
    for (int i = 0; i < 5; ++i)
        add(bind(rashArrows_, {numbered("rashArrow", i), kArrow, at(kRashPoints[i].x, kRashPoints[i].y), piece::body, 3,
                               hiddenArrow}));

    // Thorns, pliers and the thorn tray.
    for (int i = 0; i < kThorns; ++i)
        add(bind(thorns_.items, {numbered("thorn", i),
                                 "cleaningscene/kanta.png",
                                 at(kThornPoints[i].x, kThornPoints[i].y),
                                 piece::body,
                                 1,
                                 {.flipX = i == 2 || i == 3}}));
    for (int i = 0; i < kThorns; ++i)
        add(bind(thorns_.arrows, {numbered("thornArrow", i), kArrow, at(kThornPoints[i].x, kThornPoints[i].y),
                                  piece::body, 3, hiddenArrow}));
    add(bind(
        pliers_.tool,
        {"pliers", "cleaningscene/tools adam_plie open.png", at(kPliersHome.x, kPliersHome.y), "", 1, {.opacity = 0}}));
    add(bind(pliers_.panel, {"pliersPanel", "cleaningscene/turtle/plucker_golden_panel.png",
                             at(kPliersHome.x, kPliersHome.y), "", 1}));
    add(bind(pliers_.tick, tickRow("pliersTick", "pliersPanel", 78.4176f, -17.023727f, 1)));
    add(bind(closedPliers_, {"closedPliers",
                             "cleaningscene/tools adam_plie close.png",
                             at(kPliersHome.x, kPliersHome.y),
                             "",
                             1,
                             {.hidden = true}}));
    // The thorn tray rests just off the left edge.
    add(bind(thornTray_.tray, {"thornTray", "cleaningscene/tray.png", {{0, 0.374394f * H}, {-0.5f, 0}}, "", 0}));
    add(bind(
        thornOnTray_,
        {"thornOnTray", "cleaningscene/kanta.png", {{0, 0}, {0, 0}, {0.75f, 0.5f}}, "thornTray", 0, {.hidden = true}}));
    add(bind(handHint_, {"handHint",
                         "selectionscene/hand.png",
                         at(280.91553f, 180),
                         "",
                         1,
                         {.hidden = true, .flipY = true, .action = handHintLoop}}));

    // Cuts and plasters.
    for (int i = 0; i < kCuts; ++i)
        add(bind(plasters_.cuts, {numbered("cut", i),
                                  "cleaningscene/cut.png",
                                  screenPoint(kCutPoints[i]),
                                  piece::body,
                                  1,
                                  {.flipX = i == 1 || i == 2}}));
    add(bind(plaster_.tool,
             {"plaster", "cleaningscene/bandich.png", at(kPlasterHome.x, kPlasterHome.y), "", 1, {.hidden = true}}));
    add(bind(plaster_.panel, {"plasterPanel", "cleaningscene/bandich.png", at(kPlasterHome.x, kPlasterHome.y), "", 1}));
    add(bind(plaster_.tick, tickRow("plasterTick", "plasterPanel", 43.452515f, -7.929535f, 1)));
    for (int i = 0; i < kCuts; ++i)
        add(bind(plasters_.marks, {numbered("plasterMark", i),
                                   "cleaningscene/bandich_mark.png",
                                   screenPoint(kCutPoints[i]),
                                   piece::body,
                                   1,
                                   {.hidden = true}}));

    // Frame buttons and bar.
    add(homeRow(1));
    add(nextRow(1));
    for (Row& r : barRows()) add(r);
    return rows;
}

// --- tools ---

// The four tools, in the order a touch tries their panels. The nodes come from the layout rows.
void CleaningScene::toolRows() {
    towel_ = {.home = kTowelHome,
              .loopSound = "sounds/cotton_swab.mp3",
              .fill = [this] { return float(dust_.steps()) / kDustSteps; },
              .picked =
                  [this] {
                      showHints(towelArrows_);
                      figure.shutEyes();
                  },
              .moved = [this](Vec2) { dust_.rub(towel_.tool->getPosition()); },
              .gone =
                  [this] {
                      if (dust_.allClear()) showtooltick(towel_.tick);
                  }};
    // The cream waits for the pliers' tick: until then the hand points at the pliers. It glides
    // home, and its tick waits for the panel.
    tube_ = {.home = kTubeHome,
             .loopSound = "sounds/creamtube_swab.mp3",
             .restZ = std::nullopt,
             .goesHome = GoesHome::Glide,
             .homeSeconds = 1.0,
             .mayPick = [this] { return creamUnlocked_; },
             .refused = [this] { showHints({handHint_}); },
             .fill = [this] { return float(creamCount_) / kCreamSteps; },
             .picked =
                 [this] {
                     showHints(rashArrows_);
                     figure.shutEyes();
                 },
             .moved = [this](Vec2 p) { cleanwoud(p + kNozzleOffset); },
             .atHome = [this] { ShowCreamTick(); }};
    // With a thorn in the closed pliers the open pliers are hidden: the pliers stay in hand.
    pliers_ = {.home = kPliersHome,
               .byOpacity = true,
               .fill = [this] { return float(thorns_.count()) / kThorns; },
               .picked = [this] { showHints(thorns_.arrows); },
               .moved = [this](Vec2 p) { pullThorn(p); },
               .keep = [this] { return !pliers_.tool->isVisible(); },
               .gone =
                   [this] {
                       if (thorns_.count() < kThorns) return;
                       showtooltick(pliers_.tick);
                       creamUnlocked_ = true;
                   }};
    plaster_ = {.home = kPlasterHome,
                .fill = [this] { return float(plastersPlaced_) / kCuts; },
                .picked = [this] { plasters_.blinkbandich(); },
                .released =
                    [this] {
                        plasters_.applybandich();
                        plasters_.hidebandichmark();
                    },
                .gone =
                    [this] {
                        if (plastersPlaced_ != kCuts) return;
                        plastersPlaced_ = 0;
                        showtooltick(plaster_.tick);
                    }};
    tools.add({&towel_, &tube_, &pliers_, &plaster_});
}

// --- build ---

void CleaningScene::init() {
    beginStage("CleaningScene");
    toolRows();
    buildStage(layoutRows());
    body_ = figure.pieces().body;
    rashArrowsLeft_ = rashArrows_;
    setUpThorns();
    // One opacity step per move event over the dust, however far the towel moved.
    dust_.stepped = [this](int) { frame.setBarFill(float(dust_.steps()) / kDustSteps); };
    // One plaster per release: the held plaster goes home after the first cut it covers.
    plasters_.plaster = plaster_.tool;
    plasters_.home = plaster_.home;
    plasters_.covered = [this](int) {
        ++plastersPlaced_;
        frame.setBarFill(float(plastersPlaced_) / kCuts);
    };

    creamSparkle_ = ParticleSystem::create("cleaningscene/choclateparticle.plist");
    creamSparkle_->setPosition(0.5f * W, 0.5f * H);
    addChild(creamSparkle_, 3);
    creamSparkle_->setBlendFunc({BlendFactor::One, BlendFactor::OneMinusSrcAlpha});
    creamSparkle_->setStartColor({0.9765f, 0.4588f, 0.9216f, 1.0f});
    creamSparkle_->setEndColor({1.0f, 0, 0, 1.0f});
    creamSparkle_->setStartSize(10);
    creamSparkle_->setEndSize(25);
    creamSparkle_->stopSystem();

    // Pieces placed from screen points are in; now Trixie takes her size on the screen.
    body_->setScale(0.95f);

    frame.popInPanels({towel_.panel, pliers_.panel, tube_.panel, plaster_.panel});
    finishStage();
}

// With the body scaled to 0.95 the two spaces differ by more than a shift, so body children must
// go through these conversions before they are compared with a touch or a tool.
Vec2 CleaningScene::bodyToScreen(Vec2 p) const { return body_->convertToWorldSpace(p); }
Vec2 CleaningScene::screenToBody(Vec2 p) const { return body_->convertToNodeSpace(p); }

// --- touch ---

void CleaningScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.fingerDown();
    tools.touchDown(p);
    frame.tryHomeButton(p);
}

void CleaningScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    tools.touchMove(p);
}

void CleaningScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.fingerUp();
    figure.returnEyes();
    frame.tryNextButton(p, NextOn::TouchUp);
    LipsOpenAndClose();
    figure.reopenEyes();
    tools.touchUp(p);
}

// --- the screen's own steps ---

// At most one rash per move event: the first in list order under the nozzle.
void CleaningScene::cleanwoud(Vec2 nozzle) {
    Vec2 q = screenToBody(nozzle);
    for (size_t i = 0; i < rashes_.size(); ++i) {
        Sprite* rash = rashes_[i];
        if (!rash->boundingBox().containsPoint(q)) continue;
        Sprite* splash = Sprite::create("cleaningscene/rash cream_ splash.png");
        splash->setPosition(bodyToScreen(rash->getPosition()));
        addChild(splash, 1);
        splash->runAction(
            Sequence::create({FadeOut::create(1.0), CallFuncN::create([this](Node* n) { ShowCreamParticle(n); })}));
        rash->runAction(FadeOut::create(1.0));
        rashArrowsLeft_[i]->setOpacity(0);
        rashes_.erase(rashes_.begin() + long(i));
        rashArrowsLeft_.erase(rashArrowsLeft_.begin() + long(i));
        creamCount_ += kCreamSteps / 5;
        Audio::instance().playEffect("sounds/level 2_cream sound.mp3");
        return;
    }
}

// Runs when the splash has faded out; the node is used just for its position, which is already in
// screen space.
void CleaningScene::ShowCreamParticle(Node* splash) {
    Audio::instance().playEffect("sounds/task complete task.mp3");
    creamSparkle_->setPosition(splash->getPosition());
    creamSparkle_->resetSystem();
    frame.setBarFill(float(creamCount_) / kCreamSteps);
}

void CleaningScene::ShowCreamTick() {
    if (rashes_.empty()) showtooltick(tube_.tick);
}

// The closed pliers go with the open ones; the tip takes a thorn or drops it on the tray.
void CleaningScene::pullThorn(Vec2 touch) {
    closedPliers_->setPosition(touch);
    Vec2 tip = pliers_.tool->getPosition() + kTipOffset;
    thorns_.carry(tip);
}

// The thorn tray rests just off the left edge and comes in while a thorn is in the pliers. The
// drop test does not look at the pliers: a tip in the tray's box counts while the tray is empty,
// also with the tray resting off the edge. Counting stops at five, so empty drops can never carry
// the count past the pliers' tick.
void CleaningScene::setUpThorns() {
    thornTray_.restHere();
    thornTray_.shown = {0.1f * W, thornTray_.rest.y};
    thornTray_.seconds = 1.0;
    thorns_.open = pliers_.tool;
    thorns_.closed = closedPliers_;
    thorns_.onTray = thornOnTray_;
    thorns_.tray = &thornTray_;
    thorns_.needed = kThorns;
    thorns_.dropNeedsItem = false;
    thorns_.taken = [this](int) {
        if (Sprite* mouth = figure.pieces().openMouth)
            mouth->runAction(Sequence::create({Show::create(), DelayTime::create(0.9), Hide::create()}));
        Audio::instance().playEffect("sounds/sunny plast.mp3");
        Audio::instance().playEffect("sounds/ow.mp3");
    };
    thorns_.dropped = [this] { frame.setBarFill(float(thorns_.count()) / kThorns); };
}
