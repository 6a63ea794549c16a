// The patient figure's rows and animations (see PatientFigure.h).
#include "stagekit/PatientFigure.h"

#include "engine/actions.h"
#include "engine/log.h"
#include "engine/sprite.h"

namespace stagekit {

using namespace engine;

// The body comes first and the eye anchor before the eyeballs, because a row can only name an
// earlier row as its parent. The two lips rows share one picture pattern and one screen point, so
// fingerDown and fingerUp can swap them in place. The eyeballs sit at (0, 0) of the anchor, which
// is also where returnEyes brings them back.
std::vector<Row> trixieFigureRows(bool stillLipsShown) {
    return {
        {piece::body, "character/%d.png", at(0.5f * 640, 0.505067f * 960), "", 0},
        {piece::eyelids, "character/eyes/%d.png", screenPoint(317.909f, 590.6915f), piece::body, 0, {.opacity = 0}},
        {piece::lips, "character/lips/%d/1.png", screenPoint(318.2607f, 495.2945f), piece::body, 1},
        {piece::stillLips,
         "character/lips/%d/1.png",
         screenPoint(318.2607f, 495.2945f),
         piece::body,
         1,
         {.hidden = !stillLipsShown}},
        {piece::openMouth,
         "checkupscene/trixie/cat grey_mouth open.png",
         at(209.95618f, 333.39938f),
         piece::body,
         1,
         {.hidden = true}},
        {piece::eyeAnchor, "character/eyeballs/dot.png", at(212.55661f, 415.66748f), piece::body, -1},
        {piece::eyeballs, "character/eyeballs/%d/eyeballs.png", at(0, 0), piece::eyeAnchor, 0},
        {piece::eyeWhites, "character/eyeballs/eyeback.jpg", at(203.60416f, 404.9787f), piece::body, -2},
    };
}

// The face pieces hang from the head, so they follow it whether it sits on the body or on the
// layer. `f.head` must be given in the space of whichever parent `headOnLayer` selects, since at()
// converts nothing. The happy lips sort above the lips (z 1 against 0) and stay hidden until
// happyFace.
std::vector<Row> twoPieceFigureRows(const TwoPieceFigure& f) {
    return {
        {piece::body, "dressupscene/character/%d/2.png", at(f.body.x, f.body.y), "", 0},
        {piece::head,
         "dressupscene/character/%d/1.png",
         at(f.head.x, f.head.y),
         f.headOnLayer ? "" : piece::body,
         f.headZ,
         {.anchor = Vec2{0.5f, 0}}},
        {piece::eyeWhites,
         f.whites.picture,
         at(f.eyeWhites.x, f.eyeWhites.y),
         piece::head,
         -2,
         {.scale = f.whites.scale}},
        {piece::eyeAnchor, "character/eyeballs/dot.png", at(f.eyeAnchor.x, f.eyeAnchor.y), piece::head, -1},
        {piece::eyeballs, "character/eyeballs/%d/eyeballs.png", at(0, 0), piece::eyeAnchor, 0},
        {piece::eyelids, "character/eyes/%d.png", at(f.eyelids.x, f.eyelids.y), piece::head, 0, {.opacity = 0}},
        {piece::lips, "character/lips/%d/1.png", at(f.lips.x, f.lips.y), piece::head, 0},
        {piece::happyLips,
         "character/lips/%d/2.png",
         at(f.happyLips.x, f.happyLips.y),
         piece::head,
         1,
         {.hidden = true}},
    };
}

PatientFigure::Pieces PatientFigure::piecesOf(const Layout& layout) {
    // Asks has() first, since get() on an unknown id logs and counts a miss, while a figure
    // without some of these pieces is normal.
    auto find = [&](const char* id) { return layout.has(id) ? layout.get(id) : nullptr; };
    Pieces p;
    p.body = find(piece::body);
    p.head = find(piece::head);
    p.eyelids = find(piece::eyelids);
    p.eyeAnchor = find(piece::eyeAnchor);
    p.eyeballs = find(piece::eyeballs);
    p.lips = find(piece::lips);
    p.stillLips = find(piece::stillLips);
    p.happyLips = find(piece::happyLips);
    p.openMouth = find(piece::openMouth);
    return p;
}

// Keeps the address of `values`, so that object must outlive the figure; `pieces` is copied.
// Before this call the methods that depend on the values return at once, because values_ is still
// null.
void PatientFigure::attach(const StageValues& values, int patient, Pieces pieces, Size winSize) {
    values_ = &values;
    patient_ = patient;
    pieces_ = pieces;
    win_ = winSize;
}

// One cycle lasts 3.0 + 0.1 + 0.5 + 0.1 = 3.7 s. Nothing here stops an earlier loop, so call it
// once for a set of eyelids.
void PatientFigure::startBlink() {
    Sprite* lids = pieces_.eyelids;
    if (!lids) return;
    lids->setOpacity(0);
    lids->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(3.0), FadeIn::create(0.1), DelayTime::create(0.5), FadeOut::create(0.1)})));
}

void PatientFigure::shutEyes() {
    if (!pieces_.eyelids) return;
    // Without the pause a running fade would overwrite the 255 on its next step.
    pieces_.eyelids->pauseActions();
    pieces_.eyelids->setOpacity(255);
}

void PatientFigure::reopenEyes() {
    if (!pieces_.eyelids) return;
    // The loop goes on from where it was paused, not from its start: paused 2 s into the 3 s wait,
    // it blinks 1 s after the eyes reopen.
    pieces_.eyelids->resumeActions();
    pieces_.eyelids->setOpacity(0);
}

void PatientFigure::LipsStartBlink() {
    Sprite* lips = pieces_.lips;
    if (!values_ || !values_->hasTalkingLoop || !lips) return;
    if (values_->showLipsBeforeTalking) {
        lips->setVisible(true);
        log("LipsStartBlink called ....................");
    }
    // Both mouth loops clear the lips' actions first, so this one and LipsOpenAndClose replace
    // each other and never scale the same sprite together.
    lips->stopAllActions();
    ScaleStep a = values_->talkFirst, b = values_->talkSecond;
    lips->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(0.05, a.x, a.y), ScaleTo::create(0.05, b.x, b.y)})));
}

// One cycle takes 5.0 + 0.2 + 0.5 + 0.2 = 5.9 s and ends at scale (1, 1), so the mouth rests
// closed to its normal shape during the long wait.
void PatientFigure::LipsOpenAndClose() {
    Sprite* lips = pieces_.lips;
    if (!values_ || !values_->hasIdleMouthLoop || !lips) return;
    lips->stopAllActions();
    lips->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(5.0), ScaleTo::create(0.2, 1.0f, 0.7f),
                                                DelayTime::create(0.5), ScaleTo::create(0.2, 1.0f, 1.0f)})));
}

// The touch, taken into the eye anchor's space, becomes a fraction of the window and is multiplied
// by the patient's ratios, so a ratio is the eyeballs' travel for one full window. In a 640 x 960
// window, q = (320, -240) gives (0.5 x ratio.x, -0.25 x ratio.y). The result is not clamped.
void PatientFigure::followTouch(Vec2 touch) {
    if (!values_ || !values_->hasEyeFollow || !pieces_.eyeAnchor || !pieces_.eyeballs) return;
    Vec2 ratio = eyeRatiosFor(*values_, patient_);
    Vec2 q = pieces_.eyeAnchor->convertToNodeSpace(touch);
    pieces_.eyeballs->setPosition(q.x / win_.width * ratio.x, q.y / win_.height * ratio.y);
}

void PatientFigure::returnEyes() {
    if (!values_ || !values_->hasEyeFollow || !pieces_.eyeballs) return;
    // A return still under way is stopped first, so two moves do not pull the eyeballs at once.
    pieces_.eyeballs->stopAllActions();
    pieces_.eyeballs->runAction(MoveTo::create(values_->eyeReturnSeconds, {0, 0}));
}

void PatientFigure::fingerDown() {
    if (!values_ || !values_->trixieLips) return;
    if (pieces_.stillLips) pieces_.stillLips->setVisible(false);
    if (pieces_.lips) pieces_.lips->setVisible(true);
}

// The reverse of fingerDown. Only visibility changes, so a loop running on the talking lips is not
// stopped by the swap.
void PatientFigure::fingerUp() {
    if (!values_ || !values_->trixieLips) return;
    if (pieces_.lips) pieces_.lips->setVisible(false);
    if (pieces_.stillLips) pieces_.stillLips->setVisible(true);
}

void PatientFigure::stopTalking() {
    // Hidden lips are left alone on purpose: during happyFace they are hidden while their own
    // sequence waits 1.1 s, and stopping it would lose the Show that brings them back.
    if (pieces_.lips && pieces_.lips->isVisible()) pieces_.lips->stopAllActions();
}

// Stopping the lips' actions also ends a talking or idle loop, and neither is started again here.
void PatientFigure::happyFace() {
    if (pieces_.lips) {
        pieces_.lips->stopAllActions();
        pieces_.lips->runAction(Sequence::create({Hide::create(), DelayTime::create(1.1), Show::create()}));
    }
    // Uses the same 1.1 s wait as the lips' sequence, so the two sprites trade places again at the
    // same moment.
    if (pieces_.happyLips)
        pieces_.happyLips->runAction(Sequence::create({Show::create(), DelayTime::create(1.1), Hide::create()}));
}

}  // namespace stagekit
