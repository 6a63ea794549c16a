// Buddy's checkup (see LionCheckupScene.h). Sections: layout table, tools, build, touch, and the
// towel's own steps.
#include "patients/buddy/LionCheckupScene.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "stagekit/Hit.h"

using namespace engine;
using namespace stagekit;

namespace {

// The towel and the stethoscope use one point for the panel and the tool. The thermometer and the
// capsule have two: their sprites are laid out on the panel point but have a home point of their
// own, about 9 right and 3 down for the thermometer, 24 left and 8 up for the capsule.
const Vec2 kStethoscopeHome{398.537f, 66.649f};
const Vec2 kThermometerPanel{90.984f, 70.498f};
const Vec2 kThermometerHome{100, 67.662f};
const Vec2 kTowelHome{233.994f, 63.987f};
const Vec2 kCapsulePanel{553.893f, 82.483f};
const Vec2 kCapsuleHome{529.967f, 90.385f};
const Vec2 kForehead{205.801f, 349.531f};  // in the head
// Three things run on this time and have to end together: the callback that finishes the cooling,
// the column's fall and the fading of the redness.
constexpr double kCoolingSeconds = 3.0;

const char* const kArrow = "cleaningscene/arrow_icon.png";

}  // namespace

// --- layout table ---

std::vector<Row> LionCheckupScene::layoutRows() {
    // A row names its parent by string, and the parent's row is added before it: the ticks come
    // after their panels. Keep that order when adding rows. Positions under a parent are in the
    // parent's own coordinates, the others are screen points.
    std::vector<Row> rows = frameRows();
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    for (Row& r : figureRows(true)) add(r);
    for (Row& r : buttonRows()) add(r);

    // Stethoscope (its listening point a 50 x 50 square near its top) and heart.
    for (Row& r : stethoscope_.rows(kStethoscopeHome)) add(r);
    // The mark hangs on the body, so it moves with the body and needs no placing when the figure
    // moves.
    add(bind(
        stethoscope_.mark,
        {"heartMark", "cleaningscene/bandich_mark.png", at(234.048f, 129.056f), piece::body, 2, {.hidden = true}}));
    add(bind(stethoscope_.tool.panel, {"stethoPanel", "checkupscene/panda/stetho_panel.png",
                                       at(kStethoscopeHome.x, kStethoscopeHome.y), "", 1}));
    add(bind(stethoscope_.tool.tick, tickRow("stethoTick", "stethoPanel", 69.882f, 26.951f, 1)));

    // Temperature scale, thermometer.
    add(bind(scale_, {"scale", "checkupscene/theromscale.png", at(562.577f, 485.886f), "", 0, {.hidden = true}}));
    // The anchor is at the middle of the bottom edge, so scaling in y lowers the top while the
    // foot stays at 452.847. With a centred anchor the column would shrink from both ends and
    // leave the bottom of the scale.
    add(bind(column_, {"column",
                       "checkupscene/thermobar.png",
                       at(558.624f, 452.847f),
                       "",
                       0,
                       {.hidden = true, .anchor = Vec2{0.5f, 0}}}));
    add(bind(thermometer_.tool.tool, {"thermometer",
                                      "checkupscene/thermometer.png",
                                      at(kThermometerPanel.x, kThermometerPanel.y),
                                      "",
                                      1,
                                      {.hidden = true}}));
    // This sprite also marks the place of the mouth: mouthPoint below reads its screen position,
    // even while it is hidden.
    add(bind(thermometer_.inMouth, {"thermoInMouth",
                                    "checkupscene/panda/thermometer 2_in mouth.png",
                                    at(162.732f, 140.884f),
                                    piece::head,
                                    3,
                                    {.hidden = true}}));
    // The checkup tools fade this arrow in and out: it waits at opacity 0.
    add(bind(thermometer_.mouthArrow,
             {"mouthArrow", kArrow, at(220, 160), piece::head, 1, {.opacity = 0, .action = [] {
                                                                       return pulseScales(0.7f, 0.5f, 0.5, 0.7);
                                                                   }}}));
    add(bind(thermometer_.tool.panel, {"thermoPanel", "checkupscene/panda/thermo_panel.png",
                                       at(kThermometerPanel.x, kThermometerPanel.y), "", 1}));
    add(bind(thermometer_.tool.tick, tickRow("thermoTick", "thermoPanel", 51.271f, 27.257f, 1)));

    // Towel.
    add(bind(towel_.tool, {"towel",
                           "cleaningscene/doctor scene_wet towel.png",
                           at(kTowelHome.x, kTowelHome.y),
                           "",
                           2,
                           {.hidden = true}}));
    add(bind(towel_.panel,
             {"towelPanel", "checkupscene/smalldog/wet towel_panel.png", at(kTowelHome.x, kTowelHome.y), "", 2}));
    add(bind(towel_.tick, tickRow("towelTick", "towelPanel", 72.034f, 26.045f, 1)));
    // It is the same picture as the held towel. ApplyColdTowel hides one and shows the other, so
    // the towel seems to stay on the head and moves with it.
    add(bind(towelOnForehead_, {"towelOnForehead",
                                "cleaningscene/doctor scene_wet towel.png",
                                at(kForehead.x, kForehead.y),
                                piece::head,
                                2,
                                {.hidden = true}}));
    add(bind(foreheadArrow_,
             {"foreheadArrow", kArrow, at(kForehead.x, kForehead.y), piece::head, 2, hiddenPulsing(0.8f, 0.6f)}));

    // Capsule.
    add(bind(capsulePanel_, {"capsulePanel", "checkupscene/smalldog/capsule bottle_panel.png",
                             at(kCapsulePanel.x, kCapsulePanel.y), "", 0}));
    add(bind(capsuleTick_, tickRow("capsuleTick", "capsulePanel", 54.513f, 19.110f, 1)));
    add(bind(capsuleSprite_, {"capsule",
                              "treatmentscene/tools adam_capsule big.png",
                              at(kCapsulePanel.x, kCapsulePanel.y),
                              "",
                              0,
                              {.hidden = true}}));
    add(bind(capsuleArrow_,
             {"capsuleArrow", kArrow, at(218.704f, 168.023f), piece::head, 5, hiddenPulsing(0.8f, 1.0f)}));
    return rows;
}

// --- tools ---

// Every tool is tried on every touch; none blocks another.
void LionCheckupScene::toolRows() {
    // Assigning a whole Tool puts every field not listed back to its default, the node pointers
    // too. So toolRows has to run before the rows are built, or the tool, panel and tick bound
    // there would be lost.
    stethoscope_.tool = {.home = kStethoscopeHome,
                         .movesToPanel = false,
                         .showsBar = false,
                         .blinksLips = false,
                         .setsBusy = false,
                         .pickWhileBusy = true};
    stethoscope_.ended = [this] {
        showFluMouth(false);
        tickThenHappy(stethoscope_.tool.tick);
    };
    // setUp goes before the two wrappers below, which take over the picked and released handlers
    // found at that moment and run them first.
    stethoscope_.setUp(this, frame);
    // The old handler is captured by value. Reading stethoscope_.tool.picked inside the lambda
    // instead would find the wrapper itself and call it without end.
    stethoscope_.tool.picked = [this, mark = stethoscope_.tool.picked] {
        mark();
        showFluMouth(true);
    };
    stethoscope_.tool.released = [this, hide = stethoscope_.tool.released] {
        hide();
        showFluMouth(false);
    };

    thermometer_.tool = {.home = kThermometerHome,
                         .movesToPanel = false,
                         .showsBar = false,
                         .blinksLips = false,
                         .setsBusy = false,
                         .pickWhileBusy = true,
                         .released = [this] {
                             // The arrow goes back to opacity 0 rather than being hidden, the
                             // state it has in its row. A release can come at any point of the
                             // fade.
                             thermometer_.mouthArrow->setOpacity(0);
                             showFluMouth(false);
                             Audio::instance().stopAllEffects();
                         }};
    // The point is worked out at each call, not stored: the sprite does not exist yet when
    // toolRows runs, and it moves with the head afterwards.
    thermometer_.mouthPoint = [this] { return screenPointOf(thermometer_.inMouth); };
    thermometer_.growDelay = 0.25;
    thermometer_.arrowSeconds = 1.0;
    thermometer_.picked = [this] {
        thermometer_.mouthArrow->setVisible(true);
        showFluMouth(true);
    };
    // The flu mouth shown at the pick goes away once the thermometer is in. The released handler
    // does the same for a thermometer let go elsewhere.
    thermometer_.inTheMouth = [this] { showFluMouth(false); };
    thermometer_.ended = [this] { tickThenHappy(thermometer_.tool.tick); };
    thermometer_.setUp(frame);

    // The ready test reads towelUsable_, which is false from the moment the towel lands until
    // ColdTowelActionCompleted. Every move runs the forehead test, so the towel takes effect
    // during the drag, without waiting for the finger to lift.
    towel_ = {.home = kTowelHome,
              .showsBar = false,
              .blinksLips = false,
              .setsBusy = false,
              .pickWhileBusy = true,
              .pickRule = kShownHit,
              .heldZ = std::nullopt,
              .restZ = std::nullopt,
              .goesHome = GoesHome::Glide,
              .homeSeconds = 1.0,
              .ready = [this] { return towelUsable_; },
              .picked =
                  [this] {
                      // The towel glides home for a second after a release. Picked up again in
                      // that second, it would be pulled between the glide and the finger if the
                      // glide were left running.
                      towel_.tool->stopAllActions();
                      foreheadArrow_->setVisible(true);
                  },
              .moved = [this](Vec2) { ApplyColdTowel(); },
              .released = [this] { foreheadArrow_->setVisible(false); }};

    // The list receives addresses of members of this screen, so the three tools have to stay in
    // place as long as it is used.
    tools.add({&stethoscope_.tool, &thermometer_.tool, &towel_});
}

// --- build ---

void LionCheckupScene::init() {
    // The order matters. toolRows fills the tools, buildStage makes the nodes and binds them, and
    // the lines after it copy those pointers on. Moved above buildStage, scale_, column_ and the
    // capsule's sprites would still be null.
    beginStage("LionCheckupScene");
    toolRows();
    buildStage(layoutRows());  // the rows bind the tools' nodes
    thermometer_.scale = scale_;
    thermometer_.column = column_;
    // The capsule is not in the tools list, so the touch handlers below pass touches on to it
    // themselves.
    capsule_.attach({.screen = this,
                     .panel = capsulePanel_,
                     .capsule = capsuleSprite_,
                     .arrow = capsuleArrow_,
                     .mouth = mouth_,
                     .otherMouth = fluMouth_,
                     .home = kCapsuleHome,
                     .done = [this] { showtooltick(capsuleTick_); }});
    startLion();
    finishStage();
}

// --- touch ---

void LionCheckupScene::ccTouchesBegan(const Touches& touches) {
    // The first touch alone is used, and no handler ends the chain early: the buttons, the tools
    // and the capsule all see the same point.
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    frame.tryHomeButton(p);
    frame.tryNextButton(p, NextOn::TouchDown);
    tools.touchDown(p);
    capsule_.touchDown(p);
}

void LionCheckupScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    // The eyes follow the finger on every move, whether or not it holds a tool.
    figure.followTouch(p);
    tools.touchMove(p);
    capsule_.touchMove(p);
}

void LionCheckupScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.returnEyes();
    tools.touchUp(p);
    capsule_.touchUp();
}

// --- the towel ---

// On the forehead the towel cools it for 3 s: the temperature falls to half, the redness fades.
void LionCheckupScene::ApplyColdTowel() {
    Sprite* towel = towel_.tool;
    // The whole box of the towel is tested, not the finger. The towel has no parent piece, so its
    // box is in screen coordinates, and the forehead point, which lies in the head, is converted
    // to match. The target may be hidden: its position is enough.
    if (!towel->boundingBox().containsPoint(screenPointOf(towelOnForehead_))) return;
    towel->setTag(0);
    towelOnForehead_->setVisible(true);
    // The last use left the scale at 0.9. Without this reset a second towel would show no
    // shrinking as it settles.
    towelOnForehead_->setScale(1);
    towelOnForehead_->runAction(ScaleTo::create(0.25, 0.9f));
    // The towel leaves the finger in the middle of a drag, so the arrow is hidden here as well as
    // in the released handler.
    foreheadArrow_->setVisible(false);
    towel->setVisible(false);
    towelUsable_ = false;
    // The timer runs on the screen and not on the towel, whose actions are all stopped at a pick.
    // Losing this callback would leave towelUsable_ false for good.
    runAction(Sequence::create(
        {DelayTime::create(kCoolingSeconds), CallFunc::create([this] { ColdTowelActionCompleted(); })}));
    Audio::instance().playEffect("sounds/level 3_Ice Pack.mp3");
    scale_->setVisible(true);
    column_->setVisible(true);
    // The thermometer uses this column too. An action it left running would work against the fall,
    // so the column is stopped and set to full height first.
    column_->stopAllActions();
    column_->setScaleY(1);
    // The width stays at 1 and the height goes from 1 to 0.5, so halfway, after 1.5 s, it stands
    // at 0.75.
    column_->runAction(ScaleTo::create(kCoolingSeconds, 1.0f, 0.5f));
    // The redness stays at opacity 0 afterwards, so cooling again moves the column but has no
    // redness left to fade.
    redForehead_->runAction(FadeTo::create(kCoolingSeconds, 0));
}

void LionCheckupScene::ColdTowelActionCompleted() {
    scale_->setVisible(false);
    column_->setVisible(false);
    // The loose towel stays hidden and is moved home, while its panel comes back in its place. The
    // towel can be taken again once the flag at the end is set.
    towelOnForehead_->setVisible(false);
    towel_.panel->setVisible(true);
    towel_.tool->setPosition(kTowelHome);
    tickThenHappy(towel_.tick);
    towelUsable_ = true;
}
