// The stage screens' close-up pictures: the x-ray film of a patient, Trixie's bone game (the furry
// arm, its bones with the gap, the bone pieces and their gaps, the bandage wraps), Lola's mane
// under the magnifier, the thorn tray.
// Pictures that must meet the game's points take them from the manifest (point=, points=, in the
// picture's own pixels from the bottom left).
#pragma once
#include <cairo.h>

#include "manifest.h"

namespace assetgen {

// An x-ray of the patient (param animal): a dark, opaque silhouette with bright bones.
void draw_xray_film(cairo_t* cr, const Entry& e);
// A furry arm with a paw along points= (the bone's path, from the shoulder side to the wrist);
// bones=1 draws it as an x-ray instead: bright bones broken off where the path runs.
void draw_furarm(cairo_t* cr, const Entry& e);
// One bone piece (piece=N of four) between its two joints points=X1,Y1,X2,Y2 (flat across the
// picture without them): piece 1 ends in the shoulder's knob, piece 4 in the wrist's.
void draw_bonepiece(cairo_t* cr, const Entry& e);
// The bone-shaped gaps where the pieces go, between the joints points=X0,Y0,...,X4,Y4.
void draw_bonegaps(cairo_t* cr, const Entry& e);
// A bandage strip: a wrap across its width centred on point=X,Y, half=H high either side.
void draw_wrapstrip(cairo_t* cr, const Entry& e);
// The bandage wrapped round Trixie's arm on the stage: turns centred on point=X,Y across an arm
// tilted tilt=DEG from the vertical, reach=R either side and half=H along it.
void draw_armwrap(cairo_t* cr, const Entry& e);
// Lola's mane under the magnifier: the round view (pink skin, locks from the crest, the rim) and
// the front locks (param-free, colour = the hair) that hang over the germs.
void draw_maneview(cairo_t* cr, const Entry& e);
void draw_manelocks(cairo_t* cr, const Entry& e);
// A metal kidney dish, the tray the pulled thorns land on.
void draw_dish(cairo_t* cr, const Entry& e);

}  // namespace assetgen
