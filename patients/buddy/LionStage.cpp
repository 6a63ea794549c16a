// Buddy's shared figure and frame (see LionStage.h).
#include "patients/buddy/LionStage.h"

#include <cstdlib>

#include "engine/actions.h"
#include "engine/sprite.h"

using namespace engine;
using namespace stagekit;

std::vector<Row> LionStage::frameRows() {
    return {backgroundRow("cleaningscene/smalldog/bg.jpg"), bannerRow(),
            trayRow("tray", "cleaningscene/turtle/tray.png")};
}

// Each row names its parent piece, and each parent stands earlier in the list than its children.
// Positions of child pieces are in the parent's own coordinates, so moving the body carries the
// head, and the head carries the face.
std::vector<Row> LionStage::figureRows(bool redForehead) {
    // The squash to 95% height and back takes 0.05 s each way, ten shivers a second. It belongs to
    // the flu mouth's row, so showFluMouth only has to switch visibility.
    auto flu = Look{.hidden = true, .action = [] {
                        return RepeatForever::create(
                            Sequence::create({ScaleTo::create(0.05, 1.0f, 0.95f), ScaleTo::create(0.05, 1.0f, 1.0f)}));
                    }};
    std::vector<Row> rows = {
        bind(body_, {piece::body, "dressupscene/character/%d/2.png", at(323.583f, 328.219f), "", 0}),
        bind(head_, {piece::head,
                     "dressupscene/character/%d/1.png",
                     at(213.746f, 133.831f),
                     piece::body,
                     1,
                     {.anchor = Vec2{0.5f, 0}}}),
        {piece::eyeAnchor, "character/eyeballs/dot.png", at(216.467f, 278.171f), piece::head, -1},
        {piece::eyeballs, "character/eyeballs/%d/eyeballs.png", at(0, 0), piece::eyeAnchor, 0},
        {piece::eyeWhites,
         eyeWhitesFor(stage(), 3).picture,
         at(245.453f, 287.361f),
         piece::head,
         -2,
         {.scale = eyeWhitesFor(stage(), 3).scale}},
        bind(mouth_, {piece::lips, "character/lips/%d/1.png", at(213.048f, 178.305f), piece::head, 0}),
        {piece::happyLips, "character/lips/%d/2.png", at(213.048f, 178.305f), piece::head, 1, {.hidden = true}},
        bind(redRight_, {"redRight", "treatmentscene/RedEye_Sarah_Right.png", at(265.654f, 279.503f), piece::head, 0}),
        bind(redLeft_, {"redLeft", "treatmentscene/RedEye_Sarah_Left.png", at(157.822f, 280.517f), piece::head, 0}),
        {piece::eyelids, "character/eyes/%d.png", at(210.629f, 279.320f), piece::head, 0, {.opacity = 0}},
        bind(tail_,
             {"tail", "character/tail_lion.png", at(326.704f, 92.923f), piece::body, -1, {.anchor = Vec2{0, 0}}}),
        bind(fluMouth_, {"fluMouth", "character/lips/3/4.png", at(213.048f, 178.305f), piece::head, 1, flu}),
    };
    // Without this row redForehead_ stays null, so a screen that passes false must not use it.
    if (redForehead)
        rows.push_back(bind(redForehead_, {"redForehead", "cleaningscene/Marrowby_level 3_red forehead.png",
                                           at(205.801f, 349.531f), piece::head, 2}));
    rows.push_back(bind(wetFur_, {"wetFur", "cleaningscene/tools_sarah/lion_water on body.png", at(199.893f, 334.891f),
                                  piece::body, 3}));
    return rows;
}

std::vector<Row> LionStage::buttonRows() {
    std::vector<Row> rows = {homeRow(1), nextRow(1)};
    for (Row& r : barRows()) rows.push_back(r);
    return rows;
}

// The tail must already be built: RotateTail gives up at once on a null tail_ and nothing starts
// it again later.
void LionStage::startLion() {
    frame.buildGlow({1, 1, 0, 0.75f}, {1, 1, 0, 0.25f});
    RotateTail();
}

// Exactly one of the two mouths is visible afterwards; a piece the screen has not built is
// skipped.
void LionStage::showFluMouth(bool flu) const {
    if (mouth_) mouth_->setVisible(!flu);
    if (fluMouth_) fluMouth_->setVisible(flu);
}

// One round is 3 s of rest and 1 s of wagging, then the last step calls this method again. A plain
// repeating action would keep the first direction; the new call draws a fresh one. A second call
// from elsewhere would start a second chain on the same tail.
void LionStage::RotateTail() {
    if (!tail_) return;
    // Odd draws wag by +15, even ones by -15: 37 gives 15, 40 gives -15. The opposite turn that
    // follows brings the tail back to its starting angle.
    const float angle = (std::rand() % 100) % 2 == 1 ? 15.0f : -15.0f;
    tail_->runAction(Sequence::create({DelayTime::create(3.0), RotateBy::create(0.5, angle),
                                       RotateBy::create(0.5, -angle), CallFunc::create([this] { RotateTail(); })}));
}
