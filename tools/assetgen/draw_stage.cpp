// The stage screens' close-up pictures (see draw_stage.h). Manifest points have their origin at
// the bottom left; everything here is drawn in Cairo's top-left space after flipping them.
#include "draw_stage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas.h"

namespace assetgen {

namespace {

struct P {
    double x, y;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, double s) { return {a.x * s, a.y * s}; }
double len(P a) { return std::hypot(a.x, a.y); }
P unit(P a) {
    double l = len(a);
    return l > 0 ? a * (1 / l) : P{1, 0};
}
P normal(P u) { return {-u.y, u.x}; }

// The manifest's points (pairs, bottom-left origin) in Cairo space.
std::vector<P> points_of(const Entry& e, const char* key) {
    std::vector<double> v = e.nums(key);
    std::vector<P> out;
    for (size_t i = 0; i + 1 < v.size(); i += 2) out.push_back({v[i], e.h - v[i + 1]});
    return out;
}

const RGB kBone{0.93, 0.95, 0.96};
const RGB kBoneLine{0.42, 0.5, 0.6};
const RGB kXrayBone{0.87, 0.96, 1};
const RGB kXrayDark{0.06, 0.11, 0.19};
const RGB kXrayRim{0.3, 0.5, 0.66};

// A bone's shaft from a to b, t thick; `knob_a`/`knob_b` round the end into a double knuckle,
// otherwise the end is broken off in a zigzag. Adds to the current path.
void bone_path(cairo_t* cr, P a, P b, double t, bool knob_a, bool knob_b) {
    P u = unit(b - a), n = normal(u);
    double r = t / 2;
    auto end = [&](P c, P out, bool knob) {
        if (knob) {
            for (int s = -1; s <= 1; s += 2) {
                P k = c + n * (s * r * 0.95) + out * (r * 0.25);
                cairo_new_sub_path(cr);
                cairo_arc(cr, k.x, k.y, r * 1.05, 0, 2 * M_PI);
            }
        }
    };
    // the shaft with its broken ends, as one polygon
    cairo_new_sub_path(cr);
    P p0 = a + n * r, p1 = b + n * r;
    cairo_move_to(cr, p0.x, p0.y);
    cairo_line_to(cr, p1.x, p1.y);
    for (int i = 1; i <= 3; ++i) {  // the end at b
        P q = b + n * (r - i * t / 4) + u * ((i % 2 ? 1 : -1) * (knob_b ? 0 : r * 0.35));
        cairo_line_to(cr, q.x, q.y);
    }
    P p2 = b - n * r, p3 = a - n * r;
    cairo_line_to(cr, p2.x, p2.y);
    cairo_line_to(cr, p3.x, p3.y);
    for (int i = 1; i <= 3; ++i) {  // the end at a
        P q = a - n * (r - i * t / 4) + u * ((i % 2 ? -1 : 1) * (knob_a ? 0 : r * 0.35));
        cairo_line_to(cr, q.x, q.y);
    }
    cairo_close_path(cr);
    end(a, u * -1, knob_a);
    end(b, u, knob_b);
}

// Outline first, fill over it: overlapping parts (shaft and knuckles) read as one shape.
void paint_union(cairo_t* cr, RGB fill, RGB line, double lw, double alpha = 1) {
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set(cr, line, alpha);
    cairo_set_line_width(cr, 2 * lw);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    set(cr, fill, alpha);
    cairo_fill(cr);
    cairo_path_destroy(path);
}

// A few short strokes of fur along the edge from a to b, pointing along `out`.
void fur_edge(cairo_t* cr, P a, P b, P out, int tufts, double len_, RGB fill, RGB line, double lw) {
    P u = b - a;
    for (int i = 0; i < tufts; ++i) {
        double t0 = (i + 0.0) / tufts, t1 = (i + 1.0) / tufts, tm = (t0 + t1) / 2;
        P s = a + u * t0, e2 = a + u * t1, tip = a + u * (tm + 0.35 / tufts) + out * len_;
        P c1 = s + out * (len_ * 0.9), c2 = tip - u * (0.15 / tufts);
        cairo_move_to(cr, s.x, s.y);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, tip.x, tip.y);
        cairo_curve_to(cr, tip.x - out.x * len_ * 0.3, tip.y - out.y * len_ * 0.3, e2.x, e2.y, e2.x, e2.y);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_path_t* path = cairo_copy_path(cr);
    set(cr, line);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    set(cr, fill);
    cairo_fill(cr);
    cairo_path_destroy(path);
}

}  // namespace

// --- x-ray film ---

// Drawn for Trixie's figure (a 408 x 585 picture over her: head with ears, round body, arms and
// feet, the tail on the right) and scaled to the others, whose silhouette is the head and body.
void draw_xray_film(cairo_t* cr, const Entry& e) {
    double sx = e.w / 408.0, sy = e.h / 585.0;
    bool cat = e.get("animal") == "cat";
    cairo_scale(cr, sx, sy);
    // the silhouette: dark and opaque, so nothing of the room shows through the patient
    if (cat) {
        for (int s = -1; s <= 1; s += 2) {
            double ex = 204 + s * 165;
            cairo_move_to(cr, ex - s * 20, 150);
            cairo_line_to(cr, ex + s * 2, 8);
            cairo_line_to(cr, ex - s * 110, 80);
            cairo_close_path(cr);
        }
        cairo_move_to(cr, 322, 535);
        cairo_curve_to(cr, 400, 480, 395, 380, 372, 325);
        cairo_set_line_width(cr, 30);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        set(cr, kXrayDark);
        cairo_stroke(cr);
    }
    ellipse(cr, 204, 205, 196, 145);
    cairo_new_sub_path(cr);
    ellipse(cr, 205, 440, 188, 120);
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_sub_path(cr);
        ellipse(cr, 205 + s * 85, 562, 46, 24);
    }
    paint_union(cr, kXrayDark, kXrayRim, 2.5);
    if (cat) {
        for (int s = -1; s <= 1; s += 2) {
            double ex = 204 + s * 165;
            cairo_move_to(cr, ex - s * 20, 150);
            cairo_line_to(cr, ex + s * 2, 8);
            cairo_line_to(cr, ex - s * 110, 80);
            set(cr, kXrayRim);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    }
    auto bone = [&](P a, P b, double t) {
        bone_path(cr, a, b, t, true, true);
        paint_union(cr, kXrayBone, mix(kXrayBone, kXrayRim, 0.6), 1.5);
    };
    // skull with dark sockets, a nose hole and the jaw
    ellipse(cr, 204, 198, 150, 112);
    paint_shape(cr, mix(kXrayBone, kXrayDark, 0.15), mix(kXrayBone, kXrayRim, 0.5), 4);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, 204 + s * 56, 188, 34, 30);
        set(cr, kXrayDark);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 194, 236);
    cairo_line_to(cr, 214, 236);
    cairo_line_to(cr, 204, 252);
    cairo_close_path(cr);
    set(cr, kXrayDark);
    cairo_fill(cr);
    cairo_move_to(cr, 140, 282);
    cairo_curve_to(cr, 170, 312, 238, 312, 268, 282);
    set(cr, kXrayDark);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // spine, ribs, pelvis
    for (int i = 0; i < 9; ++i) {
        rrect(cr, 193, 338 + i * 21, 22, 16, 5);
        paint_shape(cr, kXrayBone, kXrayRim, 1.5);
    }
    for (int i = 0; i < 4; ++i) {
        double y = 372 + i * 24;
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, 204 + s * 12, y);
            cairo_curve_to(cr, 204 + s * 90, y - 14, 204 + s * (118 - i * 8), y + 22, 204 + s * (84 - i * 6), y + 40);
        }
        set(cr, kXrayBone);
        cairo_set_line_width(cr, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    ellipse(cr, 205, 528, 68, 22);
    paint_shape(cr, kXrayBone, kXrayRim, 2);
    // arms (the upper arm on the left runs through the hurt spot), feet, the tail's bones
    for (int s = -1; s <= 1; s += 2) {
        P shoulder{204.0 + s * 104, 376}, elbow{204.0 + s * 122, 455}, wrist{204.0 + s * 110, 512};
        bone(shoulder, elbow, 16);
        bone(elbow, wrist, 13);
        for (int k = -1; k <= 1; ++k) {
            ellipse(cr, wrist.x + k * 9, wrist.y + 14, 4, 7);
            set(cr, kXrayBone);
            cairo_fill(cr);
        }
        bone({205.0 + s * 45, 540}, {205.0 + s * 85, 560}, 14);
    }
    if (cat) {
        for (int i = 0; i < 9; ++i) {
            double t = i / 8.0;
            double x = 330 + 62 * std::sin(t * 2.2), y = 525 - 200 * t;
            ellipse(cr, x, y, 8 - 3 * t, 6 - 2 * t);
            set(cr, kXrayBone);
            cairo_fill(cr);
        }
    }
}

// --- Trixie's bone game ---

namespace {

// The arm's outline around its bone path: from off the left edge to the wrist, narrowing, with
// the paw past the wrist. Returns the paw's centre.
struct Arm {
    P shoulder, wrist, paw;
    double hw0, hw1, pr;
};

Arm arm_of(const Entry& e) {
    std::vector<P> j = points_of(e, "points");
    if (j.size() < 2) j = {{e.w * 0.3, e.h * 0.6}, {e.w * 0.85, e.h * 0.15}};
    P u = unit(j.back() - j.front());
    Arm a;
    a.shoulder = j.front() - u * ((j.front().x + 40) / std::max(0.2, u.x));
    a.wrist = j.back();
    a.hw0 = e.h * 0.16;
    a.hw1 = e.h * 0.09;
    a.pr = e.h * 0.11;
    // the paw bends down from the wrist (the path ends near the top), kept inside the picture
    a.paw = a.wrist + normal(u) * (a.pr * 0.9) + u * (a.pr * 0.4);
    a.paw.x = std::min(a.paw.x, e.w - a.pr * 1.35 - 6);
    a.paw.y = std::max(a.paw.y, a.pr + 6);
    return a;
}

void arm_outline(cairo_t* cr, const Arm& a) {
    P u = unit(a.wrist - a.shoulder), n = normal(u);
    P p0 = a.shoulder + n * a.hw0, p1 = a.wrist + n * a.hw1, p2 = a.wrist - n * a.hw1, p3 = a.shoulder - n * a.hw0;
    cairo_move_to(cr, p0.x, p0.y);
    cairo_line_to(cr, p1.x, p1.y);
    cairo_line_to(cr, p2.x, p2.y);
    cairo_line_to(cr, p3.x, p3.y);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    ellipse(cr, a.paw.x, a.paw.y, a.pr * 1.2, a.pr);
}

}  // namespace

void draw_furarm(cairo_t* cr, const Entry& e) {
    Arm a = arm_of(e);
    P u = unit(a.wrist - a.shoulder), n = normal(u);
    std::vector<P> j = points_of(e, "points");
    if (e.num("bones") > 0) {
        // the x-ray: the arm dark, the bone bright up to the break and past it to the paw
        arm_outline(cr, a);
        paint_union(cr, kXrayDark, kXrayRim, 3, 0.92);
        if (j.size() >= 2) {
            // the upper arm's bone ends in the elbow, short of the first piece's knuckle
            double t = e.h * 0.045;
            bone_path(cr, a.shoulder - u * 20, j.front() - u * (t * 1.3), t, true, true);
            paint_union(cr, kXrayBone, kXrayRim, 2);
            paint_union(cr, kXrayBone, kXrayRim, 2);
        }
        for (int k = -1; k <= 2; ++k) {  // the paw's little bones fanning out
            P d = unit(u + n * (0.6 + (k - 0.5) * 0.35));
            P s = a.paw - u * (a.pr * 0.2), t = s + d * (a.pr * 0.95);
            bone_path(cr, s, t, a.pr * 0.16, true, true);
            paint_union(cr, kXrayBone, kXrayRim, 1.2);
        }
        return;
    }
    RGB fur = hex(e.colour, {0.6, 0.64, 0.69}), line = darker(fur, 0.6), light = lighter(fur, 0.25);
    double lw = 4;
    // fur tufts along both edges, then the arm and the paw over them
    P p0 = a.shoulder + n * a.hw0, p1 = a.wrist + n * a.hw1, p2 = a.wrist - n * a.hw1, p3 = a.shoulder - n * a.hw0;
    fur_edge(cr, p0, p1, n, 26, 10, fur, line, lw);
    fur_edge(cr, p3, p2, n * -1, 26, 10, fur, line, lw);
    arm_outline(cr, a);
    paint_union(cr, fur, line, lw);
    fur_edge(cr, a.paw + n * (a.pr * 0.9) - u * (a.pr * 0.2), a.paw - n * (a.pr * 0.9) - u * (a.pr * 0.2), u * -1, 3, 0,
             fur, fur, 0.1);
    // round: a shade along the lower side, light along the upper, and strokes of fur
    for (int side = -1; side <= 1; side += 2) {
        P q0 = a.shoulder + n * (side * a.hw0 * 0.55), q1 = a.wrist + n * (side * a.hw1 * 0.55);
        cairo_move_to(cr, q0.x, q0.y);
        cairo_line_to(cr, q1.x, q1.y);
        if (side > 0)
            set(cr, darker(fur, 0.18), 0.8);
        else
            set(cr, light, 0.7);
        cairo_set_line_width(cr, a.hw1 * 0.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    Rng rng(e.path);
    for (int i = 0; i < 26; ++i) {
        double t = rng.range(0.05, 0.95), side = rng.range(-0.7, 0.7);
        P c = a.shoulder + (a.wrist - a.shoulder) * t + n * (side * (a.hw0 + (a.hw1 - a.hw0) * t));
        P d = unit(u * 1.0 + n * (side * 0.6));
        cairo_move_to(cr, c.x, c.y);
        cairo_line_to(cr, c.x + d.x * 14, c.y + d.y * 14);
    }
    set(cr, line, 0.45);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // the paw: toes round its far edge with pink beans
    for (int k = -1; k <= 2; ++k) {
        P d = unit(u + n * (0.6 + (k - 0.5) * 0.5));
        P c = a.paw + d * (a.pr * 0.95);
        ellipse(cr, c.x, c.y, a.pr * 0.34, a.pr * 0.34);
        paint_shape(cr, fur, line, lw * 0.8);
        ellipse(cr, c.x - d.x * 4, c.y - d.y * 4, a.pr * 0.14, a.pr * 0.14);
        set(cr, {0.96, 0.6, 0.68});
        cairo_fill(cr);
    }
    ellipse(cr, a.paw.x, a.paw.y, a.pr * 1.2, a.pr);
    set(cr, fur);
    cairo_fill(cr);
    ellipse(cr, a.paw.x + u.x * 6, a.paw.y + u.y * 6, a.pr * 0.42, a.pr * 0.36);
    set(cr, {0.96, 0.6, 0.68});
    cairo_fill(cr);
}

void draw_bonepiece(cairo_t* cr, const Entry& e) {
    std::vector<P> j = points_of(e, "points");
    if (j.size() < 2) j = {{e.w * 0.15, e.h * 0.5}, {e.w * 0.85, e.h * 0.5}};
    int n = static_cast<int>(e.num("piece", 1));
    double t = std::min(e.w, e.h) * 0.32;
    bone_path(cr, j[0], j[1], t, n == 1, n == 4);
    paint_union(cr, kBone, kBoneLine, 2.5);
    // a soft highlight along the shaft
    P u = unit(j[1] - j[0]), nn = normal(u);
    P a = j[0] + u * (t * 0.4) - nn * (t * 0.18), b = j[1] - u * (t * 0.4) - nn * (t * 0.18);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    set(cr, white(), 0.9);
    cairo_set_line_width(cr, t * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void draw_bonegaps(cairo_t* cr, const Entry& e) {
    std::vector<P> j = points_of(e, "points");
    if (j.size() < 5) return;
    double t = e.h * 0.14;
    for (int i = 0; i < 4; ++i) {
        P u = unit(j[size_t(i) + 1] - j[size_t(i)]);
        // each gap a little short of its joints, so the four read as separate pieces
        bone_path(cr, j[size_t(i)] + u * 2, j[size_t(i) + 1] - u * 2, t, i == 0, i == 3);
        cairo_path_t* path = cairo_copy_path(cr);
        set(cr, kXrayDark, 0.75);
        cairo_fill(cr);
        cairo_append_path(cr, path);
        double dash[] = {7, 5};
        cairo_set_dash(cr, dash, 2, 0);
        set(cr, {0.75, 0.92, 1});
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_path_destroy(path);
        P c = (j[size_t(i)] + j[size_t(i) + 1]) * 0.5;
        text_fit(cr, std::to_string(i + 1), c.x, c.y, t, t * 0.8, {0.75, 0.92, 1}, kXrayDark, 0);
    }
}

void draw_wrapstrip(cairo_t* cr, const Entry& e) {
    std::vector<P> c = points_of(e, "point");
    P m = c.empty() ? P{e.w / 2.0, e.h / 2.0} : c[0];
    double half = e.num("half", e.h * 0.16), bow = half * 0.22, w = e.w;
    RGB gauze = hex(e.colour, {1, 1, 1}), edge = {0.72, 0.74, 0.78};
    // the wrap round the arm: both edges bow the same way, as round a limb
    auto band = [&] {
        cairo_move_to(cr, 0, m.y - half);
        cairo_curve_to(cr, w * 0.33, m.y - half + bow, w * 0.66, m.y - half + bow, w, m.y - half);
        cairo_line_to(cr, w, m.y + half);
        cairo_curve_to(cr, w * 0.66, m.y + half + bow, w * 0.33, m.y + half + bow, 0, m.y + half);
        cairo_close_path(cr);
    };
    band();
    set(cr, gauze);
    cairo_fill(cr);
    // the turns of the bandage, each overlapping the last, and a shade on the far side
    for (int i = 1; i < 4; ++i) {
        double y = m.y - half + i * half / 2;
        cairo_move_to(cr, 0, y + bow * 0.2);
        cairo_curve_to(cr, w * 0.33, y + bow, w * 0.66, y + bow, w, y + bow * 0.2);
    }
    set(cr, edge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, m.y + half * 0.7);
    cairo_curve_to(cr, w * 0.33, m.y + half * 0.7 + bow, w * 0.66, m.y + half * 0.7 + bow, w, m.y + half * 0.7);
    cairo_line_to(cr, w, m.y + half);
    cairo_curve_to(cr, w * 0.66, m.y + half + bow, w * 0.33, m.y + half + bow, 0, m.y + half);
    cairo_close_path(cr);
    set(cr, {0.6, 0.64, 0.7}, 0.3);
    cairo_fill(cr);
    band();
    set(cr, darker(edge, 0.3));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// --- the bandage on Trixie's arm ---

// Three turns of bandage round the arm, centred on point=X,Y: the arm runs tilt=DEG from the
// vertical (its lower end to the right), the wrap is reach=R either side of it and half=H along it.
void draw_armwrap(cairo_t* cr, const Entry& e) {
    std::vector<P> c = points_of(e, "point");
    P m = c.empty() ? P{e.w / 2.0, e.h / 2.0} : c[0];
    double reach = e.num("reach", 36), half = e.num("half", 24), bow = reach * 0.3;
    cairo_translate(cr, m.x, m.y);
    cairo_rotate(cr, -e.num("tilt") * M_PI / 180);
    for (int i = 0; i < 3; ++i) {
        double y0 = -half + i * half * 0.62, y1 = y0 + half * 0.78;
        double tilt = (i - 1) * 3.0;
        cairo_move_to(cr, -reach, y0 + tilt);
        cairo_curve_to(cr, -reach * 0.4, y0 + bow, reach * 0.4, y0 + bow, reach, y0 - tilt);
        cairo_line_to(cr, reach, y1 - tilt);
        cairo_curve_to(cr, reach * 0.4, y1 + bow, -reach * 0.4, y1 + bow, -reach, y1 + tilt);
        cairo_close_path(cr);
        paint_shape(cr, white(), {0.55, 0.58, 0.64}, 2.5);
    }
    // the tucked end of the last turn and a clip holding it
    rrect(cr, reach * 0.25, half * 0.1, reach * 0.5, half * 0.45, 3);
    paint_shape(cr, {0.98, 0.82, 0.55}, {0.6, 0.45, 0.25}, 2);
}

// --- Lola's mane close-up ---

namespace {

// One lock of hair hanging from (x, top): `wide` at the root, tapering to a tip `len` below and
// `sway` aside, with a darker edge and lighter strands along it.
void hair_lock(cairo_t* cr, double x, double top, double wide, double len, double sway, RGB hair, double root = 1) {
    double tip_x = x + sway, tip_y = top + len, rw = wide * root;
    auto outline = [&] {
        cairo_move_to(cr, x - rw / 2, top);
        cairo_curve_to(cr, x - wide * 0.75 - sway * 0.6, top + len * 0.35, tip_x - wide * 0.3 + sway * 0.3,
                       top + len * 0.75, tip_x, tip_y);
        cairo_curve_to(cr, tip_x + wide * 0.2 + sway * 0.3, top + len * 0.7, x + wide * 0.75 - sway * 0.5,
                       top + len * 0.35, x + rw / 2, top);
        cairo_close_path(cr);
    };
    outline();
    paint_shape(cr, hair, darker(hair, 0.45), 2.5);
    for (int k = -1; k <= 1; ++k) {
        double sx = x + k * wide * 0.2;
        cairo_move_to(cr, sx, top + len * 0.05);
        cairo_curve_to(cr, sx - sway * 0.5, top + len * 0.4, sx + sway * 0.6 - k * wide * 0.1, top + len * 0.7,
                       tip_x - k * wide * 0.05, top + len * (0.85 - 0.05 * std::abs(k)));
    }
    set(cr, lighter(hair, 0.4), 0.75);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

}  // namespace

// The magnifier's round view of Lola's neck: pink skin under a thick mane falling from the crest.
void draw_maneview(cairo_t* cr, const Entry& e) {
    double w = e.w, h = e.h, r = std::min(w, h) / 2 - 12;
    RGB skin = hex(e.colour, {0.97, 0.73, 0.82}), hair = hex(e.get("hair"), {0.67, 0.28, 0.74});
    cairo_save(cr);
    ellipse(cr, w / 2, h / 2, r, r);
    cairo_clip(cr);
    set(cr, skin);
    cairo_paint(cr);
    Rng rng(e.path);
    for (int i = 0; i < 90; ++i) {  // short hair of the coat
        double x = rng.range(0, w), y = rng.range(h * 0.3, h);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 5, y + 9);
    }
    set(cr, darker(skin, 0.15), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // the crest's roots, then two layers of locks, the back ones darker
    ellipse(cr, w / 2, h * 0.08, w * 0.6, h * 0.12);
    set(cr, darker(hair, 0.25));
    cairo_fill(cr);
    for (int layer = 0; layer < 2; ++layer) {
        RGB c = layer == 0 ? darker(hair, 0.2) : hair;
        int n = 11;
        for (int i = 0; i < n; ++i) {
            double x = w * (0.06 + 0.88 * (i + 0.5 * layer) / n);
            double len = h * (layer == 0 ? 0.62 : 0.5) + rng.range(-0.05, 0.05) * h;
            hair_lock(cr, x, h * 0.06, w * 0.12, len, rng.range(-0.06, 0.06) * w,
                      mix(c, lighter(c, 0.3), rng.next() * 0.5));
        }
    }
    cairo_restore(cr);
    // the magnifier's rim with a shine
    ellipse(cr, w / 2, h / 2, r, r);
    set(cr, {0.35, 0.3, 0.38});
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
    ellipse(cr, w / 2, h / 2, r + 7, r + 7);
    set(cr, {0.6, 0.55, 0.62});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_arc(cr, w / 2, h / 2, r - 22, M_PI * 1.1, M_PI * 1.45);
    set(cr, white(), 0.5);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The front locks of the mane, over the germs: hanging from the top edge with gaps between.
void draw_manelocks(cairo_t* cr, const Entry& e) {
    double w = e.w, h = e.h;
    RGB hair = hex(e.colour, {0.67, 0.28, 0.74});
    Rng rng(e.path);
    int n = 12;
    for (int i = 0; i < n; ++i) {
        double x = w * (0.05 + 0.9 * i / (n - 1));
        double len = h * rng.range(0.7, 0.95);
        // narrow roots, so the picture's top edge does not show as a line across the mane
        hair_lock(cr, x, 0, w * 0.06, len, rng.range(-0.05, 0.05) * w, mix(hair, lighter(hair, 0.3), rng.next() * 0.5),
                  0.15);
    }
}

// --- the thorn tray ---

void draw_dish(cairo_t* cr, const Entry& e) {
    double w = e.w, h = e.h;
    RGB metal = hex(e.colour, {0.7, 0.75, 0.8});
    // shadow, rim, the hollow with its shine
    rrect(cr, 8, 14, w - 16, h - 18, h * 0.42);
    set(cr, {0, 0, 0}, 0.18);
    cairo_fill(cr);
    rrect(cr, 6, 6, w - 12, h - 16, h * 0.42);
    paint_glossy(cr, lighter(metal, 0.3), 4, 6, h - 10);
    rrect(cr, 22, 20, w - 44, h - 44, h * 0.3);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 20, 0, h - 24);
    RGB top = darker(metal, 0.25), bottom = lighter(metal, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set(cr, darker(metal, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 40, 30);
    cairo_line_to(cr, w * 0.45, 30);
    set(cr, white(), 0.7);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace assetgen
