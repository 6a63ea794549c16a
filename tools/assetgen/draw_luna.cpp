// Picture recipes of Luna's screens, each drawn from the points her screens test (manifest
// points are from the bottom-left corner; Cairo draws from the top-left):
//   lunabrush   the toothbrush held by its handle, the bristles at the bottom where the brush
//               meets her mouth and the chocolate (the hit spot at (42.9, 18) of 86 x 260)
//   lunateeth   her open mouth close up, both rows of teeth in the middle where the chocolate
//               lies (240 x 120 at (217.7, 227.6) of 436 x 455), the close button's corner free
//   lunagums    her open mouth for the new teeth: both rows with a gap where each dirty tooth
//               sits (lower at (196.9, 131.6), upper at (298.8, 333.3) of 440 x 460), so a pulled
//               tooth leaves a hole and a new one fills it
//   lunaglass   the magnifying glass that is its own tray tile: the lens round the lens spot
//               ((59.7, 107.9) of 120 x 150) is clear glass, so her open mouth shows through it
//   throatarch  the roof of her throat: an arch with an open middle, so the throat behind and
//               the jumping germs show through
#include <algorithm>

#include "canvas.h"
#include "pictures.h"

namespace assetgen {

void draw_lunabrush(cairo_t* cr, const Entry& e) {
    double w = e.w, h = e.h, lw = 3;
    RGB c = hex(e.colour);
    // Handle, from the top down to the head.
    rrect(cr, w * 0.36, h * 0.02, w * 0.28, h * 0.8, w * 0.14);
    paint_glossy(cr, c, lw, 0, h * 0.82);
    // The head and its bristles, around the spot that touches the teeth.
    double headTop = h * 0.8, headH = h * 0.18;
    rrect(cr, w * 0.1, headTop, w * 0.8, headH, 8);
    paint_shape(cr, white(), {0.5, 0.6, 0.7}, lw);
    set(cr, {0.45, 0.75, 1});
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < 6; ++i) {
        double bx = w * 0.2 + i * w * 0.12;
        cairo_move_to(cr, bx, headTop + headH * 0.2);
        cairo_line_to(cr, bx, headTop + headH * 0.85);
    }
    cairo_stroke(cr);
}

void draw_lunateeth(cairo_t* cr, const Entry& e) {
    double w = e.w, h = e.h;
    RGB c = hex(e.colour);
    // Lips all round, the dark mouth inside.
    ellipse(cr, w / 2, h / 2, w / 2 - 6, h / 2 - 6);
    paint_shape(cr, c, darker(c, 0.45), 8);
    ellipse(cr, w / 2, h / 2, w * 0.4, h * 0.33);
    set(cr, {0.35, 0.08, 0.12});
    cairo_fill(cr);
    ellipse(cr, w / 2, h * 0.74, w * 0.24, h * 0.09);
    set(cr, {1, 0.5, 0.55});
    cairo_fill(cr);
    // Both rows meet in the middle (Cairo y 167..287 holds the chocolate).
    Entry tooth = e;
    tooth.colour = "#ffffff";
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 5; ++i) {
            double tw = w * 0.1, th = h * 0.13;
            double tx = w * 0.23 + i * w * 0.11 - tw / 2 + tw / 2, ty = row == 0 ? h * 0.36 : h * 0.51;
            tooth.set("upper", row == 0 ? "1" : "0");
            item_art(cr, "tooth", tooth, tx, ty, tw, th);
        }
    }
}

void draw_lunagums(cairo_t* cr, const Entry& e) {
    double w = e.w, h = e.h;
    RGB c = hex(e.colour);
    ellipse(cr, w / 2, h / 2, w / 2 - 6, h / 2 - 6);
    paint_shape(cr, c, darker(c, 0.45), 8);
    ellipse(cr, w / 2, h / 2, w * 0.42, h * 0.38);
    set(cr, {0.35, 0.08, 0.12});
    cairo_fill(cr);
    ellipse(cr, w / 2, h * 0.56, w * 0.2, h * 0.08);
    set(cr, {1, 0.5, 0.55});
    cairo_fill(cr);
    // Gums along both rows.
    for (double gy : {h * 0.22, h * 0.8}) {
        rrect(cr, w * 0.14, gy - h * 0.05, w * 0.72, h * 0.1, h * 0.05);
        set(cr, {0.93, 0.45, 0.5});
        cairo_fill(cr);
    }
    // Teeth 55 apart in each row around the dirty tooth's place, which stays empty.
    struct RowOf {
        double gapX, gapY;
        bool upper;
    };
    const RowOf rows[2] = {{298.8, h - 333.3, true}, {196.9, h - 131.6, false}};
    Entry tooth = e;
    tooth.colour = "#ffffff";
    const double tw = 50, th = 62;
    for (const RowOf& r : rows) {
        tooth.set("upper", r.upper ? "1" : "0");
        for (int k = -4; k <= 4; ++k) {
            double tx = r.gapX + k * 55;
            if (k == 0 || tx - tw / 2 < w * 0.15 || tx + tw / 2 > w * 0.85) continue;
            item_art(cr, "tooth", tooth, tx - tw / 2, r.gapY - th / 2, tw, th);
        }
    }
}

void draw_lunaglass(cairo_t* cr, const Entry& e) {
    double w = e.w, h = e.h;
    RGB c = hex(e.colour);
    const double lx = 59.7, ly = h - 107.9, r = std::min(w, h) * 0.3;
    // The tile with a hole for the lens (even-odd), its shadow first.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    rrect(cr, 4, 6, w - 8, h - 8, 22);
    cairo_new_sub_path(cr);
    cairo_arc(cr, lx, ly, r, 0, 6.2831853);
    set(cr, {0, 0, 0}, 0.2);
    cairo_fill(cr);
    rrect(cr, 4, 3, w - 8, h - 9, 22);
    cairo_new_sub_path(cr);
    cairo_arc(cr, lx, ly, r, 0, 6.2831853);
    paint_shape(cr, {1, 0.98, 0.92}, {0.55, 0.45, 0.35}, 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A faint tint on the glass and its rim.
    ellipse(cr, lx, ly, r, r);
    set(cr, {0.8, 0.93, 1}, 0.25);
    cairo_fill_preserve(cr);
    set(cr, {0.3, 0.3, 0.35});
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // The handle towards the lower right.
    cairo_move_to(cr, lx + r * 0.75, ly + r * 0.75);
    cairo_line_to(cr, w * 0.85, h * 0.9);
    set(cr, c);
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void draw_throatarch(cairo_t* cr, const Entry& e) {
    double w = e.w, h = e.h;
    RGB c = hex(e.colour);
    // The outline minus an open middle, filled even-odd.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, h * 0.25);
    cairo_curve_to(cr, w * 0.15, -h * 0.05, w * 0.85, -h * 0.05, w, h * 0.25);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    cairo_move_to(cr, w * 0.1, h);
    cairo_curve_to(cr, w * 0.08, h * 0.2, w * 0.92, h * 0.2, w * 0.9, h);
    cairo_close_path(cr);
    paint_shape(cr, c, darker(c, 0.35), 6);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A soft shine along the roof.
    cairo_move_to(cr, w * 0.2, h * 0.22);
    cairo_curve_to(cr, w * 0.35, h * 0.1, w * 0.65, h * 0.1, w * 0.8, h * 0.22);
    set(cr, lighter(c, 0.4), 0.7);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace assetgen
