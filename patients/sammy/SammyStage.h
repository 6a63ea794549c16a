// What Sammy's three stage screens share: the panda's two-piece figure (body, head and face) at
// the same places on every screen, the germs that wobble in his right ear until the ear game has
// been won, and the progress bar lying across the top strip.
#pragma once
#include <vector>

#include "stagekit/Layout.h"
#include "stagekit/StageValues.h"

namespace sammy {

inline constexpr int kPatient = 7;
// Head space: where the germs sit in his ear.
inline constexpr float kEarX = 354.87103f, kEarY = 250.46942f;

// The figure's rows (body, head, eye whites, eyeball anchor and eyeballs, eyelids, lips, happy lips).
std::vector<stagekit::Row> figureRows(const stagekit::StageValues& values);
// The germs in the ear (id "germsInEar"), wobbling forever, on the head at z.
stagekit::Row germsInEarRow(int z, bool hidden = false);
// The bar across the top strip (ids "barFrame", "barFill"): the frame turned 90 degrees at
// (320, 798), z 10, the fill growing from its bottom.
std::vector<stagekit::Row> topBarRows();

}  // namespace sammy
