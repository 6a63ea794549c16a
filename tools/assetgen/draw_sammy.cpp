// Recipes of Sammy's own pictures: the matted tufts of fur the shaver takes off him (a tangled
// clump of pointed locks growing from a rounded base, outlined so a white tuft still shows on
// his white fur).
#include <cmath>

#include "canvas.h"
#include "pictures.h"

namespace assetgen {

void draw_furtuft(cairo_t* cr, const Entry& e) {
    const RGB fur = hex(e.colour, {0.26, 0.26, 0.26});
    const RGB edge = e.num("light") > 0 ? RGB{0.55, 0.55, 0.58} : darker(fur, 0.6);
    const double w = e.w, h = e.h, m = std::min(w, h);
    Rng rng(e.path);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Locks from the base, fanned out and bent, each a pointed leaf; the back ones darker.
    const int locks = 9;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < locks; ++i) {
            if ((i % 2) != pass) continue;
            double t = double(i) / (locks - 1);
            double angle = (-55 + 110 * t + rng.range(-8, 8)) * M_PI / 180;  // from straight up
            double len = h * rng.range(0.5, 0.72);
            double bx = w * (0.5 + (t - 0.5) * 0.45), by = h * 0.9;
            double tx = bx + std::sin(angle) * len, ty = by - std::cos(angle) * len;
            double bend = rng.range(-0.25, 0.25) * len;
            double nx = std::cos(angle), ny = std::sin(angle);  // across the lock
            double half = m * 0.15;
            cairo_move_to(cr, bx - nx * half, by - ny * half);
            cairo_curve_to(cr, bx - nx * half + (tx - bx) * 0.5 + bend * nx,
                           by - ny * half + (ty - by) * 0.5 + bend * ny, tx + bend * 0.3 * nx, ty + bend * 0.3 * ny, tx,
                           ty);
            cairo_curve_to(cr, tx + bend * 0.3 * nx, ty + bend * 0.3 * ny, bx + nx * half + (tx - bx) * 0.5 + bend * nx,
                           by + ny * half + (ty - by) * 0.5 + bend * ny, bx + nx * half, by + ny * half);
            cairo_close_path(cr);
            paint_shape(cr, pass == 0 ? darker(fur, 0.15) : fur, edge, std::max(1.5, m * 0.03));
        }
    }
    // The rounded base where the locks are matted together.
    ellipse(cr, w * 0.5, h * 0.84, w * 0.3, h * 0.13);
    paint_shape(cr, fur, edge, std::max(1.5, m * 0.03));
    // Tangles: a few small curls across the clump.
    set(cr, edge);
    cairo_set_line_width(cr, std::max(1.2, m * 0.025));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 3; ++k) {
        double cx = w * rng.range(0.3, 0.7), cy = h * rng.range(0.45, 0.75), r = m * rng.range(0.06, 0.1);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0.2 * M_PI, 1.7 * M_PI);
        cairo_stroke(cr);
    }
}

}  // namespace assetgen
