// Lola's standing figure rows, her spots and her more-apps button (see PoneyFigure.h).
#include "patients/lola/PoneyFigure.h"

#include "engine/actions.h"
#include "engine/sprite.h"
#include "stagekit/Hit.h"
#include "stagekit/PatientFigure.h"
#include "stagekit/StageFrame.h"

namespace lola {

using namespace engine;
using namespace stagekit;

// Builds the layout rows for Lola as a standing figure with a separate head. standingRows takes
// the shared two-piece figure, adjusts a few of its rows and adds the red eyes, while spotRow
// turns a Spot into one more row hung on the body or head. A spot's point is therefore in its
// parent's space and follows that piece when it moves. Nothing is created here: the caller builds
// the rows.
const Spot kMudSpots[3] = {{piece::head, {163.94092f, 214.73215f}},
                           {piece::head, {245.71643f, 338.5742f}, true},
                           {piece::body, {230.72534f, 191.3629f}}};
const Spot kCutSpots[3] = {
    {piece::head, {163.46753f, 159.0725f}}, {piece::head, {165.01068f, 7}, true}, {piece::head, {217, -76.964355f}}};

// The spot's flips and rotation overwrite those in the passed look; its other settings, such as
// opacity or scale, are kept.
Row spotRow(const std::string& id, const std::string& picture, const Spot& spot, int z, Look look) {
    look.flipX = spot.flipX;
    look.flipY = spot.flipY;
    look.rotation = spot.rotation;
    return {id, picture, stagekit::at(spot.at.x, spot.at.y), spot.parent, z, look};
}

std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

std::vector<Row> standingRows(const StageValues& values, Sprite*& body, Sprite*& head) {
    TwoPieceFigure at{.body = {316.416f, 361.387f},
                      .head = {207.035f, 181.586f},
                      .eyeAnchor = {172.407f, 191.167f},
                      .eyeWhites = {168.353f, 191.167f},
                      .eyelids = {168.194f, 200.403f},
                      .lips = {165.813f, 93.0555f},
                      .happyLips = {165.813f, 93.0555f},
                      .whites = eyeWhitesFor(values, 6)};
    std::vector<Row> rows = {backgroundRow("cleaningscene/turtle/bg.jpg"), bannerRow()};
    for (Row r : twoPieceFigureRows(at)) {
        if (r.id == piece::eyelids) r.z = 1;  // over the red eyes
        // Stores the address of the caller's pointer, so that pointer must still exist when the
        // rows are built.
        if (r.id == piece::body) r.into = &body;
        if (r.id == piece::head) r.into = &head;
        rows.push_back(r);
    }
    // At z 0 on the head, under the eyelids that were raised to 1 above.
    rows.push_back(
        {"", "treatmentscene/lola/pony_redeyes_right.png", stagekit::at(256.84393f, 188.58066f), piece::head, 0});
    rows.push_back(
        {"", "treatmentscene/lola/pony_redeyes_left.png", stagekit::at(80.16644f, 188.58066f), piece::head, 0});
    return rows;
}

}  // namespace lola
