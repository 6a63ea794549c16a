// Sandy's figure and shared marks (see TurtleFigure.h).
#include "patients/sandy/TurtleFigure.h"

#include "engine/actions.h"
#include "engine/sprite.h"
#include "stagekit/PatientFigure.h"
#include "stagekit/StageValues.h"

using namespace engine;
using namespace stagekit;

namespace turtle {

// Supplies the layout rows and two small mouth and arrow effects for one patient's figure.
// figureRows takes the kit's two-piece figure and corrects two of its rows; markRows lists the
// wounds, cuts and swollen head wound, each hung on a body or head piece. Both only return data
// and create no sprites. stopTalking and flashArrows work on sprites that already exist.
const WoundPlace kWounds[3] = {{{242.75293f, 126.748825f}, piece::body, false},
                               {{120.75659f, 83.88129f}, piece::body, true},
                               {{354.61838f, 110.54857f}, piece::head, false}};

std::vector<Row> figureRows() {
    std::vector<Row> rows = twoPieceFigureRows({.body = kBodyPoint,
                                                .head = kHeadPoint,
                                                .eyeAnchor = {240.3844f, 194.32404f},
                                                .eyeWhites = {235, 194.32404f},
                                                .lips = {235.7308f, 93.035706f},
                                                .happyLips = {235.7308f, 93.035706f},
                                                .whites = patientEyeWhites(5)});
    // The corrections go by row id, so the order of the kit's rows does not matter, and a row
    // whose id does not match is left as it came.
    for (Row& r : rows) {
        if (r.id == piece::head) r.place = screenPoint(kHeadPoint);
        if (r.id == piece::eyelids) r.place = {{0, 0}, {0, 0}, {0.501512f, 0.479478f}};
    }
    return rows;
}

std::vector<Row> markRows(int headWoundZ) {
    std::vector<Row> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back({"wound" + std::to_string(i),
                        "cleaningscene/wound.png",
                        at(kWounds[i].point.x, kWounds[i].point.y),
                        kWounds[i].parent,
                        0,
                        {.flipX = kWounds[i].mirrored}});
    // The flip test gives cut0 unmirrored and cut1 and cut2 mirrored.
    for (int i = 0; i < 3; ++i)
        rows.push_back({"cut" + std::to_string(i),
                        "cleaningscene/cut.png",
                        at(kCutPoints[i].x, kCutPoints[i].y),
                        piece::head,
                        0,
                        {.flipX = i != 0}});
    // The low anchor keeps a point near the picture's bottom edge fixed on the head, so scaling
    // the wound moves mostly its top.
    rows.push_back({"headWound",
                    "treatmentscene/turtle/turtle head wound.png",
                    at(kHeadWoundPoint.x, kHeadWoundPoint.y),
                    piece::head,
                    headWoundZ,
                    {.anchor = Vec2{0.5f, 0.11f}}});
    rows.push_back({"headWoundHair", "treatmentscene/turtle/head wound_hair.png",
                    at(kHeadWoundHairPoint.x, kHeadWoundHairPoint.y), piece::head, headWoundZ});
    return rows;
}

void stopTalking(const PatientFigure& figure) {
    Sprite* lips = figure.pieces().lips;
    // Hidden lips are left alone, with their actions untouched, so this never makes a hidden mouth
    // appear.
    if (!lips || !lips->isVisible()) return;
    lips->stopAllActions();
    lips->setVisible(true);
}

void flashArrows(const std::vector<Sprite*>& arrows) {
    // Every arrow gets a sequence of its own, because a running action belongs to one target. The
    // pointers must not be null.
    for (Sprite* arrow : arrows)
        arrow->runAction(Sequence::create({FadeIn::create(0), DelayTime::create(2.0), FadeOut::create(0)}));
}

}  // namespace turtle
