// Plasters over cuts: while the plaster is held the marks on the open cuts blink; on release the
// first open cut (in order) whose place lies in the held plaster's box is covered: the cut hides,
// its mark goes to opacity 0, the held plaster jumps home (so one plaster covers one cut per
// release) and a small plaster picture is made at the cut, mirrored when the cut is not, and pops.
// The names of the steps are the first aid's own.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Action;
class Node;
class Sprite;
}  // namespace engine

namespace stagekit {

class Plasters {
public:
    std::vector<engine::Sprite*> cuts;                       // on the patient
    std::vector<engine::Sprite*> marks;                      // one per cut, opacity 255 while the cut is open
    engine::Sprite* plaster = nullptr;                       // the held plaster
    engine::Vec2 home;                                       // where the held plaster jumps after covering a cut
    std::string picture = "cleaningscene/bandichsmall.png";  // the plaster made on the cut
    int z = 1;
    std::string sound = "sounds/sunny plast.mp3";
    // The made plaster's entrance; null: none. The default pops it to 1.3 and back in 0.25 s each.
    std::function<engine::Action*()> pop;
    // Instead of `pop` when set: an entrance that depends on the cut's mirroring (a turn one way or
    // the other).
    std::function<engine::Action*(bool cutMirrored)> popFor;
    std::function<void(int cut)> covered;  // after a cut is covered (the count, the bar)

    Plasters();
    void blinkbandich();     // the marks of the open cuts blink forever
    void hidebandichmark();  // every mark stops blinking and hides
    // Covers at most one cut; returns its index or -1.
    int applybandich();
    engine::Sprite* createbandich(engine::Node* parent, engine::Vec2 position, bool cutMirrored);
};

}  // namespace stagekit
