// The doctor's tools (towel, pliers, cream tube, plaster, stethoscope, thermometer, syringe,
// x-ray window, sprays, shower, shaver, dryer, hammer, gloves, ...) and the tool panels that
// show a smaller copy of the tool on a rounded tile. Each tool fills the box it is given.
#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "pictures.h"

namespace assetgen {

namespace {

// Draws crossed arms joined at a pivot 62% of the way down. Each pass of the loop strokes one
// whole arm: from its tip beside cx, through the pivot, to a handle on the other side. `jaws`
// counts only when open. The handles end 0.9 * spread from cx, and a caller that adds something to
// them must use that same distance.
void jaw_pair(cairo_t* cr, double cx, double top, double bottom, double spread, double jaws, RGB c, double lw,
              bool open) {
    // two long arms joined at a pivot near the bottom; tips at the top, `jaws` apart from the middle
    // when open
    double pivot = top + (bottom - top) * 0.62;
    // Half the gap between the tips. Closed jaws ignore `jaws` and keep a narrow gap taken from
    // the handles: a spread of 30 leaves 3.6 either side of cx.
    double tip = open ? jaws : spread * 0.12;
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, cx + s * tip, top);
        cairo_curve_to(cr, cx + s * tip * 0.8, top + (pivot - top) * 0.5, cx + s * 4, pivot - 10, cx, pivot);
        // The sign of s flips here, so the arm whose tip is on the right has its handle on the
        // left. Without the flip the arms would touch at the pivot but not cross.
        cairo_curve_to(cr, cx - s * spread * 0.9, pivot + (bottom - pivot) * 0.4, cx - s * spread * 1.1, bottom - 10,
                       cx - s * spread * 0.9, bottom);
        set(cr, darker(c, 0.5));
        // The outline comes from stroking one path twice, first wide and dark, then narrower in
        // the tool's colour. The difference of lw shows as half of lw on either side, so lw 4
        // gives 12.8 under 8.8 and a rim of 2. The first stroke must preserve the path, as a plain
        // stroke would clear it.
        cairo_set_line_width(cr, lw * 3.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        set(cr, c);
        cairo_set_line_width(cr, lw * 2.2);
        cairo_stroke(cr);
    }
    // The pivot disc goes on after both arms, to cover the place where the second arm's outline
    // cuts across the first.
    ellipse(cr, cx, pivot, lw * 2.2, lw * 2.2);
    paint_shape(cr, lighter(c, 0.3), darker(c, 0.5), lw * 0.6);
}

// A triangle with its point down, s high and 0.7 s wide. The given point lies inside it, 0.4 s
// below the flat top, so jaws placed at (x, y) hold it near its thick end.
void thorn_at(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - s * 0.35, y - s * 0.4);
    cairo_line_to(cr, x + s * 0.35, y - s * 0.4);
    cairo_line_to(cr, x, y + s * 0.6);
    cairo_close_path(cr);
    paint_shape(cr, {0.45, 0.3, 0.2}, {0.25, 0.15, 0.1}, 2);
}

// The head is filled over the body's left end and reaches 0.55 s from the centre where the body
// stops at 0.45 s, so a small part of it sticks out.
void bug_at(cairo_t* cr, double x, double y, double s, RGB c) {
    ellipse(cr, x, y, s * 0.45, s * 0.35);
    paint_shape(cr, c, darker(c, 0.5), 2);
    ellipse(cr, x - s * 0.35, y, s * 0.2, s * 0.2);
    set(cr, darker(c, 0.5));
    cairo_fill(cr);
}

}  // namespace

// Chooses the drawing by name and scales it to the box x, y, w, h, with y growing downward. The
// box arguments are copies, which lets a branch narrow or swap them for its own use. The entry
// supplies the colour and options such as open, hold and point. Points are given in the entry's
// full picture, e.w by e.h from the bottom left, so a branch that uses one must flip it and scale
// it into the box.
void tool_art(cairo_t* cr, const std::string& name, const Entry& e, double x, double y, double w, double h) {
    RGB c = hex(e.colour, {0.7, 0.75, 0.8});
    RGB line = darker(c, 0.55);
    // Line widths follow the smaller side but stop at 2 pixels, so that small copies keep a
    // visible outline: a side of 200 gives 7, while a side of 40 would give 1.4 and is raised to
    // 2.
    double m = std::min(w, h), lw = std::max(2.0, m * 0.035);
    double cx = x + w / 2, cy = y + h / 2;
    // Branches below move, turn, flip or scale the context without undoing it. This save and the
    // restore at the end contain that, so a branch must not return early.
    cairo_save(cr);
    if (name == "towel") {
        // With the origin at the box's centre, the offsets below run from minus to plus half the
        // box, and the turn of about 7 degrees anticlockwise leaves the towel centred.
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.12);
        rrect(cr, -w * 0.42, -h * 0.36, w * 0.84, h * 0.72, m * 0.12);
        paint_shape(cr, c, line, lw);
        for (int i = 0; i < 3; ++i) {
            // The stripes start and end lw inside the towel's sides so that they do not paint over
            // its outline. Their tops are at -0.2, -0.04 and 0.12 of the height.
            rrect(cr, -w * 0.42 + lw, -h * 0.2 + i * h * 0.16, w * 0.84 - 2 * lw, h * 0.05, 2);
            set(cr, white(), 0.8);
            cairo_fill(cr);
        }
        if (e.num("wet") > 0) {
            for (int i = 0; i < 3; ++i) {
                // The curve starts and ends at the same point, which gives the drop its sharp top.
                // Both control points are at 0.46 h, but the curve itself reaches down only to
                // 0.44 h.
                cairo_move_to(cr, -w * 0.25 + i * w * 0.25, h * 0.38);
                cairo_curve_to(cr, -w * 0.3 + i * w * 0.25, h * 0.46, -w * 0.2 + i * w * 0.25, h * 0.46,
                               -w * 0.25 + i * w * 0.25, h * 0.38);
                paint_shape(cr, {0.5, 0.8, 1}, {0.2, 0.5, 0.8}, 2);
            }
        }
    } else if (name == "pliers") {
        // Open is the default, so an entry has to say open=0 to get closed jaws.
        bool open = e.num("open", 1) > 0;
        if (e.draw == "panel") {  // upright in the tile, as tall as it and no wider than pliers are
            // A box 100 high allows pliers at most 62 wide. Half the spare width goes to x, which
            // keeps the middle where it was, so the cx worked out earlier still holds. m and lw
            // keep the values of the wider box.
            double nw = std::min(w, h * 0.62);
            x += (w - nw) / 2;
            w = nw;
        }
        // Taken from w after the narrowing above, so the arms get thinner along with the pliers.
        double plw = std::max(3.0, w * 0.06);
        // point=X,Y: the jaws meet at that picture point (bottom-left origin), where the game grips;
        // the pliers turn about a point by the handles' end so that their jaws come to it.
        std::vector<double> tip = e.nums("point");
        // A tile ignores the point and shows the pliers upright. Leaning also needs exactly two
        // numbers in the point.
        bool leans = tip.size() == 2 && e.draw == "tool";
        // These are the upright measures, and a leaning tool replaces all four. grip has to stay
        // 0.9 of spread, because jaw_pair ends its handles there: 0.27 w goes with 0.3 w here, and
        // 0.18 w with 0.2 w below.
        double spread = w * 0.3, jaws = spread, grip = w * 0.27, bottom = y + h * 0.97;
        if (leans) {
            // This point stays fixed while the pliers turn and stretch about it. The reference
            // point for the jaws, 0.08 h down the middle, is also where a held thorn or insect is
            // drawn, so what is held lands on the target.
            double px = x + w * 0.6, py = y + h * 0.94;                           // the handles' end
            double jx = cx, jy = y + h * 0.08;                                    // where the jaws are drawn
            // The point is scaled from picture to box and its height flipped: in a picture 200
            // high drawn at full size, a point 150 from the bottom becomes 50 from the top.
            double tx = x + tip[0] * w / e.w, ty = y + (e.h - tip[1]) * h / e.h;  // where they must be
            // open jaws no wider than the room beside the point; handles clear of the bottom edge
            jaws = std::max(w * 0.06, std::min({w * 0.2, tx - x - plw * 1.6, x + w - tx - plw * 1.6}));
            spread = w * 0.2;
            grip = w * 0.18;
            bottom = y + h * 0.9;
            // Both angles are measured from straight up and grow clockwise, as Cairo's rotation
            // does with y downward. If the jaws are drawn 10 degrees left of vertical and must be
            // 20 degrees right of it, the turn is 30 degrees.
            double turn = std::atan2(tx - px, py - ty) - std::atan2(jx - px, py - jy);
            // The turn only gives the right direction; this ratio gives the right distance. Jaws
            // drawn 100 from the handles' end with a target 120 away need 1.2, and the line widths
            // grow by the same factor.
            double stretch = std::hypot(tx - px, ty - py) / std::hypot(jx - px, jy - py);
            // Cairo applies the last of these calls to the drawing first: shift the handles' end
            // to the origin, scale, rotate, shift back. In another order that end would not stay
            // in place.
            cairo_translate(cr, px, py);
            cairo_rotate(cr, turn);
            cairo_scale(cr, stretch, stretch);
            cairo_translate(cr, -px, -py);
        }
        // Everything from here on is drawn in upright coordinates, and the transform above, if
        // there is one, carries jaws, grips and the held thing along together.
        jaw_pair(cr, cx, y + h * 0.06, bottom, spread, jaws, c, plw, open);
        // coloured grips on the handles
        for (int s = -1; s <= 1; s += 2) {
            // The grips are straight upright strokes laid over the lower ends of the curved
            // handles, so they follow `bottom` and `grip` and not the curve itself.
            cairo_move_to(cr, cx - s * grip, bottom - h * 0.17);
            cairo_line_to(cr, cx - s * grip, bottom - h * 0.03);
            set(cr, {0.9, 0.25, 0.25});
            cairo_set_line_width(cr, plw * 2.6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        // Drawn last so that the held thing lies over the jaws. Its size comes from m, the smaller
        // side of the box before any narrowing, and so does not shrink with the pliers in a tile.
        std::string hold = e.get("hold");
        if (hold == "thorn") thorn_at(cr, cx, y + h * 0.08, m * 0.3);
        if (hold == "insect") bug_at(cr, cx, y + h * 0.08, m * 0.4, {0.4, 0.3, 0.2});
    } else if (name == "tweezers" || name == "glassplucker" || name == "toothpliers") {
        // Any value of hold closes the tips, even with open=1. A splinter is the one held thing
        // that is drawn here; other values just change the pose.
        bool open = e.num("open", 1) > 0 && e.get("hold").empty();
        double spread = w * 0.28;
        for (int s = -1; s <= 1; s += 2) {
            // Unlike the pliers, these blades do not cross: each stays on its side and nears the
            // middle at the bottom. The tips are 0.28 w from the centre when open and 0.042 w when
            // closed.
            cairo_move_to(cr, cx + s * (open ? spread : spread * 0.15), y + h * 0.05);
            cairo_line_to(cr, cx + s * w * 0.06, y + h * 0.95);
            set(cr, line);
            // The same two strokes as in jaw_pair, which leave a rim of half lw. The
            // glassplucker's second stroke is slightly see-through, so the dark one tints it.
            cairo_set_line_width(cr, lw * 3.4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke_preserve(cr);
            set(cr, c, name == "glassplucker" ? 0.85 : 1);
            cairo_set_line_width(cr, lw * 2.4);
            cairo_stroke(cr);
        }
        // The splinter lies across the tips: it spans 0.02 h to 0.12 h, and the blades end at 0.05
        // h.
        if (e.get("hold") == "splinter") {
            rrect(cr, cx - w * 0.12, y + h * 0.02, w * 0.24, h * 0.1, 4);
            paint_shape(cr, {0.63, 0.53, 0.5}, {0.4, 0.3, 0.25}, 2);
        }
    } else if (name == "cream") {
        cairo_translate(cr, cx, cy);
        // The tube leans about 29 degrees anticlockwise round the box's centre, and all its parts
        // below are laid out as if it stood upright with the cap on top.
        cairo_rotate(cr, -0.5);
        rrect(cr, -w * 0.2, -h * 0.2, w * 0.4, h * 0.62, m * 0.06);
        paint_shape(cr, c, {0.4, 0.4, 0.45}, lw);
        rrect(cr, -w * 0.2, h * 0.25, w * 0.4, h * 0.1, 3);
        set(cr, hex(e.get("accent"), {0.9, 0.2, 0.4}));
        cairo_fill(cr);
        // The shoulder narrows from the body's full width to the neck. The cap that follows
        // reaches 0.01 h below the shoulder's top edge, which leaves no gap between them.
        cairo_move_to(cr, -w * 0.2, -h * 0.2);
        cairo_line_to(cr, -w * 0.08, -h * 0.34);
        cairo_line_to(cr, w * 0.08, -h * 0.34);
        cairo_line_to(cr, w * 0.2, -h * 0.2);
        cairo_close_path(cr);
        paint_shape(cr, {0.85, 0.85, 0.9}, {0.4, 0.4, 0.45}, lw);
        rrect(cr, -w * 0.05, -h * 0.45, w * 0.1, h * 0.12, 3);
        paint_shape(cr, hex(e.get("accent"), {0.9, 0.2, 0.4}), {0.3, 0.1, 0.15}, lw * 0.7);
        heart(cr, 0, h * 0.05, m * 0.16);
        set(cr, hex(e.get("accent"), {0.9, 0.2, 0.4}));
        cairo_fill(cr);
    } else if (name == "plaster") {
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.15);
        rrect(cr, -w * 0.46, -h * 0.34, w * 0.92, h * 0.68, h * 0.3);
        paint_shape(cr, c, darker(c, 0.4), lw);
        rrect(cr, -w * 0.14, -h * 0.26, w * 0.28, h * 0.52, 5);
        paint_shape(cr, {1, 0.95, 0.9}, darker(c, 0.3), lw * 0.6);
        for (int i = 0; i < 6; ++i) {
            // Six dots in two groups of three, one on either side of the pad. The first group sits
            // at -0.34, -0.27 and -0.2 of the width; from i = 3 on, 0.49 is added, which gives
            // 0.15, 0.22 and 0.29. The pad between them covers -0.14 to 0.14. Odd dots are in the
            // lower row.
            ellipse(cr, -w * 0.34 + (i % 3) * w * 0.07 + (i > 2 ? w * 0.49 : 0), -h * 0.1 + (i % 2) * h * 0.2, 2, 2);
            set(cr, darker(c, 0.3));
            cairo_fill(cr);
        }
    } else if (name == "stethoscope") {
        // The game holds it by its top edge and listens at its chest piece near the top: the chest
        // piece is drawn centred on point=X,Y (bottom-left origin), the tube and the ear tubes hang
        // below it (the panel shows it the same way up, as the hand will hold it).
        if (std::vector<double> p = e.nums("point"); p.size() == 2 && e.draw == "tool")
            cairo_translate(cr, x + p[0] * w / e.w - cx, y + (e.h - p[1]) * h / e.h - (y + h * 0.06));
        // These two calls mirror the drawing top to bottom within the box: a height v becomes 2 *
        // cy - v. The chest piece is laid out at 0.94 h and so appears at 0.06 h, which is the
        // height that the shift above subtracts. That shift has to come before the mirror, as it
        // is worked out in unmirrored coordinates.
        cairo_translate(cr, 0, 2 * cy);
        cairo_scale(cr, 1, -1);
        for (int s = -1; s <= 1; s += 2) {
            // In the mirrored layout the ear tubes start at 0.05 h, so on the picture they are at
            // the bottom.
            cairo_move_to(cr, cx + s * w * 0.3, y + h * 0.05);
            cairo_curve_to(cr, cx + s * w * 0.36, y + h * 0.3, cx + s * w * 0.1, y + h * 0.4, cx, y + h * 0.48);
            set(cr, c);
            cairo_set_line_width(cr, lw * 1.6);
            cairo_stroke(cr);
            ellipse(cr, cx + s * w * 0.3, y + h * 0.05, lw * 1.6, lw * 1.6);
            set(cr, {0.9, 0.3, 0.3});
            cairo_fill(cr);
        }
        // The two control points lie on opposite sides, which bends the tube into an S. It ends at
        // 0.9 h, just inside the edge of the chest piece at 0.89 h, and the chest piece painted
        // next hides the join.
        cairo_move_to(cr, cx, y + h * 0.48);
        cairo_curve_to(cr, cx - w * 0.3, y + h * 0.65, cx + w * 0.3, y + h * 0.8, cx, y + h * 0.9);
        set(cr, c);
        cairo_set_line_width(cr, lw * 1.8);
        cairo_stroke(cr);
        ellipse(cr, cx, y + h * 0.94, w * 0.18, h * 0.05);
        paint_shape(cr, {0.8, 0.83, 0.87}, {0.3, 0.33, 0.38}, lw);
        ellipse(cr, cx, y + h * 0.94, w * 0.09, h * 0.025);
        set(cr, {0.55, 0.6, 0.65});
        cairo_fill(cr);
    } else if (name == "thermometer") {
        // For a thermometer lying on its side the context is turned a quarter anticlockwise about
        // the centre, which points the bulb to the right. The box then has to be turned as well.
        if (e.num("side") > 0) {
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, -M_PI / 2);
            cairo_translate(cr, -cx, -cy);
            // Swapping the sides and recomputing the corner about the same centre lets the upright
            // drawing below serve both poses: a box 200 by 80 becomes 80 by 200 in the turned
            // space.
            double t = w;
            w = h;
            h = t;
            x = cx - w / 2;
            y = cy - h / 2;
        }
        // a tile is wider than the thermometer: it keeps its own proportions there, so the bulb stays
        // inside the tile's frame
        w = std::min(w, h * 0.42);
        rrect(cr, cx - w * 0.22, y + h * 0.03, w * 0.44, h * 0.8, w * 0.22);
        paint_shape(cr, white(), {0.4, 0.45, 0.5}, lw);
        // The red column ends at the centre of the bulb, so the bulb painted after it covers the
        // column's rounded foot.
        rrect(cr, cx - w * 0.07, y + h * 0.3, w * 0.14, h * 0.57, w * 0.07);
        set(cr, {0.9, 0.15, 0.15});
        cairo_fill(cr);
        // The cap on w keeps the bulb in the box: with w at most 0.42 h its radius is at most
        // 0.126 h, and it ends at 0.996 h.
        ellipse(cr, cx, y + h * 0.87, w * 0.3, w * 0.3);
        paint_shape(cr, {0.9, 0.15, 0.15}, {0.5, 0.08, 0.08}, lw);
        for (int i = 0; i < 6; ++i) {
            cairo_move_to(cr, cx + w * 0.08, y + h * 0.12 + i * h * 0.1);
            cairo_line_to(cr, cx + w * 0.18, y + h * 0.12 + i * h * 0.1);
        }
        set(cr, {0.4, 0.45, 0.5});
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    } else if (name == "thermoscale") {
        // point=X,Y: the foot of the red column the game raises (bottom-left origin): the bulb sits
        // round it and the glass tube runs from it to the top; the card ends under the bulb.
        std::vector<double> p = e.nums("point");
        // Without a valid point the column's foot falls back to the middle of the box at 0.9 h.
        // With one, tube, marks, bulb and card are all placed from fx and fy, so they move with
        // the foot the game uses; only the card's sides stay tied to the box.
        double fx = p.size() == 2 ? x + p[0] * w / e.w : cx;
        double fy = p.size() == 2 ? y + (e.h - p[1]) * h / e.h : y + h * 0.9;
        double br = w * 0.22, top = y + h * 0.04;
        // The height is chosen so that the card ends 1.9 br below the foot. The bulb ends at 1.35
        // br, so with w = 100 and br = 22 about 12 pixels of card show beneath it.
        rrect(cr, x + w * 0.08, y + 3, w * 0.84, fy + br * 1.9 - y - 3, w * 0.3);
        paint_shape(cr, white(), {0.4, 0.45, 0.55}, lw);
        int marks = 10;
        for (int i = 0; i <= marks; ++i) {
            // Eleven marks divide the stretch from just under the tube's top to br above the foot
            // into ten equal steps. The even ones, the first and last among them, are the long
            // ones.
            double ty = top + 8 + i * (fy - br - top - 8) / marks;
            cairo_move_to(cr, fx + w * 0.17, ty);
            cairo_line_to(cr, fx + w * (i % 2 ? 0.27 : 0.36), ty);
        }
        set(cr, {0.3, 0.35, 0.45});
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        rrect(cr, fx - 12, top, 24, fy - top, 12);
        paint_shape(cr, {0.9, 0.92, 0.95}, {0.55, 0.6, 0.68}, 2);
        // The bulb's centre is a little below the foot, so its top reaches 0.65 br above it and
        // covers the end of the tube.
        ellipse(cr, fx, fy + br * 0.35, br, br);
        paint_shape(cr, {0.9, 0.15, 0.15}, {0.5, 0.08, 0.08}, lw);
    } else if (name == "syringe") {
        // barrel diagonal, needle at the lower left
        cairo_translate(cr, cx, cy);
        // An eighth of a turn clockwise carries the lower end to the lower left, so the needle,
        // drawn straight down from the barrel's end at 0.16 h, points there.
        cairo_rotate(cr, M_PI / 4);
        rrect(cr, -w * 0.12, -h * 0.34, w * 0.24, h * 0.5, 5);
        paint_shape(cr, {0.9, 0.96, 1}, {0.35, 0.45, 0.55}, lw);
        rrect(cr, -w * 0.1, -h * 0.1, w * 0.2, h * 0.24, 3);
        set(cr, {1, 0.8, 0.2}, 0.85);
        cairo_fill(cr);
        rrect(cr, -w * 0.2, -h * 0.36, w * 0.4, h * 0.05, 2);
        paint_shape(cr, {0.7, 0.75, 0.8}, {0.35, 0.45, 0.55}, lw * 0.7);
        cairo_move_to(cr, 0, h * 0.16);
        cairo_line_to(cr, 0, h * 0.46);
        set(cr, {0.5, 0.55, 0.6});
        cairo_set_line_width(cr, lw * 0.8);
        cairo_stroke(cr);
    } else if (name == "plunger") {
        ellipse(cr, cx, cy, w * 0.42, h * 0.42);
        paint_shape(cr, c, line, lw);
    } else if (name == "xray" || name == "xraywindow") {
        // Both names share the tile. The window is then cut open, and the plain x-ray gets a
        // screen with a bone and a label.
        bool frame_only = name == "xraywindow";
        rrect(cr, x + lw, y + lw, w - 2 * lw, h - 2 * lw, m * 0.12);
        paint_shape(cr, c, darker(c, 0.4), lw * 1.5);
        if (frame_only) {
            // see-through viewing rectangle (10, 8) from the bottom-left corner, 165 x 115
            rrect(cr, x + 10, y + h - 8 - 115, std::min(165.0, w - 20), std::min(115.0, h - 16), 8);
            // The CLEAR operator erases what is under the path to full transparency. The inner
            // save and restore confine it; left set, it would make the rim below erase too. The
            // fill uses up the path, so the rectangle is built a second time for the rim.
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_restore(cr);
            rrect(cr, x + 10, y + h - 8 - 115, std::min(165.0, w - 20), std::min(115.0, h - 16), 8);
            set(cr, {0.4, 0.85, 1}, 0.9);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        } else {
            rrect(cr, x + w * 0.18, y + h * 0.18, w * 0.64, h * 0.5, 6);
            set(cr, {0.12, 0.2, 0.3});
            cairo_fill(cr);
            cairo_move_to(cr, cx, y + h * 0.24);
            cairo_line_to(cr, cx, y + h * 0.62);
            set(cr, {0.8, 0.95, 1});
            cairo_set_line_width(cr, 6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            text_fit(cr, "X-RAY", cx, y + h * 0.82, w * 0.7, h * 0.16, white(), darker(c, 0.5), 2);
        }
    } else if (name == "bottle" || name == "syrup" || name == "capsules" || name == "perfume" || name == "spray") {
        // The five containers share this body and label, from 0.35 h to 0.95 h; the branches below
        // add what tells them apart. Their tops reach slightly below 0.35 h so that they join the
        // body.
        double bx = cx - w * 0.32, bw = w * 0.64, btop = y + h * 0.35, bh = h * 0.6;
        rrect(cr, bx, btop, bw, bh, bw * 0.25);
        paint_glossy(cr, c, lw, btop, btop + bh);
        rrect(cr, bx + bw * 0.15, btop + bh * 0.3, bw * 0.7, bh * 0.4, 6);
        paint_shape(cr, white(), darker(c, 0.3), lw * 0.6);
        if (name == "capsules") {
            rrect(cr, cx - bw * 0.4, y + h * 0.18, bw * 0.8, h * 0.18, 6);
            paint_shape(cr, white(), {0.4, 0.4, 0.45}, lw);
            rrect(cr, cx - bw * 0.22, btop + bh * 0.42, bw * 0.44, bh * 0.16, bh * 0.08);
            paint_shape(cr, {0.9, 0.25, 0.25}, {0.5, 0.1, 0.1}, 2);
        } else if (name == "syrup") {
            text_fit(cr, "+", cx, btop + bh * 0.5, bw * 0.5, bh * 0.35, {0.9, 0.2, 0.2}, white(), 0);
            rrect(cr, cx - bw * 0.2, y + h * 0.22, bw * 0.4, h * 0.14, 4);
            paint_shape(cr, {0.3, 0.3, 0.35}, {0.1, 0.1, 0.12}, lw);
            // The dropper's bulb runs down to 0.24 h and so overlaps the cap, which starts at 0.22
            // h.
            if (e.num("dropper", 0) > 0) {
                rrect(cr, cx - w * 0.06, y + h * 0.02, w * 0.12, h * 0.22, w * 0.06);
                paint_shape(cr, {0.9, 0.3, 0.4}, {0.5, 0.1, 0.15}, lw);
            }
        } else {
            // neck and nozzle pointing to the top left (bottle: top right)
            bool right = name == "bottle";
            rrect(cr, cx - bw * 0.18, y + h * 0.2, bw * 0.36, h * 0.16, 4);
            paint_shape(cr, {0.85, 0.85, 0.9}, {0.35, 0.35, 0.4}, lw);
            rrect(cr, cx - bw * 0.22, y + h * 0.08, bw * 0.44, h * 0.13, 5);
            paint_shape(cr, name == "perfume" ? RGB{1, 0.8, 0.3} : RGB{0.95, 0.95, 0.98}, {0.35, 0.35, 0.4}, lw);
            // The bottle's nozzle points right, and those of the perfume and the spray point left.
            double nx = right ? x + w * 0.86 : x + w * 0.08;
            cairo_move_to(cr, cx, y + h * 0.1);
            cairo_line_to(cr, nx, y + h * 0.06);
            set(cr, {0.35, 0.35, 0.4});
            cairo_set_line_width(cr, lw * 1.6);
            cairo_stroke(cr);
            if (name == "bottle")
                text_fit(cr, "+", cx, btop + bh * 0.5, bw * 0.5, bh * 0.3, {0.9, 0.2, 0.2}, white(), 0);
            // heart only leaves a path, which the paint_shape in the next line fills, so the two
            // conditions must stay the same and nothing may draw between them.
            if (name == "perfume") heart(cr, cx, btop + bh * 0.5, bw * 0.28);
            if (name == "perfume") paint_shape(cr, {0.95, 0.4, 0.6}, {0.6, 0.2, 0.3}, 2);
        }
    } else if (name == "dropper" || name == "dropperfill") {
        // point=X,Y: the dropper leans about its centre so its tip points at that picture point
        // (bottom-left origin), where the game lets the drop fall from.
        if (std::vector<double> tip = e.nums("point"); tip.size() == 2) {
            // The angle to the point is measured from straight down, and its sign is flipped
            // because a clockwise turn would carry the tip to the left. A point down and to the
            // right at 45 degrees gives -0.785. Only the direction is matched; the dropper keeps
            // its length. A point at the very centre gives an angle of 0 and leaves it upright.
            double tx = x + tip[0] * w / e.w, ty = y + (e.h - tip[1]) * h / e.h;
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, -std::atan2(tx - cx, ty - cy));
            cairo_translate(cr, -cx, -cy);
        }
        // The fill is the liquid alone. It lies inside the glass drawn below and leans by the same
        // rule, so a dropper and a fill made with the same box and point line up.
        if (name == "dropperfill") {
            rrect(cr, cx - w * 0.16, y + h * 0.35, w * 0.32, h * 0.5, w * 0.12);
            set(cr, c, 0.9);
            cairo_fill(cr);
        } else {
            rrect(cr, cx - w * 0.22, y + h * 0.3, w * 0.44, h * 0.6, w * 0.15);
            paint_shape(cr, {0.9, 0.97, 1}, {0.4, 0.55, 0.7}, lw, 0.9);
            cairo_move_to(cr, cx - w * 0.08, y + h * 0.9);
            cairo_line_to(cr, cx, y + h * 0.99);
            cairo_line_to(cr, cx + w * 0.08, y + h * 0.9);
            set(cr, {0.4, 0.55, 0.7});
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
            rrect(cr, cx - w * 0.26, y + h * 0.02, w * 0.52, h * 0.3, w * 0.24);
            paint_shape(cr, {0.9, 0.3, 0.4}, {0.5, 0.1, 0.15}, lw);
        }
    } else if (name == "shower") {
        // handle to the lower right, round head with holes to the top left
        cairo_move_to(cr, x + w * 0.4, y + h * 0.4);
        // The handle starts under the round head and runs to the lower right. Its wide dark stroke
        // leaves a rim of 0.02 m on either side of the narrower one.
        cairo_line_to(cr, x + w * 0.9, y + h * 0.9);
        set(cr, darker(c, 0.5));
        cairo_set_line_width(cr, m * 0.16);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        set(cr, c);
        cairo_set_line_width(cr, m * 0.12);
        cairo_stroke(cr);
        ellipse(cr, x + w * 0.32, y + h * 0.32, m * 0.26, m * 0.26);
        paint_shape(cr, lighter(c, 0.2), darker(c, 0.5), lw);
        for (int i = 0; i < 7; ++i) {
            // The seven holes are spaced evenly on a ring of radius 0.14 m, about 51 degrees
            // apart. They are 4 pixels in radius whatever the size of the head.
            double a = i * 2 * M_PI / 7;
            ellipse(cr, x + w * 0.32 + m * 0.14 * std::cos(a), y + h * 0.32 + m * 0.14 * std::sin(a), 4, 4);
        }
        set(cr, {0.3, 0.5, 0.7});
        cairo_fill(cr);
    } else if (name == "shaver" || name == "torch" || name == "eraser") {
        // Shaver, torch and eraser share this body and the pale button painted at the end; the
        // eraser has nothing more.
        rrect(cr, cx - w * 0.3, y + h * 0.2, w * 0.6, h * 0.76, w * 0.25);
        paint_glossy(cr, c, lw, y, y + h);
        if (name == "shaver") {
            // The head ends at 0.24 h and the body starts at 0.2 h, so the head, painted second,
            // covers the body's rounded top.
            rrect(cr, cx - w * 0.38, y + h * 0.02, w * 0.76, h * 0.22, 6);
            paint_shape(cr, {0.8, 0.82, 0.86}, {0.3, 0.32, 0.36}, lw);
            for (int i = 0; i < 6; ++i) {
                cairo_move_to(cr, cx - w * 0.3 + i * w * 0.12, y + h * 0.05);
                cairo_line_to(cr, cx - w * 0.3 + i * w * 0.12, y + h * 0.2);
            }
            set(cr, {0.4, 0.42, 0.46});
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        } else if (name == "torch") {
            cairo_move_to(cr, cx - w * 0.45, y + h * 0.02);
            cairo_line_to(cr, cx + w * 0.45, y + h * 0.02);
            cairo_line_to(cr, cx + w * 0.3, y + h * 0.24);
            cairo_line_to(cr, cx - w * 0.3, y + h * 0.24);
            cairo_close_path(cr);
            paint_shape(cr, {1, 0.97, 0.6}, {0.6, 0.5, 0.1}, lw);
        }
        ellipse(cr, cx, y + h * 0.6, w * 0.1, w * 0.1);
        set(cr, white(), 0.8);
        cairo_fill(cr);
    } else if (name == "dryer") {
        ellipse(cr, x + w * 0.55, y + h * 0.35, w * 0.36, h * 0.28);
        paint_glossy(cr, c, lw, y, y + h * 0.6);
        // Nozzle and handle both overlap the round body and are painted after it, so their
        // outlines show where they join.
        rrect(cr, x + w * 0.04, y + h * 0.2, w * 0.3, h * 0.26, 8);
        paint_shape(cr, darker(c, 0.15), darker(c, 0.5), lw);
        rrect(cr, x + w * 0.5, y + h * 0.5, w * 0.18, h * 0.46, 10);
        paint_shape(cr, darker(c, 0.1), darker(c, 0.5), lw);
        ellipse(cr, x + w * 0.6, y + h * 0.35, w * 0.14, w * 0.14);
        paint_shape(cr, {0.95, 0.95, 0.95}, darker(c, 0.5), lw);
    } else if (name == "hammer") {
        // handle up, head at the bottom (it strikes with its bottom edge)
        rrect(cr, cx - w * 0.08, y + h * 0.03, w * 0.16, h * 0.7, w * 0.08);
        paint_shape(cr, {0.95, 0.6, 0.3}, {0.55, 0.3, 0.1}, lw);
        // The head is painted over the handle, which runs on to 0.73 h beneath it, so no end of
        // the handle shows.
        rrect(cr, x + w * 0.06, y + h * 0.62, w * 0.88, h * 0.34, h * 0.12);
        paint_glossy(cr, c, lw, y + h * 0.62, y + h * 0.96);
    } else if (name == "scissors") {
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, cx + s * w * 0.2, y + h * 0.8, w * 0.16, h * 0.12);
            set(cr, c);
            cairo_set_line_width(cr, lw * 2);
            cairo_stroke(cr);
            // The blade starts at the height of its ring's top and leans over to the other side,
            // so the two blades cross a little above the middle, at about 0.48 h.
            cairo_move_to(cr, cx + s * w * 0.12, y + h * 0.68);
            cairo_line_to(cr, cx - s * w * 0.25, y + h * 0.05);
            set(cr, {0.7, 0.72, 0.76});
            cairo_set_line_width(cr, lw * 2.2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    } else if (name == "gloves") {
        bool open = e.num("open", 1) > 0;
        cairo_translate(cr, cx, cy);
        rrect(cr, -w * 0.3, -h * 0.1, w * 0.6, h * 0.55, w * 0.2);
        paint_shape(cr, c, line, lw);
        for (int i = 0; i < 4; ++i) {
            double fx = -w * 0.26 + i * w * 0.17;
            double len = open ? h * 0.36 : h * 0.18;
            // A finger rises len above the palm's top edge and also reaches 0.1 w down into the
            // palm, so its rounded lower end leaves no gap. Closed gloves just have fingers half
            // as long.
            rrect(cr, fx, -h * 0.1 - len, w * 0.14, len + w * 0.1, w * 0.07);
            paint_shape(cr, c, line, lw);
        }
        // The thumb has its own save and restore because it is turned further than the rest: about
        // 46 degrees when open, 17 when closed.
        cairo_save(cr);
        cairo_rotate(cr, open ? -0.8 : -0.3);
        rrect(cr, -w * 0.42, -h * 0.05, w * 0.14, h * 0.3, w * 0.07);
        paint_shape(cr, c, line, lw);
        cairo_restore(cr);
    } else if (name == "toothbrush") {
        rrect(cr, cx - w * 0.12, y + h * 0.2, w * 0.24, h * 0.78, w * 0.12);
        paint_glossy(cr, c, lw, y, y + h);
        rrect(cr, cx - w * 0.32, y + h * 0.02, w * 0.64, h * 0.18, 6);
        paint_shape(cr, white(), {0.5, 0.6, 0.7}, lw);
        for (int i = 0; i < 5; ++i) {
            cairo_move_to(cr, cx - w * 0.24 + i * w * 0.12, y + h * 0.04);
            cairo_line_to(cr, cx - w * 0.24 + i * w * 0.12, y + h * 0.18);
        }
        set(cr, {0.5, 0.8, 1});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    } else if (name == "magnifier") {
        ellipse(cr, x + w * 0.42, y + h * 0.36, m * 0.34, m * 0.34);
        paint_shape(cr, {0.8, 0.93, 1}, {0.3, 0.3, 0.35}, lw * 1.8, 0.8);
        // In a square box the handle starts just within the lens's edge, 0.31 of the side from its
        // centre against a radius of 0.34, so it joins the rim without crossing the glass.
        cairo_move_to(cr, x + w * 0.62, y + h * 0.6);
        cairo_line_to(cr, x + w * 0.9, y + h * 0.94);
        set(cr, c);
        cairo_set_line_width(cr, m * 0.14);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else if (name == "tissuebox" || name == "tissue") {
        if (name == "tissuebox") {
            rrect(cr, x + w * 0.08, y + h * 0.35, w * 0.84, h * 0.6, 10);
            paint_glossy(cr, c, lw, y + h * 0.35, y + h);
            ellipse(cr, cx, y + h * 0.42, w * 0.2, h * 0.06);
            set(cr, darker(c, 0.5));
            cairo_fill(cr);
        }
        // A loose tissue is drawn in any case, and a box shows one unless it is marked empty. In
        // the box it comes after the slot and ends at 0.45 h, across the slot at 0.42 h, so it
        // seems to stick out of it.
        if (name == "tissue" || e.num("empty") == 0) {
            double ty = name == "tissue" ? y + h * 0.15 : y + h * 0.05;
            double th = name == "tissue" ? h * 0.7 : h * 0.4;
            cairo_move_to(cr, cx - w * 0.25, ty + th);
            cairo_curve_to(cr, cx - w * 0.35, ty + th * 0.3, cx - w * 0.1, ty, cx, ty + th * 0.1);
            cairo_curve_to(cr, cx + w * 0.1, ty, cx + w * 0.35, ty + th * 0.3, cx + w * 0.25, ty + th);
            cairo_close_path(cr);
            paint_shape(cr, white(), {0.6, 0.65, 0.7}, lw);
        }
    } else if (name == "icepack") {
        rrect(cr, x + w * 0.06, y + h * 0.12, w * 0.88, h * 0.76, m * 0.25);
        paint_glossy(cr, c, lw, y, y + h);
        star(cr, cx, cy, m * 0.25, m * 0.08, 6);
        set(cr, white(), 0.9);
        cairo_fill(cr);
    } else if (name == "bandage" || name == "headband") {
        if (name == "headband") {
            cairo_move_to(cr, x + w * 0.05, y + h * 0.55);
            cairo_curve_to(cr, x + w * 0.2, y + h * 0.05, x + w * 0.8, y + h * 0.05, x + w * 0.95, y + h * 0.55);
            set(cr, {0.7, 0.72, 0.78});
            // The band is a single curve stroked very thick, in grey and then in white that is
            // 0.04 h narrower, which leaves a grey edge of 0.02 h along both sides.
            cairo_set_line_width(cr, h * 0.34);
            cairo_stroke_preserve(cr);
            set(cr, white());
            cairo_set_line_width(cr, h * 0.3);
            cairo_stroke(cr);
            rrect(cr, cx - 12, y + h * 0.08, 24, 24, 4);
            set(cr, {0.9, 0.2, 0.2});
            cairo_fill(cr);
        } else if (e.num("wrapped") > 0) {
            for (int i = 0; i < 4; ++i) {
                // Each strip is moved and tilted about its own centre. Without the save and
                // restore, the shifts and tilts would add up from strip to strip.
                cairo_save(cr);
                cairo_translate(cr, cx, y + h * 0.2 + i * h * 0.2);
                cairo_rotate(cr, -0.2);
                rrect(cr, -w * 0.45, -h * 0.1, w * 0.9, h * 0.2, 6);
                paint_shape(cr, white(), {0.65, 0.67, 0.72}, lw);
                cairo_restore(cr);
            }
        } else {
            ellipse(cr, x + w * 0.35, cy, m * 0.4, m * 0.4);
            paint_shape(cr, white(), {0.6, 0.62, 0.68}, lw);
            ellipse(cr, x + w * 0.35, cy, m * 0.14, m * 0.14);
            paint_shape(cr, {0.9, 0.9, 0.92}, {0.6, 0.62, 0.68}, lw);
            // The loose end lies between 0.2 m and 0.4 m below the centre, so its lower edge is
            // level with the bottom of the roll, as if it were unrolling along the ground.
            rrect(cr, x + w * 0.35, cy + m * 0.2, w * 0.6, m * 0.2, 4);
            paint_shape(cr, white(), {0.6, 0.62, 0.68}, lw);
        }
    } else if (name == "mask" || name == "oxygen") {
        double mx = name == "oxygen" ? x + w * 0.8 : cx, my = cy;
        double mr = name == "oxygen" ? std::min(w * 0.18, h * 0.4) : m * 0.38;
        // point=X,Y;cup=R: the cup (radius R) centred on a picture point (bottom-left origin) where
        // the game puts the mouth, so the mask on the face covers it.
        if (std::vector<double> cup = e.nums("point"); name == "oxygen" && cup.size() == 2) {
            // Unlike the pliers and the stethoscope, the oxygen mask follows its point in a tile
            // as well, scaled into the smaller box.
            mx = x + cup[0] * w / e.w;
            my = y + (e.h - cup[1]) * h / e.h;
            // The radius is given in picture pixels and shrinks with the box. At full size the
            // ratio is 1 and 52 stays 52; in a tile, with its 12% padding on either side, the
            // ratio is 0.76 and it becomes about 39.5.
            mr = e.num("cup", 52) * m / std::min(e.w, e.h);
        }
        if (name == "oxygen") {
            rrect(cr, x + w * 0.03, y + h * 0.15, w * 0.16, h * 0.8, w * 0.06);
            paint_glossy(cr, {0.3, 0.75, 0.45}, lw, y, y + h);
            cairo_move_to(cr, x + w * 0.11, y + h * 0.15);
            // The hose is ten straight pieces along a sine wave of not quite one and a half turns,
            // which also sinks by 0.2 h on the way. One last piece joins it to the cup's left
            // edge, wherever the point has put the cup.
            for (int i = 0; i < 10; ++i) {
                double t = (i + 1) / 10.0;
                cairo_line_to(cr, x + w * (0.11 + 0.55 * t), y + h * (0.15 + 0.3 * std::sin(t * 9)) + h * 0.2 * t);
            }
            cairo_line_to(cr, mx - mr, my);
            set(cr, {0.6, 0.8, 0.95});
            cairo_set_line_width(cr, lw * 3);
            cairo_stroke(cr);
        }
        // strap behind, then a rounded cup with a valve
        cairo_move_to(cr, mx - mr * 1.25, my - mr * 0.1);
        cairo_line_to(cr, mx + mr * 1.25, my - mr * 0.1);
        set(cr, {0.3, 0.6, 0.85});
        cairo_set_line_width(cr, lw * 1.6);
        cairo_stroke(cr);
        // Two mirrored curves form the cup. It is nearly opaque and painted after the strap and
        // the hose, so the strap's middle hardly shows through.
        cairo_move_to(cr, mx, my - mr * 1.05);
        cairo_curve_to(cr, mx + mr * 1.1, my - mr * 0.9, mx + mr * 0.95, my + mr * 0.9, mx, my + mr * 0.95);
        cairo_curve_to(cr, mx - mr * 0.95, my + mr * 0.9, mx - mr * 1.1, my - mr * 0.9, mx, my - mr * 1.05);
        cairo_close_path(cr);
        paint_shape(cr, {0.85, 0.95, 1}, {0.3, 0.55, 0.75}, lw * 1.5, 0.95);
        ellipse(cr, mx, my + mr * 0.2, mr * 0.3, mr * 0.3);
        paint_shape(cr, {0.55, 0.8, 0.95}, {0.3, 0.55, 0.75}, lw);
    } else if (name == "pulseclip") {
        // the pulse checker: a small monitor with a heartbeat line, its cable to a finger clip
        double mx = x + w * 0.42, my = y + h * 0.04, mw = w * 0.56, mh = h * 0.5;
        // The cable goes first because both its ends are covered later: one by the clip's upper
        // jaw, the other by the monitor, 4 pixels inside its left edge.
        cairo_move_to(cr, x + w * 0.26, y + h * 0.66);
        cairo_curve_to(cr, x + w * 0.2, y + h * 0.3, x + w * 0.36, y + h * 0.5, mx + 4, my + mh * 0.75);
        set(cr, {0.3, 0.33, 0.38});
        cairo_set_line_width(cr, lw * 1.3);
        cairo_stroke(cr);
        rrect(cr, mx, my, mw, mh, 8);
        paint_shape(cr, {0.75, 0.78, 0.82}, {0.3, 0.33, 0.38}, lw);
        rrect(cr, mx + mw * 0.12, my + mh * 0.14, mw * 0.76, mh * 0.6, 4);
        set(cr, {0.08, 0.16, 0.12});
        cairo_fill(cr);
        // The trace stays inside the screen, which spans 0.14 to 0.74 of the monitor's height: its
        // peak is at 0.24 and its dip at 0.66.
        double by = my + mh * 0.46, bx = mx + mw * 0.16, bw = mw * 0.68;
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + bw * 0.3, by);
        cairo_line_to(cr, bx + bw * 0.4, by - mh * 0.22);
        cairo_line_to(cr, bx + bw * 0.52, by + mh * 0.2);
        cairo_line_to(cr, bx + bw * 0.62, by);
        cairo_line_to(cr, bx + bw, by);
        set(cr, {0.2, 0.95, 0.45});
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        ellipse(cr, mx + mw * 0.82, my + mh * 0.87, 3, 3);
        set(cr, {0.9, 0.2, 0.25});
        cairo_fill(cr);
        // the clip: two rounded jaws on a hinge, a red light between them
        double kx = x + w * 0.24, ky = y + h * 0.78;
        for (int s = -1; s <= 1; s += 2) {
            cairo_save(cr);
            cairo_translate(cr, kx, ky);
            // The jaws turn opposite ways by about 13 degrees round the same point, so they gape
            // at the right and close up at the left. The red light is set to the right of that
            // point, in the gap.
            cairo_rotate(cr, s * 0.22);
            rrect(cr, -w * 0.2, s > 0 ? 1 : -h * 0.16 - 1, w * 0.4, h * 0.16, h * 0.07);
            paint_shape(cr, s > 0 ? RGB{0.35, 0.6, 0.9} : RGB{0.5, 0.72, 0.95}, {0.2, 0.3, 0.45}, lw * 0.8);
            cairo_restore(cr);
        }
        ellipse(cr, kx + w * 0.08, ky, w * 0.05, w * 0.05);
        set(cr, {1, 0.25, 0.25});
        cairo_fill(cr);
    } else if (name == "monitor") {
        rrect(cr, x + 4, y + 4, w - 8, h - 8, 16);
        paint_shape(cr, {0.75, 0.78, 0.82}, {0.3, 0.33, 0.38}, lw * 1.5);
        // The margins are fixed pixels and do not scale, so the box has to be more than 36 wide
        // and 50 high for a screen to be left. The 32 pixels kept free at the bottom hold the
        // lamp.
        rrect(cr, x + 18, y + 18, w - 36, h - 50, 8);
        set(cr, {0.08, 0.16, 0.12});
        cairo_fill(cr);
        ellipse(cr, x + w - 28, y + h - 18, 7, 7);
        set(cr, {0.2, 0.9, 0.4});
        cairo_fill(cr);
    } else if (name == "wire" || name == "clip" || name == "needle") {
        // Three names share this branch: the wire is a line with a finger clip, the needle a line
        // with a needle at its foot, and the clip stands alone without a line.
        if (name != "clip") {
            cairo_move_to(cr, cx, y + h * 0.1);
            cairo_curve_to(cr, cx + w * 0.3, y + h * 0.4, cx - w * 0.3, y + h * 0.7, cx, y + h);
            set(cr, name == "needle" ? RGB{0.85, 0.9, 0.95} : c);
            cairo_set_line_width(cr, std::max(4.0, w * 0.14));
            cairo_stroke(cr);
        }
        if (name == "needle") {
            cairo_move_to(cr, cx, y + h * 0.88);
            cairo_line_to(cr, cx, y + h);
            set(cr, {0.5, 0.55, 0.6});
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            rrect(cr, cx - w * 0.3, y + h * 0.84, w * 0.6, h * 0.05, 3);
            paint_shape(cr, {0.9, 0.4, 0.4}, {0.5, 0.2, 0.2}, 2);
        } else {
            // On a wire the clip's height is held down by the wire's width as well as its length.
            // For a wire 20 wide and 400 long, 12% of the length would be 48, but 1.2 times the
            // width gives 24, so the clip keeps its shape.
            double clip_h = name == "clip" ? h * 0.7 : std::min(h * 0.12, w * 1.2);
            double clip_y = name == "clip" ? y + h * 0.15 : y + 2;
            if (name == "wire") {
                // the pulse checker's finger clip, as on its panel: two jaws on a hinge, a red light
                double jh = clip_h * 0.36, my = clip_y + clip_h * 0.5;
                for (int s = -1; s <= 1; s += 2) {
                    cairo_save(cr);
                    cairo_translate(cr, cx, my);
                    cairo_rotate(cr, s * 0.2);
                    rrect(cr, -w * 0.4, s > 0 ? 2 : -jh - 2, w * 0.8, jh, jh * 0.45);
                    paint_shape(cr, s > 0 ? RGB{0.35, 0.6, 0.9} : RGB{0.5, 0.72, 0.95}, {0.2, 0.3, 0.45}, lw);
                    cairo_restore(cr);
                }
                ellipse(cr, cx + w * 0.18, my, w * 0.09, w * 0.09);
                set(cr, {1, 0.25, 0.25});
                cairo_fill(cr);
            } else {
                // Reached by the plain clip alone, since the needle and the wire have their own
                // branches above.
                rrect(cr, cx - w * 0.4, clip_y, w * 0.8, clip_h, w * 0.2);
                paint_glossy(cr, {0.95, 0.4, 0.35}, lw, clip_y, clip_y + clip_h);
            }
        }
    } else if (name == "dripstand") {
        // The pole and the foot are two separate lines in one path, drawn with one stroke. The bag
        // comes later and is slightly see-through, so the pole shows faintly behind it.
        cairo_move_to(cr, cx, y + h * 0.05);
        cairo_line_to(cr, cx, y + h * 0.96);
        cairo_move_to(cr, cx - w * 0.3, y + h * 0.97);
        cairo_line_to(cr, cx + w * 0.3, y + h * 0.97);
        set(cr, {0.6, 0.63, 0.68});
        cairo_set_line_width(cr, 8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        rrect(cr, cx - w * 0.3, y + h * 0.08, w * 0.6, h * 0.22, 20);
        paint_shape(cr, {0.9, 0.96, 1}, {0.45, 0.55, 0.65}, lw, 0.9);
    } else if (name == "drip") {
        rrect(cr, cx - w * 0.25, y + h * 0.1, w * 0.5, h * 0.55, w * 0.15);
        paint_shape(cr, {0.8, 0.92, 1}, {0.35, 0.5, 0.65}, lw);
        rrect(cr, cx - w * 0.2, y + h * 0.35, w * 0.4, h * 0.28, w * 0.1);
        set(cr, {0.3, 0.7, 0.95});
        cairo_fill(cr);
        cairo_move_to(cr, cx, y + h * 0.65);
        cairo_line_to(cr, cx, y + h * 0.95);
        set(cr, {0.5, 0.6, 0.7});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    } else if (name == "basket" || name == "fruitbasket") {
        // A basket is drawn as two pictures: "back" gives the opening and any other value the
        // front wall, with front as the default. The opening is centred at 0.3 h, the height of
        // the wall's top edge, so the two fit together in equal boxes.
        std::string part = e.get("part", "front");
        if (part == "back") {
            ellipse(cr, cx, y + h * 0.3, w * 0.46, h * 0.14);
            paint_shape(cr, darker(c, 0.35), darker(c, 0.6), lw);
        } else {
            cairo_move_to(cr, x + w * 0.04, y + h * 0.3);
            cairo_line_to(cr, x + w * 0.96, y + h * 0.3);
            cairo_line_to(cr, x + w * 0.84, y + h * 0.96);
            cairo_line_to(cr, x + w * 0.16, y + h * 0.96);
            cairo_close_path(cr);
            paint_shape(cr, c, darker(c, 0.5), lw);
            set(cr, darker(c, 0.35));
            cairo_set_line_width(cr, 3);
            for (int i = 1; i < 4; ++i) {
                // The lines shorten by 0.03 w at both ends from one to the next, to stay inside
                // the wall as it narrows. The lowest starts at 0.15 w, where the wall's edge is at
                // about 0.13 w.
                cairo_move_to(cr, x + w * (0.06 + 0.03 * i), y + h * (0.3 + 0.16 * i));
                cairo_line_to(cr, x + w * (0.94 - 0.03 * i), y + h * (0.3 + 0.16 * i));
            }
            cairo_stroke(cr);
            if (name == "fruitbasket") {
                ellipse(cr, cx - w * 0.15, y + h * 0.25, w * 0.14, w * 0.14);
                paint_shape(cr, {0.9, 0.2, 0.2}, {0.5, 0.1, 0.1}, 2);
                ellipse(cr, cx + w * 0.12, y + h * 0.22, w * 0.14, w * 0.14);
                paint_shape(cr, {1, 0.8, 0.1}, {0.6, 0.4, 0.05}, 2);
            }
        }
    } else if (name == "bucket") {
        // The wider end is at the bottom, with the rim across it, so the bucket stands upside
        // down.
        cairo_move_to(cr, x + w * 0.12, y + h * 0.95);
        cairo_line_to(cr, x + w * 0.88, y + h * 0.95);
        cairo_line_to(cr, x + w * 0.76, y + h * 0.08);
        cairo_line_to(cr, x + w * 0.24, y + h * 0.08);
        cairo_close_path(cr);
        paint_glossy(cr, c, lw * 1.5, y, y + h);
        rrect(cr, x + w * 0.08, y + h * 0.88, w * 0.84, h * 0.1, 8);
        paint_shape(cr, darker(c, 0.15), darker(c, 0.5), lw);
        // The number of cracks, with any fraction dropped. Two start at 0.35 w and 0.65 w, within
        // the bucket's top edge from 0.24 w to 0.76 w. With 0 the loop adds nothing and the stroke
        // below draws nothing.
        int crack = static_cast<int>(e.num("crack"));
        set(cr, darker(c, 0.6));
        cairo_set_line_width(cr, lw);
        for (int k = 0; k < crack; ++k) {
            double sx = x + w * (0.35 + 0.3 * k);
            cairo_move_to(cr, sx, y + h * 0.1);
            cairo_line_to(cr, sx + 15, y + h * 0.3);
            cairo_line_to(cr, sx - 10, y + h * 0.45);
            cairo_line_to(cr, sx + 12, y + h * 0.65);
        }
        cairo_stroke(cr);
    } else if (name == "hand") {
        // pointing hand, finger to the top left
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.5);
        rrect(cr, -w * 0.25, -h * 0.05, w * 0.5, h * 0.45, w * 0.18);
        paint_shape(cr, c, {0.6, 0.4, 0.3}, lw);
        // The finger reaches down past the top of the palm and is painted after it, so it looks
        // joined on. The turn of about 29 degrees makes it point to the upper left.
        rrect(cr, -w * 0.22, -h * 0.45, w * 0.16, h * 0.48, w * 0.08);
        paint_shape(cr, c, {0.6, 0.4, 0.3}, lw);
        rrect(cr, -w * 0.25, h * 0.32, w * 0.5, h * 0.14, 4);
        paint_shape(cr, {0.3, 0.6, 0.95}, {0.15, 0.35, 0.65}, lw);
    } else if (name == "arrow") {
        cairo_move_to(cr, cx - w * 0.18, y + h * 0.05);
        cairo_line_to(cr, cx + w * 0.18, y + h * 0.05);
        cairo_line_to(cr, cx + w * 0.18, y + h * 0.5);
        cairo_line_to(cr, cx + w * 0.42, y + h * 0.5);
        cairo_line_to(cr, cx, y + h * 0.95);
        cairo_line_to(cr, cx - w * 0.42, y + h * 0.5);
        cairo_line_to(cr, cx - w * 0.18, y + h * 0.5);
        cairo_close_path(cr);
        paint_shape(cr, c, {0.8, 0.4, 0.05}, lw);
    } else if (name == "phone") {
        rrect(cr, x + w * 0.2, y + h * 0.08, w * 0.6, h * 0.84, w * 0.1);
        paint_shape(cr, c, darker(c, 0.4), lw);
        rrect(cr, x + w * 0.26, y + h * 0.16, w * 0.48, h * 0.64, 6);
        set(cr, {0.5, 0.8, 1});
        cairo_fill(cr);
        set(cr, {0.3, 0.3, 0.35});
        cairo_set_line_width(cr, lw);
        for (int s = -1; s <= 1; s += 2) {
            // The ringing marks are arcs of half a radian either side of due right and due left.
            // cairo_arc draws a line from the current point to the arc's start, so the new
            // sub-path after each arc is needed to keep a line from crossing the phone.
            cairo_arc(cr, cx, cy, w * 0.42, s > 0 ? -0.5 : M_PI - 0.5, s > 0 ? 0.5 : M_PI + 0.5);
            cairo_new_sub_path(cr);
        }
        cairo_stroke(cr);
    } else if (name == "pencil") {
        RGB pc = c;
        // The body's path is built once and painted by whichever branch follows, so nothing
        // between here and there may clear it.
        rrect(cr, cx - w * 0.28, y + h * 0.28, w * 0.56, h * 0.7, 6);
        if (e.num("rainbow") > 0) {
            // The six colours are spread evenly down the body and blend into each other, as the
            // stops sit at 0, 0.2 and so on up to 1.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, y + h * 0.28, 0, y + h);
            // the colours the rainbow pencil paints in turn, tip first: red, magenta, blue, cyan, green, yellow
            const RGB bands[6] = {{1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 1, 0}};
            for (int i = 0; i < 6; ++i)
                cairo_pattern_add_color_stop_rgb(g, i / 5.0, bands[i].r, bands[i].g, bands[i].b);
            cairo_set_source(cr, g);
            // The fill keeps the path for the outline stroked below. The context holds its own
            // reference to the pattern, so ours can be dropped at once, and must be, or the
            // pattern would leak.
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(g);
            set(cr, {0.3, 0.3, 0.3});
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
        } else {
            paint_glossy(cr, pc, lw, y, y + h);
        }
        cairo_move_to(cr, cx - w * 0.28, y + h * 0.29);
        cairo_line_to(cr, cx, y + h * 0.02);
        cairo_line_to(cr, cx + w * 0.28, y + h * 0.29);
        cairo_close_path(cr);
        paint_shape(cr, {1, 0.85, 0.65}, {0.5, 0.4, 0.3}, lw);
        // The lead follows the slope of the wood: at 0.11 h the cone is about 0.093 w wide either
        // side of the middle, and the lead's 0.09 w stays just inside. On a rainbow pencil it is
        // red, the first of the bands.
        cairo_move_to(cr, cx - w * 0.09, y + h * 0.11);
        cairo_line_to(cr, cx, y + h * 0.02);
        cairo_line_to(cr, cx + w * 0.09, y + h * 0.11);
        cairo_close_path(cr);
        set(cr, e.num("rainbow") > 0 ? RGB{1, 0, 0} : pc);
        cairo_fill(cr);
    } else if (name == "trash") {
        rrect(cr, x + w * 0.2, y + h * 0.25, w * 0.6, h * 0.7, 10);
        paint_glossy(cr, c, lw, y, y + h);
        rrect(cr, x + w * 0.12, y + h * 0.14, w * 0.76, h * 0.12, 6);
        paint_shape(cr, darker(c, 0.1), darker(c, 0.5), lw);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, x + w * (0.35 + i * 0.15), y + h * 0.35);
            cairo_line_to(cr, x + w * (0.35 + i * 0.15), y + h * 0.85);
        }
        set(cr, darker(c, 0.4));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else if (name == "cotton") {
        for (int i = 0; i < 3; ++i) {
            // Neighbouring puffs are 0.22 m apart, the same as their half width, so they overlap
            // into one tuft. The middle one sits 0.08 m lower.
            ellipse(cr, cx + (i - 1) * m * 0.22, cy + (i % 2) * m * 0.08, m * 0.22, m * 0.2);
            paint_shape(cr, white(), {0.7, 0.72, 0.78}, lw);
        }
    } else {
        // A name that matches no tool above goes to item_art with the same box, so a misspelt tool
        // name is not caught here.
        item_art(cr, name, e, x, y, w, h);
    }
    cairo_restore(cr);
}

// The box is the whole picture, so the scale factors applied to points in tool_art are 1 and only
// the flip of the height remains.
void draw_tool(cairo_t* cr, const Entry& e) { tool_art(cr, e.get("tool"), e, 0, 0, e.w, e.h); }

// Paints from back to front: shadow, tile, tool. The tool comes from the same tool_art with a
// smaller box, and the pliers and the stethoscope tell a tile from a full picture by e.draw, not
// by the box.
void draw_panel(cairo_t* cr, const Entry& e) {
    // A rounded tile with the tool on it; the tick lands near the lower right corner.
    double w = e.w, h = e.h;
    RGB tile = {1, 0.98, 0.92};
    // The shadow's lower edge is at h - 2 and the tile's at h - 6, so a strip of 4 pixels shows
    // beneath the tile.
    rrect(cr, 4, 6, w - 8, h - 8, 22);
    set(cr, {0, 0, 0}, 0.2);
    cairo_fill(cr);
    rrect(cr, 4, 3, w - 8, h - 9, 22);
    paint_shape(cr, tile, {0.55, 0.45, 0.35}, 4);
    std::string t = e.get("tool");
    // The padding follows the smaller side and is the same all round: a tile of 300 by 200 gets
    // 24, which leaves the tool a box of 252 by 152.
    double pad = std::min(w, h) * 0.12;
    tool_art(cr, t, e, pad, pad, w - 2 * pad, h - 2 * pad);
}

}  // namespace assetgen
