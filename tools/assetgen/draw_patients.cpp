// The seven patients: bodies, heads with see-through eye holes, eye whites, pupils, eyelids,
// mouths, Buddy's tail, the selection and story pictures, x-ray skeletons and the doctor.
// Face points come from the manifest (origin bottom left) so eyes, lids and lips line up
// with the positions the screens place them at.
#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "draw_lola.h"
#include "pictures.h"

namespace assetgen {

namespace {

// Positions of one head's features, with y growing downwards as Cairo has it. The eyes and the
// mouth are the fixed points: animal_head fits the skull, muzzle and nose around them, so moving a
// feature here reshapes the head.
struct Face {
    double ex = 0, ey = 0, d = 40, rx = 28, ry = 20;  // eye centres at (ex -+ d, ey), Cairo coordinates
    double mx = 0, my = 0;                            // mouth point
    bool painted = false;                             // eyes drawn on the picture (no holes)
    bool round = false;  // the head fills its picture's height and is at most 1.3 times as wide as tall
};

// Colours by role rather than by body part: dark serves outlines and noses, light the muzzle and
// belly, and accent changes with the animal, such as the lion's mane, the inside of the cat's ears
// or the giraffe's spots.
struct Look {
    RGB skin, light, dark, accent;
};

// Picks the palette from the animal's name. The panda's colours are fixed, so the skin passed in
// has no effect on its palette. A name not in the list still gets a usable palette, made of shades
// of its skin.
Look look_of(const std::string& animal, RGB skin) {
    if (animal == "cat") return {skin, {0.97, 0.97, 0.97}, darker(skin, 0.55), {1, 0.6, 0.7}};
    if (animal == "giraffe") return {skin, {1, 0.9, 0.7}, {0.6, 0.35, 0.15}, {0.7, 0.42, 0.2}};
    if (animal == "lion") return {skin, {1, 0.92, 0.75}, {0.55, 0.3, 0.1}, {0.8, 0.42, 0.12}};
    if (animal == "monkey") return {skin, {0.98, 0.85, 0.68}, {0.38, 0.22, 0.12}, {0.9, 0.7, 0.55}};
    if (animal == "turtle") return {skin, {0.85, 0.95, 0.6}, {0.25, 0.45, 0.2}, {0.45, 0.65, 0.3}};
    if (animal == "pony") return {skin, {1, 0.88, 0.93}, {0.6, 0.3, 0.45}, {0.6, 0.35, 0.85}};
    if (animal == "panda") return {{0.98, 0.98, 0.98}, {1, 1, 1}, {0.12, 0.12, 0.14}, {0.2, 0.2, 0.22}};
    return {skin, lighter(skin), darker(skin), skin};
}

// Turns the manifest's points into a Face. The manifest measures y from the bottom edge, so it is
// subtracted from the height: in a picture 400 high, an eye at y 250 lands at 150.
Face face_from(const Entry& e) {
    Face f;
    auto eyes = e.nums("eyes");
    auto mouth = e.nums("mouth");
    // The five numbers are taken together or not at all. With fewer, the spacing and radii keep
    // Face's defaults (40, 28, 20) and the eyes go to the middle of the width, at 45% of the
    // height.
    if (eyes.size() >= 5) {
        f.ex = eyes[0];
        f.ey = e.h - eyes[1];
        f.d = eyes[2];
        f.rx = eyes[3];
        f.ry = eyes[4];
    } else {
        f.ex = e.w / 2;
        f.ey = e.h * 0.45;
    }
    // Without a mouth point the mouth goes 80 pixels straight below the point between the eyes,
    // wherever that was just placed.
    if (mouth.size() >= 2) {
        f.mx = mouth[0];
        f.my = e.h - mouth[1];
    } else {
        f.mx = f.ex;
        f.my = f.ey + 80;
    }
    f.painted = e.num("painted") > 0;
    return f;
}

// The pupil takes its radius from rx in both directions, so it stays round in an oval eye. For rx
// 14 and ry 12 it is 6.72, set 1.2 low, and reaches 7.92 below the centre, still inside the white.
void painted_eye(cairo_t* cr, double cx, double cy, double rx, double ry, RGB rim) {
    ellipse(cr, cx, cy, rx, ry);
    paint_shape(cr, white(), rim, std::max(2.0, rx * 0.12));
    ellipse(cr, cx, cy + ry * 0.1, rx * 0.48, rx * 0.48);
    set(cr, {0.17, 0.11, 0.08});
    cairo_fill(cr);
    ellipse(cr, cx - rx * 0.15, cy - ry * 0.15, rx * 0.15, rx * 0.15);
    set(cr, white());
    cairo_fill(cr);
}

// The cheeks and the eyes: see-through holes (the eye whites and pupils sit behind the picture)
// or painted.
void face_eyes(cairo_t* cr, const std::string& animal, const Look& L, const Face& f) {
    // cheeks
    for (int s = -1; s <= 1; s += 2) {
        // Cheeks are placed from the eye size, so they follow a change of the eyes. With d 40, rx
        // 28 and ry 20 their centres lie 65.2 to either side and 40 below the eyes.
        ellipse(cr, f.ex + s * (f.d + f.rx * 0.9), f.ey + f.ry * 2.0, f.rx * 0.45, f.ry * 0.35);
        set(cr, {1, 0.45, 0.5}, 0.35);
        cairo_fill(cr);
    }
    // eyes: see-through holes (the eye whites and pupils sit behind the picture) or painted
    for (int s = -1; s <= 1; s += 2) {
        double hx = f.ex + s * f.d;
        if (f.painted) {
            painted_eye(cr, hx, f.ey, f.rx, f.ry, L.dark);
            continue;
        }
        ellipse(cr, hx, f.ey, f.rx, f.ry);
        // CLEAR erases whatever is already on the surface inside the ellipse, whatever the source
        // colour is. The save and restore limit the operator to this one fill; without them the
        // rim and later shapes would erase too.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_restore(cr);
        // The fill used up the path, so the ellipse is built again for the rim. The stroke runs
        // along the hole's edge with half its width inside: for rx 28 it is 3.92 wide and narrows
        // the opening by 1.96 on both sides.
        ellipse(cr, hx, f.ey, f.rx, f.ry);
        set(cr, animal == "panda" ? RGB{0.05, 0.05, 0.05} : L.dark);
        cairo_set_line_width(cr, std::max(2.5, f.rx * 0.14));
        cairo_stroke(cr);
    }
}

// Draws an animal's head so that its eyes are at f.ex -+ f.d and its mouth at (f.mx, f.my).
// (x0, y0, x1, y1): the box the head may use. Eye holes are cleared unless f.painted.
void animal_head(cairo_t* cr, const std::string& animal, RGB skin, const Face& f, double x0, double y0, double x1,
                 double y1) {
    // The layers go down from back to front: mane, ears and horns, face, markings, muzzle, nose,
    // whiskers, then eyes. No mouth is painted below; the mouth point just places the muzzle and
    // nose, and draw_lips makes mouths as separate pictures.
    Look L = look_of(animal, skin);
    double lw = std::max(3.0, (x1 - x0) * 0.014);
    // The pony leaves early with a head drawn by pony_head, but its eyes still come from
    // face_eyes, afterwards, like the others'. The values are passed by position, so their order
    // must match what pony_head's parameter expects.
    if (animal == "pony") {
        pony_head(cr, {L.skin, L.light, L.dark, L.accent, f.ex, f.ey, f.d, f.rx, f.ry, f.mx, f.my, x0, y0, x1, y1, lw});
        face_eyes(cr, animal, L, f);
        return;
    }
    // The distance from eyes to mouth is the yardstick for most sizes below. The floor of 30 keeps
    // the head from collapsing, or turning inside out, when the mouth is level with the eyes or
    // above them.
    double span = std::max(30.0, f.my - f.ey);
    // Leaves the upper tenth of the box free for ears and horns. With a box from 0 to 320, eyes at
    // 150 and mouth at 230, span is 80, so top is max(32, 30) = 32.
    double top = std::max(y0 + (y1 - y0) * 0.1, f.ey - span * 1.5);
    // The chin goes 0.6 of span plus 12 below the mouth, unless the box ends first. In the same
    // example that is 290, giving the face a half height of 129 around 161.
    double bottom = std::min(y1 - lw, f.my + span * 0.6 + 12);
    double cx = f.ex, cy = (top + bottom) / 2;
    // Measures the room to both sides of the face's centre as well as half the box, so a face that
    // is off centre is narrowed to fit its tighter side.
    double rx = std::min({(x1 - x0) / 2 - lw * 2, cx - x0 - lw * 2, x1 - cx - lw * 2});
    double ry = (bottom - top) / 2;
    // The face must reach 12 pixels past the outer edge of the eyes, and this minimum wins over
    // the box limit above. For d 40 and rx 28 it is 80.
    rx = std::max(rx, f.d + f.rx + 12);
    // Top has moved, so the centre and half height must be worked out again before the width is
    // capped by them. A half height of 129 allows a half width of 167.7; the eye minimum is
    // applied last and wins over that cap.
    if (f.round) {
        top = y0 + (y1 - y0) * 0.1;  // taller upwards; the chin stays clear of the neckband
        cy = (top + bottom) / 2;
        ry = (bottom - top) / 2;
        rx = std::max(std::min(rx, ry * 1.3), f.d + f.rx + 12);
    }
    if (animal == "lion") {
        // the mane fills the picture box
        double mcx = (x0 + x1) / 2, mcy = (y0 + y1) / 2, mrx = (x1 - x0) / 2 - lw, mry = (y1 - y0) / 2 - lw;
        cairo_new_path(cr);
        int n = 18;
        // Runs to n inclusive so that the last scallop ends on the starting point. The points are
        // 20 degrees apart on an ellipse at 88% of the mane's size.
        for (int i = 0; i <= n; ++i) {
            double a = i * 2 * M_PI / n;
            double px = mcx + mrx * 0.88 * std::cos(a), py = mcy + mry * 0.88 * std::sin(a);
            if (i == 0) cairo_move_to(cr, px, py);
            double a2 = a + M_PI / n;
            if (i > 0) {
                // The control point lies halfway between two neighbouring points, 10 degrees back,
                // on the full-size ellipse. Used for both controls, it bulges the edge outwards,
                // and since a curve stays within its control points the mane does not leave its
                // ellipse.
                double qx = mcx + mrx * 1.0 * std::cos(a - M_PI / n), qy = mcy + mry * 1.0 * std::sin(a - M_PI / n);
                cairo_curve_to(cr, qx, qy, qx, qy, px, py);
            }
            (void)a2;
        }
        cairo_close_path(cr);
        paint_shape(cr, L.accent, L.dark, lw);
        // Shrinks the face so that a ring of mane shows around it, then recentres it just above
        // the middle of eyes and mouth. With eyes at 150, mouth at 230 and span 80, cy becomes
        // 182.
        rx = std::min(rx, mrx * 0.68);
        ry = std::min(ry * 1.05, mry * 0.62);
        cy = (f.ey + f.my) / 2 - span * 0.1;
        // ears
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, cx + s * rx * 0.78, cy - ry * 0.85, rx * 0.22, rx * 0.22);
            paint_shape(cr, skin, L.dark, lw);
        }
    }
    // Ears and horns are painted before the face, whose ellipse then hides their inner ends.
    // Moving them after it would show them as loose shapes lying on the head.
    if (animal == "cat") {
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, cx + s * rx * 0.25, cy - ry * 0.8);
            // The tip stops below the box's upper edge. With cy 161 and ry 129 it would be at -26,
            // so a box starting at 0 with lw 3 puts it at 3 instead.
            cairo_line_to(cr, cx + s * rx * 0.85, std::max(y0 + lw, cy - ry * 1.45));
            cairo_line_to(cr, cx + s * rx * 0.95, cy - ry * 0.25);
            cairo_close_path(cr);
            paint_shape(cr, skin, L.dark, lw);
            cairo_move_to(cr, cx + s * rx * 0.4, cy - ry * 0.75);
            cairo_line_to(cr, cx + s * rx * 0.8, std::max(y0 + lw * 3, cy - ry * 1.25));
            cairo_line_to(cr, cx + s * rx * 0.85, cy - ry * 0.45);
            cairo_close_path(cr);
            set(cr, L.accent);
            cairo_fill(cr);
        }
    } else if (animal == "giraffe") {
        for (int s = -1; s <= 1; s += 2) {
            // ossicones
            double hx = cx + s * rx * 0.32;
            // A head close to the upper edge gets its horns pushed down rather than cut off. The
            // knob has its own limit, which leaves room for its radius of 0.1 rx.
            rrect(cr, hx - rx * 0.07, std::max(y0 + lw, top - ry * 0.35), rx * 0.14, ry * 0.6, rx * 0.07);
            paint_shape(cr, L.accent, L.dark, lw);
            ellipse(cr, hx, std::max(y0 + lw + rx * 0.1, top - ry * 0.35 + rx * 0.05), rx * 0.12, rx * 0.1);
            paint_shape(cr, L.dark, darker(L.dark, 0.3), lw);
            // ears out to the sides, kept inside the picture
            double ear_x = std::min(rx * 1.0, (x1 - x0) / 2 - rx * 0.32 - lw * 2);
            ellipse(cr, cx + s * ear_x, top + ry * 0.3, rx * 0.32, rx * 0.14);
            paint_shape(cr, skin, L.dark, lw);
        }
    } else if (animal == "monkey") {
        // The limit is worked out per side, so the ears of an off-centre head can sit at different
        // distances. With cx 100, x1 200, lw 3 and rx 90, the right ear has radius 27 and moves in
        // from 88.2 to 70.
        for (int s = -1; s <= 1; s += 2) {
            // the ears stick out at the sides, moved in as far as the picture's edge needs
            double ear = rx * 0.3, ex = cx + s * std::min(rx * 0.98, s > 0 ? x1 - lw - ear - cx : cx - x0 - lw - ear);
            ellipse(cr, ex, f.ey + span * 0.1, ear, ear);
            paint_shape(cr, skin, L.dark, lw);
            ellipse(cr, ex, f.ey + span * 0.1, rx * 0.18, rx * 0.18);
            set(cr, L.light);
            cairo_fill(cr);
        }
    } else if (animal == "panda") {
        for (int s = -1; s <= 1; s += 2) {
            // the ears sit on the head's top, moved in as far as the picture's edges need
            double ear = rx * 0.26, ex = cx + s * std::min(rx * 0.78, s > 0 ? x1 - lw - ear - cx : cx - x0 - lw - ear);
            ellipse(cr, ex, std::max(top + ry * 0.15, y0 + lw + ear), ear, ear);
            paint_shape(cr, L.dark, darker(L.dark, 0.3), lw);
        }
    }
    // the face
    ellipse(cr, cx, cy, rx, ry);
    paint_shape(cr, animal == "lion" ? skin : L.skin, L.dark, lw);
    if (animal == "giraffe") {
        // The spots are seeded with a fixed string, so nothing about the picture goes into the
        // seed. The values are drawn in sequence, so an extra call in the loop would shift the
        // spots after it.
        Rng rng("giraffe-spots");
        cairo_save(cr);
        // Clips to an ellipse one line width smaller than the face, so spots do not run over the
        // outline. The restore after the loop lifts the clip; left in place, it would also cut the
        // muzzle and the shapes that follow.
        ellipse(cr, cx, cy, rx - lw, ry - lw);
        cairo_clip(cr);
        for (int i = 0; i < 14; ++i) {
            double px = cx + rng.range(-1, 1) * rx, py = cy + rng.range(-1, 0.2) * ry;
            ellipse(cr, px, py, rx * rng.range(0.08, 0.14), ry * rng.range(0.06, 0.11));
            set(cr, L.accent, 0.8);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    if (animal == "turtle") {
        ellipse(cr, cx - rx * 0.55, f.my - span * 0.2, rx * 0.16, ry * 0.1);
        ellipse(cr, cx + rx * 0.55, f.my - span * 0.2, rx * 0.16, ry * 0.1);
        set(cr, {1, 0.6, 0.6}, 0.5);
        cairo_fill(cr);
    }
    // eye patches / masks
    if (animal == "panda") {
        for (int s = -1; s <= 1; s += 2) {
            // Moving the origin to the eye makes the patch turn about the eye, not the picture's
            // corner. The sign of s mirrors the tilt: with rx 28 and ry 20 the patches are wider
            // than high and their outer ends dip.
            cairo_save(cr);
            cairo_translate(cr, f.ex + s * f.d, f.ey + f.ry * 0.2);
            cairo_rotate(cr, s * 0.5);
            ellipse(cr, 0, 0, f.rx * 1.55, f.ry * 1.9);
            set(cr, L.dark);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    } else if (animal == "monkey") {
        // The two ovals form one light mask. With d 40 and rx 28 they are centred 38 to either
        // side and reach 44.8, so they overlap in the middle.
        ellipse(cr, f.ex - f.d * 0.95, f.ey, f.rx * 1.6, f.ry * 1.8);
        ellipse(cr, f.ex + f.d * 0.95, f.ey, f.rx * 1.6, f.ry * 1.8);
        set(cr, L.light);
        cairo_fill(cr);
    }
    // muzzle
    double mrx = std::min(rx * 0.55, span * 1.0 + 20), mry = span * 0.55 + 8;
    // The giraffe's muzzle is broader and deeper. The second limit keeps its lower edge within
    // 0.15 of span below the chin: it is centred 0.15 of span above the mouth, and its half height
    // may be the room to the chin plus 0.3 of span.
    if (animal == "giraffe") {
        mrx = rx * 0.62;
        mry = std::min(span * 0.75 + 10, bottom - f.my + span * 0.3);
    }
    // The turtle has no muzzle, so its nostrils go straight onto the face.
    if (animal != "turtle") {
        ellipse(cr, f.mx, f.my - span * 0.15, mrx, mry);
        paint_shape(cr, L.light, mix(L.light, L.dark, 0.35), lw * 0.7);
    }
    // nose
    double ns = std::max(8.0, span * 0.16);
    // The nose sits on the upper part of the muzzle. For a span of 80 it is 33.6 above the mouth
    // point and ns is 12.8.
    double nx = f.mx, ny = f.my - span * 0.42;
    if (animal == "giraffe") {
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, nx + s * mrx * 0.4, ny, ns * 0.45, ns * 0.6);
            set(cr, L.dark);
            cairo_fill(cr);
        }
    } else if (animal == "turtle") {
        ellipse(cr, nx - ns * 0.5, ny, ns * 0.25, ns * 0.25);
        ellipse(cr, nx + ns * 0.5, ny, ns * 0.25, ns * 0.25);
        set(cr, L.dark);
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, nx - ns, ny - ns * 0.5);
        cairo_line_to(cr, nx + ns, ny - ns * 0.5);
        cairo_line_to(cr, nx, ny + ns * 0.55);
        cairo_close_path(cr);
        paint_shape(cr, animal == "cat" ? RGB{1, 0.55, 0.65} : L.dark, L.dark, lw * 0.6);
    }
    if (animal == "cat" || animal == "lion") {
        set(cr, L.dark);
        cairo_set_line_width(cr, std::max(1.5, lw * 0.5));
        for (int s = -1; s <= 1; s += 2) {
            // Three whiskers to a side, fanned by k: they start 7 pixels apart and end 14 apart.
            // These gaps are fixed in pixels, while the lengths follow the muzzle's width.
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, f.mx + s * mrx * 0.55, f.my - span * 0.25 + k * 7);
                cairo_line_to(cr, f.mx + s * (mrx * 1.35), f.my - span * 0.3 + k * 14);
            }
        }
        cairo_stroke(cr);
    }
    // Must stay the last step. The holes are cut through the layers painted so far, and anything
    // painted over them later would close them again.
    face_eyes(cr, animal, L, f);
}

// A body under a head attachment point (ax, ay) in Cairo coordinates, filling (w, h).
void animal_body(cairo_t* cr, const std::string& animal, RGB skin, double w, double h, double ax, double ay) {
    Look L = look_of(animal, skin);
    double lw = std::max(3.0, w * 0.014);
    RGB fill = animal == "panda" ? RGB{0.98, 0.98, 0.98} : skin;
    // The body starts a tenth of its height above the head point, so the head overlaps it and
    // leaves no gap at the neck.
    double top = std::max(lw, ay - h * 0.1);
    if (animal == "giraffe") {
        // neck rises from the body to the head point
        cairo_move_to(cr, ax - w * 0.12, ay - 10);
        cairo_line_to(cr, ax + w * 0.12, ay - 10);
        cairo_line_to(cr, ax + w * 0.2, h * 0.7);
        cairo_line_to(cr, ax - w * 0.2, h * 0.7);
        cairo_close_path(cr);
        paint_shape(cr, skin, L.dark, lw);
        top = h * 0.45;
    }
    // legs
    double leg_w = w * 0.16, leg_top = h * 0.62;
    for (int s = -1; s <= 1; s += 2) {
        RGB leg = animal == "panda" ? L.dark : skin;
        // Legs come before the torso, which covers their upper ends: they start at 62% of the
        // height, while the torso reaches down to about 85%, or further for the turtle.
        rrect(cr, w / 2 + s * w * 0.22 - leg_w / 2, leg_top, leg_w, h - leg_top - lw, leg_w * 0.45);
        paint_shape(cr, leg, L.dark, lw);
        ellipse(cr, w / 2 + s * w * 0.22, h - lw - leg_w * 0.25, leg_w * 0.6, leg_w * 0.3);
        paint_shape(cr, animal == "pony" || animal == "giraffe" ? L.dark : lighter(leg, 0.2), L.dark, lw);
    }
    // torso
    if (animal == "turtle") {
        // Two nested ovals make the shell: the brown one shows as a rim around the green one,
        // because the inner oval is four line widths narrower on both sides. The turtle gets no
        // arms, as those belong to the other branch.
        ellipse(cr, w / 2, (top + h) / 2 - h * 0.05, w / 2 - lw * 2, (h - top) / 2 - h * 0.05);
        paint_shape(cr, {0.55, 0.4, 0.2}, {0.35, 0.22, 0.1}, lw);
        ellipse(cr, w / 2, (top + h) / 2 - h * 0.05, w / 2 - lw * 6, (h - top) / 2 - h * 0.1);
        paint_shape(cr, {0.45, 0.7, 0.3}, {0.3, 0.45, 0.18}, lw);
        for (int i = -1; i <= 1; ++i) {
            star(cr, w / 2 + i * w * 0.25, (top + h) / 2 - h * 0.05, w * 0.1, w * 0.085, 6, M_PI / 6);
            paint_shape(cr, {0.55, 0.8, 0.35}, {0.3, 0.45, 0.18}, lw * 0.7);
        }
    } else {
        // The torso spans from top to 85% of the height, leaving the rest to the legs. With h 400
        // and top 40 it is centred at 190 with a half height of 150, so it runs from 40 to 340.
        ellipse(cr, w / 2, (top + h * 0.85) / 2, w / 2 - lw * 3, (h * 0.85 - top) / 2);
        paint_shape(cr, fill, L.dark, lw);
        ellipse(cr, w / 2, (top + h * 0.85) / 2 + h * 0.05, w * 0.22, (h * 0.85 - top) / 2 * 0.7);
        set(cr, animal == "panda" ? RGB{1, 1, 1} : L.light, 0.9);
        cairo_fill(cr);
        // arms
        for (int s = -1; s <= 1; s += 2) {
            RGB arm = animal == "panda" ? L.dark : skin;
            // The origin moves to the shoulder so that the arm swings from there. With y
            // downwards, a positive angle turns the right arm's lower end inwards; s mirrors this
            // for the left arm.
            cairo_save(cr);
            cairo_translate(cr, w / 2 + s * w * 0.33, top + (h * 0.85 - top) * 0.45);
            cairo_rotate(cr, s * 0.35);
            rrect(cr, -w * 0.07, -h * 0.05, w * 0.14, (h * 0.85 - top) * 0.55, w * 0.07);
            paint_shape(cr, arm, L.dark, lw);
            cairo_restore(cr);
        }
    }
    if (animal == "giraffe") {
        Rng rng("giraffe-body");
        // There is no clip here, unlike on the head: just the ranges hold the spots near the
        // torso. They start 10 pixels below top, which the giraffe branch set to 45% of the
        // height.
        for (int i = 0; i < 10; ++i) {
            ellipse(cr, rng.range(w * 0.2, w * 0.8), rng.range(top + 10, h * 0.8), w * 0.04, h * 0.03);
            set(cr, L.accent, 0.8);
            cairo_fill(cr);
        }
    }
}

}  // namespace

// Draws from the animal's name alone, so it brings its own skin colours; a panda or unknown name
// gets near white. eyes_open becomes Face::painted: false cuts see-through holes, which also erase
// what was already drawn behind the figure.
void animal_portrait(cairo_t* cr, const std::string& animal, double x, double y, double w, double h, bool eyes_open) {
    // A whole small figure: body in the lower half, head above, eyes painted.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    RGB skin = animal == "cat"       ? RGB{0.6, 0.64, 0.69}
               : animal == "giraffe" ? RGB{0.96, 0.77, 0.26}
               : animal == "lion"    ? RGB{0.94, 0.66, 0.23}
               : animal == "monkey"  ? RGB{0.63, 0.4, 0.23}
               : animal == "turtle"  ? RGB{0.49, 0.76, 0.42}
               : animal == "pony"    ? RGB{0.95, 0.65, 0.79}
                                     : RGB{0.97, 0.97, 0.97};
    // The inner save gives the body its own origin and the restore returns to the figure's for the
    // head. The body starts at 50% of the height and the head's box ends at 56%, so the two
    // overlap.
    cairo_save(cr);
    cairo_translate(cr, w * 0.15, h * 0.5);
    animal_body(cr, animal, skin, w * 0.7, h * 0.5, w * 0.35, h * 0.05);
    cairo_restore(cr);
    Face f;
    f.ex = w / 2;
    f.ey = h * 0.3;
    f.d = w * 0.15;
    f.rx = w * 0.075;
    f.ry = w * 0.065;
    f.mx = w / 2;
    f.my = h * 0.44;
    f.painted = eyes_open;
    animal_head(cr, animal, skin, f, 0, 0, w, h * 0.56);
    cairo_restore(cr);
}

// Makes two kinds of picture. With "single" above 0 the head is painted onto the body at the
// entry's face points; otherwise the body stands alone, with its head point at 20% of the height,
// for a separate head from draw_head.
void draw_body(cairo_t* cr, const Entry& e) {
    std::string animal = e.get("animal", "cat");
    RGB skin = hex(e.colour);
    double w = e.w, h = e.h;
    if (e.num("single") > 0) {
        Face f = face_from(e);
        double span = std::max(30.0, f.my - f.ey);
        double neck = f.my + span * 0.5;
        cairo_save(cr);
        // The body is shifted so that its head point, 30 below its own top, falls on the neck.
        // With the mouth at 230 and span 80, neck is 270 and the body's picture starts at 240.
        cairo_translate(cr, w * 0.02, neck - 30);
        animal_body(cr, animal, skin, w * 0.96, h - neck + 30, w * 0.48, 30);
        cairo_restore(cr);
        if (animal == "cat") {
            // tail curling up beside the body
            cairo_move_to(cr, w * 0.8, h * 0.9);
            cairo_curve_to(cr, w * 1.02, h * 0.85, w * 0.98, h * 0.6, w * 0.9, h * 0.55);
            set(cr, darker(skin, 0.45));
            cairo_set_line_width(cr, w * 0.08);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // One path is stroked twice: the dark stroke keeps the path, and the narrower skin
            // stroke on top leaves an edge of 1% of the width on both sides.
            cairo_stroke_preserve(cr);
            set(cr, skin);
            cairo_set_line_width(cr, w * 0.06);
            cairo_stroke(cr);
        }
        // The head's box ends a fifth of span below the neck, so the chin can overlap the body. It
        // is painted after the body and tail because it belongs in front.
        animal_head(cr, animal, skin, f, 0, 0, w, neck + span * 0.2);
        return;
    }
    // two-piece body: the head pivots at the top middle
    animal_body(cr, animal, skin, w, h, w / 2, h * 0.2);
}

void draw_head(cairo_t* cr, const Entry& e) {
    Face f = face_from(e);
    f.round = true;  // the dress-up head is a picture of its own: a round head, not a wide slab
    animal_head(cr, e.get("animal", "cat"), hex(e.colour), f, 0, 0, e.w, e.h);
}

// Fills the whole picture rather than two eye shapes: the holes in the head decide which parts are
// seen.
void draw_whites(cairo_t* cr, const Entry& e) {
    set(cr, white());
    cairo_paint(cr);
    // Inset by half the line width of 3, so the frame's outer edge meets the picture's edge and no
    // part of the stroke is cut off.
    cairo_rectangle(cr, 1.5, 1.5, e.w - 3, e.h - 3);
    set(cr, {0.85, 0.87, 0.9});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void draw_eyeballs(cairo_t* cr, const Entry& e) {
    // The offsets move both eyes together, and oy counts upwards: in a picture 100 high, oy 10
    // puts the centres at 40. The spacing d is the entry's own value, so it has to agree with the
    // face these eyes sit behind.
    double cx = e.w / 2 + e.num("ox"), cy = e.h / 2 - e.num("oy"), d = e.num("d", 40), r = e.num("r", 10);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, cx + s * d, cy, r, r);
        set(cr, hex(e.colour, {0.17, 0.11, 0.08}));
        cairo_fill(cr);
        ellipse(cr, cx + s * d, cy, r * 0.62, r * 0.62);
        set(cr, {0.05, 0.03, 0.02});
        cairo_fill(cr);
        ellipse(cr, cx + s * d - r * 0.35, cy - r * 0.35, r * 0.28, r * 0.28);
        set(cr, white());
        cairo_fill(cr);
    }
}

// Without rx and ry the lids are 30 by 22. Face's default holes are 28 by 20 with a rim reaching
// 1.96 further, to 29.96 by 21.96, so the default lids just cover them.
void draw_eyelids(cairo_t* cr, const Entry& e) {
    std::string animal = e.get("animal", "cat");
    Look L = look_of(animal, hex(e.colour));
    // The panda's lids match its dark eye patches, so the lash line turns light to stay visible;
    // the other animals use skin with a dark line.
    RGB lid = animal == "panda" ? RGB{0.2, 0.2, 0.22} : L.skin;
    RGB line = animal == "panda" ? RGB{0.9, 0.9, 0.9} : L.dark;
    double cx = e.w / 2 + e.num("ox"), cy = e.h / 2 - e.num("oy"), d = e.num("d", 40);
    double rx = e.num("rx", 30), ry = e.num("ry", 22);
    double lw = std::max(2.0, rx * 0.12);
    for (int s = -1; s <= 1; s += 2) {
        double x = cx + s * d;
        ellipse(cr, x, cy, rx, ry);
        paint_shape(cr, lid, darker(lid, 0.35), lw);
        // closed-eye curve with lashes
        set(cr, line);
        cairo_set_line_width(cr, lw * 1.3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, x - rx * 0.75, cy);
        cairo_curve_to(cr, x - rx * 0.3, cy + ry * 0.55, x + rx * 0.3, cy + ry * 0.55, x + rx * 0.75, cy);
        cairo_stroke(cr);
        for (int k = -1; k <= 1; ++k) {
            // The lashes start close to the closed-eye curve. Its middle hangs 0.41 of ry below
            // the centre and the middle lash starts at 0.38; the outer two start higher, at 0.28,
            // because the curve rises there.
            double lx = x + k * rx * 0.4, ly = cy + ry * 0.38 - std::abs(k) * ry * 0.1;
            cairo_move_to(cr, lx, ly);
            cairo_line_to(cr, lx + k * rx * 0.12, ly + ry * 0.35);
        }
        cairo_stroke(cr);
    }
}

// Chooses the mouth by mood, with most sizes as fractions of the picture so that it scales. A mood
// outside the branches below paints nothing and leaves the picture as it was.
void draw_lips(cairo_t* cr, const Entry& e) {
    std::string mood = e.get("mood", "smile");
    double w = e.w, h = e.h, lw = std::max(2.5, h * 0.08);
    RGB mouth = {0.55, 0.12, 0.18}, tongue = {1, 0.5, 0.55}, line = {0.3, 0.08, 0.1};
    if (mood == "smile") {
        cairo_move_to(cr, w * 0.12, h * 0.32);
        cairo_curve_to(cr, w * 0.3, h * 0.95, w * 0.7, h * 0.95, w * 0.88, h * 0.32);
        // The way back is shallower than the way out, which leaves a crescent: in the middle it
        // runs from about 0.55 to 0.79 of the height, and the tongue is centred between them at
        // 0.7.
        cairo_curve_to(cr, w * 0.7, h * 0.62, w * 0.3, h * 0.62, w * 0.12, h * 0.32);
        cairo_close_path(cr);
        paint_shape(cr, mouth, line, lw);
        ellipse(cr, w * 0.5, h * 0.7, w * 0.14, h * 0.1);
        set(cr, tongue);
        cairo_fill(cr);
    } else if (mood == "happy") {
        cairo_move_to(cr, w * 0.08, h * 0.18);
        cairo_curve_to(cr, w * 0.3, h * 0.3, w * 0.7, h * 0.3, w * 0.92, h * 0.18);
        // The control points lie below the picture, but the curve does not reach them: its lowest
        // point is 0.25 * 0.18 + 0.75 * 1.05 = 0.83 of the height.
        cairo_curve_to(cr, w * 0.85, h * 1.05, w * 0.15, h * 1.05, w * 0.08, h * 0.18);
        cairo_close_path(cr);
        paint_shape(cr, mouth, line, lw);
        rrect(cr, w * 0.2, h * 0.2, w * 0.6, h * 0.16, h * 0.06);
        set(cr, white());
        cairo_fill(cr);
        ellipse(cr, w * 0.5, h * 0.76, w * 0.2, h * 0.14);
        set(cr, tongue);
        cairo_fill(cr);
    } else if (mood == "open" || mood == "wide") {
        ellipse(cr, w / 2, h / 2, w / 2 - lw, h / 2 - lw);
        paint_shape(cr, mouth, line, lw);
        if (mood == "wide") {
            // Five teeth above and five below, gathered into one path and filled once. They are
            // 0.1 of the width at steps of 0.12, so they run from 0.2 to 0.78. The tongue comes
            // later and overlaps the lower row.
            for (int i = 0; i < 5; ++i) {
                rrect(cr, w * 0.2 + i * w * 0.12, h * 0.1, w * 0.1, h * 0.16, 3);
                rrect(cr, w * 0.2 + i * w * 0.12, h * 0.74, w * 0.1, h * 0.16, 3);
            }
            set(cr, white());
            cairo_fill(cr);
        } else {
            rrect(cr, w * 0.28, lw, w * 0.44, h * 0.16, 4);
            set(cr, white());
            cairo_fill(cr);
        }
        ellipse(cr, w / 2, h * 0.7, w * 0.25, h * 0.16);
        set(cr, tongue);
        cairo_fill(cr);
    } else if (mood == "worried") {
        // the resting mouth of a patient who feels unwell: a small frown, a little open in the middle
        cairo_move_to(cr, w * 0.22, h * 0.74);
        // With y downwards, controls above the end points bend the line into a frown. Its middle
        // is at 0.41 of the height, inside the small opening painted over it.
        cairo_curve_to(cr, w * 0.36, h * 0.3, w * 0.64, h * 0.3, w * 0.78, h * 0.74);
        set(cr, line);
        cairo_set_line_width(cr, lw * 1.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        ellipse(cr, w / 2, h * 0.46, w * 0.09, h * 0.12);
        paint_shape(cr, mouth, line, lw * 0.5);
    } else if (mood == "flu" || mood == "hurt") {
        cairo_move_to(cr, w * 0.1, h * 0.7);
        if (mood == "flu") {
            cairo_curve_to(cr, w * 0.25, h * 0.3, w * 0.4, h * 0.9, w * 0.5, h * 0.5);
            // The wave is two curves meeting at the centre. The controls around the join, (0.4,
            // 0.9) and (0.6, 0.1), mirror each other about it, so the line passes through without
            // a corner; change them as a pair.
            cairo_curve_to(cr, w * 0.6, h * 0.1, w * 0.75, h * 0.8, w * 0.9, h * 0.6);
        } else {
            cairo_curve_to(cr, w * 0.3, h * 0.1, w * 0.7, h * 0.1, w * 0.9, h * 0.7);
        }
        set(cr, line);
        cairo_set_line_width(cr, lw * 1.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        if (mood == "hurt") {
            ellipse(cr, w / 2, h * 0.55, w * 0.16, h * 0.18);
            paint_shape(cr, mouth, line, lw * 0.6);
        }
    }
}

// The tail starts at the lower left and curls up to the right. A wide dark stroke under a narrower
// coloured one gives the outline, and the tuft comes last to cover the tail's rounded end.
void draw_tail(cairo_t* cr, const Entry& e) {
    double w = e.w, h = e.h;
    RGB c = hex(e.colour);
    cairo_move_to(cr, 6, h - 6);
    cairo_curve_to(cr, w * 0.7, h * 0.95, w * 0.3, h * 0.35, w * 0.72, h * 0.22);
    set(cr, darker(c, 0.5));
    cairo_set_line_width(cr, w * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, c);
    cairo_set_line_width(cr, w * 0.1);
    cairo_stroke(cr);
    star(cr, w * 0.75, h * 0.18, w * 0.2, w * 0.11, 7);
    paint_shape(cr, {0.6, 0.33, 0.12}, {0.4, 0.2, 0.08}, 3);
}

void draw_portrait(cairo_t* cr, const Entry& e) {
    // Whole figure with painted eyes at the manifest's eye point (where the closed-eyes overlay goes).
    std::string animal = e.get("animal", "cat");
    RGB skin = hex(e.colour);
    double w = e.w, h = e.h;
    Face f;
    f.ex = e.num("ex", w / 2);
    // The manifest's eye height counts from the bottom, so the default of 70% puts the eyes 30%
    // below the top. The eye radii and the distance to the mouth are fixed in pixels and do not
    // grow with the picture.
    f.ey = h - e.num("ey", h * 0.7);
    f.d = e.num("d", 27);
    f.rx = 14;
    f.ry = 12;
    f.mx = f.ex;
    f.my = f.ey + 42;
    f.painted = true;
    if (animal == "giraffe") {
        // a giraffe reads by its neck: a smaller head on a long spotted neck over a small body
        f.my = f.ey + 30;
        const double headBottom = f.my + 30, bodyTop = h * 0.64;
        cairo_save(cr);
        cairo_translate(cr, w * 0.18, bodyTop);
        animal_body(cr, animal, skin, w * 0.64, h - bodyTop, w * 0.32, 10);
        cairo_restore(cr);
        Look L = look_of(animal, skin);
        // The neck overlaps both neighbours: it starts 20 above the head's lower limit and ends 24
        // below the body's top. With h 400 and eyes at 120, headBottom is 180 and bodyTop 256, so
        // it runs from 160 to 280.
        rrect(cr, f.ex - w * 0.1, headBottom - 20, w * 0.2, bodyTop - headBottom + 44, w * 0.08);
        paint_shape(cr, L.skin, L.dark, 3);
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, f.ex + (i % 2 ? 0.04 : -0.04) * w, headBottom + 8 + i * (bodyTop - headBottom) / 3, w * 0.035,
                    w * 0.028);
            set(cr, L.accent, 0.85);
            cairo_fill(cr);
        }
        // Painted last so that the head covers the neck's upper end.
        animal_head(cr, animal, skin, f, w * 0.06, 0, w * 0.94, headBottom);
        return;
    }
    double neck = f.my + 24;
    cairo_save(cr);
    // The body's own head point is 16 down, which puts it exactly on the neck. The head's box ends
    // 14 below the neck, so head and body overlap.
    cairo_translate(cr, w * 0.08, neck - 16);
    animal_body(cr, animal, skin, w * 0.84, h - neck + 16, w * 0.42, 16);
    cairo_restore(cr);
    animal_head(cr, animal, skin, f, 0, 0, w, neck + 14);
}

void draw_story(cairo_t* cr, const Entry& e) {
    double w = e.w, h = e.h;
    std::string animal = e.get("animal", "cat");
    // The doctor stands at the screen's bottom left, in front of this picture's lower left corner:
    // the patient stands clear of him on the right, the speech bubble sits above him on the left,
    // its tail pointing down at the patient's head.
    animal_portrait(cr, animal, w * 0.38, h * 0.33, w * 0.62, h * 0.66, true);
    double bx = 6, by = 10, bw = w * 0.56, bh = h * 0.3;
    rrect(cr, bx, by, bw, bh, 40);
    // The tail's base lies 4 pixels inside the bubble, in the same path, so bubble and tail are
    // filled and outlined in one go.
    cairo_move_to(cr, bx + bw * 0.62, by + bh - 4);
    cairo_line_to(cr, bx + bw + 30, by + bh + 34);
    cairo_line_to(cr, bx + bw * 0.86, by + bh - 4);
    cairo_close_path(cr);
    paint_shape(cr, white(), {0.35, 0.3, 0.5}, 6);
    // Covers the tail's outline where it runs inside the bubble. The inset of 3 is half the
    // border's width of 6, so the border itself stays. The text must follow, or this white would
    // hide it.
    rrect(cr, bx + 3, by + 3, bw - 6, bh - 6, 38);
    set(cr, white());
    cairo_fill(cr);
    text_fit(cr, e.label, bx + bw / 2, by + bh / 2, bw - 50, bh - 50, {0.25, 0.2, 0.45}, white(), 0);
    // stage badge
    int stage = static_cast<int>(e.num("stage", 1));
    // The badge keeps a fixed size and distance from the top right corner: centred 44 from the
    // right edge with radius 36, it leaves 8 pixels, part of which its outline takes.
    ellipse(cr, w - 44, 50, 36, 36);
    paint_shape(cr, {1, 0.75, 0.2}, {0.7, 0.45, 0.05}, 5);
    text_fit(cr, std::to_string(stage), w - 44, 50, 40, 44, white(), {0.6, 0.35, 0.05}, 3);
}

// Painted from back to front: coat, arms, seam, collar, head, hair, face, stethoscope and badge.
// Body parts scale with the picture, while line widths, hands, eyes and badge are fixed in pixels.
void draw_doctor(cairo_t* cr, const Entry& e) {
    double w = e.w, h = e.h;
    const RGB skin = {1, 0.84, 0.7}, seam = {0.45, 0.5, 0.6};
    // coat
    rrect(cr, w * 0.2, h * 0.38, w * 0.6, h * 0.6, 36);
    paint_shape(cr, white(), seam, 5);
    // arms in the coat's sleeves: the left one hangs at his side, the right one waves hello
    auto arm = [&](double x0, double y0, double xm, double ym, double x1, double y1) {
        cairo_move_to(cr, x0, y0);
        // The bend point serves as both controls, so the arm curves towards it without touching
        // it. Strokes of 36 and 26 on the same path leave a 5 pixel border along the sleeve, and
        // the hand covers its end.
        cairo_curve_to(cr, xm, ym, xm, ym, x1, y1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        set(cr, seam);
        cairo_set_line_width(cr, 36);
        cairo_stroke_preserve(cr);
        set(cr, white());
        cairo_set_line_width(cr, 26);
        cairo_stroke(cr);
        ellipse(cr, x1, y1, 17, 17);
        paint_shape(cr, skin, {0.6, 0.4, 0.3}, 4);
    };
    arm(w * 0.26, h * 0.46, w * 0.1, h * 0.6, w * 0.13, h * 0.78);
    arm(w * 0.74, h * 0.46, w * 0.92, h * 0.48, w * 0.9, h * 0.3);
    cairo_move_to(cr, w / 2, h * 0.4);
    cairo_line_to(cr, w / 2, h * 0.97);
    set(cr, {0.45, 0.5, 0.6});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    rrect(cr, w * 0.38, h * 0.38, w * 0.24, h * 0.12, 10);
    paint_shape(cr, {0.4, 0.7, 0.95}, {0.25, 0.45, 0.7}, 3);
    // head and hair
    ellipse(cr, w / 2, h * 0.22, w * 0.3, w * 0.3);
    paint_shape(cr, skin, {0.6, 0.4, 0.3}, 5);
    // With y downwards these angles pass over the top of the head, and closing the path draws a
    // straight hairline. The radius is slightly larger than the head's 0.3, so the hair covers the
    // skull's edge.
    cairo_arc(cr, w / 2, h * 0.2, w * 0.31, M_PI * 1.05, M_PI * 1.95);
    cairo_close_path(cr);
    paint_shape(cr, {0.45, 0.28, 0.15}, {0.3, 0.18, 0.1}, 4);
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, w / 2 + s * w * 0.1, h * 0.23, 7, 9);
        set(cr, ink());
        cairo_fill(cr);
    }
    // Here the angles pass through the bottom of the circle, which makes the arc a smile.
    cairo_arc(cr, w / 2, h * 0.25, w * 0.11, 0.3, M_PI - 0.3);
    set(cr, {0.7, 0.2, 0.25});
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // stethoscope around the neck
    cairo_move_to(cr, w * 0.36, h * 0.4);
    cairo_curve_to(cr, w * 0.32, h * 0.6, w * 0.5, h * 0.66, w * 0.6, h * 0.58);
    set(cr, {0.2, 0.25, 0.3});
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    ellipse(cr, w * 0.62, h * 0.58, 14, 14);
    paint_shape(cr, {0.75, 0.78, 0.82}, {0.3, 0.35, 0.4}, 4);
    // red cross badge
    rrect(cr, w * 0.64, h * 0.5, 30, 30, 6);
    paint_shape(cr, white(), {0.8, 0.2, 0.2}, 3);
    // Two bars of 20 by 6 share one path and one fill. In the badge's 30 pixel square both are
    // centred on 15: the upright runs from 12 to 18 across and 5 to 25 down, the other the
    // reverse.
    rrect(cr, w * 0.64 + 12, h * 0.5 + 5, 6, 20, 1);
    rrect(cr, w * 0.64 + 5, h * 0.5 + 12, 20, 6, 1);
    set(cr, {0.9, 0.2, 0.2});
    cairo_fill(cr);
}

}  // namespace assetgen
