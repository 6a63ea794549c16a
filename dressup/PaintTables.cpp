// The painting's tables and the rainbow cycle (see PaintTables.h).
#include "dressup/PaintTables.h"

#include "core/Patients.h"
#include "engine/log.h"

namespace dressup::paint {

namespace {

using engine::Color3B;

// Rows for pencils 2..8, shades 1..5.
const Color3B kShadeTable[kPencils - 1][kShades] = {
    {{160, 73, 43}, {183, 101, 27}, {213, 131, 50}, {247, 196, 114}, {255, 227, 187}},   // 2 brown
    {{178, 19, 19}, {230, 37, 38}, {255, 63, 63}, {255, 119, 106}, {255, 189, 175}},     // 3 red
    {{236, 114, 32}, {255, 154, 29}, {254, 212, 0}, {255, 236, 63}, {255, 245, 135}},    // 4 yellow
    {{0, 106, 20}, {0, 165, 2}, {0, 208, 59}, {127, 255, 108}, {193, 255, 164}},         // 5 green
    {{34, 84, 238}, {0, 153, 255}, {0, 201, 255}, {0, 240, 255}, {149, 255, 255}},       // 6 blue
    {{127, 40, 214}, {199, 43, 238}, {255, 78, 242}, {255, 142, 237}, {255, 199, 255}},  // 7 pink
    {{0, 0, 0}, {82, 82, 82}, {130, 130, 130}, {210, 210, 210}, {255, 255, 255}},        // 8 grey
};

// An unknown patient gives an empty string rather than a bare suffix.
std::string patientEvent(int patient, const char* suffix) {
    const gamestate::Patient* p = gamestate::patient(patient);
    return p ? std::string(p->name) + suffix : std::string();
}

}  // namespace

// Rows start at pencil 2 and columns at shade 1: pencil 6, shade 3 reads kShadeTable[4][2], which
// is {0, 201, 255}.
bool shadeColour(int pencil, int shade, Color3B& out) {
    if (pencil < 2 || pencil > kPencils || shade < 1 || shade > kShades) return false;
    out = kShadeTable[pencil - 2][shade - 1];
    return true;
}

// One channel moves per stretch of 254 steps: blue climbs to 254, red falls to 1, green climbs to
// 254, blue falls to 0, red climbs to 255, green falls to 0. The steps between stretches (255,
// 510, 765 and so on) match no branch and repeat the colour. The -- and ++ stretches continue from
// the value left earlier, so changing one range shifts the later colours.
Color3B RainbowCycle::next() {
    ++n_;
    if (n_ >= 1 && n_ <= 254)
        b_ = n_;
    else if (n_ >= 256 && n_ <= 509)
        --r_;
    else if (n_ >= 511 && n_ <= 764)
        g_ = n_ % 255;
    else if (n_ >= 766 && n_ <= 1019)
        --b_;
    else if (n_ >= 1021 && n_ <= 1274)
        ++r_;
    else if (n_ >= 1276 && n_ <= 1529)
        --g_;
    else if (n_ >= 1531) {
        // Red is already reached at step 1529; what matters here is restarting the count, so the
        // next call gives {255, 0, 1}.
        r_ = 255;
        g_ = 0;
        b_ = 0;
        n_ = 0;
    }
    engine::log("r = %d , g = %d , b  = %d", r_, g_, b_);
    return {uint8_t(r_), uint8_t(g_), uint8_t(b_)};
}

std::string paintButtonEvent(int patient) { return patientEvent(patient, "_GameEndScn_PaintingBtn"); }
std::string cameraButtonEvent(int patient) { return patientEvent(patient, "_GameEndScn_CameraBtn"); }

}  // namespace dressup::paint
