// Lola the pony's head (see draw_lola.h). The head is a long face: a round crown holding the eyes
// that narrows into a muzzle below them; the muzzle's lighter patch holds the mouth point, with
// the nostrils at its upper corners. The mane falls behind the far side of the head and a
// forelock hangs between the ears, always above the eyes.
#include "draw_lola.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

struct HeadShape {
    double cx, top, crown, rc, rm, bottom, eyeLine;
};

HeadShape shape_of(const PonyFace& p) {
    HeadShape h;
    const double span = std::max(30.0, p.my - p.ey);
    h.cx = p.ex;
    h.eyeLine = p.ey;
    h.rc = std::min({p.d + p.rx + span * 0.32, h.cx - p.x0 - p.lw * 2, p.x1 - h.cx - p.lw * 2});
    h.rc = std::max(h.rc, p.d + p.rx + 6);
    h.rm = h.rc * 0.56;
    h.top = std::max(p.y0 + p.lw + span * 0.3, p.ey - span * 1.05);
    h.crown = p.ey - span * 0.05;
    h.bottom = std::min(p.y1 - p.lw, p.my + span * 0.72);
    return h;
}

// The outline, clockwise from the top of the crown: round over the eyes, in along the cheeks,
// round under the muzzle.
void head_path(cairo_t* cr, const HeadShape& h, double my) {
    const double cx = h.cx, rc = h.rc, rm = h.rm;
    cairo_move_to(cr, cx, h.top);
    cairo_curve_to(cr, cx + rc * 0.6, h.top, cx + rc, h.crown - (h.crown - h.top) * 0.6, cx + rc, h.crown);
    cairo_curve_to(cr, cx + rc, h.crown + (my - h.crown) * 0.45, cx + rm * 1.02, my - (my - h.crown) * 0.35, cx + rm,
                   my);
    cairo_curve_to(cr, cx + rm, h.bottom - (h.bottom - my) * 0.1, cx + rm * 0.55, h.bottom, cx, h.bottom);
    cairo_curve_to(cr, cx - rm * 0.55, h.bottom, cx - rm, h.bottom - (h.bottom - my) * 0.1, cx - rm, my);
    cairo_curve_to(cr, cx - rm * 1.02, my - (my - h.crown) * 0.35, cx - rc, h.crown + (my - h.crown) * 0.45, cx - rc,
                   h.crown);
    cairo_curve_to(cr, cx - rc, h.crown - (h.crown - h.top) * 0.6, cx - rc * 0.6, h.top, cx, h.top);
    cairo_close_path(cr);
}

// The mane behind the right side of the head: locks from the crown down past the cheek.
void back_mane(cairo_t* cr, const PonyFace& p, const HeadShape& h) {
    const double cx = h.cx, rc = h.rc;
    const double reach = std::min(p.x1 - p.lw, cx + rc * 1.22);
    const double low = std::min(p.y1 - p.lw, h.bottom - (h.bottom - p.my) * 0.2);
    cairo_move_to(cr, cx + rc * 0.1, h.top - p.lw);
    cairo_curve_to(cr, cx + rc * 0.9, h.top - (h.crown - h.top) * 0.15, reach, h.crown - (h.crown - h.top) * 0.5, reach,
                   h.crown);
    // scalloped lower edge, three locks
    const double y2 = p.my, y3 = low;
    cairo_curve_to(cr, reach + rc * 0.02, (h.crown + y2) / 2, reach - rc * 0.02, y2, cx + rc * 1.05,
                   y2 + (y3 - y2) * 0.4);
    cairo_curve_to(cr, cx + rc * 1.0, y3, cx + rc * 0.85, y3, cx + rc * 0.78, y3 - (y3 - y2) * 0.2);
    cairo_curve_to(cr, cx + rc * 0.7, y2, cx + rc * 0.75, h.crown, cx + rc * 0.6, h.crown - (h.crown - h.top) * 0.4);
    cairo_close_path(cr);
    paint_shape(cr, p.mane, darker(p.mane, 0.4), p.lw);
}

// Where the picture leaves room above the crown, the mane stands up in a crest leaning to the
// mane's side (the treatment's germs jump in it).
void crest(cairo_t* cr, const PonyFace& p, const HeadShape& h) {
    const double span = std::max(30.0, p.my - p.ey);
    if (h.top - p.y0 < span * 0.5) return;
    const double cx = h.cx, rc = h.rc, peak = p.y0 + p.lw * 1.5, foot = h.top + (h.crown - h.top) * 0.25;
    cairo_move_to(cr, cx - rc * 0.3, foot);
    cairo_curve_to(cr, cx - rc * 0.35, h.top - (h.top - peak) * 0.5, cx - rc * 0.05, peak, cx + rc * 0.2, peak + p.lw);
    cairo_curve_to(cr, cx + rc * 0.3, peak + (h.top - peak) * 0.25, cx + rc * 0.4, peak, cx + rc * 0.55,
                   peak + p.lw * 2);
    cairo_curve_to(cr, cx + rc * 0.75, h.top - (h.top - peak) * 0.3, cx + rc * 0.7, foot, cx + rc * 0.6, foot);
    cairo_close_path(cr);
    paint_shape(cr, p.mane, darker(p.mane, 0.4), p.lw);
}

void ears(cairo_t* cr, const PonyFace& p, const HeadShape& h) {
    const double span = std::max(30.0, p.my - p.ey);
    for (int s = -1; s <= 1; s += 2) {
        const double bx = h.cx + s * h.rc * 0.5, by = h.top + (h.crown - h.top) * 0.18;
        const double tipx = h.cx + s * h.rc * 0.72, tipy = std::max(p.y0 + p.lw, h.top - span * 0.48);
        const double wdt = h.rc * 0.2;
        cairo_move_to(cr, bx - wdt, by);
        cairo_curve_to(cr, bx - wdt * 0.9, by - span * 0.2, tipx - wdt * 0.4, tipy + span * 0.05, tipx, tipy);
        cairo_curve_to(cr, tipx + wdt * 0.5, tipy + span * 0.1, bx + wdt * 1.1, by - span * 0.15, bx + wdt, by);
        cairo_close_path(cr);
        paint_shape(cr, p.skin, p.dark, p.lw);
        cairo_move_to(cr, bx - wdt * 0.45, by - span * 0.02);
        cairo_curve_to(cr, bx - wdt * 0.4, by - span * 0.15, tipx - wdt * 0.1, tipy + span * 0.12, tipx,
                       tipy + span * 0.1);
        cairo_curve_to(cr, tipx + wdt * 0.2, tipy + span * 0.15, bx + wdt * 0.5, by - span * 0.1, bx + wdt * 0.45,
                       by - span * 0.02);
        cairo_close_path(cr);
        set(cr, {1, 0.72, 0.82});
        cairo_fill(cr);
    }
}

// The forelock: three locks from between the ears over the forehead, ending above the eyes.
void forelock(cairo_t* cr, const PonyFace& p, const HeadShape& h) {
    const double cx = h.cx, rc = h.rc;
    const double low = std::min(p.ey - p.ry - p.lw * 2, h.top + (h.crown - h.top) * 0.75);
    cairo_move_to(cr, cx - rc * 0.55, h.top + (h.crown - h.top) * 0.12);
    cairo_curve_to(cr, cx - rc * 0.3, h.top - (h.crown - h.top) * 0.25, cx + rc * 0.35,
                   h.top - (h.crown - h.top) * 0.25, cx + rc * 0.6, h.top + (h.crown - h.top) * 0.1);
    cairo_curve_to(cr, cx + rc * 0.45, h.top + (low - h.top) * 0.5, cx + rc * 0.3, low, cx + rc * 0.18, low);
    cairo_curve_to(cr, cx + rc * 0.12, low - (low - h.top) * 0.35, cx + rc * 0.02, low - (low - h.top) * 0.3,
                   cx - rc * 0.05, low - (low - h.top) * 0.1);
    cairo_curve_to(cr, cx - rc * 0.12, low - (low - h.top) * 0.4, cx - rc * 0.25, low - (low - h.top) * 0.3,
                   cx - rc * 0.3, low - (low - h.top) * 0.05);
    cairo_curve_to(cr, cx - rc * 0.45, low - (low - h.top) * 0.3, cx - rc * 0.6, h.top + (h.crown - h.top) * 0.3,
                   cx - rc * 0.55, h.top + (h.crown - h.top) * 0.12);
    cairo_close_path(cr);
    paint_shape(cr, p.mane, darker(p.mane, 0.4), p.lw);
    // a highlight strand
    cairo_move_to(cr, cx - rc * 0.2, h.top + (low - h.top) * 0.05);
    cairo_curve_to(cr, cx - rc * 0.05, h.top + (low - h.top) * 0.3, cx + rc * 0.05, h.top + (low - h.top) * 0.5,
                   cx + rc * 0.02, h.top + (low - h.top) * 0.75);
    set(cr, lighter(p.mane, 0.35));
    cairo_set_line_width(cr, std::max(2.0, p.lw * 0.8));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The lighter muzzle with its nostrils; the mouth point sits in its lower half.
void muzzle(cairo_t* cr, const PonyFace& p, const HeadShape& h) {
    const double span = std::max(30.0, p.my - p.ey);
    const double upper = p.my - span * 0.55, lower = h.bottom - p.lw * 1.2;
    const double rx = h.rm - p.lw * 1.2, ry = (lower - upper) / 2;
    ellipse(cr, h.cx, (upper + lower) / 2, rx, ry);
    paint_shape(cr, p.light, mix(p.light, p.dark, 0.3), p.lw * 0.7);
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        cairo_translate(cr, h.cx + s * rx * 0.5, upper + ry * 0.45);
        cairo_rotate(cr, s * 0.45);
        ellipse(cr, 0, 0, span * 0.05 + 2, span * 0.085 + 3);
        set(cr, darker(p.skin, 0.5));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

}  // namespace

void pony_head(cairo_t* cr, const PonyFace& p) {
    const HeadShape h = shape_of(p);
    back_mane(cr, p, h);
    crest(cr, p, h);
    ears(cr, p, h);
    head_path(cr, h, p.my);
    paint_shape(cr, p.skin, p.dark, p.lw);
    muzzle(cr, p, h);
    forelock(cr, p, h);
}

namespace {

// The purple fly in an (x, y, w, h) frame: see-through wings over a striped body, big red eyes.
void fly_frame(cairo_t* cr, int i, double x, double y, double w, double h) {
    const double cx = x + w * 0.55, cy = y + h * 0.6, m = std::min(w, h);
    const double lift = i == 0 ? 1.0 : 0.35;
    for (int k = -1; k <= 1; k += 2) {  // wings
        cairo_save(cr);
        cairo_translate(cr, cx + k * m * 0.08, cy - m * 0.12);
        cairo_rotate(cr, k * (0.5 + 0.35 * (1 - lift)) - 0.1);
        ellipse(cr, 0, -m * 0.2, m * 0.13, m * 0.24);
        paint_shape(cr, {0.88, 0.95, 1}, {0.45, 0.55, 0.7}, 1.5, 0.8);
        cairo_restore(cr);
    }
    set(cr, {0.15, 0.1, 0.2});
    cairo_set_line_width(cr, 2);
    for (int k = -1; k <= 1; ++k) {  // legs
        cairo_move_to(cr, cx + k * m * 0.12, cy + m * 0.12);
        cairo_line_to(cr, cx + k * m * 0.18, cy + m * 0.3);
    }
    cairo_stroke(cr);
    ellipse(cr, cx + m * 0.05, cy + m * 0.02, m * 0.26, m * 0.16);  // body
    paint_shape(cr, {0.58, 0.3, 0.8}, {0.25, 0.1, 0.35}, 2);
    for (int k = 0; k < 2; ++k) {
        cairo_move_to(cr, cx + m * (0.04 + k * 0.1), cy - m * 0.12);
        cairo_line_to(cr, cx + m * (0.04 + k * 0.1), cy + m * 0.16);
    }
    set(cr, {0.35, 0.15, 0.5});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipse(cr, cx - m * 0.24, cy, m * 0.13, m * 0.13);  // head
    paint_shape(cr, {0.3, 0.15, 0.4}, {0.15, 0.05, 0.2}, 2);
    for (int k = -1; k <= 1; k += 2) {
        ellipse(cr, cx - m * 0.3, cy + k * m * 0.07, m * 0.07, m * 0.06);
        paint_shape(cr, {0.9, 0.2, 0.25}, {0.4, 0.05, 0.1}, 1.2);
        ellipse(cr, cx - m * 0.32, cy + k * m * 0.07 - 2, 1.6, 1.6);
        set(cr, white());
        cairo_fill(cr);
    }
}

// Scissors in a frame whose cut point is `cut` (Cairo coordinates): the blades run from the
// pivot through the cut point; open, the point lies between them; shut, on their meeting line.
void scissors_frame(cairo_t* cr, int i, double x, double y, double w, double h, double cutX, double cutY) {
    const double px = x + w * 0.56, py = y + h * 0.6;  // pivot
    const double cx = x + cutX, cy = y + cutY;
    const double dir = std::atan2(cy - py, cx - px), reach = std::hypot(cx - px, cy - py) * 1.35;
    const double open = i == 0 ? 0.32 : 0.0;
    for (int k = -1; k <= 1; k += 2) {
        const double a = dir + k * open / 2;
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, a);
        cairo_move_to(cr, -2, -6 * k);  // a blade: straight edge towards the other, curved back
        cairo_line_to(cr, reach, -0.5 * k);
        cairo_curve_to(cr, reach * 0.7, 7 * k, reach * 0.3, 9 * k, -2, 7 * k);
        cairo_close_path(cr);
        paint_shape(cr, {0.82, 0.85, 0.9}, {0.35, 0.38, 0.45}, 2);
        // the handle behind the pivot, a ring
        const double hx = -reach * 0.42, hy = 13.0 * k;
        cairo_move_to(cr, 0, 4 * k);
        cairo_line_to(cr, hx + 8, hy);
        set(cr, {0.85, 0.2, 0.25});
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        ellipse(cr, hx, hy, 11, 9);
        set(cr, {0.85, 0.2, 0.25});
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    ellipse(cr, px, py, 4, 4);  // the screw
    paint_shape(cr, {0.55, 0.58, 0.65}, {0.25, 0.28, 0.3}, 1.5);
}

}  // namespace

void draw_lola_atlas(cairo_t* cr, const Entry& e) {
    const int fw = static_cast<int>(e.num("fw")), fh = static_cast<int>(e.num("fh"));
    const int n = static_cast<int>(split(e.get("frames"), ',').size());
    const std::string art = e.get("art");
    for (int i = 0; i < n; ++i) {
        cairo_save(cr);
        cairo_rectangle(cr, i * fw, 0, fw, fh);
        cairo_clip(cr);
        if (art == "fly") fly_frame(cr, i, i * fw, 0, fw, fh);
        if (art == "scissors") scissors_frame(cr, i, i * fw, 0, fw, fh, 24.9212, fh - 91.7831);
        cairo_restore(cr);
    }
}

}  // namespace assetgen
