// Sammy's shared stage rows (see SammyStage.h).
#include "patients/sammy/SammyStage.h"

#include "engine/actions.h"
#include "stagekit/PatientFigure.h"

using namespace engine;
using namespace stagekit;

namespace sammy {

// Builds layout rows as plain data for the stage screens to place: the two-piece figure, the ear
// germs and the progress bar. Only the eye whites depend on the caller's stage values; the other
// figure points are fixed, and both lip pictures share one point.
std::vector<Row> figureRows(const StageValues& values) {
    const Vec2 lips{206.56152f, 39.036377f};
    return twoPieceFigureRows({.body = {316.4162f, 361.38718f},
                               .head = {145.13724f, 213.59814f},
                               .eyeAnchor = {209.28204f, 142.33731f},
                               .eyeWhites = {211.51022f, 144.47365f},
                               .eyelids = {205.02023f, 142.33849f},
                               .lips = lips,
                               .happyLips = lips,
                               .whites = eyeWhitesFor(values, kPatient)});
}

Row germsInEarRow(int z, bool hidden) {
    return {
        "germsInEar",
        "treatmentscene/panda/earminigame/germs in ear.png",
        at(kEarX, kEarY),
        piece::head,
        z,
        {.hidden = hidden, .action = [] {
             // The two turns cancel out, +3 then -3 degrees in half a second, so the endless loop
             // never drifts from its starting angle.
             return RepeatForever::create(Sequence::create({RotateBy::create(0.25, 3), RotateBy::create(0.25, -3)}));
         }}};
}

// The fill is the frame's child, so its point is in the frame's space and it turns with the frame.
// It starts empty at scaleY 0, and the anchor's y of 0 keeps its lower edge still as the scale
// rises.
std::vector<Row> topBarRows() {
    return {
        {"barFrame", "cleaningscene/bar/1.png", at(320, 798), "", 10, {.rotation = 90}},
        {"barFill",
         "cleaningscene/bar/2.png",
         at(22.99643f, 18.64029f),
         "barFrame",
         0,
         {.scaleY = 0.0f, .anchor = Vec2{0.5f, 0}}},
    };
}

}  // namespace sammy
