// Luna's checkup (see GirafeCheckupScene.h). Sections: layout table, build, touch down, move,
// up, per frame, and the screen's own steps (magnifier, towel, stethoscope, pulse checker).
#include "patients/luna/GirafeCheckupScene.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/transitions.h"
#include "patients/luna/GermsMiniGame.h"
#include "patients/luna/LunaFigure.h"

using namespace engine;
using namespace stagekit;

namespace {

constexpr float W = 640, H = 960;
constexpr int kDustSteps = 255;
constexpr float kMagnifierStep = 0.01f;  // per frame over the mouth: the bar fills in about 100 frames
constexpr double kHeartbeatSeconds = 3;
constexpr double kPulseSeconds = 5;

const Vec2 kMagnifierHome{92.30302f, 76.584f};
const Vec2 kTowelHome{255.79333f, 58.772568f};
const Vec2 kStethoscopeHome{423.86536f, 126.429825f};
const Vec2 kStethoPanel{423.86536f, 63.80864f};
const Vec2 kWireHome{561.62976f, -23.296307f};
const Vec2 kPulsePanel{561.62976f, 71.71556f};
const Vec2 kWireOnNeck{249.07869f, 179.39566f};

const char* const kArrow = "cleaningscene/arrow_icon.png";

// Each tick sits over its panel's middle, 50 points above the bottom edge of the screen.
Row tickOver(const char* id, const char* panel, float panelX) {
    return {id, kTickPicture, screenPoint(panelX, 50), panel, 1, {.hidden = true, .scale = 1.0f}};
}

Action* arrowPulse() {
    return RepeatForever::create(Sequence::create({ScaleTo::create(0.5, 0.6f), ScaleTo::create(0.5, 0.8f)}));
}

Action* handBob() {
    return RepeatForever::create(
        Sequence::create({MoveTo::create(0.25, {139.87119f, 155}), MoveTo::create(0.25, {139.87119f, 125})}));
}

Action* heartBeat() {
    return RepeatForever::create(Sequence::create({ScaleTo::create(0.5, 1.3f), ScaleTo::create(0.5, 1.0f)}));
}

Action* blinkForever() { return RepeatForever::create(Blink::create(0.5, 1)); }

}  // namespace

// --- layout table ---

std::vector<Row> GirafeCheckupScene::layoutRows() const {
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };

    add(backgroundRow("cleaningscene/smalldog/bg.jpg"));
    add(bannerRow());
    for (Row& r : luna::figureRows(stage(), 1)) add(r);
    add({piece::openMouth, "character/lips/%d/4.png", at(luna::kLipsPoint.x, luna::kLipsPoint.y), piece::head, 0,
         {.hidden = true}});
    add(homeRow(0));
    add(nextRow(0));
    add(trayRow("tray", "cleaningscene/turtle/tray.png"));

    // The magnifying glass: its panel is the tool itself.
    add({"magnifier", "checkupscene/luna/magnifying glass_panel.png", at(kMagnifierHome.x, kMagnifierHome.y), "", 2});
    add(tickOver("magnifierTick", "magnifier", kMagnifierHome.x));
    add({"lensSpot", "", at(59.71576f, 107.93536f), "magnifier", 1, {.hidden = true}, {40, 40}});
    for (Row& r : barRows()) add(r);

    // Towel and dust.
    add({"towel", "cleaningscene/towel.png", at(kTowelHome.x, kTowelHome.y), "", 1, {.hidden = true}});
    add({"towelPanel", "cleaningscene/pugdog/towel_dirt_panel.png", at(kTowelHome.x, kTowelHome.y), "", 1});
    add(tickOver("towelTick", "towelPanel", kTowelHome.x));
    add({"dust", "checkupscene/luna/Giraffe_dust.png", at(186.97208f, 300.97644f), piece::body, 1});
    add({"arrow0", kArrow, at(401.43622f, 668.8387f), "", 1, {.opacity = 0, .action = arrowPulse}});
    add({"arrow1", kArrow, at(326.76257f, 348.07257f), "", 1, {.opacity = 0, .action = arrowPulse}});
    add({"hand", "cleaningscene/turtle/hand.png", at(139.87119f, 125.96664f), "", 3,
         {.hidden = true, .flipY = true, .action = handBob}});

    // Stethoscope.
    add({"stethoscope", "checkupscene/stethoscope.png", at(kStethoscopeHome.x, kStethoscopeHome.y), "", 1,
         {.hidden = true, .anchor = Vec2{0.5f, 1}}});
    add({"chestPiece", "", {{0, 0}, {0, 0}, {0.5f, 0.965f}}, "stethoscope", 0, {.hidden = true}, {50, 50},
         {255, 0, 0}});
    add({"heart", "checkupscene/heart.png", at(0.167617f * W, 0.461362f * H), "", 0,
         {.hidden = true, .action = heartBeat}});
    add({"stethoMark", "cleaningscene/bandich_mark.png", at(204.04251f, 177.90187f), piece::body, 2,
         {.hidden = true}});
    add({"stethoPanel", "checkupscene/panda/stetho_panel.png", at(kStethoPanel.x, kStethoPanel.y), "", 1});
    add(tickOver("stethoTick", "stethoPanel", kStethoPanel.x));

    // Pulse checker.
    add({"pulseWire", "checkupscene/pulsecheckwire.png", at(kWireHome.x, kWireHome.y), "", 0,
         {.hidden = true, .anchor = Vec2{0.5f, 0.85f}}});
    add({"pulsePanel", "checkupscene/panda/pulse checker_panel.png", at(kPulsePanel.x, kPulsePanel.y), "", 1});
    add(tickOver("pulseTick", "pulsePanel", kPulsePanel.x));
    add({"pulseMark", "cleaningscene/bandich_mark.png", at(123.95801f, 104.76849f), piece::body, 0, {.hidden = true}});
    add({"pulseMonitor", "checkupscene/pulsemonitor.png", at(0.198402f * W, 0.407095f * H), "", 0, {.hidden = true}});
    return rows;
}

// --- build ---

void GirafeCheckupScene::init() {
    beginStage("GirafeCheckupScene");
    buildStage(layoutRows());
    frame.buildGlow({1, 1, 0, 0.75f}, {1, 1, 0, 0.25f});
    frame.onNext = frame.onHome = [] { FLAGMINIGAME2 = false; };

    head_ = figure.pieces().head;
    magnifier_ = layout["magnifier"];
    magnifierTick_ = layout["magnifierTick"];
    lensSpot_ = layout["lensSpot"];
    towel_ = layout["towel"];
    towelPanel_ = layout["towelPanel"];
    towelTick_ = layout["towelTick"];
    dust_ = layout["dust"];
    arrows_ = layout.list("arrow", 2);
    hand_ = layout["hand"];
    stethoscope_ = layout["stethoscope"];
    chestPiece_ = layout["chestPiece"];
    heart_ = layout["heart"];
    stethoMark_ = layout["stethoMark"];
    stethoPanel_ = layout["stethoPanel"];
    stethoTick_ = layout["stethoTick"];
    pulseWire_ = layout["pulseWire"];
    pulsePanel_ = layout["pulsePanel"];
    pulseTick_ = layout["pulseTick"];
    pulseMark_ = layout["pulseMark"];
    pulseMonitor_ = layout["pulseMonitor"];
    stethoscopeHome_ = stethoscope_->getPosition();
    wireHome_ = pulseWire_->getPosition();

    // The monitor's trace runs across it once a second, over and over.
    monitorTrace_ = ProgressTimer::create(Sprite::create("checkupscene/Check Up_tool_pulsechecker_box_line.png"));
    monitorTrace_->setMidpoint({0, 0.5f});
    monitorTrace_->setBarChangeRate({1, 0});
    monitorTrace_->setPosition(103.12065f, 75.49216f);
    monitorTrace_->setPercentage(0);
    pulseMonitor_->addChild(monitorTrace_, 1);
    monitorTrace_->runAction(RepeatForever::create(ProgressTo::create(1.0, 100)));

    // Back from the won germs game: the magnifier's task shows done, without a flight or a count.
    if (FLAGMINIGAME2) magnifierTick_->setVisible(true);

    finishStage();
    scheduleUpdate();
    updating_ = true;
}

// --- touch down ---

void GirafeCheckupScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    auto touched = [p](Sprite* s) { return s->isVisible() && s->boundingBox().containsPoint(p); };

    frame.tryNextButton(p, NextOn::TouchDown);
    frame.tryHomeButton(p);

    if (!FLAGMINIGAME2 && touched(magnifier_)) {
        magnifier_->stopAllActions();
        magnifier_->setScale(1);
        magnifier_->setTag(1);
        figure.pieces().openMouth->setVisible(true);
        figure.pieces().lips->setVisible(false);
        showbar();
        Audio::instance().playEffect("sounds/tool_pick_up.mp3");
        Audio::instance().playEffect("sounds/aa.mp3");
    }
    if (touched(towelPanel_)) {
        if (FLAGMINIGAME2) {
            towel_->setPosition(towelPanel_->getPosition());
            towel_->setVisible(true);
            towelPanel_->setVisible(false);
            figure.shutEyes();
            towel_->setTag(1);
            showbar();
            Audio::instance().playEffect("sounds/tool_pick_up.mp3");
            Audio::instance().playEffect("sounds/cotton_swab.mp3", true);
            for (Sprite* arrow : arrows_)
                arrow->runAction(Sequence::create({FadeIn::create(0), DelayTime::create(2.0), FadeOut::create(0)}));
            rotatehead();
        } else {
            showHandHint();
        }
    }
    if (stethoscopeReady_ && touched(stethoPanel_)) {
        if (FLAGMINIGAME2) {
            Audio::instance().playEffect("sounds/tool_pick_up.mp3");
            stethoscope_->setVisible(true);
            stethoPanel_->setVisible(false);
            stethoscope_->setTag(1);
            stethoscope_->setLocalZOrder(2);
            showstethoscopmark();
        } else {
            showHandHint();
        }
    }
    if (pulseReady_ && touched(pulsePanel_)) {
        if (FLAGMINIGAME2) {
            Audio::instance().playEffect("sounds/tool_pick_up.mp3");
            pulsePanel_->setVisible(false);
            pulseWire_->setVisible(true);
            pulseWire_->setTag(1);
            pulseWire_->setLocalZOrder(2);
            showpulswiremark();
        } else {
            showHandHint();
        }
    }
}

// --- touch move ---

void GirafeCheckupScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);

    if (magnifier_->getTag() == 1 && magnifier_->isVisible()) magnifier_->setPosition(p);
    if (towel_->getTag() == 1) {
        towel_->setPosition(p);
        cleandust();
    }
    if (stethoscopeReady_ && stethoscope_->getTag() == 1) {
        stethoscope_->setPosition(p);
        applystethoscope();
    }
    if (pulseReady_ && pulseWire_->getTag() == 1) {
        pulseWire_->setPosition(p);
        Vec2 mark = pulseMark_->getParent()->convertToWorldSpace(pulseMark_->getPosition());
        if (pulseWire_->boundingBox().containsPoint(mark)) {
            pulseWire_->setPosition(kWireOnNeck);
            hidepusewiremark();
            Audio::instance().playEffect("sounds/pulse checker.mp3");
            pulseReady_ = false;
            pulseWire_->runAction(Sequence::create(
                {DelayTime::create(kPulseSeconds), CallFunc::create([this] { PulsewireStartDrag(); })}));
            pulseMonitor_->setVisible(true);
        }
    }
}

// --- touch up ---

void GirafeCheckupScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    figure.returnEyes();

    if (magnifier_->getTag() == 1 && magnifier_->isVisible()) {
        magnifier_->setTag(0);
        hidebar();
        figure.pieces().openMouth->setVisible(false);
        figure.pieces().lips->setVisible(true);
        magnifier_->stopAllActions();
        magnifier_->runAction(MoveTo::create(1.0, kMagnifierHome));
    }
    if (towel_->getTag() == 1) {
        towel_->setTag(0);
        towelPanel_->setVisible(true);
        towel_->setVisible(false);
        figure.reopenEyes();
        towel_->stopAllActions();
        towel_->setPosition(kTowelHome);
        Audio::instance().stopAllEffects();
        hidebar();
        stopheadrotation();
    }
    // During the heartbeat or the reading the tool stays where it is until its end returns it.
    if (stethoscopeReady_ && stethoscope_->getTag() == 1) {
        stethoscope_->setTag(0);
        stethoscope_->setLocalZOrder(1);
        hidestethoscopmark();
        stethoscope_->stopAllActions();
        stethoscope_->setVisible(false);
        stethoPanel_->setVisible(true);
        stethoscope_->setPosition(stethoscopeHome_);
    }
    if (pulseReady_ && pulseWire_->getTag() == 1) {
        pulseWire_->setTag(0);
        pulseWire_->setLocalZOrder(1);
        hidepusewiremark();
        pulseWire_->stopAllActions();
        pulseWire_->setPosition(wireHome_);
        pulsePanel_->setVisible(true);
        pulseWire_->setVisible(false);
    }
}

// --- per frame ---

void GirafeCheckupScene::update(float) {
    if (!updating_ || FLAGMINIGAME2 || magnifier_->getTag() != 1) return;
    tryMagnifier();
}

// The lens must stay over the open mouth without a break: one frame off empties the bar.
void GirafeCheckupScene::tryMagnifier() {
    Vec2 lens = head_->convertToNodeSpace(magnifier_->convertToWorldSpace(lensSpot_->getPosition()));
    if (!figure.pieces().openMouth->boundingBox().containsPoint(lens)) {
        magnifierFill_ = 0;
        frame.setBarFill(0);
        return;
    }
    magnifierFill_ += kMagnifierStep;
    frame.setBarFill(magnifierFill_);
    if (magnifierFill_ < 1) return;
    log("barscaley = %f", double(magnifierFill_));
    magnifierFill_ = 1;
    frame.setBarFill(1);
    unscheduleUpdate();
    updating_ = false;
    StartGermsMiniGame();
}

// --- the screen's own steps ---

void GirafeCheckupScene::StartGermsMiniGame() {
    log("StartGermsMiniGame **********************");
    Director::instance().replaceScene(TransitionFade::create(1.0, GermsMiniGame::scene()));
}

void GirafeCheckupScene::showHandHint() {
    log("complete minigame first ************");
    hand_->setVisible(true);
    hand_->runAction(Sequence::create({DelayTime::create(2.0), Hide::create()}));
}

void GirafeCheckupScene::rotatehead() {
    head_->stopAllActions();
    head_->runAction(
        RepeatForever::create(Sequence::create({RotateTo::create(1.0, 3.5f), RotateTo::create(1.0, -3.5f)})));
}

void GirafeCheckupScene::stopheadrotation() {
    head_->stopAllActions();
    head_->runAction(RotateTo::create(1.0, 0));
}

void GirafeCheckupScene::showstethoscopmark() {
    stethoMark_->stopAllActions();
    stethoMark_->runAction(blinkForever());
}

void GirafeCheckupScene::hidestethoscopmark() {
    stethoMark_->stopAllActions();
    stethoMark_->setVisible(false);
}

void GirafeCheckupScene::showpulswiremark() {
    pulseMark_->stopAllActions();
    pulseMark_->runAction(blinkForever());
}

void GirafeCheckupScene::hidepusewiremark() {
    pulseMark_->stopAllActions();
    pulseMark_->setVisible(false);
}

// One opacity step per move over the dust, however far the towel moved.
void GirafeCheckupScene::cleandust() {
    Vec2 q = dust_->getParent()->convertToNodeSpace(towel_->getPosition());
    if (!dust_->boundingBox().containsPoint(q) || dust_->getOpacity() == 0) return;
    dust_->setOpacity(uint8_t(dust_->getOpacity() - 1));
    ++dustWipes_;
    frame.setBarFill(float(dustWipes_) / kDustSteps);
    if (dust_->getOpacity() == 0 && !towelTick_->isVisible()) {
        showtooltick(towelTick_);
        BabyGetshappy();
    }
}

// Only while the blinking mark shows does the chest piece hear the heart.
void GirafeCheckupScene::applystethoscope() {
    Vec2 mark = stethoscope_->convertToNodeSpace(stethoMark_->getParent()->convertToWorldSpace(stethoMark_->getPosition()));
    if (!chestPiece_->boundingBox().containsPoint(mark) || !stethoMark_->isVisible()) return;
    hidestethoscopmark();
    heart_->setVisible(true);
    stethoscopeReady_ = false;
    Audio::instance().playEffect("sounds/level 3_heartbeat.mp3");
    runAction(Sequence::create(
        {DelayTime::create(kHeartbeatSeconds), CallFunc::create([this] { endstethoscopechekup(); })}));
}

void GirafeCheckupScene::endstethoscopechekup() {
    heart_->setVisible(false);
    hidestethoscopmark();
    stethoscope_->stopAllActions();
    stethoscopeReady_ = true;
    stethoscope_->setVisible(false);
    stethoPanel_->setVisible(true);
    stethoscope_->setPosition(stethoscopeHome_);
    stethoscope_->setTag(0);
    showtooltick(stethoTick_);
    BabyGetshappy();
}

void GirafeCheckupScene::PulsewireStartDrag() {
    pulsePanel_->setVisible(true);
    pulseWire_->setVisible(false);
    pulseWire_->setTag(0);
    pulseWire_->setPosition(wireHome_);
    pulseMonitor_->setVisible(false);
    pulseReady_ = true;
    hidepusewiremark();
    BabyGetshappy();
    showtooltick(pulseTick_);
}
