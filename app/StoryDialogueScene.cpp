// The story screen (see StoryDialogueScene.h): visit-start event, layout, the four buttons, the
// quit dialogue, stage routing and the Back key's step back.
#include "app/StoryDialogueScene.h"

#include <string>

#include "app/MenuScene.h"
#include "app/SelectionScene.h"
#include "app/StageRouting.h"
#include "core/GameState.h"
#include "core/ScreenLayout.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/transitions.h"
#include "host/AdManager.h"
#include "host/AnalyticsManager.h"

namespace {

// Decides two things: init() hides the doctor picture at this stage, and openStage() wraps the
// next scene in a fade.
constexpr int kDressupStage = 4;
constexpr float kPressedScale = 0.9f;
constexpr const char* kButtonSound = "sounds/btnsound.mp3";

// The story screen's own rating texts.
constexpr const char* kRateTitle = "Rate Vetlumo";
constexpr const char* kRateMessage =
    "If you enjoy using Vetlumo, would you mind taking a moment to rate it? It would not take more than a "
    "minute.\n\nThanks for your support!";
constexpr const char* kRateLabel = "RATE";
constexpr const char* kLaterLabel = "REMIND ME LATER";

}  // namespace

// Patient and stage are read once here and fix the pictures for the life of the scene, so a later
// change to either shows only when a new scene is built.
void StoryDialogueScene::init() {
    const int patient = SelectionScene::characterseleted;
    const int stage = SCENETAG;
    // Only the first stage reports a visit start. A patient named Trixie gives
    // "SelectionScreen_TrixieLoad"; if the lookup returns null, no event is sent.
    if (stage == 1) {
        if (const gamestate::Patient* p = gamestate::patient(patient))
            AnalyticsManager::getinstance()->SendAnalyticsInfo(std::string("SelectionScreen_") + p->name + "Load");
    }

    layout::sprite(this, "storydialogue/bg.jpg", 320, 480, 0);
    layout::banner(this);
    // The path is built from both numbers: patient 2 at stage 3 loads "storydialogue/2/3.png".
    dialogue_ = layout::sprite(this, "storydialogue/" + std::to_string(patient) + "/" + std::to_string(stage) + ".png",
                               316.137f, 372.245f, 0);
    play_ = layout::sprite(this, "storydialogue/play.png", 590.627f, 802.989f, 0);
    close_ = layout::sprite(this, "storydialogue/close.png", 54.585f, 802.011f, 0);
    title_ = layout::sprite(this, "storydialogue/text" + std::to_string(stage) + ".png", 318.786f, 801.419f, 0);
    dimmer_ = layout::sprite(this, "dressupscene/blackbg.png", 320, 480, 1);
    dimmer_->setVisible(false);
    quit_ = layout::sprite(this, "storydialogue/quit dialogue_bg.png", 318.052f, 459.833f, 1);
    // Scale 0 keeps the dialogue out of sight until ShowQuitDilogue(true) grows it. The yes and no
    // buttons are its children, so they scale with it and their positions are relative to it.
    quit_->setScale(0);
    yes_ = layout::sprite(quit_, "storydialogue/yes_button.png", 388.536f, 95.550f, 1);
    no_ = layout::sprite(quit_, "storydialogue/no_button.png", 154.417f, 95.550f, 1);
    engine::Sprite* doctor = layout::sprite(this, "storydialogue/vetlumo_for story dialogues.png", 0, 0, 0);
    doctor->setAnchorPoint({0, 0});
    doctor->setVisible(stage != kDressupStage);

    setTouchEnabled(true);
    setKeypadEnabled(true);
}

// A press gives only feedback, the sound and the shrink; the actions wait for ccTouchesEnded. Only
// the first touch of the set counts.
void StoryDialogueScene::ccTouchesBegan(const engine::Touches& touches) {
    if (touches.empty()) return;
    const engine::Vec2 p = touches[0]->getLocation();
    for (engine::Sprite* button : {play_, close_, yes_, no_}) {
        if (!layout::hit(button, p)) continue;
        engine::Audio::instance().playEffect(kButtonSound);
        button->setScale(kPressedScale);
    }
}

// The release point alone picks the button, since the press is not remembered. Each hit button
// returns to full size before its action runs.
void StoryDialogueScene::ccTouchesEnded(const engine::Touches& touches) {
    if (touches.empty()) return;
    const engine::Vec2 p = touches[0]->getLocation();
    if (layout::hit(play_, p)) {
        play_->setScale(1);
        openStage();
    }
    if (layout::hit(close_, p)) {
        close_->setScale(1);
        ShowQuitDilogue(true);
    }
    if (layout::hit(yes_, p)) {
        yes_->setScale(1);
        AdManager::getinstance()->ShowRatingDialogue(kRateTitle, kRateMessage, kRateLabel, kLaterLabel);
        engine::Director::instance().replaceScene(MenuScene::scene());
    }
    if (layout::hit(no_, p)) {
        no_->setScale(1);
        ShowQuitDilogue(false);
    }
}

// The routing event first, then the stage screen: stages 1 to 3 at once, dress-up through a
// 0.5 s fade through black. A cell outside the table does nothing.
void StoryDialogueScene::openStage() {
    const StageRoute* route = findStageRoute(SelectionScene::characterseleted, SCENETAG);
    if (!route) return;
    AnalyticsManager::getinstance()->SendAnalyticsInfo(route->event);
    // The scene is built only after the event has been sent, and it reads the same patient and
    // stage that chose the row.
    engine::Scene* next = route->scene();
    if (route->stage == kDressupStage) next = engine::TransitionFade::create(0.5, next, {0, 0, 0});
    engine::Director::instance().replaceScene(next);
}

// One stage back, without event or transition: stage 1 goes to patient selection, stages 2 to 4
// reopen the screen of the stage before (which starts afresh).
void StoryDialogueScene::keyBackClicked() {
    auto& director = engine::Director::instance();
    if (SCENETAG == 1) {
        director.replaceScene(SelectionScene::scene());
        return;
    }
    if (SCENETAG < 2 || SCENETAG > 4) return;
    // The row is looked up before SCENETAG changes, so a missing cell leaves the stage as it was.
    const StageRoute* route = findStageRoute(SelectionScene::characterseleted, SCENETAG - 1);
    if (!route) return;
    // Lowered before the scene is built, so that code run by the build already sees the earlier
    // stage. From stage 3, SCENETAG becomes 2 and the stage 2 screen opens.
    SCENETAG -= 1;
    director.replaceScene(route->scene());
}

void StoryDialogueScene::ShowQuitDilogue(bool show) {
    using namespace engine;
    dimmer_->setVisible(show);
    // Drops a scaling still in progress, so that opening and closing in quick succession do not
    // leave two actions driving the same scale.
    quit_->stopAllActions();
    if (show)
        quit_->runAction(
            Sequence::create({ScaleTo::create(0.25, 1), ScaleTo::create(0.2, 0.7f), ScaleTo::create(0.2, 1)}));
    else
        quit_->runAction(ScaleTo::create(0.25, 0));
}
