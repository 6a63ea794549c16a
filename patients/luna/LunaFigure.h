// Luna's two-piece figure as her three stage screens place it: the body in the middle of the
// screen, the head and neck on it (anchor at the bottom centre), the face pieces on the head.
// Each screen adds its own open mouths and pieces to these rows; the checkup and the treatment
// share their whole frame (stageRows), each with its own open-mouth picture.
#pragma once
#include <vector>

#include "stagekit/Layout.h"
#include "stagekit/PatientFigure.h"
#include "stagekit/StageFrame.h"
#include "stagekit/StageValues.h"

namespace luna {

inline constexpr int kPatient = 2;

// Where the lips sit in the head; the open mouths of the checkup and treatment share the point.
inline constexpr engine::Vec2 kLipsPoint{223.6706f, 40.335724f};

inline std::vector<stagekit::Row> figureRows(const stagekit::StageValues& values, int headZ) {
    return stagekit::twoPieceFigureRows({.body = {319.632f, 326.03552f},
                                         .head = {187.52072f, 227.89655f},
                                         .headZ = headZ,
                                         .eyeAnchor = {228.52689f, 147.50214f},
                                         .eyeWhites = {223.5625f, 149.73312f},
                                         .eyelids = {224.50494f, 158.27032f},
                                         .lips = kLipsPoint,
                                         .happyLips = kLipsPoint,
                                         .whites = stagekit::eyeWhitesFor(values, kPatient)});
}

// The checkup's and the treatment's frame: background, banner, the figure (head z 1) with the open
// mouth `openMouth` hidden on the head, home and next buttons, and the tray.
inline std::vector<stagekit::Row> stageRows(const stagekit::StageValues& values, const char* openMouth) {
    std::vector<stagekit::Row> rows = {stagekit::backgroundRow("cleaningscene/smalldog/bg.jpg"), stagekit::bannerRow()};
    for (stagekit::Row& r : figureRows(values, 1)) rows.push_back(r);
    rows.push_back({stagekit::piece::openMouth,
                    openMouth,
                    stagekit::at(kLipsPoint.x, kLipsPoint.y),
                    stagekit::piece::head,
                    0,
                    {.hidden = true}});
    rows.push_back(stagekit::homeRow(0));
    rows.push_back(stagekit::nextRow(0));
    rows.push_back(stagekit::trayRow("tray", "cleaningscene/turtle/tray.png"));
    return rows;
}

}  // namespace luna
