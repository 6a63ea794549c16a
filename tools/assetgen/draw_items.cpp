// Small things drawn as rounded outlined shapes: wounds, mud, thorns, bugs, germs, fruit,
// balloons, cars, pets, teeth, sticker motifs; the animation atlases (bee, spider, fly,
// scissors, bird, helicopter) and the close-up pictures (teeth, mane, drip).
#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "pictures.h"

namespace assetgen {

namespace {

// Builds a closed wobbly outline as the current path and leaves it unpainted, so the caller fills
// or strokes it. It gives n spokes random lengths and joins their tips with curves. n must be at
// least 1, because the indices are taken modulo n.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rng& rng, int n = 10, double wobble = 0.25) {
    // Throws away whatever path was pending, so a blob cannot be added to shapes gathered earlier;
    // those must be painted first.
    cairo_new_path(cr);
    std::vector<double> r(n);
    // A draw of 0 gives 1 - wobble and a draw of 1 gives 1 + wobble, so 0.25 spans 0.75 to 1.25.
    // This takes n draws from rng, so changing n also shifts the random numbers that later shapes
    // get from the same generator.
    for (auto& v : r) v = 1 - wobble + rng.next() * wobble * 2;
    // Runs one step past the last spoke. At i == n the index wraps to spoke 0, so the final curve
    // lands exactly on the starting point and the outline closes without a jump.
    for (int i = 0; i <= n; ++i) {
        double a = i * 2 * M_PI / n;
        double px = cx + rx * r[i % n] * std::cos(a), py = cy + ry * r[i % n] * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            // Both control points sit at the same place, halfway between two spokes and 8% beyond
            // their mean length, which makes the edge bulge between the tips. With n = 10 and both
            // spokes at 1, the middle of the curve lies at 0.25 * cos(18 deg) + 0.75 * 1.08, about
            // 1.05.
            double am = a - M_PI / n;
            double rm = (r[i % n] + r[i - 1]) / 2 * 1.08;
            cairo_curve_to(cr, cx + rx * rm * std::cos(am), cy + ry * rm * std::sin(am), cx + rx * rm * std::cos(am),
                           cy + ry * rm * std::sin(am), px, py);
        }
    }
    cairo_close_path(cr);
}

// Draws a pair of eyes centred on (cx, cy). s is both half the distance between the eyes and the
// scale of each one. Current path should be empty on entry, since leftovers would be painted along
// with the eyes. Both branches end in a stroke or fill, so the path is empty again afterwards.
void face_dots(cairo_t* cr, double cx, double cy, double s, bool dead) {
    for (int k = -1; k <= 1; k += 2) {
        if (dead) {
            // The two diagonals are separate pieces of one path, so a single stroke draws the
            // whole cross.
            cairo_move_to(cr, cx + k * s - s * 0.3, cy - s * 0.3);
            cairo_line_to(cr, cx + k * s + s * 0.3, cy + s * 0.3);
            cairo_move_to(cr, cx + k * s + s * 0.3, cy - s * 0.3);
            cairo_line_to(cr, cx + k * s - s * 0.3, cy + s * 0.3);
            set(cr, ink());
            // The floor of 1.5 takes over when s is below 6, which keeps the crosses visible on
            // small pictures.
            cairo_set_line_width(cr, std::max(1.5, s * 0.25));
            cairo_stroke(cr);
        } else {
            ellipse(cr, cx + k * s, cy, s * 0.55, s * 0.55);
            set(cr, white());
            cairo_fill(cr);
            // The pupil sits 0.1 s to the right and below the eye's centre. Its farthest edge is
            // about 0.14 + 0.28 = 0.42 s away, still inside the white of radius 0.55 s.
            ellipse(cr, cx + k * s + s * 0.1, cy + s * 0.1, s * 0.28, s * 0.28);
            set(cr, ink());
            cairo_fill(cr);
        }
    }
}

// Draws a mirrored pair of wings above (cx, cy). Raising up from 0 to 1 moves their centres from
// 0.35 s to 0.6 s above cy and stretches their vertical radius from 0.22 s to 0.3 s, so two values
// of up are enough for a flap.
void wings(cairo_t* cr, double cx, double cy, double s, double up) {
    for (int k = -1; k <= 1; k += 2) {
        ellipse(cr, cx + k * s * 0.35, cy - s * (0.35 + up * 0.25), s * 0.32, s * (0.22 + up * 0.08));
        paint_shape(cr, {0.9, 0.97, 1}, {0.5, 0.6, 0.7}, 2, 0.85);
    }
}

}  // namespace

// Draws the shape called name into the box (x, y, w, h) by walking one long chain of name tests.
// Sizes are mostly fractions of the box, so a shape scales with it; the stump pictures are the
// exception and use fixed coordinates. Painting order matters throughout, since later parts cover
// the joins of earlier ones. Y grows downwards, so a negative offset means up.
void item_art(cairo_t* cr, const std::string& name, const Entry& e, double x, double y, double w, double h) {
    RGB c = hex(e.colour, {0.8, 0.8, 0.8});
    RGB line = darker(c, 0.5);
    // m is the short side, which keeps round details round in a long box. The outline is 5% of it,
    // and the 1.5 floor applies below a short side of 30.
    double m = std::min(w, h), lw = std::max(1.5, m * 0.05);
    double cx = x + w / 2, cy = y + h / 2;
    // On unless the entry sets it to zero or less. Star and drop are the two shapes that look at
    // this flag.
    bool outline = e.num("outline", 1) > 0;
    // The generator is seeded from the entry's own texts, so its random details do not depend on
    // what was drawn before it. Within a shape the order of draws matters: an extra draw early on
    // changes everything random that follows.
    Rng rng(e.path + e.get("seed"));
    // Paired with the restore at the end of the function. Branches freely move the origin, rotate,
    // set dashes, line caps and the fill rule, and count on that restore to undo it, so no branch
    // may return early.
    cairo_save(cr);
    if (name == "star") {
        if (e.num("glow") > 0) {
            cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, m / 2);
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.8);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
            cairo_set_source(cr, g);
            // Paint covers the whole clip area, not just the circle. Cairo's gradients continue
            // with their last stop beyond the outer radius, and that stop has alpha 0, so nothing
            // shows outside m / 2.
            cairo_paint(cr);
            // The context holds its own reference to the pattern, so this gives up the one from
            // creation. Leaving it out would leak the pattern.
            cairo_pattern_destroy(g);
        }
        // The centre is lowered by 0.03 m, and 0.47 + 0.03 = 0.5, so a point aimed straight down
        // just reaches half the short side.
        star(cr, cx, cy + m * 0.03, m * 0.47, m * 0.21);
        paint_shape(cr, c, line, outline ? lw : 0);
        if (outline) {
            ellipse(cr, cx - m * 0.1, cy - m * 0.08, m * 0.06, m * 0.05);
            set(cr, white(), 0.7);
            cairo_fill(cr);
        }
    } else if (name == "thorn") {
        cairo_move_to(cr, x + w * 0.2, y + h * 0.1);
        // The second control point coincides with the end point, so the top edge is rounded on the
        // left and runs into the right corner almost straight.
        cairo_curve_to(cr, x + w * 0.5, y + h * 0.05, x + w * 0.8, y + h * 0.1, x + w * 0.8, y + h * 0.1);
        cairo_line_to(cr, cx, y + h * 0.95);
        cairo_close_path(cr);
        paint_shape(cr, c, line, lw);
    } else if (name == "splinter") {
        // With the origin at the centre, the rotation turns the splinter in place and the
        // coordinates below are offsets from the middle. -0.4 radians is about 23 degrees
        // anticlockwise, so the sharp right end tilts up.
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.4);
        cairo_move_to(cr, -w * 0.45, -h * 0.12);
        cairo_line_to(cr, w * 0.3, -h * 0.2);
        cairo_line_to(cr, w * 0.48, 0);
        cairo_line_to(cr, w * 0.3, h * 0.2);
        cairo_line_to(cr, -w * 0.45, h * 0.12);
        cairo_close_path(cr);
        paint_shape(cr, c, line, lw);
    } else if (name == "splash" || name == "cotton") {
        blob(cr, cx, cy, w * 0.42, h * 0.4, rng, 9, 0.25);
        paint_shape(cr, c, {0.75, 0.75, 0.8}, lw);
    } else if (name == "cut") {
        cairo_move_to(cr, x + w * 0.1, y + h * 0.6);
        cairo_curve_to(cr, x + w * 0.4, y + h * 0.2, x + w * 0.6, y + h * 0.8, x + w * 0.9, y + h * 0.4);
        set(cr, darker(c, 0.3));
        cairo_set_line_width(cr, h * 0.35);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Keeps the path so the same curve can be stroked again, narrower and in the plain colour.
        // What remains visible of the dark stroke is a border of (0.35 - 0.2) / 2 = 0.075 h on
        // either side.
        cairo_stroke_preserve(cr);
        set(cr, c);
        cairo_set_line_width(cr, h * 0.2);
        cairo_stroke(cr);
    } else if (name == "rash" || name == "sting" || name == "wound" || name == "bump" || name == "redpatch") {
        // Common base of these skin marks: a soft glow that fades out at half the short side. The
        // ellipse fills the whole box, but in a 100 x 60 box the colour is gone 30 from the
        // centre, so the long ends stay clear. A redpatch gets nothing more than this.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, m / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        ellipse(cr, cx, cy, w / 2, h / 2);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        if (name == "rash") {
            // Six darker spots whose centres stay within 0.3 of the box size from the middle,
            // where the glow is strongest.
            for (int i = 0; i < 6; ++i) {
                ellipse(cr, cx + rng.range(-0.3, 0.3) * w, cy + rng.range(-0.3, 0.3) * h, m * 0.07, m * 0.07);
                set(cr, darker(c, 0.3));
                cairo_fill(cr);
            }
        } else if (name == "wound") {
            // An uneven darker core over the glow. Its outline is thinner than usual, at 0.6 of
            // lw.
            blob(cr, cx, cy, w * 0.25, h * 0.2, rng, 8, 0.3);
            paint_shape(cr, darker(c, 0.2), darker(c, 0.5), lw * 0.6);
        } else if (name == "sting" || name == "bump") {
            // Sting and bump share one look: a paler disc with a small dark point in its middle,
            // painted in that order so the point stays visible.
            ellipse(cr, cx, cy, m * 0.2, m * 0.2);
            paint_shape(cr, lighter(c, 0.2), darker(c, 0.3), lw);
            ellipse(cr, cx, cy, m * 0.05, m * 0.05);
            set(cr, darker(c, 0.6));
            cairo_fill(cr);
        }
    } else if (name == "dust" || name == "wetfur") {
        for (int i = 0; i < 26; ++i) {
            // Declarations are evaluated in order, so px, py and r take three draws in that
            // sequence. Both names use the same draws, hence the same seed scatters specks and wet
            // tufts over the same places.
            double px = cx + rng.range(-0.4, 0.4) * w, py = cy + rng.range(-0.4, 0.4) * h;
            double r = m * rng.range(0.04, 0.12);
            if (name == "dust") {
                // The specks are see-through, so overlaps build up: two layers at 0.45 cover 1 -
                // 0.55 * 0.55, about 0.7.
                ellipse(cr, px, py, r, r * 0.8);
                set(cr, c, 0.45);
                cairo_fill(cr);
            } else {
                // A small teardrop with its point at the top. The second curve mirrors the first
                // and ends where it began, so the outline has no gap even without closing the
                // path.
                cairo_move_to(cr, px, py - r);
                cairo_curve_to(cr, px + r * 0.8, py, px + r * 0.6, py + r, px, py + r);
                cairo_curve_to(cr, px - r * 0.6, py + r, px - r * 0.8, py, px, py - r);
                paint_shape(cr, lighter(c, 0.3), darker(c, 0.2), 1.5, 0.8);
            }
        }
    } else if (name == "drop") {
        cairo_move_to(cr, cx, y + h * 0.04);
        // Right side down to the bottom, then its mirror image back up to the tip. The two must be
        // changed together to keep the drop symmetrical.
        cairo_curve_to(cr, cx + w * 0.5, y + h * 0.5, cx + w * 0.45, y + h * 0.96, cx, y + h * 0.96);
        cairo_curve_to(cr, cx - w * 0.45, y + h * 0.96, cx - w * 0.5, y + h * 0.5, cx, y + h * 0.04);
        cairo_close_path(cr);
        paint_shape(cr, c, darker(c, 0.35), outline ? lw : 0);
    } else if (name == "hair") {
        cairo_move_to(cr, x + w * 0.2, y + h * 0.8);
        cairo_curve_to(cr, x + w * 0.3, y + h * 0.2, x + w * 0.7, y + h * 0.8, x + w * 0.8, y + h * 0.2);
        set(cr, c);
        cairo_set_line_width(cr, m * 0.14);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else if (name == "mud" || name == "chocolate") {
        // Chocolate is a row of four small blobs, mud one large blob in the middle; the rest of
        // the branch is shared.
        int blobs = name == "chocolate" ? 4 : 1;
        for (int i = 0; i < blobs; ++i) {
            // The row's centres fall at 0.15, 0.38, 0.61 and 0.84 of the width. They are 0.23
            // apart with a nominal radius of 0.12, so neighbours just about touch.
            double bx = blobs == 1 ? cx : x + w * (0.15 + 0.23 * i),
                   by = blobs == 1 ? cy : cy + rng.range(-0.15, 0.15) * h;
            double br = blobs == 1 ? 0.42 : 0.12;
            blob(cr, bx, by, w * br, h * (blobs == 1 ? 0.4 : 0.3), rng, 9, 0.3);
            paint_shape(cr, c, darker(c, 0.4), lw);
        }
        // Four loose spatters, scattered over nearly the whole box and drawn after the blobs so
        // they also use later random draws.
        for (int i = 0; i < 4; ++i) {
            ellipse(cr, cx + rng.range(-0.45, 0.45) * w, cy + rng.range(-0.45, 0.45) * h, m * 0.05, m * 0.05);
            set(cr, c);
            cairo_fill(cr);
        }
    } else if (name == "tuft" || name == "mane") {
        int strands = name == "mane" ? 14 : 6;
        for (int i = 0; i < strands; ++i) {
            // Spreads the roots evenly from 0.1 to 0.9 of the width: six strands are 0.16 apart.
            // 0.8 * i is a double, so nothing is lost to integer division, and the max keeps a
            // strand count of 1 from dividing by zero.
            double sx = x + w * (0.1 + 0.8 * i / std::max(1, strands - 1));
            cairo_move_to(cr, sx, y + h * 0.05);
            cairo_curve_to(cr, sx + w * 0.1, y + h * 0.4, sx - w * 0.1, y + h * 0.6, sx + rng.range(-0.05, 0.05) * w,
                           y + h * 0.95);
            set(cr, darker(c, 0.35));
            cairo_set_line_width(cr, m * (name == "mane" ? 0.09 : 0.16));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            // The path is kept for the second, narrower stroke, which leaves a dark edge. As a
            // strand is finished before the next begins, the edge of the later one separates it
            // from its neighbour where they cross.
            cairo_stroke_preserve(cr);
            set(cr, c);
            cairo_set_line_width(cr, m * (name == "mane" ? 0.06 : 0.11));
            cairo_stroke(cr);
        }
    } else if (name == "bug") {
        ellipse(cr, cx, cy + h * 0.05, w * 0.32, h * 0.36);
        paint_shape(cr, c, line, lw);
        ellipse(cr, cx, y + h * 0.2, w * 0.2, h * 0.16);
        paint_shape(cr, darker(c, 0.3), line, lw);
        set(cr, line);
        cairo_set_line_width(cr, lw);
        // The six legs are gathered into one path and stroked once after the loops. k picks the
        // side and j - 1 the row above, at or below the middle.
        for (int k = -1; k <= 1; k += 2) {
            for (int j = 0; j < 3; ++j) {
                cairo_move_to(cr, cx + k * w * 0.28, cy + (j - 1) * h * 0.2);
                cairo_line_to(cr, cx + k * w * 0.46, cy + (j - 1) * h * 0.24 + h * 0.05);
            }
        }
        cairo_stroke(cr);
        face_dots(cr, cx, y + h * 0.2, m * 0.08, false);
    } else if (name == "spider") {
        set(cr, c);
        cairo_set_line_width(cr, lw * 1.2);
        // Legs go down first so the body and head painted afterwards hide where they meet on the
        // centre line. j - 1.5 spaces four rows evenly around the middle: -0.21, -0.07, 0.07 and
        // 0.21 of h.
        for (int k = -1; k <= 1; k += 2) {
            for (int j = 0; j < 4; ++j) {
                double ly = cy + (j - 1.5) * h * 0.14;
                cairo_move_to(cr, cx, ly);
                // The knee is 0.12 h above the root and the foot 0.08 h below it, which gives the
                // bent look.
                cairo_line_to(cr, cx + k * w * 0.32, ly - h * 0.12);
                cairo_line_to(cr, cx + k * w * 0.45, ly + h * 0.08);
            }
        }
        cairo_stroke(cr);
        ellipse(cr, cx, cy + h * 0.05, w * 0.24, h * 0.26);
        paint_shape(cr, c, {0, 0, 0}, lw);
        ellipse(cr, cx, cy - h * 0.2, w * 0.14, h * 0.12);
        paint_shape(cr, c, {0, 0, 0}, lw);
        face_dots(cr, cx, cy - h * 0.2, m * 0.06, false);
        // The hanging thread depends on the file name, not on a flag, so renaming that picture
        // would drop it. The animation frames pass the path "spider-frame", which does not match,
        // and so get no thread.
        if (e.path.find("spider.png") != std::string::npos) {
            cairo_move_to(cr, cx, y);
            // The head's top is at cy - 0.32 h, so the thread ends slightly inside the head and
            // leaves no gap.
            cairo_line_to(cr, cx, cy - h * 0.3);
            set(cr, white());
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    } else if (name == "thread") {
        // The corner radius of 0.25 w is half of the 0.5 w width, so both ends become half
        // circles.
        rrect(cr, x + w * 0.25, y, w * 0.5, h, w * 0.25);
        set(cr, c, 0.9);
        cairo_fill(cr);
    } else if (name == "shirt") {
        cairo_translate(cr, cx, cy);
        if (e.num("dirty") > 0 && w < h * 1.3) cairo_rotate(cr, 0);
        // Outline from the left collar point round the left sleeve, hem and right sleeve to the
        // right collar point. The right half repeats the left with the sign of x changed.
        cairo_move_to(cr, -w * 0.18, -h * 0.42);
        cairo_line_to(cr, -w * 0.46, -h * 0.22);
        cairo_line_to(cr, -w * 0.34, h * 0.0);
        cairo_line_to(cr, -w * 0.26, -h * 0.06);
        cairo_line_to(cr, -w * 0.26, h * 0.44);
        cairo_line_to(cr, w * 0.26, h * 0.44);
        cairo_line_to(cr, w * 0.26, -h * 0.06);
        cairo_line_to(cr, w * 0.34, h * 0.0);
        cairo_line_to(cr, w * 0.46, -h * 0.22);
        cairo_line_to(cr, w * 0.18, -h * 0.42);
        // The neckline. Its control points are at -0.3 h, so its middle sinks to 0.25 * -0.42 +
        // 0.75 * -0.3 = -0.33 h.
        cairo_curve_to(cr, w * 0.1, -h * 0.3, -w * 0.1, -h * 0.3, -w * 0.18, -h * 0.42);
        cairo_close_path(cr);
        paint_shape(cr, c, line, lw);
        if (e.num("dirty") > 0) {
            for (int i = 0; i < 5; ++i) {
                // The origin is still the shirt's centre, so these are offsets from it. Stain
                // centres stay within 0.2 w of the middle, inside the body's half width of 0.26 w.
                blob(cr, rng.range(-0.2, 0.2) * w, rng.range(-0.2, 0.35) * h, m * 0.07, m * 0.06, rng, 7, 0.3);
                set(cr, {0.45, 0.3, 0.2}, 0.85);
                cairo_fill(cr);
            }
        }
    } else if (name == "tick") {
        ellipse(cr, cx, cy, m * 0.46, m * 0.46);
        paint_shape(cr, c, darker(c, 0.45), lw);
        cairo_move_to(cr, cx - m * 0.22, cy);
        // The three points form one line stroked once, so the round join set below smooths the
        // corner of the check mark.
        cairo_line_to(cr, cx - m * 0.05, cy + m * 0.18);
        cairo_line_to(cr, cx + m * 0.24, cy - m * 0.18);
        set(cr, white());
        cairo_set_line_width(cr, m * 0.12);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else if (name == "mark" || name == "ring" || name == "beam") {
        if (name == "beam") {
            cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, m / 2);
            // Stays strong, from 0.95 down to 0.7, over the inner 70% of the radius and then fades
            // to nothing. Paint may cover the whole clip because the last stop is fully clear.
            cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.95);
            cairo_pattern_add_color_stop_rgba(g, 0.7, c.r, c.g, c.b, 0.7);
            cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
        } else {
            // Mark and ring look the same. The stroke is centred on radius 0.42 m and 0.1 m wide,
            // so its outer edge is at 0.47 m, inside the box.
            ellipse(cr, cx, cy, m * 0.42, m * 0.42);
            set(cr, c);
            cairo_set_line_width(cr, m * 0.1);
            cairo_stroke(cr);
            ellipse(cr, cx, cy, m * 0.16, m * 0.16);
            set(cr, c, 0.8);
            cairo_fill(cr);
        }
    } else if (name == "heart") {
        heart(cr, cx, cy + h * 0.05, m * 0.95);
        paint_shape(cr, c, line, lw);
        ellipse(cr, cx - m * 0.2, cy - m * 0.15, m * 0.08, m * 0.06);
        set(cr, white(), 0.7);
        cairo_fill(cr);
    } else if (name == "pulseline") {
        cairo_move_to(cr, x, cy);
        // Fractions of the width, and heights relative to the middle, so -0.4 is a peak and 0.4 a
        // dip. The line starts and ends at mid height on the box edges, which lets copies placed
        // side by side join up.
        double pts[][2] = {{0.3, 0}, {0.38, -0.4}, {0.46, 0.4}, {0.54, -0.3}, {0.6, 0}, {1, 0}};
        for (auto& p : pts) cairo_line_to(cr, x + w * p[0], cy + h * p[1]);
        set(cr, c);
        cairo_set_line_width(cr, std::max(3.0, h * 0.08));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else if (name == "redeye") {
        ellipse(cr, cx, cy, w * 0.45, h * 0.42);
        set(cr, c, 0.55);
        cairo_fill(cr);
        // Six veins, 60 degrees apart and turned by 0.3 radians so none lies exactly level. They
        // stop just inside the red ellipse and leave the middle free.
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3 + 0.3;
            cairo_move_to(cr, cx + w * 0.2 * std::cos(a), cy + h * 0.2 * std::sin(a));
            cairo_line_to(cr, cx + w * 0.42 * std::cos(a), cy + h * 0.4 * std::sin(a));
        }
        set(cr, darker(c, 0.2), 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    } else if (name == "capsule") {
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.3);
        rrect(cr, -w * 0.42, -h * 0.3, w * 0.84, h * 0.6, h * 0.3);
        paint_shape(cr, white(), line, lw);
        cairo_save(cr);
        rrect(cr, -w * 0.42, -h * 0.3, w * 0.42, h * 0.6, h * 0.3);
        // The coloured half has rounded corners on both ends, and this rectangle squares off the
        // inner one so the colours meet in a straight line. It must be at least as wide as the
        // corner radius: in a 100 x 50 capsule that is 20 against 15.
        cairo_rectangle(cr, -w * 0.2, -h * 0.3, w * 0.2, h * 0.6);
        set(cr, c);
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (name == "bone") {
        double sx = x + w * 0.15, ex = x + w * 0.85;
        bool broken = e.num("broken") > 0;
        // Two knobs at either end, painted before the shaft so the shaft covers their inner edges.
        for (double bx : {sx, ex}) {
            ellipse(cr, bx, cy - h * 0.18, m * 0.2, m * 0.2);
            ellipse(cr, bx, cy + h * 0.18, m * 0.2, m * 0.2);
            paint_shape(cr, c, {0.55, 0.6, 0.7}, lw);
        }
        rrect(cr, sx, cy - h * 0.16, ex - sx, h * 0.32, 4);
        paint_shape(cr, c, {0.55, 0.6, 0.7}, lw);
        if (broken) {
            // A zigzag crack. Its height of 0.2 h passes the shaft's half height of 0.16 h, so it
            // cuts right across; the sideways steps are fixed pixels and do not scale.
            cairo_move_to(cr, cx - 4, cy - h * 0.2);
            cairo_line_to(cr, cx + 6, cy - h * 0.05);
            cairo_line_to(cr, cx - 6, cy + h * 0.05);
            cairo_line_to(cr, cx + 4, cy + h * 0.2);
            set(cr, {0.8, 0.2, 0.2});
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        std::string piece = e.get("piece");
        if (!piece.empty()) text_fit(cr, piece, cx, cy, w * 0.3, h * 0.3, {0.45, 0.5, 0.6}, white(), 0);
    } else if (name == "boneoutline") {
        double dash[] = {8, 6};
        // 8 on, 6 off. The dash belongs to the graphics state, so the restore at the end of the
        // function keeps later strokes solid.
        cairo_set_dash(cr, dash, 2, 0);
        for (int i = 0; i < 4; ++i) {
            // Four slots 0.22 w wide at steps of 0.245 w, which leaves gaps of 0.025 w. The last
            // one ends at 0.03 + 0.735 + 0.22 = 0.985 of the width.
            rrect(cr, x + w * (0.03 + 0.245 * i), cy - h * 0.25, w * 0.22, h * 0.5, h * 0.2);
            set(cr, c, 0.9);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    } else if (name == "arm") {
        bool bones = e.num("bones") > 0;
        // This path is made once and used by whichever branch follows: a faint fill when bones are
        // shown, a solid outlined arm otherwise.
        rrect(cr, x + w * 0.05, cy - h * 0.2, w * 0.9, h * 0.4, h * 0.2);
        if (bones) {
            set(cr, {0.5, 0.7, 0.9}, 0.25);
            cairo_fill(cr);
            // The two bone ends cover 0.08 to 0.28 and 0.72 to 0.92 of the width, so the stretch
            // between them stays empty.
            for (double bx : {0.08, 0.72}) {
                rrect(cr, x + w * bx, cy - h * 0.05, w * 0.2, h * 0.1, h * 0.05);
                paint_shape(cr, c, {0.55, 0.7, 0.85}, 3);
            }
        } else {
            paint_shape(cr, c, darker(c, 0.45), lw);
            // Four fingertips stacked at the right end. i - 1.5 centres them, so they reach 0.135
            // h from the middle, within the arm's half height of 0.2 h.
            for (int i = 0; i < 4; ++i) {
                ellipse(cr, x + w * 0.94, cy + (i - 1.5) * h * 0.09, h * 0.06, h * 0.05);
                paint_shape(cr, lighter(c, 0.2), darker(c, 0.45), 2);
            }
        }
    } else if (name == "scanbar") {
        // Both ends have the same y, so the colour changes across the width alone: clear at the
        // sides and brightest in the middle.
        cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_rectangle(cr, x, y, w, h);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else if (name == "uvula") {
        // Starts and ends on the box's top edge, so the shape appears to hang from whatever is
        // above the picture.
        cairo_move_to(cr, x + w * 0.15, y);
        cairo_curve_to(cr, x + w * 0.2, y + h * 0.5, x, y + h * 0.95, cx, y + h * 0.95);
        cairo_curve_to(cr, x + w, y + h * 0.95, x + w * 0.8, y + h * 0.5, x + w * 0.85, y);
        cairo_close_path(cr);
        paint_shape(cr, c, darker(c, 0.4), lw);
    } else if (name == "throatdown") {
        // The sides and bottom run along the box edges. The top is a low arch whose middle is at
        // 0.25 * 0.3 + 0.75 * 0.05, about 0.11 h. Outline widths here are fixed pixels rather than
        // lw.
        cairo_move_to(cr, x, y + h);
        cairo_line_to(cr, x, y + h * 0.3);
        cairo_curve_to(cr, x + w * 0.3, y + h * 0.05, x + w * 0.7, y + h * 0.05, x + w, y + h * 0.3);
        cairo_line_to(cr, x + w, y + h);
        cairo_close_path(cr);
        paint_shape(cr, c, darker(c, 0.4), 6);
        ellipse(cr, cx, y + h * 0.55, w * 0.3, h * 0.25);
        paint_shape(cr, {1, 0.5, 0.6}, {0.7, 0.25, 0.35}, 5);
    } else if (name == "throatup") {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + w, y);
        cairo_line_to(cr, x + w, y + h);
        // The lower edge is an arch from corner to corner. Its middle rises to 0.25 * 1 + 0.75 *
        // 0.3 = 0.475 h, so the opening takes up the bottom half.
        cairo_curve_to(cr, x + w * 0.9, y + h * 0.3, x + w * 0.1, y + h * 0.3, x, y + h);
        cairo_close_path(cr);
        paint_shape(cr, c, darker(c, 0.4), 6);
    } else if (name == "germ" || name == "germs") {
        int count = name == "germs" ? 3 : 1;
        bool dead = e.num("dead") > 0;
        for (int i = 0; i < count; ++i) {
            // Three germs stand at 0.25, 0.5 and 0.75 of the width, the middle one raised and the
            // outer two lowered by 0.12 h. A single germ is centred and larger.
            double gx = count == 1 ? cx : x + w * (0.25 + 0.25 * i),
                   gy = count == 1 ? cy : cy + (i % 2 ? -h * 0.12 : h * 0.12);
            double gr = count == 1 ? m * 0.34 : m * 0.2;
            if (dead) {
                // A dead germ is a flattened puddle, 1.3 gr wide by 0.6 gr high as nominal radii,
                // with crossed eyes. The continue then skips the spikes and the smile.
                blob(cr, gx, gy + gr * 0.3, gr * 1.3, gr * 0.6, rng, 12, 0.35);
                paint_shape(cr, c, darker(c, 0.45), lw);
                face_dots(cr, gx, gy + gr * 0.2, gr * 0.3, true);
                continue;
            }
            set(cr, darker(c, 0.45));
            cairo_set_line_width(cr, lw);
            for (int k = 0; k < 8; ++k) {
                // Spikes point out every 45 degrees, shifted by up to 0.2 radians, about 11
                // degrees. They and the knobs are drawn before the body, which then lies over
                // their inner ends.
                double a = k * M_PI / 4 + rng.range(-0.2, 0.2);
                cairo_move_to(cr, gx + gr * std::cos(a), gy + gr * std::sin(a));
                cairo_line_to(cr, gx + gr * 1.35 * std::cos(a), gy + gr * 1.35 * std::sin(a));
            }
            cairo_stroke(cr);
            for (int k = 0; k < 8; ++k) {
                double a = k * M_PI / 4;
                ellipse(cr, gx + gr * 1.38 * std::cos(a), gy + gr * 1.38 * std::sin(a), gr * 0.12, gr * 0.12);
            }
            set(cr, darker(c, 0.2));
            cairo_fill(cr);
            blob(cr, gx, gy, gr, gr, rng, 10, 0.12);
            paint_shape(cr, c, darker(c, 0.45), lw);
            face_dots(cr, gx, gy - gr * 0.15, gr * 0.3, false);
            // With y pointing down, angles between 0 and pi lie below the centre, so this arc is a
            // smile. An arc is joined by a line to any current point; the fill at the end of
            // face_dots has cleared the path, so there is no stray line.
            cairo_arc(cr, gx, gy + gr * 0.2, gr * 0.35, 0.2, M_PI - 0.2);
            set(cr, ink());
            cairo_set_line_width(cr, std::max(1.5, gr * 0.1));
            cairo_stroke(cr);
        }
    } else if (name == "candy") {
        for (int k = -1; k <= 1; k += 2) {
            // The wrapper tips start 0.22 w from the centre and the sweet painted next has a
            // radius of 0.26 w, so the tips are hidden beneath it.
            cairo_move_to(cr, cx + k * w * 0.22, cy);
            cairo_line_to(cr, cx + k * w * 0.48, cy - h * 0.25);
            cairo_line_to(cr, cx + k * w * 0.48, cy + h * 0.25);
            cairo_close_path(cr);
            paint_shape(cr, lighter(c, 0.3), line, lw);
        }
        ellipse(cr, cx, cy, w * 0.26, h * 0.3);
        paint_shape(cr, c, line, lw);
        cairo_arc(cr, cx, cy, m * 0.15, -0.5, 2.0);
        set(cr, white(), 0.8);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    } else if (name == "leaf") {
        cairo_translate(cr, cx, cy);
        // About 29 degrees anticlockwise around the centre. The vein below is drawn in the same
        // turned space and so follows the leaf.
        cairo_rotate(cr, -0.5);
        cairo_move_to(cr, -w * 0.45, 0);
        cairo_curve_to(cr, -w * 0.2, -h * 0.55, w * 0.3, -h * 0.5, w * 0.45, 0);
        cairo_curve_to(cr, w * 0.3, h * 0.5, -w * 0.2, h * 0.55, -w * 0.45, 0);
        cairo_close_path(cr);
        paint_shape(cr, c, line, lw);
        cairo_move_to(cr, -w * 0.4, 0);
        cairo_line_to(cr, w * 0.4, 0);
        set(cr, line);
        cairo_set_line_width(cr, lw * 0.7);
        cairo_stroke(cr);
    } else if (name == "tooth") {
        bool upper = e.num("upper") > 0;
        if (upper) {
            // Turns the tooth upside down around its own middle: the flip alone would mirror it
            // about y = 0, so the centre is moved there and back. A root tip at 0.95 h ends up at
            // 0.05 h, and the stains are flipped along with it.
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 1, -1);
            cairo_translate(cr, -cx, -cy);
        }
        cairo_move_to(cr, x + w * 0.12, y + h * 0.1);
        cairo_curve_to(cr, x + w * 0.3, y, x + w * 0.7, y, x + w * 0.88, y + h * 0.1);
        cairo_curve_to(cr, x + w * 0.95, y + h * 0.5, x + w * 0.8, y + h * 0.95, x + w * 0.65, y + h * 0.95);
        // The notch between the two roots, 0.25 h above their tips.
        cairo_line_to(cr, cx, y + h * 0.7);
        cairo_line_to(cr, x + w * 0.35, y + h * 0.95);
        cairo_curve_to(cr, x + w * 0.2, y + h * 0.95, x + w * 0.05, y + h * 0.5, x + w * 0.12, y + h * 0.1);
        cairo_close_path(cr);
        paint_shape(cr, c, {0.55, 0.55, 0.6}, lw);
        if (e.num("dirty") > 0) {
            for (int i = 0; i < 3; ++i) {
                ellipse(cr, cx + rng.range(-0.2, 0.2) * w, cy + rng.range(-0.2, 0.2) * h, m * 0.1, m * 0.08);
                set(cr, {0.5, 0.4, 0.2}, 0.7);
                cairo_fill(cr);
            }
        }
    } else if (name == "snake") {
        cairo_move_to(cr, x + w * 0.08, y + h * 0.75);
        cairo_curve_to(cr, x + w * 0.3, y + h * 0.2, x + w * 0.45, y + h * 1.0, x + w * 0.65, y + h * 0.5);
        cairo_curve_to(cr, x + w * 0.7, y + h * 0.35, x + w * 0.75, y + h * 0.3, x + w * 0.8, y + h * 0.3);
        set(cr, darker(c, 0.45));
        cairo_set_line_width(cr, h * 0.26);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Same two-stroke trick as for the cut: the narrower second stroke leaves a dark border of
        // 0.03 h on both sides of the body.
        cairo_stroke_preserve(cr);
        set(cr, c);
        cairo_set_line_width(cr, h * 0.2);
        cairo_stroke(cr);
        // The head is centred close to the end of the body curve and painted afterwards, so it
        // covers the rounded end.
        ellipse(cr, x + w * 0.82, y + h * 0.3, w * 0.13, h * 0.16);
        paint_shape(cr, c, darker(c, 0.45), lw);
        face_dots(cr, x + w * 0.84, y + h * 0.26, m * 0.06, false);
    } else if (name == "apple" || name == "cherries" || name == "clock" || name == "bomb") {
        if (name == "cherries") {
            // Both stalks meet at the top centre. A stalk is stroked before its own cherry, so the
            // fruit hides the stalk's lower end.
            for (int k = -1; k <= 1; k += 2) {
                cairo_move_to(cr, cx + k * w * 0.2, cy + h * 0.1);
                cairo_curve_to(cr, cx + k * w * 0.15, cy - h * 0.2, cx, y + h * 0.1, cx, y + h * 0.08);
                set(cr, {0.3, 0.5, 0.2});
                cairo_set_line_width(cr, lw);
                cairo_stroke(cr);
                ellipse(cr, cx + k * w * 0.2, cy + h * 0.22, m * 0.22, m * 0.22);
                paint_shape(cr, c, line, lw);
            }
        } else {
            double r = m * 0.4;
            ellipse(cr, cx, cy + h * 0.05, r, r * 0.95);
            // Apple, clock and bomb share this round body. The clock ignores the entry's colour
            // for its fill, yet its outline is still derived from that colour.
            paint_shape(cr, name == "clock" ? RGB{0.95, 0.3, 0.3} : c, line, lw);
            if (name == "apple") {
                cairo_move_to(cr, cx, cy - r * 0.8);
                cairo_line_to(cr, cx + r * 0.1, cy - r * 1.2);
                set(cr, {0.4, 0.25, 0.1});
                cairo_set_line_width(cr, lw * 1.2);
                cairo_stroke(cr);
                ellipse(cr, cx + r * 0.35, cy - r * 1.0, r * 0.25, r * 0.12);
                paint_shape(cr, {0.4, 0.75, 0.3}, {0.2, 0.45, 0.15}, lw * 0.6);
            } else if (name == "clock") {
                ellipse(cr, cx, cy + h * 0.05, r * 0.75, r * 0.72);
                paint_shape(cr, white(), {0.5, 0.5, 0.5}, lw * 0.6);
                // Both hands start from the centre, the longer one pointing up and the shorter one
                // to the right, so the clock reads three.
                cairo_move_to(cr, cx, cy + h * 0.05);
                cairo_line_to(cr, cx, cy + h * 0.05 - r * 0.5);
                cairo_move_to(cr, cx, cy + h * 0.05);
                cairo_line_to(cr, cx + r * 0.35, cy + h * 0.05);
                set(cr, ink());
                cairo_set_line_width(cr, lw);
                cairo_stroke(cr);
            } else {
                cairo_move_to(cr, cx + r * 0.5, cy - r * 0.7);
                // The fuse ends at (r, -1.2 r) from the centre. The star below uses the same
                // numbers, so moving one means moving the other.
                cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.1, cx + r * 0.9, cy - r * 1.0, cx + r * 1.0, cy - r * 1.2);
                set(cr, {0.6, 0.45, 0.3});
                cairo_set_line_width(cr, lw);
                cairo_stroke(cr);
                star(cr, cx + r * 1.0, cy - r * 1.2, r * 0.3, r * 0.12, 6);
                set(cr, {1, 0.6, 0.1});
                cairo_fill(cr);
                ellipse(cr, cx - r * 0.35, cy - r * 0.3, r * 0.15, r * 0.12);
                set(cr, white(), 0.5);
                cairo_fill(cr);
            }
        }
    } else if (name == "banana" || name == "carrot") {
        cairo_translate(cr, cx, cy);
        // 0.6 radians is about 34 degrees; the banana leans anticlockwise and the carrot
        // clockwise.
        cairo_rotate(cr, name == "banana" ? -0.6 : 0.6);
        if (name == "banana") {
            cairo_move_to(cr, -w * 0.4, -h * 0.1);
            cairo_curve_to(cr, -w * 0.2, h * 0.4, w * 0.2, h * 0.4, w * 0.42, -h * 0.12);
            // The way back is flatter than the way out, which leaves a crescent. In the middle the
            // outer edge lies near 0.27 h and the inner one near 0.085 h.
            cairo_curve_to(cr, w * 0.2, h * 0.15, -w * 0.2, h * 0.15, -w * 0.4, -h * 0.1);
            cairo_close_path(cr);
            paint_shape(cr, c, darker(c, 0.5), lw);
        } else {
            cairo_move_to(cr, -w * 0.12, -h * 0.3);
            cairo_line_to(cr, w * 0.12, -h * 0.3);
            cairo_line_to(cr, 0, h * 0.45);
            cairo_close_path(cr);
            paint_shape(cr, c, darker(c, 0.5), lw);
            // Steps by one, unlike the left and right loops elsewhere, so there are three leaves:
            // left, middle and right.
            for (int k = -1; k <= 1; ++k) {
                ellipse(cr, k * w * 0.06, -h * 0.38, w * 0.04, h * 0.1);
                set(cr, {0.3, 0.7, 0.25});
                cairo_fill(cr);
            }
        }
    } else if (name == "gem") {
        cairo_move_to(cr, x + w * 0.2, y + h * 0.3);
        cairo_line_to(cr, x + w * 0.35, y + h * 0.12);
        cairo_line_to(cr, x + w * 0.65, y + h * 0.12);
        cairo_line_to(cr, x + w * 0.8, y + h * 0.3);
        cairo_line_to(cr, cx, y + h * 0.88);
        cairo_close_path(cr);
        paint_shape(cr, c, line, lw);
        cairo_move_to(cr, x + w * 0.2, y + h * 0.3);
        cairo_line_to(cr, x + w * 0.8, y + h * 0.3);
        set(cr, lighter(c, 0.5));
        cairo_set_line_width(cr, lw * 0.7);
        cairo_stroke(cr);
    } else if (name == "poop") {
        // Stacks three ellipses from the bottom up, with radii of 0.36, 0.27 and 0.18 m, so the
        // smaller upper ones overlap those below.
        for (int i = 0; i < 3; ++i) {
            double r = m * (0.36 - i * 0.09);
            ellipse(cr, cx, y + h * (0.78 - i * 0.22), r, r * 0.6);
            paint_shape(cr, c, line, lw);
        }
        face_dots(cr, cx, y + h * 0.72, m * 0.08, false);
    } else if (name == "pet") {
        std::string a = e.get("animal", "rabbit");
        RGB in = a == "pig" ? RGB{1, 0.6, 0.7} : RGB{1, 0.75, 0.8};
        // Ears come first so the head covers their roots. Rabbit gets long ears with a lining;
        // other animal names share the short ones.
        for (int k = -1; k <= 1; k += 2) {
            if (a == "rabbit") {
                ellipse(cr, cx + k * w * 0.14, y + h * 0.22, w * 0.09, h * 0.22);
                paint_shape(cr, c, line, lw);
                ellipse(cr, cx + k * w * 0.14, y + h * 0.22, w * 0.04, h * 0.15);
                set(cr, in);
                cairo_fill(cr);
            } else {
                ellipse(cr, cx + k * w * 0.24, y + h * 0.32, w * 0.11, h * 0.1);
                paint_shape(cr, c, line, lw);
            }
        }
        ellipse(cr, cx, y + h * 0.62, w * 0.36, h * 0.34);
        paint_shape(cr, c, line, lw);
        face_dots(cr, cx, y + h * 0.55, m * 0.1, false);
        // Just the pig has a broad snout, in the pink chosen above; other animals get a small
        // nose.
        if (a == "pig") {
            ellipse(cr, cx, y + h * 0.72, w * 0.12, h * 0.08);
            paint_shape(cr, in, darker(in, 0.4), lw * 0.7);
        } else {
            ellipse(cr, cx, y + h * 0.7, w * 0.04, h * 0.03);
            set(cr, {0.9, 0.4, 0.5});
            cairo_fill(cr);
        }
    } else if (name == "tower" || name == "rimback") {
        // A tree stump with a hole in its top: the pets rise out of the hole. The hole is one ellipse
        // in the tower's own space (centre 101, 330; radii 88 x 19). The front picture (202 x 316,
        // tower space y = 316 - picture y) draws the stump below the hole's front lip, so a pet behind
        // it is hidden; the back picture (190 x 60, centred on 101, 323 of the tower) draws the dark
        // hole and the rim around it, behind the pet.
        const double rx = 88, ry = 19;
        // The hole's centre in the coordinates of the picture being drawn. In front, 316 - 330 =
        // -14, above the top edge. At the back the picture starts at 101 - 95 = 6 and its top is
        // at 353, giving about 95 and 23. These are pixels that ignore x, y and w, so the branch
        // fits a picture drawn at the origin in the sizes given above.
        const double hx = name == "rimback" ? 95.05 : 101, hy = name == "rimback" ? 23.2 : -14;
        const RGB bark = c, rim = lighter(c, 0.35), hole = {0.2, 0.13, 0.1}, edge = darker(c, 0.5);
        // Height of the hole's front lip at column px, which is the lower half of the ellipse. In
        // the front picture it is -14 + 19 = 5 in the middle and -14 at the ends. The max keeps
        // the root from seeing a negative number through rounding at the ends or a px beyond them.
        auto lipY = [&](double px) {
            double t = (px - hx) / rx;
            return hy + ry * std::sqrt(std::max(0.0, 1 - t * t));
        };
        if (name == "rimback") {
            // The height makes the sides end 10 below the picture, which keeps the bottom outline
            // out of sight.
            rrect(cr, hx - rx - 3, hy, 2 * rx + 6, h - hy + 10, 4);  // the stump's sides behind the lip
            paint_shape(cr, bark, edge, lw);
            ellipse(cr, hx, hy, rx + 3, ry + 3);
            paint_shape(cr, rim, edge, lw);
            // Smaller than the rim and 2 lower, so the rim shows 10 thick at the back and 6 at the
            // front, as if seen from above.
            ellipse(cr, hx, hy + 2, rx - 7, ry - 5);
            set(cr, hole);
            cairo_fill(cr);
        } else {
            const double bottom = 316 - 150;               // the stump stands on the grass at tower y 150
            ellipse(cr, hx, bottom + 6, rx + 14, ry + 4);  // its shadow
            set(cr, {0.2, 0.35, 0.15}, 0.3);
            cairo_fill(cr);
            cairo_move_to(cr, hx - rx - 3, lipY(hx - rx));
            // Follows the lip in steps of 2 from end to end. It uses the same lipY as the rim
            // stroke below, so the two stay aligned.
            for (double px = hx - rx; px <= hx + rx; px += 2) cairo_line_to(cr, px, lipY(px));
            cairo_line_to(cr, hx + rx + 3, lipY(hx + rx));
            cairo_line_to(cr, hx + rx + 3, bottom);
            // The rounded foot. Its control points are ry below bottom, so the middle sinks by
            // 0.75 * 19, about 14.
            cairo_curve_to(cr, hx + rx * 0.5, bottom + ry, hx - rx * 0.5, bottom + ry, hx - rx - 3, bottom);
            cairo_close_path(cr);
            paint_glossy(cr, bark, lw, 0, bottom + ry);
            for (double k : {-0.55, -0.1, 0.4}) {  // bark grooves
                // A groove begins 14 below the lip at its own column, so the tops follow the
                // curve. The three are collected in one path and stroked together after the loop.
                cairo_move_to(cr, hx + k * rx, lipY(hx + k * rx) + 14);
                cairo_curve_to(cr, hx + (k + 0.06) * rx, 60, hx + (k - 0.05) * rx, 110, hx + k * rx, bottom + ry * 0.7);
            }
            set(cr, edge);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            // the front half of the rim
            cairo_move_to(cr, hx - rx - 3, lipY(hx - rx));
            // Drawn after the stump's fill so that the light rim lies over its upper edge; the
            // extra 1 moves the stroke slightly down.
            for (double px = hx - rx; px <= hx + rx; px += 2) cairo_line_to(cr, px, lipY(px) + 1);
            set(cr, rim);
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
            // grass tufts at its foot
            for (double k : {-0.8, -0.3, 0.5, 0.9}) {
                // Places the tufts along the rounded foot, lower towards the middle: k = -0.3
                // gives about 180 and k = 0.9 about 172.
                double gx = hx + k * rx, gy = bottom + ry * 0.6 * (1 - k * k) + 4;
                cairo_move_to(cr, gx - 10, gy);
                cairo_line_to(cr, gx - 4, gy - 16);
                cairo_line_to(cr, gx, gy - 4);
                cairo_line_to(cr, gx + 5, gy - 18);
                cairo_line_to(cr, gx + 10, gy);
                cairo_close_path(cr);
                paint_shape(cr, {0.45, 0.75, 0.3}, {0.25, 0.45, 0.15}, 2);
            }
        }
    } else if (name == "car") {
        bool side = e.num("side") > 0;
        if (side) {
            rrect(cr, x + w * 0.05, y + h * 0.35, w * 0.9, h * 0.4, h * 0.15);
            paint_glossy(cr, c, lw, y, y + h);
            rrect(cr, x + w * 0.25, y + h * 0.1, w * 0.45, h * 0.3, h * 0.12);
            paint_shape(cr, {0.7, 0.9, 1}, line, lw);
            // In the side view the wheels are painted last and lie over the body. In the view from
            // above they come first and the body hides their inner part.
            for (double wx : {0.25, 0.75}) {
                ellipse(cr, x + w * wx, y + h * 0.78, m * 0.16, m * 0.16);
                paint_shape(cr, {0.2, 0.2, 0.22}, {0.05, 0.05, 0.05}, lw);
            }
        } else {
            bool down = e.num("down") > 0;
            if (down) {
                // Turns the car half round about its centre, so the end with the lights points
                // down.
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, M_PI);
                cairo_translate(cr, -cx, -cy);
            }
            for (double wy : {0.2, 0.78})
                for (int k = -1; k <= 1; k += 2) {
                    // A wheel spans 0.32 to 0.48 w from the middle and the body reaches 0.38 w, so
                    // 0.1 w sticks out on either side.
                    rrect(cr, cx + k * w * 0.4 - w * 0.08, y + h * wy - h * 0.07, w * 0.16, h * 0.14, 5);
                    set(cr, {0.15, 0.15, 0.15});
                    cairo_fill(cr);
                }
            rrect(cr, x + w * 0.12, y + h * 0.03, w * 0.76, h * 0.94, w * 0.3);
            paint_glossy(cr, c, lw, y, y + h);
            rrect(cr, x + w * 0.22, y + h * 0.22, w * 0.56, h * 0.16, 10);
            paint_shape(cr, {0.7, 0.9, 1}, line, lw * 0.7);
            rrect(cr, x + w * 0.25, y + h * 0.62, w * 0.5, h * 0.12, 8);
            paint_shape(cr, {0.6, 0.8, 0.95}, line, lw * 0.7);
            for (int k = -1; k <= 1; k += 2) {
                ellipse(cr, cx + k * w * 0.24, y + h * 0.07, w * 0.08, h * 0.025);
                set(cr, {1, 0.95, 0.6});
                cairo_fill(cr);
            }
        }
    } else if (name == "duck") {
        ellipse(cr, cx, y + h * 0.65, w * 0.42, h * 0.28);
        paint_shape(cr, c, line, lw);
        // The head overlaps the body and is painted after it; the beak and eye are on its right,
        // so the duck faces right.
        ellipse(cr, x + w * 0.68, y + h * 0.32, w * 0.2, h * 0.2);
        paint_shape(cr, c, line, lw);
        cairo_move_to(cr, x + w * 0.85, y + h * 0.3);
        cairo_line_to(cr, x + w * 0.99, y + h * 0.36);
        cairo_line_to(cr, x + w * 0.85, y + h * 0.4);
        cairo_close_path(cr);
        paint_shape(cr, {1, 0.6, 0.1}, {0.6, 0.3, 0.05}, lw * 0.7);
        ellipse(cr, x + w * 0.72, y + h * 0.28, m * 0.04, m * 0.04);
        set(cr, ink());
        cairo_fill(cr);
    } else if (name == "balloon") {
        const bool bomb = e.num("bomb") > 0;  // the bomb balloon: dark, with a lit fuse on top
        // The string comes first. It starts at 0.68 h, just above the balloon's lower end at 0.69
        // h, so the balloon covers its top.
        cairo_move_to(cr, cx, y + h * 0.68);
        cairo_curve_to(cr, cx - w * 0.1, y + h * 0.8, cx + w * 0.1, y + h * 0.9, cx, y + h);
        set(cr, {0.4, 0.4, 0.4});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        ellipse(cr, cx, y + h * 0.36, w * 0.42, h * 0.33);
        paint_glossy(cr, c, lw, y, y + h * 0.7);
        cairo_move_to(cr, cx - 6, y + h * 0.7);
        cairo_line_to(cr, cx + 6, y + h * 0.7);
        cairo_line_to(cr, cx, y + h * 0.66);
        cairo_close_path(cr);
        paint_shape(cr, c, line, 2);
        ellipse(cr, cx - w * 0.16, y + h * 0.22, w * 0.08, h * 0.06);
        set(cr, white(), 0.7);
        cairo_fill(cr);
        if (bomb) {
            rrect(cr, cx - w * 0.09, y + h * 0.02, w * 0.18, h * 0.07, 3);  // the fuse's cap
            paint_shape(cr, {0.45, 0.45, 0.5}, line, 2);
            // The fuse ends 0.26 w right of the centre and the spark spans 0.2 to 0.4 w, so the
            // spark hides the fuse's end.
            cairo_move_to(cr, cx, y + h * 0.03);
            cairo_curve_to(cr, cx + w * 0.08, y + h * 0.0, cx + w * 0.16, y + h * 0.08, cx + w * 0.26, y + h * 0.07);
            set(cr, {0.55, 0.4, 0.25});
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            star(cr, cx + w * 0.3, y + h * 0.07, w * 0.1, w * 0.04, 8);  // the spark
            paint_shape(cr, {1, 0.8, 0.1}, {0.95, 0.4, 0.05}, 1.5);
            text_fit(cr, "!", cx, y + h * 0.4, w * 0.4, h * 0.3, {1, 0.85, 0.2}, {0.5, 0.2, 0}, 3);
        }
    } else if (name == "thought") {
        ellipse(cr, cx, y + h * 0.38, w * 0.46, h * 0.34);
        paint_shape(cr, c, {0.5, 0.5, 0.6}, lw);
        // The two trailing bubbles use w for both radii, so they stay round when the box is not
        // square.
        ellipse(cr, x + w * 0.3, y + h * 0.8, w * 0.08, w * 0.08);
        paint_shape(cr, c, {0.5, 0.5, 0.6}, lw);
        ellipse(cr, x + w * 0.18, y + h * 0.93, w * 0.05, w * 0.05);
        paint_shape(cr, c, {0.5, 0.5, 0.6}, lw);
    } else if (name == "flower") {
        // Petals reach inwards to 0.24 - 0.17 = 0.07 m from the centre. The middle disc of 0.15 m
        // is painted last and covers that crowded part.
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3;
            ellipse(cr, cx + m * 0.24 * std::cos(a), cy + m * 0.24 * std::sin(a), m * 0.17, m * 0.17);
            paint_shape(cr, c, line, lw);
        }
        ellipse(cr, cx, cy, m * 0.15, m * 0.15);
        paint_shape(cr, {1, 0.85, 0.2}, {0.7, 0.5, 0.1}, lw);
    } else if (name == "sun") {
        // The rays' inner radius is 0.34 m and the disc's 0.3 m, so a thin orange band remains
        // visible around the disc.
        star(cr, cx, cy, m * 0.48, m * 0.34, 12);
        paint_shape(cr, {1, 0.7, 0.1}, {0.8, 0.45, 0.05}, lw);
        ellipse(cr, cx, cy, m * 0.3, m * 0.3);
        paint_shape(cr, c, line, lw);
        face_dots(cr, cx, cy - m * 0.05, m * 0.06, false);
    } else if (name == "rainbow") {
        const RGB bands[5] = {{0.95, 0.25, 0.25}, {1, 0.6, 0.1}, {1, 0.9, 0.2}, {0.3, 0.8, 0.3}, {0.2, 0.5, 1}};
        for (int i = 0; i < 5; ++i) {
            // Angles from pi to 2 pi are the upper half here. The radii shrink by 0.06 m while the
            // stroke is 0.065 m wide, so neighbouring bands overlap a little and leave no gaps.
            cairo_arc(cr, cx, cy + m * 0.2, m * (0.44 - i * 0.06), M_PI, 2 * M_PI);
            set(cr, bands[i]);
            cairo_set_line_width(cr, m * 0.065);
            cairo_stroke(cr);
        }
    } else if (name == "paw") {
        ellipse(cr, cx, cy + m * 0.12, m * 0.22, m * 0.18);
        // i % 3 is 0 for the first and last toe, so the two middle toes sit 0.08 m higher. The
        // toes join the pad's path and are painted with it in one go.
        for (int i = 0; i < 4; ++i)
            ellipse(cr, cx + (i - 1.5) * m * 0.16, cy - m * 0.16 - (i % 3 == 0 ? 0 : m * 0.08), m * 0.08, m * 0.1);
        paint_shape(cr, c, line, lw);
    } else if (name == "fish") {
        ellipse(cr, cx - m * 0.05, cy, m * 0.32, m * 0.2);
        // The tail's tip is at 0.22 m, inside the body whose right end is at 0.27 m, so the two
        // parts join. They are painted as one path.
        cairo_move_to(cr, cx + m * 0.22, cy);
        cairo_line_to(cr, cx + m * 0.45, cy - m * 0.18);
        cairo_line_to(cr, cx + m * 0.45, cy + m * 0.18);
        cairo_close_path(cr);
        paint_shape(cr, c, line, lw);
        ellipse(cr, cx - m * 0.2, cy - m * 0.04, m * 0.04, m * 0.04);
        set(cr, ink());
        cairo_fill(cr);
    } else if (name == "moon") {
        ellipse(cr, cx, cy, m * 0.4, m * 0.4);
        ellipse(cr, cx + m * 0.2, cy - m * 0.1, m * 0.34, m * 0.34);
        // With this rule a place inside both discs is left empty and a place inside just one is
        // filled, which cuts the crescent. It has to be set before painting, and the final restore
        // puts the old rule back.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        paint_shape(cr, c, line, lw);
    } else if (name == "cloud") {
        ellipse(cr, cx - m * 0.18, cy + m * 0.05, m * 0.2, m * 0.16);
        ellipse(cr, cx + m * 0.05, cy - m * 0.08, m * 0.24, m * 0.22);
        ellipse(cr, cx + m * 0.25, cy + m * 0.06, m * 0.18, m * 0.14);
        paint_shape(cr, c, line, lw);
    } else if (name == "butterfly") {
        for (int k = -1; k <= 1; k += 2) {
            ellipse(cr, cx + k * m * 0.2, cy - m * 0.12, m * 0.2, m * 0.18);
            ellipse(cr, cx + k * m * 0.16, cy + m * 0.16, m * 0.14, m * 0.13);
            paint_shape(cr, c, line, lw);
        }
        // The upper wings reach the centre line, so the body goes on last to cover the place where
        // they meet.
        rrect(cr, cx - m * 0.04, cy - m * 0.28, m * 0.08, m * 0.56, m * 0.04);
        set(cr, ink());
        cairo_fill(cr);
    } else if (name == "crown") {
        cairo_move_to(cr, cx - m * 0.4, cy + m * 0.25);
        cairo_line_to(cr, cx - m * 0.4, cy - m * 0.2);
        cairo_line_to(cr, cx - m * 0.2, cy);
        cairo_line_to(cr, cx, cy - m * 0.3);
        cairo_line_to(cr, cx + m * 0.2, cy);
        cairo_line_to(cr, cx + m * 0.4, cy - m * 0.2);
        cairo_line_to(cr, cx + m * 0.4, cy + m * 0.25);
        cairo_close_path(cr);
        paint_shape(cr, c, line, lw);
    } else if (name == "smile") {
        ellipse(cr, cx, cy, m * 0.4, m * 0.4);
        paint_shape(cr, c, line, lw);
        face_dots(cr, cx, cy - m * 0.1, m * 0.1, false);
        cairo_arc(cr, cx, cy + m * 0.02, m * 0.22, 0.3, M_PI - 0.3);
        set(cr, ink());
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    } else if (name == "note") {
        ellipse(cr, cx - m * 0.15, cy + m * 0.25, m * 0.14, m * 0.1);
        paint_shape(cr, c, line, lw);
        // Stem and flag are filled as one path. The stem's lower end is level with the head's
        // centre and touches its right side.
        rrect(cr, cx - m * 0.03, cy - m * 0.35, m * 0.06, m * 0.6, 2);
        rrect(cr, cx - m * 0.03, cy - m * 0.35, m * 0.3, m * 0.08, 2);
        set(cr, c);
        cairo_fill(cr);
    } else if (name == "cupcake") {
        cairo_move_to(cr, cx - m * 0.3, cy);
        cairo_line_to(cr, cx + m * 0.3, cy);
        cairo_line_to(cr, cx + m * 0.22, cy + m * 0.38);
        cairo_line_to(cr, cx - m * 0.22, cy + m * 0.38);
        cairo_close_path(cr);
        paint_shape(cr, {0.6, 0.8, 0.95}, {0.3, 0.45, 0.6}, lw);
        // The icing reaches down to 0.12 m below the middle and covers the case's top edge. It
        // alone takes the entry's colour; the case and cherry are fixed.
        ellipse(cr, cx, cy - m * 0.08, m * 0.34, m * 0.2);
        paint_shape(cr, c, line, lw);
        ellipse(cr, cx, cy - m * 0.3, m * 0.08, m * 0.08);
        set(cr, {0.9, 0.15, 0.2});
        cairo_fill(cr);
    } else if (name == "bell") {
        cairo_move_to(cr, cx - m * 0.35, cy + m * 0.25);
        // The curve does not reach its control points: the top of the bell is at 0.25 * 0.25 -
        // 0.75 * 0.45 = -0.275 m.
        cairo_curve_to(cr, cx - m * 0.3, cy - m * 0.45, cx + m * 0.3, cy - m * 0.45, cx + m * 0.35, cy + m * 0.25);
        cairo_close_path(cr);
        paint_shape(cr, c, line, lw);
        ellipse(cr, cx, cy + m * 0.3, m * 0.08, m * 0.08);
        paint_shape(cr, c, line, lw);
    } else {
        // unknown shape: a labelled rounded tile so the picture still says what it is
        rrect(cr, x + lw, y + lw, w - 2 * lw, h - 2 * lw, m * 0.25);
        // The tile is inset by lw on every side, so an outline centred on its edge stays within
        // the box.
        paint_shape(cr, c, line, lw);
        if (!e.label.empty()) text_fit(cr, e.label, cx, cy, w * 0.8, h * 0.6, white(), line, 2);
    }
    cairo_restore(cr);
}

// Draws an entry as a whole picture, with the box starting at the origin. A shape name that
// matches no branch still produces the labelled tile.
void draw_item(cairo_t* cr, const Entry& e) { item_art(cr, e.get("shape"), e, 0, 0, e.w, e.h); }

// One animation frame of a critter or tool, in the cell (x, y, w, h). `i` counts from 0.
static void frame_art(cairo_t* cr, const std::string& art, int i, int n, double x, double y, double w, double h) {
    double cx = x + w / 2, cy = y + h / 2, m = std::min(w, h);
    // Runs from 0 in the first frame to 1 in the last, both included: five frames give 0, 0.25,
    // 0.5, 0.75 and 1. A single frame gets 0, which avoids dividing by n - 1 = 0.
    double phase = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
    Entry e;
    if (art == "bee" || art == "fly") {
        RGB body = art == "bee" ? RGB{0.2, 0.2, 0.22} : RGB{0.6, 0.35, 0.8};
        // Even frames have the wings up and odd frames down, so an even number of frames loops
        // without repeating a pose.
        wings(cr, cx, cy, m, i % 2 == 0 ? 1 : 0);
        ellipse(cr, cx, cy + m * 0.05, m * 0.36, m * 0.25);
        paint_shape(cr, body, {0, 0, 0}, 3);
        if (art == "bee") {
            for (int k = 0; k < 2; ++k) {
                rrect(cr, cx - m * 0.12 + k * m * 0.18, cy - m * 0.18, m * 0.08, m * 0.46, 3);
                set(cr, {1, 0.85, 0.15});
                cairo_fill(cr);
            }
        }
        face_dots(cr, cx - m * 0.25, cy, m * 0.06, false);
    } else if (art == "spider") {
        e.colour = "#212121";
        // Keeps the text "spider.png" out of the path, because item_art would otherwise add the
        // hanging thread and it would tilt with the spider.
        e.path = "spider-frame";
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Rocks the same drawing about 7 degrees to either side, anticlockwise in even frames. The
        // translations around it keep the cell's centre fixed.
        cairo_rotate(cr, (i % 2 ? 1 : -1) * 0.12);
        cairo_translate(cr, -cx, -cy);
        // The 5% margin leaves room for the tilted legs, since draw_atlas cuts off what leaves the
        // cell.
        item_art(cr, "spider", e, x + w * 0.05, y + h * 0.05, w * 0.9, h * 0.9);
        cairo_restore(cr);
    } else if (art == "scissors") {
        // blades at the upper left; the cut point sits at (24.9, 91.8) from the frame's bottom-left
        double open = i == 0 ? 0.45 : 0.05;
        double px = x + w * 0.55, py = y + h * 0.55;
        for (int k = -1; k <= 1; k += 2) {
            cairo_save(cr);
            cairo_translate(cr, px, py);
            // The blade points to the upper left and the handle further down to the lower right.
            // Their base angles differ by exactly pi and both add the same k * open / 2, so they
            // move as one straight lever around the pivot. Changing one angle alone would bend it.
            cairo_rotate(cr, -M_PI * 0.75 + k * open / 2);
            rrect(cr, -6, -7, m * 0.62, 14, 7);
            paint_shape(cr, {0.82, 0.85, 0.9}, {0.35, 0.38, 0.45}, 3);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_rotate(cr, M_PI * 0.25 + k * open / 2);
            ellipse(cr, m * 0.3, 0, m * 0.13, m * 0.1);
            set(cr, {0.9, 0.25, 0.3});
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        // The pivot is painted last so it covers the crossing of both levers.
        ellipse(cr, px, py, 5, 5);
        set(cr, {0.3, 0.3, 0.35});
        cairo_fill(cr);
    } else if (art == "bird") {
        // One full wing beat over the atlas: with five frames up is 0, 1, 0, -1, 0. The first and
        // last poses match.
        double up = std::sin(phase * 2 * M_PI);
        ellipse(cr, cx, cy + m * 0.05, m * 0.34, m * 0.24);
        paint_shape(cr, {0.35, 0.7, 1}, {0.15, 0.35, 0.6}, 3);
        cairo_move_to(cr, cx - m * 0.1, cy);
        // The wing tip moves from 0.45 m above cy to as far below it. At up = 0 it is level with
        // the wing's root, and the triangle flattens into a line.
        cairo_line_to(cr, cx + m * 0.05, cy - m * 0.45 * up);
        cairo_line_to(cr, cx + m * 0.25, cy);
        cairo_close_path(cr);
        paint_shape(cr, {0.25, 0.55, 0.9}, {0.15, 0.35, 0.6}, 3);
        cairo_move_to(cr, cx + m * 0.32, cy - m * 0.02);
        cairo_line_to(cr, cx + m * 0.48, cy + m * 0.04);
        cairo_line_to(cr, cx + m * 0.32, cy + m * 0.1);
        cairo_close_path(cr);
        paint_shape(cr, {1, 0.65, 0.1}, {0.6, 0.35, 0.05}, 2);
        ellipse(cr, cx + m * 0.2, cy - m * 0.05, m * 0.04, m * 0.04);
        set(cr, ink());
        cairo_fill(cr);
    } else if (art == "copter") {
        // The tail boom ends at 0.38 w and the cabin begins at 0.32 w, so the cabin, painted next,
        // covers the join.
        rrect(cr, x + w * 0.08, cy - m * 0.03, w * 0.3, m * 0.08, 4);
        paint_shape(cr, {0.9, 0.3, 0.3}, {0.5, 0.1, 0.1}, 2);
        ellipse(cr, x + w * 0.58, cy + m * 0.05, w * 0.26, m * 0.26);
        paint_shape(cr, {0.95, 0.35, 0.35}, {0.5, 0.1, 0.1}, 3);
        ellipse(cr, x + w * 0.66, cy, w * 0.1, m * 0.12);
        paint_shape(cr, {0.7, 0.9, 1}, {0.3, 0.4, 0.5}, 2);
        double a = phase * M_PI / 1.5;
        // Half the rotor's visible length, shortened by the cosine as if the blade were turning.
        // It is 0.5 w at phase 0, shrinks to 0.1 w at phase 0.75 and is back to 0.3 w at phase 1.
        double len = w * 0.4 * std::fabs(std::cos(a)) + w * 0.1;
        rrect(cr, x + w * 0.58 - len, y + h * 0.12, 2 * len, 6, 3);
        set(cr, {0.25, 0.25, 0.3});
        cairo_fill(cr);
        // The mast's height is worked out from the rotor down to cy - 0.2 m, just below the
        // cabin's top at cy - 0.21 m, so it meets the cabin.
        rrect(cr, x + w * 0.57, y + h * 0.12, 6, cy - m * 0.2 - (y + h * 0.12), 2);
        cairo_fill(cr);
        rrect(cr, x + w * 0.4, y + h * 0.86, w * 0.4, 5, 2);
        cairo_fill(cr);
    }
}

// Lays the frames out in one row from left to right, frame i starting at i * fw. The names in the
// frames list are not looked at here; their number alone decides how many cells are drawn.
void draw_atlas(cairo_t* cr, const Entry& e) {
    int fw = static_cast<int>(e.num("fw")), fh = static_cast<int>(e.num("fh"));
    auto frames = split(e.get("frames"), ',');
    int n = static_cast<int>(frames.size());
    for (int i = 0; i < n; ++i) {
        cairo_save(cr);
        cairo_rectangle(cr, i * fw, 0, fw, fh);
        // Keeps a frame out of its neighbours: the copter's rotor, for one, reaches 1.08 w at
        // phase 0. A clip can only shrink, so without the save and restore around it the second
        // cell would be cut against the first and come out empty.
        cairo_clip(cr);
        frame_art(cr, e.get("art"), i, n, i * fw, 0, fw, fh);
        cairo_restore(cr);
    }
}

}  // namespace assetgen
