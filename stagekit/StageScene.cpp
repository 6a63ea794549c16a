// The stage screen base (see StageScene.h).
#include "stagekit/StageScene.h"

#include "core/GameState.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "stagekit/PatientVoice.h"

namespace stagekit {

using namespace engine;

// Comes before buildStage, which dereferences values_ and builds with patient_. A row for patient
// 0 or 1, the neutral row included, leaves the selection alone: DressupScene keeps the chosen
// patient, while PandaCheckupScene sets it to 7.
void StageScene::beginStage(const std::string& screen) {
    values_ = &stageValues(screen);
    if (values_->patient >= 2 && values_->stage <= 3) gamestate::characterseleted = values_->patient;
    patient_ = gamestate::characterseleted;
    winSize = Director::instance().getWinSize();
}

void StageScene::buildStage(const std::vector<Row>& rows) {
    // The layout is built first because the figure and the frame take their nodes from it.
    layout.build(this, rows, patient_);
    figure.attach(*values_, patient_, PatientFigure::piecesOf(layout), winSize);
    frame.attach(this, *values_, layout);
    frame.happyReaction = [this] { BabyGetshappy(); };
    tools.attach(frame, &figure);
    figure.startBlink();
}

void StageScene::buildStage(const std::vector<Row>& below, engine::Node* middle, const std::vector<Row>& above) {
    buildStage(below);
    addChild(middle, 0);
    layout.build(this, above, patient_);
    // Repeats the attach made inside buildStage(below), when the nodes of `above` did not exist
    // yet. `tools` points to this same frame, so it needs no new attach.
    frame.attach(this, *values_, layout);
}

void StageScene::finishStage() {
    frame.hidebar();
    frame.buildTickBurst();
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

void StageScene::BabyGetshappy() {
    figure.happyFace();
    runAction(Sequence::create({DelayTime::create(0.2), CallFunc::create([this] { PlayCatSound(); })}));
}

void StageScene::PlayCatSound() {
    if (values_ && values_->voiceRestartsBurst) frame.restartBurst();
    playPatientVoice(gamestate::characterseleted);
}

}  // namespace stagekit
