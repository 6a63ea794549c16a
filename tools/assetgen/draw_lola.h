// Lola the pony's head, drawn wherever her face appears (stage heads, her whole figure, the
// selection and story pictures): a long face with a rounded muzzle and side nostrils, pointed
// ears, a forelock and a mane flowing down one side. The eyes and cheeks are the shared face's.
#pragma once
#include <cairo.h>

#include "canvas.h"
#include "manifest.h"

namespace assetgen {

struct PonyFace {
    RGB skin, light, dark, mane;
    double ex, ey, d, rx, ry;  // eye centres at (ex -+ d, ey), eye size; Cairo coordinates
    double mx, my;             // the mouth point (the lips sprite sits there)
    double x0, y0, x1, y1;     // the box the head may use
    double lw;                 // outline width
};

// Everything of the head but the eyes and cheeks, in drawing order.
void pony_head(cairo_t* cr, const PonyFace& p);

// The frame sheets of her first aid, side by side (params fw, fh, frames, art): "fly" (the purple
// fly, wings up, then down) and "scissors" (open, then snipped shut: the blades meet at the cut
// point (24.9, 91.8) from each frame's bottom-left, where the screen tests the tufts).
void draw_lola_atlas(cairo_t* cr, const Entry& e);

}  // namespace assetgen
