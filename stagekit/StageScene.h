// The base of every stage screen: a layer holding the screen's patient figure and stage frame,
// wired to the screen's row of per-screen values, and the operations under the names the screens
// use (`showtooltick`, `showbar`, `LipsStartBlink`, `BabyGetshappy`, `PlayCatSound`, ...). A screen
// derives from it, calls beginStage first and finishStage last in its build, and keeps its own
// layout table, its tool rows (`tools`, StageTools.h) and its own steps.
#pragma once
#include <string>
#include <vector>

#include "engine/scene.h"
#include "stagekit/Layout.h"
#include "stagekit/PatientFigure.h"
#include "stagekit/StageFrame.h"
#include "stagekit/StageTools.h"
#include "stagekit/StageValues.h"

namespace stagekit {

class StageScene : public engine::Layer {
public:
    // --- the figure ---
    void LipsStartBlink() { figure.LipsStartBlink(); }
    void LipsOpenAndClose() { figure.LipsOpenAndClose(); }
    // The happy reaction: the figure's happy face, and the screen runs delay 0.2 s, PlayCatSound.
    virtual void BabyGetshappy();
    // The patient voice of the selected patient; the tick burst restarts first where the row says.
    virtual void PlayCatSound();
    void playcatsound() { PlayCatSound(); }  // the name on Trixie's screens

    // --- the frame ---
    void showtooltick(engine::Sprite* tick) { frame.showtooltick(tick); }
    // A task done the common way: its tick, then the happy reaction.
    void tickThenHappy(engine::Sprite* tick) {
        showtooltick(tick);
        BabyGetshappy();
    }
    void showbar() { frame.showbar(); }
    void hidebar() { frame.hidebar(); }
    void Enabletoolstouch() { frame.Enabletoolstouch(); }
    void PlayPopUpSound() { frame.PlayPopUpSound(); }
    void PlayToolComingSound() { frame.PlayToolComingSound(); }
    void keyBackClicked() override { frame.back(); }

    const StageValues& stage() const { return *values_; }
    const PatientFigure& patientFigure() const { return figure; }
    const StageFrame& stageFrame() const { return frame; }

protected:
    // First step of the build: takes the screen's row; screens of patients 2..7 set
    // `characterseleted` to their own patient; reads the window size.
    void beginStage(const std::string& screen);
    // Builds the layout table (pictures with "%d" take the selected patient) and attaches the
    // figure and the frame to it; starts the blink loop.
    void buildStage(const std::vector<Row>& rows);
    // The same with a node drawn between two parts of the table (the x-ray viewer over the patient
    // and below the tools): `below`, then `middle` at z 0, then `above`; the frame is attached once
    // the whole table is built, since its buttons and bar may be in either part.
    void buildStage(const std::vector<Row>& below, engine::Node* middle, const std::vector<Row>& above);
    // Last step: hidebar, the tick burst, touch and the Back key on.
    void finishStage();

    int patient() const { return patient_; }

    const StageValues* values_ = nullptr;
    Layout layout;
    PatientFigure figure;
    StageFrame frame;
    StageTools tools;  // the screen adds its tool rows; its touch handlers call touchDown/Move/Up
    engine::Size winSize{640, 960};

private:
    int patient_ = 1;
};

}  // namespace stagekit
