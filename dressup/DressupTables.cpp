// The dress-up screen's tables (see DressupTables.h): categories, rigs, fits and voices, one row
// per patient in patient order (1 Trixie, 2 Luna, 3 Buddy, 4 Max, 5 Sandy, 6 Lola, 7 Sammy).
#include "dressup/DressupTables.h"

#include "core/DesignSize.h"
#include "core/Patients.h"

namespace dressup {

using engine::Vec2;
using stagekit::at;
using stagekit::Place;

namespace {

using design::H;
using design::W;
// It multiplies the height fractions of the body and head but not the 85 points added after them.
// With H = 960 the shared body stands at 0.252635 * 960 * 1.2 + 85 = 376.04.
constexpr float F = 1.2f;  // the figure scale factor of the vertical placement

// A head-space point given as fractions of the head picture's size.
Place ofHead(float fx, float fy) { return {{0, 0}, {0, 0}, {fx, fy}}; }

// Trixie's body and head places, which several patients share.
// clang-format off
const Vec2 kTrixieBody{0.499425f * W, 0.252635f * H * F + 85};
// This is the head's bottom centre, not its middle: 0.307742 * 960 * 1.2 + 85 = 439.52, which is
// 63.5 points above the body's position.
const Vec2 kTrixieHead{0.4961f * W, 0.307742f * H * F + 85};
// Shirt and band take the 85 point shift without the factor F: the shirt sits at 0.421654 * 960 +
// 85 = 489.79.
const Vec2 kTrixieShirt{0.501061f * W, 0.421654f * H + 85};
const Vec2 kTrixieBand{0.518844f * W, 0.404051f * H + 85};
// clang-format on

// clang-format off
const CategoryInfo kCategories[kCategoryCount] = {
    {"shirts", "dressupscene/btns/1.png", "dressupscene/shirts/btn/%d.png", "dressupscene/shirts/%d.png", false, 0,
     {0.125695f * W, 0.101147f * H}},
    {"hats", "dressupscene/btns/2.png", "dressupscene/hatsboss/grid/%d.png", "dressupscene/hatsboss/%d.png", true, 1,
     {0.368987f * W, 0.100936f * H}},
    {"bands", "dressupscene/btns/3.png", "dressupscene/bands/grid/%d.png", "dressupscene/bands/%d.png", false, 1,
     {0.877416f * W, 0.100936f * H}},
    {"glasses", "dressupscene/btns/4.png", "dressupscene/glasses/grid/%d.png", "dressupscene/glasses/%d.png", true, 1,
     {0.63188f * W, 0.100092f * H}},
};

// Row index is patient number minus one. The shared places above must be defined first, since
// objects in one file are initialised from top to bottom. Lola's row names no head place, because
// init() computes it from headBodyPoint.
const Rig kRigs[7] = {
    // 1 Trixie
    {.body = kTrixieBody, .head = kTrixieHead, .eyeAnchor = at(240.48575f, 183.37863f),
     .eyeWhites = at(244.54108f, 183.58267f), .lips = at(229.65002f, 113.10217f),
     .openLips = at(230.76483f, 112.899506f), .eyelids = ofHead(0.503241f, 0.467058f)},
    // 2 Luna
    {.body = {319.632f, 326.03552f}, .head = {328.44937f, 418.50375f}, .eyeAnchor = at(228.52689f, 147.50214f),
     .eyeWhites = at(223.5625f, 149.73312f), .lips = at(223.6706f, 40.335724f), .openLips = at(223.6706f, 40.335724f),
     .eyelids = at(224.50494f, 158.27032f)},
    // 3 Buddy
    {.body = kTrixieBody, .head = {322.57132f, 381.75156f}, .eyeAnchor = at(216.46674f, 278.17117f),
     .eyeWhites = at(245.45316f, 287.361f), .lips = at(213.04825f, 178.30469f), .openLips = at(213.04825f, 178.30469f),
     .eyelids = at(210.6294f, 279.31952f)},
    // 4 Max
    {.body = {0.5f * W, 0.252635f * H * F + 85}, .head = {0.5f * W, 0.477f * H}, .eyeAnchor = at(223.25192f, 153.3025f),
     .eyeWhites = at(223.25192f, 153.3025f), .lips = at(218.80603f, 77.02304f), .openLips = at(218.80603f, 77.02304f),
     .eyelids = at(219.27846f, 150.90428f)},
    // 5 Sandy
    {.body = kTrixieBody, .head = kTrixieHead, .eyeAnchor = at(240.3844f, 194.32404f), .eyeWhites = at(235, 194.32404f),
     .lips = at(235.7308f, 93.035706f), .openLips = at(235.7308f, 93.035706f), .eyelids = ofHead(0.501512f, 0.479478f)},
    // 6 Lola: the head stands on a point of her body; her normal lips are narrowed.
    {.body = {319.632f, 414.9524f}, .headOnBody = true, .headBodyPoint = {207.03516f, 181.58551f},
     .eyeAnchor = at(172.40671f, 191.16675f), .eyeWhites = at(168.35287f, 191.16675f), .lips = at(165.81274f, 83),
     .openLips = at(165.81274f, 93), .eyelids = at(168.19354f, 200.40314f), .lipsScaleX = 0.7f},
    // 7 Sammy
    {.body = kTrixieBody, .head = {0.495786f * W, 0.393562f * H + 85}, .eyeAnchor = at(210.43164f, 140.2012f),
     .eyeWhites = at(210.43164f, 140.2012f), .lips = at(204.7189f, 37.09271f), .openLips = at(204.7189f, 37.09271f),
     .eyelids = ofHead(0.50803f, 0.431892f)},
};

// The values go by position: shirt, band, glasses, hat, glasses scale. Glasses and hat have the
// same type, as do shirt and band, so a swapped pair would still compile and just hang the items
// wrongly.
const Fit kFits[7] = {
    // 1 Trixie
    {kTrixieShirt, kTrixieBand, ofHead(0.49f, 0.453002f), ofHead(0.48617f, 0.822997f), 1.1f},
    // 2 Luna
    {{325.74634f, 455.5978f}, {337.09622f, 434.7746f}, at(221.48097f, 136.11668f), at(222.66586f, 327.1789f), 1.0f},
    // 3 Buddy
    {kTrixieShirt, {337.09702f, 415.04855f}, at(213.26385f, 268.5221f), at(224.71152f, 414.58728f), 0.85f},
    // 4 Max
    {kTrixieShirt, kTrixieBand, at(217.95251f, 143.35593f), ofHead(0.503241f, 0.9f), 0.83f},
    // 5 Sandy
    {kTrixieShirt, kTrixieBand, at(235.51343f, 191.98883f), at(241.0874f, 311.34845f), 1.1f},
    // 6 Lola
    {{325.64502f, 527.6912f}, {334.29355f, 520}, at(166.78423f, 180.78464f), at(200.14772f, 392.72775f), 1.0f},
    // 7 Sammy
    {kTrixieShirt, kTrixieBand, ofHead(0.511657f, 0.44234f), at(210.94963f, 312.93817f), 1.0f},
};

// clang-format on

int rowOf(int patient) { return patient >= 1 && patient <= 7 ? patient - 1 : 0; }

}  // namespace

// Items 1 to 3 fill the upper row from left to right and items 4 to 6 the lower one. Item n is at
// index n - 1, so item 5 is the middle of the lower row.
const Vec2 kThumbnailSlots[kItemsPerCategory] = {
    {0.238883f * W, 0.66936f * H},  {0.507253f * W, 0.671055f * H}, {0.761885f * W, 0.669577f * H},
    {0.235913f * W, 0.407568f * H}, {0.49209f * W, 0.398259f * H},  {0.7572f * W, 0.393693f * H},
};

// The value is compared as an int so that a number cast to Category, such as -1 or 4, is caught
// too; it gets the shirts' row instead of reading outside the table.
const CategoryInfo& categoryInfo(Category c) { return kCategories[int(c) >= 0 && int(c) < kCategoryCount ? c : 0]; }

// The reference points into a constant table that lives as long as the program, so callers may
// keep it.
const Rig& rigFor(int patient) { return kRigs[rowOf(patient)]; }
// Uses the same rowOf as rigFor, so an unknown number such as 0 or 8 still gets a figure and
// clothes that belong together.
const Fit& fitFor(int patient) { return kFits[rowOf(patient)]; }

std::string voicePattern(int patient) {
    // Unlike the rig and the fit, the voice does not fall back to Trixie: with no patient found
    // the result is empty and PlayCatSound stays silent.
    const gamestate::Patient* p = gamestate::patient(patient);
    return p ? p->dressupVoice : std::string();
}

}  // namespace dressup
