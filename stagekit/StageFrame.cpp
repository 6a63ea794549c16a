// The stage frame (see StageFrame.h).
#include "stagekit/StageFrame.h"

#include "core/DesignSize.h"
#include "core/GameState.h"
#include "core/Navigation.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/transitions.h"
#include "host/AdManager.h"

namespace stagekit {

using namespace engine;

namespace {
using design::H;
using design::W;
// Builds the rows shared by stage screens and runs the path from a finished task to the next
// scene. showtooltick plays a tick and counts it; the tick that reaches ticksNeeded fades the next
// button in, and its opacity then decides whether tryNextButton reacts. attach has to come first,
// since it supplies the screen, the values and the sprites that the other methods use. Sprites
// absent from the layout stay null and their steps are skipped.
constexpr float kButtonInset = 58.06691f;
}  // namespace

Row backgroundRow(const std::string& picture) { return {"background", picture, at(0.5f * W, 0.5f * H), "", 0}; }

Row bannerRow() { return {"banner", "common/IngameInterface_AdmobBanner.png", {{320, H}, {0, -0.5f}}, "", 11}; }

Row trayRow(const std::string& id, const std::string& picture, int z, bool hidden) {
    return {id, picture, {{0.5f * W, 0}, {0, 0.5f}}, "", z, {.hidden = hidden}};
}

Row tickRow(const std::string& id, const std::string& panel, float x, float y, int z) {
    return {id, kTickPicture, at(x, y), panel, z, {.hidden = true, .scale = 1.0f, .tag = 0}};
}

Row homeRow(int z) { return {"home", "dressupscene/homebtn.png", at(kButtonInset, 798), "", z}; }

// Opacity 0 also keeps the button dead, because tryNextButton accepts a touch only at 255.
Row nextRow(int z) { return {"next", "cleaningscene/nextbtn.png", at(W - kButtonInset, 798), "", z, {.opacity = 0}}; }

// The fill is anchored at its bottom edge, so setBarFill makes it grow upwards from a fixed base:
// 0 is empty, 0.5 half height, 1 full.
std::vector<Row> barRows() {
    return {
        {"barFrame", "cleaningscene/bar/1.png", at(0.931812f * W, 0.52307f * H), "", 2, {.hidden = true}},
        {"barFill",
         "cleaningscene/bar/2.png",
         at(0.931968f * W, 0.3925f * H),
         "",
         2,
         {.hidden = true, .scaleY = 0.0f, .anchor = Vec2{0.5f, 0}}},
    };
}

void StageFrame::attach(Layer* screen, const StageValues& values, const Layout& layout) {
    screen_ = screen;
    // Only the address is kept, so the values must outlive the frame.
    values_ = &values;
    auto find = [&](const char* id) { return layout.has(id) ? layout.get(id) : nullptr; };
    home_ = find("home");
    next_ = find("next");
    barFrame_ = find("barFrame");
    barFill_ = find("barFill");
}

void StageFrame::buildTickBurst() {
    // A second call leaves the existing burst alone, so the screen does not get two.
    if (!values_ || !values_->hasTickBurst || burst_) return;
    burst_ = ParticleSystem::create("dressupscene/particle_texture.plist");
    burst_->setPosition(values_->burstPosition);
    screen_->addChild(burst_, 4);
    // its speed and sizes come from the picture's list: small enough that the face stays in view
    burst_->setGravity({0, 0});
    burst_->setLife(0.5f);
    burst_->setDuration(1.0f);
    burst_->setStartColor({1.0f, 0.0784f, 0.5765f, 1.0f});
    burst_->setEndColor({1.0f, 0.4118f, 0.7059f, 1.0f});
    // Stopped once set up, so that it plays when restartBurst resets it.
    burst_->stopSystem();
}

// The frame keeps no pointer to the glow; a caller that wants to change it later must hold on to
// the returned one.
ParticleSystem* StageFrame::buildGlow(Color4F start, Color4F end) {
    ParticleSystem* glow = ParticleSystem::create("cleaningscene/glowwormparticle.plist");
    glow->setPosition(0.5f * W, 0.5f * H);
    glow->setStartColor(start);
    glow->setEndColor(end);
    screen_->addChild(glow, 1);
    return glow;
}

void StageFrame::restartBurst() {
    if (burst_) burst_->resetSystem();
}

void StageFrame::showbar() {
    if (barFrame_) barFrame_->setVisible(true);
    if (barFill_) barFill_->setVisible(true);
    if (moreApps_) moreApps_->setVisible(false);
}

void StageFrame::hidebar() {
    if (barFrame_) barFrame_->setVisible(false);
    if (barFill_) barFill_->setVisible(false);
    if (moreApps_) moreApps_->setVisible(true);
}

void StageFrame::setBarFill(float fraction) {
    if (barFill_) barFill_->setScaleY(fraction);
}

void StageFrame::popInPanels(const std::vector<Sprite*>& panels) {
    for (size_t i = 0; i < panels.size(); ++i) {
        if (!panels[i]) continue;
        panels[i]->setScale(0);
        panels[i]->runAction(
            Sequence::create({DelayTime::create(double(i) * 0.5), CallFunc::create([this] { PlayPopUpSound(); }),
                              ScaleTo::create(0.2, 1.0f)}));
    }
}

void StageFrame::slideIn(Node* panel, Vec2 to, double seconds, double delay) {
    if (!panel) return;
    panel->runAction(Sequence::create(
        {DelayTime::create(delay), CallFunc::create([this] { PlayToolComingSound(); }), MoveTo::create(seconds, to)}));
}

void StageFrame::PlayPopUpSound() { Audio::instance().playEffect("sounds/bubleblow.mp3"); }

void StageFrame::PlayToolComingSound() { Audio::instance().playEffect("sounds/tool_comes in-1.mp3"); }

void StageFrame::showtooltick(Sprite* tick) {
    // Tag 1 marks a tick as already given, which keeps a repeated call from counting the same task
    // twice.
    if (!tick || !values_ || tick->getTag() == 1) return;
    Node* panel = tick->getParent();
    // Leaves before the tag is set, so a tick without a panel is neither marked nor counted.
    if (!panel) return;
    if (values_->burstOnTick == TickBurst::Burst) {
        restartBurst();
    } else if (values_->burstOnTick == TickBurst::HappyReaction && happyReaction) {
        happyReaction();
    }
    tick->setTag(1);
    Audio::instance().playEffect("sounds/task complete task.mp3");

    // The tick flies from the screen centre to its place on the panel, spinning; the panel pops
    // as it lands.
    float s = panel->getScale();
    // Read before the tick is moved to the centre, since this is the place it flies back to.
    Vec2 home = tick->getPosition();
    tick->setVisible(true);
    // The tick's position is in its panel's space, so the screen centre has to be converted.
    tick->setPosition(panel->convertToNodeSpace({0.5f * W, 0.5f * H}));
    // Spin and flight run side by side: three turns of 0.3 s take 0.9 s, just under the 1 s
    // flight.
    tick->runAction(Repeat::create(RotateBy::create(0.3, 359), 3));
    tick->runAction(MoveTo::create(1.0, home));
    // Waits out the flight, then swells and returns to the scale read above, so a panel not at
    // scale 1 keeps its size: 0.8 goes to 0.85 and back.
    panel->runAction(
        Sequence::create({DelayTime::create(1.0), ScaleTo::create(0.1, s + 0.05f), ScaleTo::create(0.1, s)}));

    // With ticksNeeded 3, the first two ticks store 1 and 2 and return; the third sets the counter
    // to 0 and brings the button. tickCount() therefore reads 0 once the stage is complete.
    int count = tickCount_ + 1;
    if (values_->logsTickCount) log("tick count = %d", count);
    if (count < values_->ticksNeeded) {
        tickCount_ = count;
        return;
    }
    tickCount_ = 0;
    bringNextButton();
}

void StageFrame::bringNextButton() {
    Audio::instance().playEffect("sounds/level complete.mp3");
    if (!next_) return;
    auto beat = [] { return Sequence::create({ScaleTo::create(0.1, 0.8f), ScaleTo::create(0.1, 1.0f)}); };
    // The 1 s fade brings the opacity to 255, and touches are accepted from then on; six beats of
    // 0.2 s follow, 2.2 s in all.
    next_->runAction(Sequence::create({FadeIn::create(1.0), Repeat::create(beat(), 6)}));
    // A separate endless action, because a sequence cannot go on past a step that never ends: 2 s
    // of rest, then a slow 1 s beat.
    next_->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(2.0), ScaleTo::create(0.5, 0.8f), ScaleTo::create(0.5, 1.0f)})));
}

bool StageFrame::tryNextButton(Vec2 touch, NextOn phase) {
    if (!values_ || !next_ || phase != values_->nextOn) return false;
    // The exact 255 turns away touches during the fade-in. Where nextGoesDark is set, the line
    // below drops the opacity to 0, so a second tap fails here too.
    if (next_->getOpacity() != 255 || !next_->boundingBox().containsPoint(touch)) return false;
    Audio::instance().playEffect("sounds/btnsound.mp3");
    if (values_->nextGoesDark) next_->setOpacity(0);
    if (onNext) onNext();
    // Set before the story scene is requested, so the new stage is already in place while that
    // scene is made.
    gamestate::SCENETAG = values_->nextStage;
    Scene* story = navigation::storyScene();
    switch (values_->nextTransition) {
        case NextTransition::None: Director::instance().replaceScene(story); break;
        case NextTransition::SlideInRight:
            Director::instance().replaceScene(TransitionSlideInR::create(1.0, story));
            break;
        case NextTransition::RotoZoom: Director::instance().replaceScene(TransitionRotoZoom::create(1.0, story)); break;
    }
    return true;
}

bool StageFrame::tryHomeButton(Vec2 touch) {
    if (!values_ || !home_) return false;
    if (values_->homeOnlyWhileVisible && !home_->isVisible()) return false;
    if (!home_->boundingBox().containsPoint(touch)) return false;
    if (values_->homeRating) AdManager::getinstance()->ShowRatingDialogue();
    // A tool's looping sound would otherwise play on over the menu for good.
    if (values_->homeStopsEffects || Audio::instance().loopingEffectStarted()) Audio::instance().stopAllEffects();
    // Played after the effects are stopped; the other way round, the stop would cut off the click.
    if (values_->homeButtonSound) Audio::instance().playEffect("sounds/btnsound.mp3");
    if (onHome) onHome();
    Director::instance().replaceScene(TransitionFade::create(1.0, navigation::menuScene(), {255, 255, 255}));
    return true;
}

// Unlike the next button, this leaves SCENETAG as it is and calls neither onNext nor onHome, so a
// screen's extra leaving steps do not run here.
void StageFrame::back() {
    // Leaving with a tool in hand: its looping sound stops here instead of playing on for good.
    if (Audio::instance().loopingEffectStarted()) Audio::instance().stopAllEffects();
    Director::instance().replaceScene(navigation::storyScene());
}

}  // namespace stagekit
