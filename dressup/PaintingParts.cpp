// The dress-up screen's side of painting mode: it hands the painting its own nodes (the buttons
// that step aside for a photo, the dialog and the grids that hold the camera back, the watermark
// and the flash) and the painting builds its canvas, panel, stickers and photo on the screen.
#include "dressup/DressupScene.h"

#include "engine/particle_system.h"
#include "engine/sprite.h"

using namespace dressup;

void DressupScene::buildPainting() {
    dressup::Painting::Parts parts{.screen = this, .patient = patient(), .dialog = dialog_};
    for (int c = 0; c < kCategoryCount; ++c) parts.grids[c] = grids_[c];
    parts.shirtsButton = buttons_[kShirts];
    parts.hatsButton = buttons_[kHats];
    parts.bandsButton = buttons_[kBands];
    parts.glassesButton = buttons_[kGlasses];
    parts.home = frame.home();
    parts.camera = camera_;
    parts.paint = paint_;
    parts.nextPatient = nextPatient_;
    parts.sparkle = sparkle_;
    parts.watermark = watermark_;
    parts.flash = flash_;
    painting_.build(parts);
}
