// The dress-up screen's data: the four wardrobe categories (button, thumbnails, worn picture,
// where the worn picture hangs), the patient rig (body, head, face pieces) and where each worn
// item sits on each of the seven patients, and the patients' voices on this screen.
// Points in the head's own space may be fractions of the head picture's size (stagekit::Place's
// ofParentSize); shirts and neckbands are placed in screen points. Data only: no nodes here.
#pragma once
#include <string>

#include "engine/math.h"
#include "stagekit/Layout.h"

namespace dressup {

// The categories, numbered as their button pictures ("dressupscene/btns/%d.png" with index + 1).
enum Category { kShirts = 0, kHats = 1, kBands = 2, kGlasses = 3 };
inline constexpr int kCategoryCount = 4;
inline constexpr int kItemsPerCategory = 6;  // item numbers 1..6, the thumbnails' tags

struct CategoryInfo {
    const char* id;         // layout ids: "<id>Button", "<id>Tick", "<id>Grid", "<id>Close", "<id>Thumb1".."6"
    const char* button;     // category button picture
    const char* thumbnail;  // "%d" = item number
    const char* worn;       // "%d" = item number
    bool onHead;            // the worn picture hangs on the head (else on the screen)
    int z;                  // its drawing order in that parent
    engine::Vec2 buttonPosition;
};
const CategoryInfo& categoryInfo(Category c);

// The six thumbnail places, the same in every grid (grid space), and the grid's close button.
extern const engine::Vec2 kThumbnailSlots[kItemsPerCategory];
inline constexpr engine::Vec2 kGridClosePosition{0.900843f * 640, 0.793404f * 960};

// The patient as the dress-up screen builds it. Head-space places are relative to the head.
struct Rig {
    engine::Vec2 body;        // screen
    engine::Vec2 head;        // screen, the head's bottom centre (unless headOnBody)
    bool headOnBody = false;  // Lola: the head sits on the point `headBodyPoint` of the body
    engine::Vec2 headBodyPoint;
    stagekit::Place eyeAnchor, eyeWhites, lips, openLips, eyelids;  // head space
    float lipsScaleX = 1;                                           // Lola's normal lips are narrowed
};

// Where the worn items go on a patient.
struct Fit {
    engine::Vec2 shirt, band;      // screen
    stagekit::Place glasses, hat;  // head space
    float glassesScale = 1;        // glasses end at this scale; the others at 1
};

// Rows for patients 1..7; any other number gives Trixie's row.
const Rig& rigFor(int patient);
const Fit& fitFor(int patient);

// The tail swings on every patient; only Buddy (3) shows it.
inline constexpr int kTailPatient = 3;
inline constexpr engine::Vec2 kTailPosition{326.70377f, 92.923325f};  // body space, anchor (0, 0)

// The voice on this screen ("%d" = the random variant 1 or 2); "" for an unknown patient.
std::string voicePattern(int patient);

}  // namespace dressup
