// Buddy's own pictures, drawn from the points his screens test: the drip needle (its tip at the
// tip circle near the top left, the hub where the finger holds it), the drip close-up (the drip
// line ending in a port at the connection spot), the hair dryer (its nozzle at the top left,
// where the hot air meets the fur) and the red eye rings (a ring placed inside its picture where
// the lion's eye is, the picture itself staying where the screens put it).
#include <cmath>

#include "canvas.h"
#include "pictures.h"

namespace assetgen {

namespace {

// A manifest point (origin bottom left) in Cairo coordinates.
double fromBottom(const Entry& e, double y) { return e.h - y; }

void line(cairo_t* cr, double x0, double y0, double x1, double y1, RGB c, double width) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

// params: tipx, tipy (the tip, bottom-left origin), hub (the hub's height from the bottom).
void draw_lion_needle(cairo_t* cr, const Entry& e) {
    const double tipX = e.num("tipx", 8), tipY = fromBottom(e, e.num("tipy", 562));
    const double hubY = fromBottom(e, e.num("hub", 491)), cx = e.w / 2;
    // The drip line from the hub down to the bottom edge.
    line(cr, cx, hubY, cx, e.h, {0.55, 0.62, 0.7}, 7);
    line(cr, cx, hubY, cx, e.h, {0.85, 0.93, 1}, 3);
    // The needle from the hub up to its tip.
    line(cr, cx - 2, hubY - 20, tipX, tipY, {0.45, 0.48, 0.52}, 3);
    line(cr, cx - 2, hubY - 20, tipX + 2, tipY + 8, {0.85, 0.87, 0.9}, 1.2);
    // The hub the finger holds.
    rrect(cr, cx - 14, hubY - 24, 28, 34, 6);
    paint_shape(cr, hex(e.colour), darker(hex(e.colour), 0.5), 2.5);
    rrect(cr, cx - 9, hubY - 12, 18, 10, 3);
    set(cr, {0.3, 0.7, 0.95});
    cairo_fill(cr);
}

// params: portx, porty (the connection, bottom-left origin).
void draw_lion_drip_closeup(cairo_t* cr, const Entry& e) {
    const double w = e.w, h = e.h;
    const double px = e.num("portx", 209), py = fromBottom(e, e.num("porty", 227));
    ellipse(cr, w / 2, h / 2, w / 2 - 10, h / 2 - 10);
    paint_shape(cr, hex(e.colour), {0.35, 0.3, 0.35}, 16);
    // The drip chamber at the top, a drop falling in it.
    const double chamberX = w * 0.5, chamberTop = h * 0.16;
    rrect(cr, chamberX - 55, chamberTop, 110, 150, 30);
    paint_shape(cr, {0.86, 0.95, 1}, {0.35, 0.5, 0.65}, 5);
    rrect(cr, chamberX - 45, chamberTop + 80, 90, 62, 20);
    set(cr, {0.3, 0.7, 0.95});
    cairo_fill(cr);
    ellipse(cr, chamberX, chamberTop + 45, 9, 13);
    set(cr, {0.3, 0.7, 0.95});
    cairo_fill(cr);
    // The line runs down and curves to the port, which waits open for the needle.
    const double lineTop = chamberTop + 150;
    cairo_move_to(cr, chamberX, lineTop);
    cairo_curve_to(cr, chamberX, lineTop + 60, px + 40, py - 70, px + 22, py - 18);
    set(cr, {0.55, 0.62, 0.7});
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, {0.88, 0.95, 1});
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    rrect(cr, px - 20, py - 30, 40, 34, 8);
    paint_shape(cr, {0.95, 0.77, 0.3}, {0.55, 0.4, 0.15}, 4);
    ellipse(cr, px, py, 12, 12);
    paint_shape(cr, {0.2, 0.2, 0.25}, {0.55, 0.4, 0.15}, 3);
}

// params: nozzlex, nozzley (the nozzle's mouth, bottom-left origin).
void draw_lion_dryer(cairo_t* cr, const Entry& e) {
    const RGB c = hex(e.colour), edge = darker(c, 0.55);
    const double nx = e.num("nozzlex", 15), ny = fromBottom(e, e.num("nozzley", 142));
    const double bx = e.w * 0.6, by = e.h * 0.42, r = e.w * 0.26;
    // The handle down to the bottom right.
    cairo_save(cr);
    cairo_translate(cr, bx + r * 0.3, by + r * 0.6);
    cairo_rotate(cr, -0.35);
    rrect(cr, -16, 0, 32, e.h * 0.45, 12);
    paint_shape(cr, c, edge, 4);
    cairo_restore(cr);
    // The barrel from the body to the nozzle at the top left.
    const double ang = std::atan2(ny - by, nx - bx), len = std::hypot(nx - bx, ny - by);
    cairo_save(cr);
    cairo_translate(cr, bx, by);
    cairo_rotate(cr, ang);
    rrect(cr, 0, -22, len - 8, 44, 14);
    paint_shape(cr, c, edge, 4);
    rrect(cr, len - 18, -26, 18, 52, 6);
    paint_shape(cr, darker(c, 0.25), edge, 4);
    cairo_restore(cr);
    ellipse(cr, bx, by, r, r);
    paint_glossy(cr, c, 4, by - r, by + r);
    ellipse(cr, bx, by, r * 0.45, r * 0.45);
    paint_shape(cr, white(), edge, 3);
}

// params: ringx (the ring's centre from the left edge; default the middle).
void draw_lion_red_eye(cairo_t* cr, const Entry& e) {
    const RGB c = hex(e.colour);
    const double cx = e.num("ringx", e.w / 2), cy = e.h / 2, rw = e.num("ringw", e.w), rh = e.h;
    ellipse(cr, cx, cy, rw * 0.45, rh * 0.42);
    set(cr, c, 0.55);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + 0.3;
        cairo_move_to(cr, cx + rw * 0.2 * std::cos(a), cy + rh * 0.2 * std::sin(a));
        cairo_line_to(cr, cx + rw * 0.42 * std::cos(a), cy + rh * 0.4 * std::sin(a));
    }
    set(cr, darker(c, 0.2), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace assetgen
