// Screen pictures: backgrounds, banner strips, dimmers, buttons, dialogs, titles, badges, trays,
// progress bars, swatches, stickers and wardrobe items.
#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "pictures.h"

namespace assetgen {

namespace {

// Hands the picture's own default to hex along with the entry's colour text, so each caller can
// choose a fallback that suits it; callers that name none pass light blue.
RGB main_colour(const Entry& e, RGB fallback = {0.6, 0.8, 1}) { return hex(e.colour, fallback); }

// Fills one rectangle with a vertical blend. The gradient runs from y to y + h, so it spans
// exactly this rectangle and not the whole picture. The rectangle is added to the current path, so
// a path left open by the caller would be filled with it.
void vgradient(cairo_t* cr, double x, double y, double w, double h, RGB top, RGB bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern once it is set as source, so this
    // releases ours; without it every call would leak one.
    cairo_pattern_destroy(g);
}

// Three overlapping puffs form one path and are filled once, so the slight transparency does not
// show a seam where they overlap. x and y are the centre of the left puff: at s = 1 the cloud
// reaches from x - 40 to x + 114.
void cloud(cairo_t* cr, double x, double y, double s) {
    ellipse(cr, x, y, 40 * s, 26 * s);
    ellipse(cr, x + 38 * s, y - 12 * s, 36 * s, 30 * s);
    ellipse(cr, x + 76 * s, y, 38 * s, 24 * s);
    set(cr, white(), 0.95);
    cairo_fill(cr);
}

// Paints from back to front: frame, sky pane, cloud, then the glazing bars, which must come last
// so that the cloud seems to be outside. The cloud's offset is fixed, not scaled, so a much
// smaller window would push it over the frame.
void window(cairo_t* cr, double x, double y, double w, double h) {
    rrect(cr, x, y, w, h, 18);
    paint_shape(cr, {0.98, 0.96, 0.9}, {0.55, 0.4, 0.3}, 8);
    rrect(cr, x + 14, y + 14, w - 28, h - 28, 10);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.82, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.8, 0.94, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cloud(cr, x + 40, y + 60, 0.5);
    set(cr, {0.55, 0.4, 0.3});
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, x + w / 2, y + 14);
    cairo_line_to(cr, x + w / 2, y + h - 14);
    cairo_move_to(cr, x + 14, y + h / 2);
    cairo_line_to(cr, x + w - 14, y + h / 2);
    cairo_stroke(cr);
}

// s is the radius of the white disc. The two bars reach 0.62 of it and share one fill, so the
// cross stays clear of the rim: with s = 55 the arms end about 34 from the centre and are 22 wide.
void red_cross(cairo_t* cr, double cx, double cy, double s) {
    ellipse(cr, cx, cy, s, s);
    paint_shape(cr, white(), {0.8, 0.2, 0.2}, s * 0.12);
    rrect(cr, cx - s * 0.2, cy - s * 0.62, s * 0.4, s * 1.24, s * 0.08);
    rrect(cr, cx - s * 0.62, cy - s * 0.2, s * 1.24, s * 0.4, s * 0.08);
    set(cr, {0.9, 0.2, 0.22});
    cairo_fill(cr);
}

// A paw print: a round pad and four toes, each apart from the others so it reads as a paw;
// with `line` > 0 each part gets an outline of that width in a darker shade.
void paw(cairo_t* cr, double cx, double cy, double s, RGB c, double a, double line = 0) {
    // Columns are the centre's x and y offsets and the two radii, as fractions of s; negative y is
    // up. The first row is the pad, whose 0.3 offset draw_scene repeats when it puts the cross on
    // the splash paw, so the two must change together.
    const double parts[5][4] = {{0, 0.3, 0.46, 0.36},
                                {-0.6, -0.16, 0.17, 0.22},
                                {-0.22, -0.5, 0.17, 0.22},
                                {0.22, -0.5, 0.17, 0.22},
                                {0.6, -0.16, 0.17, 0.22}};
    cairo_new_path(cr);
    for (const auto& p : parts) {
        // Breaks the path between parts, so that no straight line runs from one ellipse to the
        // next when the outline is stroked.
        cairo_new_sub_path(cr);
        ellipse(cr, cx + p[0] * s, cy + p[1] * s, p[2] * s, p[3] * s);
    }
    if (line > 0) {
        paint_shape(cr, c, darker(c, 0.4), line, a);
    } else {
        set(cr, c, a);
        cairo_fill(cr);
    }
}

// Paints the floor from y = top down to the picture's bottom edge with an opaque blend, so it
// covers whatever a scene drew there before. Call it after the wall details that may hang over the
// edge.
void floor_band(cairo_t* cr, double w, double h, double top, RGB c, bool tiles) {
    vgradient(cr, 0, top, w, h - top, lighter(c, 0.1), darker(c, 0.15));
    set(cr, darker(c, 0.3));
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, 0, top);
    cairo_line_to(cr, w, top);
    cairo_stroke(cr);
    if (tiles) {
        set(cr, darker(c, 0.2), 0.6);
        cairo_set_line_width(cr, 3);
        // Fakes perspective: lines are 80 apart at the bottom and 32 apart at the top, since each
        // upper end is pulled to 0.4 of its distance from the middle. With w = 640 the line ending
        // at x = 0 starts at x = 192. The loop begins outside the picture because those lines lean
        // into view higher up.
        for (double x = -200; x < w + 200; x += 80) {
            cairo_move_to(cr, w / 2 + (x - w / 2) * 0.4, top);
            cairo_line_to(cr, x, h);
        }
        // The gaps between rows grow towards the viewer: the rows lie at top + 40, then + 112, +
        // 205.6 and + 327.3, because each step adds 0.3 of the distance already covered.
        for (double y = top + 40; y < h; y += 60 + (y - top) * 0.3) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        cairo_stroke(cr);
    }
}

// Closes the wavy skyline down to the bottom corners, so the hills hide everything behind them.
// top is only a guide height: the left edge starts 40 below it, the right edge ends on it, and the
// curve swings to both sides between.
void hills(cairo_t* cr, double w, double h, double top, RGB c) {
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, top + 40);
    cairo_curve_to(cr, w * 0.25, top - 50, w * 0.45, top + 60, w * 0.65, top + 10);
    cairo_curve_to(cr, w * 0.8, top - 30, w * 0.95, top + 10, w, top);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    paint_shape(cr, c, darker(c, 0.3), 5);
}

// base is the y of the trunk's foot and x its middle; the crown rises to base - 240 * s. The crown
// is painted after the trunk to hide the trunk's upper end. Outline widths do not scale with s.
void tree(cairo_t* cr, double x, double base, double s) {
    rrect(cr, x - 14 * s, base - 120 * s, 28 * s, 120 * s, 8 * s);
    paint_shape(cr, {0.55, 0.36, 0.2}, {0.35, 0.22, 0.12}, 4);
    ellipse(cr, x, base - 170 * s, 80 * s, 70 * s);
    ellipse(cr, x - 50 * s, base - 130 * s, 50 * s, 40 * s);
    ellipse(cr, x + 50 * s, base - 130 * s, 50 * s, 40 * s);
    paint_shape(cr, {0.35, 0.7, 0.3}, {0.2, 0.45, 0.18}, 5);
    for (int i = 0; i < 4; ++i) {
        // Fruit steps 27 * s to the right and alternates between two heights, so at s = 1 the
        // offsets from the trunk are -40, -13, 14 and 41.
        ellipse(cr, x - 40 * s + i * 27 * s, base - 160 * s + (i % 2) * 30 * s, 10 * s, 10 * s);
        paint_shape(cr, {0.9, 0.2, 0.2}, {0.5, 0.1, 0.1}, 2);
    }
}

}  // namespace

// Paints a full background chosen by theme. A theme that matches no named branch falls through to
// the outdoor one, so a misspelt name still gives a sky with hills. The order of drawing within a
// branch is the depth order: later shapes cover earlier ones.
void draw_scene(cairo_t* cr, const Entry& e) {
    const double w = e.w, h = e.h;
    RGB c = main_colour(e);
    std::string theme = e.get("theme", "clinic");
    // One generator, built from the entry's path, serves all the random placing in this picture.
    // Adding or removing a draw from it shifts whatever is placed afterwards.
    Rng rng(e.path);
    // The three clinic themes share the whole room and differ only in the floor colour picked
    // further down.
    if (theme == "clinic" || theme == "clinic2" || theme == "clinic3") {
        vgradient(cr, 0, 0, w, h, lighter(c, 0.3), c);
        // wallpaper dots
        for (int i = 0; i < 40; ++i) {
            ellipse(cr, rng.range(0, w), rng.range(0, h * 0.62), 6, 6);
            set(cr, white(), 0.35);
            cairo_fill(cr);
        }
        window(cr, w * 0.08, h * 0.14, w * 0.34, h * 0.22);
        red_cross(cr, w * 0.75, h * 0.22, 55);
        // shelf with jars
        rrect(cr, w * 0.52, h * 0.36, w * 0.42, 16, 6);
        paint_shape(cr, {0.7, 0.5, 0.3}, {0.45, 0.3, 0.18}, 4);
        const RGB jars[3] = {{0.95, 0.5, 0.5}, {0.5, 0.8, 0.95}, {0.7, 0.9, 0.5}};
        for (int i = 0; i < 3; ++i) {
            // The jars are 62 high and start 62 above the shelf, so their bottoms rest on its
            // upper edge; 80 between starts leaves gaps of 28.
            rrect(cr, w * 0.56 + i * 80, h * 0.36 - 62, 52, 62, 12);
            paint_shape(cr, jars[i], darker(jars[i]), 4);
        }
        // The last case can only be clinic3, since the enclosing test lets in no other name.
        RGB floor = theme == "clinic"    ? RGB{0.6, 0.82, 0.55}
                    : theme == "clinic2" ? RGB{0.8, 0.6, 0.4}
                                         : RGB{0.6, 0.85, 0.85};
        // Drawn last so that the floor covers the lower part of dots that hang over the wall's
        // edge at 0.62 of the height.
        floor_band(cr, w, h, h * 0.62, floor, true);
    } else if (theme == "wardrobe") {
        vgradient(cr, 0, 0, w, h, lighter(c, 0.2), c);
        for (int side = 0; side < 2; ++side) {
            double x0 = side == 0 ? 0 : w - 110;
            // Starts 20 above the picture, which cuts off most of the rounding at the curtain's
            // upper corners so that it seems to hang from beyond the edge.
            rrect(cr, x0, -20, 110, h * 0.8, 30);
            paint_shape(cr, {0.85, 0.25, 0.45}, {0.55, 0.12, 0.28}, 6);
            for (int k = 1; k < 4; ++k) {
                set(cr, {0.6, 0.12, 0.3}, 0.5);
                cairo_set_line_width(cr, 4);
                cairo_move_to(cr, x0 + k * 27, 0);
                cairo_line_to(cr, x0 + k * 27, h * 0.78);
                cairo_stroke(cr);
            }
        }
        for (int i = 0; i < 30; ++i) {
            // Star centres keep 120 from the sides; with a radius of 10 they just reach the 110
            // wide curtains without lying on them.
            star(cr, rng.range(120, w - 120), rng.range(40, h * 0.6), 10, 4);
            set(cr, white(), 0.5);
            cairo_fill(cr);
        }
        floor_band(cr, w, h, h * 0.8, {0.75, 0.5, 0.8}, false);
    } else if (theme == "road") {
        set(cr, {0.45, 0.75, 0.35});
        cairo_paint(cr);
        // The road runs 10 past the top and bottom so that neither end shows as an edge in the
        // tile; the strips of 60 left at the sides are grass.
        rrect(cr, 60, -10, w - 120, h + 20, 0);
        set(cr, {0.42, 0.42, 0.45});
        cairo_fill(cr);
        set(cr, white());
        cairo_set_line_width(cr, 8);
        cairo_move_to(cr, 66, 0);
        cairo_line_to(cr, 66, h);
        cairo_move_to(cr, w - 66, 0);
        cairo_line_to(cr, w - 66, h);
        cairo_stroke(cr);
        // The game draws this tile stretched to 1.1 times its height and repeats it every 960 points,
        // so one repeat shows 960 / 1.1 of its pixel rows: the dashes and bushes repeat a whole number
        // of times in that height and meet their neighbours across the seam.
        const double repeat = h / 1.1, dash = repeat / 7, bush = repeat / 5;
        // lane dashes at the lane borders (lanes centred at 161.4, 323.1, 484.9)
        for (double lx : {242.0, 404.0}) {
            // Counts from the bottom edge and starts one period beyond a full repeat, which is
            // enough to pass the top of the tile. With h = 960 a repeat is 872.7 and a period
            // 124.7, so y starts at -37.4, and the dash itself at -7.4.
            for (double y = h - repeat - dash; y < h; y += dash) {
                rrect(cr, lx - 5, y + 30, 10, 64, 5);
                set(cr, white());
                cairo_fill(cr);
            }
        }
        for (double y = h - repeat - bush; y < h; y += bush) {
            // The right bush sits 80 lower than the left one, so the two verges do not look
            // mirrored. Centred 28 from the edge with radius 18, the bushes stay on the grass.
            ellipse(cr, 28, y + 60, 18, 18);
            ellipse(cr, w - 28, y + 140, 18, 18);
            paint_shape(cr, {0.3, 0.6, 0.25}, {0.2, 0.4, 0.15}, 3);
        }
    } else if (theme == "throat" || theme == "ear") {
        // Dark inside a radius of 40 and lighter outwards. Past the outer radius a cairo gradient
        // goes on with its last colour, so the picture's corners are filled too.
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h * 0.5, 40, w / 2, h * 0.5, h * 0.6);
        RGB in = darker(c, 0.5), out = lighter(c, 0.15);
        cairo_pattern_add_color_stop_rgb(g, 0, in.r, in.g, in.b);
        cairo_pattern_add_color_stop_rgb(g, 1, out.r, out.g, out.b);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        for (int i = 0; i < 6; ++i) {
            // Rings grow from 120 by 160 to 470 by 610, faster in height than in width; parts that
            // pass the picture's edge are cut off.
            ellipse(cr, w / 2, h * 0.5, 120 + i * 70, 160 + i * 90);
            set(cr, darker(c, 0.2), 0.25);
            cairo_set_line_width(cr, 14);
            cairo_stroke(cr);
        }
    } else if (theme == "xraybg") {
        vgradient(cr, 0, 0, w, h, lighter(c, 0.1), darker(c, 0.3));
        set(cr, {0.5, 0.75, 1}, 0.15);
        cairo_set_line_width(cr, 2);
        // Both sets of grid lines go into one path and are stroked once, so the translucent lines
        // do not get brighter where they cross.
        for (double x = 0; x <= w; x += 40) {
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x, h);
        }
        for (double y = 0; y <= h; y += 40) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
        }
        cairo_stroke(cr);
    } else {  // outdoor themes and menus
        RGB sky_top = lighter(c, 0.1), sky_bottom = lighter(c, 0.6);
        vgradient(cr, 0, 0, w, h, sky_top, sky_bottom);
        ellipse(cr, w * 0.82, h * 0.1, 60, 60);
        paint_shape(cr, {1, 0.9, 0.3}, {0.95, 0.7, 0.2}, 6);
        // The largest cloud reaches about 125 right of its anchor, so stopping at w - 160 keeps
        // clouds inside the right edge. They come after the sun and may pass in front of it.
        for (int i = 0; i < 4; ++i) cloud(cr, rng.range(20, w - 160), rng.range(60, h * 0.45), rng.range(0.6, 1.1));
        // The sky theme lowers the horizon to leave more room for air; the trees and the meadow
        // flowers are placed from this same value.
        double ground = theme == "sky" ? h * 0.86 : h * 0.66;
        hills(cr, w, h, ground, {0.45, 0.8, 0.4});
        if (theme == "orchard") {
            // The trunk's foot is set below the ground line because the skyline dips under it near
            // the left edge; planted at the line itself, the tree would float.
            tree(cr, 90, ground + 60, 1.1);
            tree(cr, w - 90, ground + 80, 1.0);
        }
        if (theme == "menu") {
            // the hospital
            double bx = w * 0.2, by = h * 0.38, bw = w * 0.6, bh = h * 0.3;
            rrect(cr, bx, by, bw, bh, 20);
            paint_shape(cr, {1, 0.97, 0.9}, {0.6, 0.45, 0.35}, 7);
            cairo_move_to(cr, bx - 30, by + 10);
            // The roof overhangs the walls by 30 on both sides and comes 10 below their top, which
            // hides the joint. The cross centred at by - 30 with radius 38 ends at by + 8, just
            // above the eaves.
            cairo_line_to(cr, w / 2, by - 90);
            cairo_line_to(cr, bx + bw + 30, by + 10);
            cairo_close_path(cr);
            paint_shape(cr, {0.95, 0.35, 0.35}, {0.6, 0.15, 0.15}, 7);
            red_cross(cr, w / 2, by - 30, 38);
            for (int i = 0; i < 3; ++i) {
                // Divides the wall, less 30 at each end, into three equal slots and insets each
                // window by 10 on both sides. With w = 640 the wall is 384 wide, a slot 108 and a
                // window 88, starting 40, 148 and 256 from the wall's left edge.
                rrect(cr, bx + 30 + i * (bw - 60) / 3 + 10, by + 40, (bw - 60) / 3 - 20, 70, 12);
                paint_shape(cr, {0.6, 0.85, 1}, {0.35, 0.5, 0.7}, 5);
            }
            // The door's top is its own height above the wall's foot, so it stands on the bottom
            // edge at any picture size.
            rrect(cr, w / 2 - 45, by + bh - 120, 90, 120, 14);
            paint_shape(cr, {0.6, 0.4, 0.25}, {0.4, 0.25, 0.15}, 5);
        }
        if (theme == "meadow") {
            for (int i = 0; i < 40; ++i) {
                ellipse(cr, rng.range(0, w), rng.range(ground + 60, h), 6, 6);
                set(cr, i % 2 ? RGB{1, 1, 1} : RGB{1, 0.85, 0.2});
                cairo_fill(cr);
            }
        }
        if (theme == "waiting" || theme == "story" || theme == "arcade") {
            for (int i = 0; i < 14; ++i) paw(cr, rng.range(30, w - 30), rng.range(30, h - 30), 26, white(), 0.3);
        }
        if (theme == "arcade") {
            for (int i = 0; i < 20; ++i) {
                star(cr, rng.range(0, w), rng.range(0, h), rng.range(8, 20), 5);
                set(cr, white(), 0.6);
                cairo_fill(cr);
            }
        }
        if (theme == "splash") {
            // a big coral paw print (not white, so it is not taken for a cloud), the red cross on its pad
            paw(cr, w / 2, h * 0.42, 150, {1, 0.55, 0.5}, 1, 8);
            // Uses the paw's size of 150 times the pad's 0.3 offset, which puts the cross 45 below
            // the paw's centre, in the middle of the pad.
            red_cross(cr, w / 2, h * 0.42 + 150 * 0.3, 44);
            text_fit(cr, e.label, w / 2, h * 0.7, w * 0.8, 120, {1, 0.35, 0.35}, white(), 8);
        }
    }
    if (theme == "waiting" || theme == "story") {
        // room walls instead of sky
        cairo_save(cr);
        // These themes have already been through the outdoor branch. The wall and the floor are
        // both opaque and meet at 0.72 of the height, so together they replace that whole picture;
        // moving one edge without the other would let the outdoor scene show through.
        vgradient(cr, 0, 0, w, h * 0.72, lighter(c, 0.25), c);
        // Drawn before the floor, so a print that reaches below the wall is cut by it.
        for (int i = 0; i < 12; ++i) paw(cr, rng.range(30, w - 30), rng.range(30, h * 0.68), 26, white(), 0.35);
        floor_band(cr, w, h, h * 0.72, theme == "story" ? RGB{0.75, 0.6, 0.45} : RGB{0.55, 0.75, 0.9}, true);
        if (theme == "story") {
            ellipse(cr, w / 2, h * 0.86, w * 0.42, 60);
            paint_shape(cr, {0.95, 0.55, 0.6}, {0.7, 0.3, 0.35}, 5);
        }
        cairo_restore(cr);
    }
}

// The strip across the top where hosts with ads show a banner. Without ads it belongs to the room:
// a garland of pastel pennants on a sagging cord, over the scene (transparent) or, for a JPEG,
// over a soft band of the main colour fading downwards.
void draw_strip(cairo_t* cr, const Entry& e) {
    const double w = e.w, h = e.h;
    // A JPEG has no transparency, so it needs a painted background; other kinds keep whatever is
    // under the garland visible.
    if (e.kind == "jpg") {
        RGB c = main_colour(e, white());
        vgradient(cr, 0, 0, w, h, lighter(c, 0.35), c);
    }
    const RGB flags[5] = {{0.98, 0.6, 0.62}, {1, 0.84, 0.42}, {0.6, 0.86, 0.62}, {0.55, 0.78, 0.98}, {0.8, 0.64, 0.94}};
    const int swags = 2, perSwag = 7;
    const double top = h * 0.14, sag = h * 0.22, span = w / swags;
    // Height of the cord at x. t runs from 0 to 1 within one swag, and 4 * t * (1 - t) is 0 at
    // both ends and 1 in the middle. With h = 100 the cord is at 14 at the ends, 30.5 a quarter of
    // the way and 36 at the lowest point. At x = w the remainder is 0, so the cord ends back at
    // the top.
    auto cordY = [&](double x) {
        double t = std::fmod(x, span) / span;
        return top + sag * 4 * t * (1 - t);
    };
    // the cord
    cairo_move_to(cr, 0, top);
    // Steps of 4 may leave the last point up to 3 short of the right edge; the knot drawn there at
    // the end covers the gap.
    for (int x = 0; x <= int(w); x += 4) cairo_line_to(cr, x, cordY(x));
    set(cr, {0.55, 0.42, 0.36});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // the pennants hang from the cord
    const double fw = span / perSwag * 0.78, fh = h * 0.5;
    for (int i = 0; i < swags * perSwag; ++i) {
        double cx = (i + 0.5) * span / perSwag;
        double y0 = cordY(cx);
        double xl = cx - fw / 2, xr = cx + fw / 2;
        // Both upper corners take the cord's height at their own x, so a pennant tilts with the
        // slope instead of cutting across the cord. The tip is measured from the height at the
        // middle; the lowest comes to 0.86 of the picture's height.
        cairo_move_to(cr, xl, cordY(xl));
        cairo_line_to(cr, xr, cordY(xr));
        cairo_line_to(cr, cx, y0 + fh);
        cairo_close_path(cr);
        RGB f = flags[i % 5];
        paint_shape(cr, f, darker(f, 0.35), 2.5);
        ellipse(cr, cx, y0 + fh * 0.32, fw * 0.11, fw * 0.11);
        set(cr, white(), 0.75);
        cairo_fill(cr);
    }
    // the cord's ends are tied at the edges
    for (double x : {4.0, w - 4}) {
        ellipse(cr, x, top, 6, 6);
        paint_shape(cr, {0.55, 0.42, 0.36}, {0.35, 0.26, 0.22}, 2);
    }
}

// Covers the picture with flat black at 0.6 opacity; the entry is not read, so its colour has no
// effect here.
void draw_dimmer(cairo_t* cr, const Entry&) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_paint(cr);
}

void draw_fill(cairo_t* cr, const Entry& e) {
    set(cr, main_colour(e, white()));
    cairo_paint(cr);
}

// Leaves the canvas as it was handed over, for entries that need a picture with nothing drawn on
// it.
void draw_clear(cairo_t*, const Entry&) {}

void draw_hitbox(cairo_t* cr, const Entry& e) {
    // A plain marker: translucent magenta box with a dashed edge (it is hidden or transparent in play).
    set(cr, main_colour(e, {1, 0, 1}), 0.25);
    cairo_paint(cr);
    double dash[] = {4, 3};
    cairo_set_dash(cr, dash, 2, 0);
    // Inset by 1 because a stroke 2 wide is centred on its path; on the very edge half of it would
    // be cut off.
    cairo_rectangle(cr, 1, 1, e.w - 2, e.h - 2);
    set(cr, {0.6, 0, 0.6}, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Icons drawn in white inside a button of size s centred at (cx, cy).
static void icon(cairo_t* cr, const std::string& name, double cx, double cy, double s, RGB bg) {
    RGB w = white();
    RGB line = darker(bg, 0.5);
    // Outlines scale with the icon but never drop below 2, so they stay visible on small buttons.
    double lw = std::max(2.0, s * 0.05);
    // Some icons move or rotate the canvas or change the line cap. The restore at the end undoes
    // this, and without it the label that draw_button writes next would be placed wrongly.
    cairo_save(cr);
    if (name == "play") {
        cairo_move_to(cr, cx - s * 0.22, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.32, cy);
        cairo_line_to(cr, cx - s * 0.22, cy + s * 0.3);
        cairo_close_path(cr);
        paint_shape(cr, w, line, lw);
    } else if (name == "next" || name == "back" || name == "up") {
        // One arrow is drawn around the origin pointing right and turned for the other names. With
        // y growing downwards, a negative quarter turn points it up.
        cairo_translate(cr, cx, cy);
        if (name == "back") cairo_rotate(cr, M_PI);
        if (name == "up") cairo_rotate(cr, -M_PI / 2);
        cairo_move_to(cr, -s * 0.3, -s * 0.1);
        cairo_line_to(cr, 0, -s * 0.1);
        cairo_line_to(cr, 0, -s * 0.28);
        cairo_line_to(cr, s * 0.32, 0);
        cairo_line_to(cr, 0, s * 0.28);
        cairo_line_to(cr, 0, s * 0.1);
        cairo_line_to(cr, -s * 0.3, s * 0.1);
        cairo_close_path(cr);
        paint_shape(cr, w, line, lw);
    } else if (name == "close") {
        cairo_translate(cr, cx, cy);
        // The same two bars as a plus, turned by 45 degrees.
        cairo_rotate(cr, M_PI / 4);
        rrect(cr, -s * 0.32, -s * 0.08, s * 0.64, s * 0.16, s * 0.05);
        rrect(cr, -s * 0.08, -s * 0.32, s * 0.16, s * 0.64, s * 0.05);
        set(cr, w);
        cairo_fill(cr);
    } else if (name == "plus") {
        rrect(cr, cx - s * 0.3, cy - s * 0.09, s * 0.6, s * 0.18, s * 0.05);
        rrect(cr, cx - s * 0.09, cy - s * 0.3, s * 0.18, s * 0.6, s * 0.05);
        set(cr, w);
        cairo_fill(cr);
    } else if (name == "home") {
        cairo_move_to(cr, cx - s * 0.34, cy - s * 0.02);
        cairo_line_to(cr, cx, cy - s * 0.34);
        cairo_line_to(cr, cx + s * 0.34, cy - s * 0.02);
        cairo_line_to(cr, cx + s * 0.24, cy - s * 0.02);
        cairo_line_to(cr, cx + s * 0.24, cy + s * 0.3);
        cairo_line_to(cr, cx - s * 0.24, cy + s * 0.3);
        cairo_line_to(cr, cx - s * 0.24, cy - s * 0.02);
        cairo_close_path(cr);
        paint_shape(cr, w, line, lw);
        // The door is painted in the button's colour, so it looks cut out of the white house.
        rrect(cr, cx - s * 0.07, cy + s * 0.08, s * 0.14, s * 0.22, s * 0.03);
        set(cr, bg);
        cairo_fill(cr);
    } else if (name == "star") {
        star(cr, cx, cy + s * 0.03, s * 0.36, s * 0.16);
        paint_shape(cr, {1, 0.85, 0.2}, {0.7, 0.45, 0.05}, lw);
    } else if (name == "sound" || name == "mute") {
        cairo_move_to(cr, cx - s * 0.3, cy - s * 0.1);
        cairo_line_to(cr, cx - s * 0.14, cy - s * 0.1);
        cairo_line_to(cr, cx + s * 0.05, cy - s * 0.28);
        cairo_line_to(cr, cx + s * 0.05, cy + s * 0.28);
        cairo_line_to(cr, cx - s * 0.14, cy + s * 0.1);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.1);
        cairo_close_path(cr);
        paint_shape(cr, w, line, lw);
        set(cr, w);
        cairo_set_line_width(cr, lw * 1.4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        if (name == "sound") {
            // Sound waves: arcs of 0.8 radians to either side of the rightward direction. Stroking
            // empties the path, so the second arc is not joined to the first by a line.
            cairo_arc(cr, cx + s * 0.05, cy, s * 0.16, -0.8, 0.8);
            cairo_stroke(cr);
            cairo_arc(cr, cx + s * 0.05, cy, s * 0.28, -0.8, 0.8);
            cairo_stroke(cr);
        } else {
            set(cr, {0.9, 0.15, 0.15});
            cairo_move_to(cr, cx + s * 0.12, cy - s * 0.14);
            cairo_line_to(cr, cx + s * 0.36, cy + s * 0.14);
            cairo_move_to(cr, cx + s * 0.36, cy - s * 0.14);
            cairo_line_to(cr, cx + s * 0.12, cy + s * 0.14);
            cairo_stroke(cr);
        }
    } else if (name == "grid") {
        for (int i = 0; i < 4; ++i) {
            // i % 2 is the column and i / 2 the row, so i = 2 is the left tile of the lower row.
            // Tiles of 0.26 placed 0.3 apart leave a gap of 0.04 and together span -0.28 to 0.28,
            // centred.
            rrect(cr, cx - s * 0.28 + (i % 2) * s * 0.3, cy - s * 0.28 + (i / 2) * s * 0.3, s * 0.26, s * 0.26,
                  s * 0.06);
            paint_shape(cr, w, line, lw * 0.6);
        }
    } else if (name == "gamepad") {
        rrect(cr, cx - s * 0.36, cy - s * 0.18, s * 0.72, s * 0.36, s * 0.16);
        paint_shape(cr, w, line, lw);
        rrect(cr, cx - s * 0.26, cy - s * 0.03, s * 0.18, s * 0.06, 2);
        rrect(cr, cx - s * 0.2, cy - s * 0.09, s * 0.06, s * 0.18, 2);
        set(cr, line);
        cairo_fill(cr);
        ellipse(cr, cx + s * 0.14, cy - s * 0.04, s * 0.045, s * 0.045);
        ellipse(cr, cx + s * 0.24, cy + s * 0.05, s * 0.045, s * 0.045);
        set(cr, {0.9, 0.2, 0.2});
        cairo_fill(cr);
    } else if (name == "replay") {
        set(cr, w);
        cairo_set_line_width(cr, s * 0.1);
        // Leaves a gap of 0.8 radians at the right. The arc ends slightly above the middle there,
        // and the arrowhead below is laid over that end, pointing down in the direction of travel.
        cairo_arc(cr, cx, cy, s * 0.24, 0.5, 2 * M_PI - 0.3);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + s * 0.24 + s * 0.12, cy - s * 0.12);
        cairo_line_to(cr, cx + s * 0.24 - s * 0.12, cy - s * 0.12);
        cairo_line_to(cr, cx + s * 0.24, cy + s * 0.06);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (name == "camera") {
        rrect(cr, cx - s * 0.34, cy - s * 0.18, s * 0.68, s * 0.44, s * 0.08);
        paint_shape(cr, w, line, lw);
        // Painted after the body and overlapping its top edge slightly, so the viewfinder seems
        // joined to the camera.
        rrect(cr, cx - s * 0.12, cy - s * 0.28, s * 0.24, s * 0.12, s * 0.03);
        paint_shape(cr, w, line, lw);
        ellipse(cr, cx, cy + s * 0.04, s * 0.14, s * 0.14);
        paint_shape(cr, bg, line, lw);
    } else if (name == "brush") {
        cairo_translate(cr, cx, cy);
        // The brush is laid out upright with its bristles up; this turn leans it so that they
        // point to the upper left.
        cairo_rotate(cr, -M_PI / 4);
        rrect(cr, -s * 0.05, -s * 0.05, s * 0.1, s * 0.4, s * 0.04);
        paint_shape(cr, {0.8, 0.55, 0.3}, line, lw * 0.7);
        rrect(cr, -s * 0.08, -s * 0.14, s * 0.16, s * 0.1, 2);
        paint_shape(cr, {0.8, 0.8, 0.85}, line, lw * 0.7);
        cairo_move_to(cr, -s * 0.08, -s * 0.14);
        cairo_curve_to(cr, -s * 0.1, -s * 0.3, 0, -s * 0.4, 0, -s * 0.4);
        cairo_curve_to(cr, 0, -s * 0.4, s * 0.1, -s * 0.3, s * 0.08, -s * 0.14);
        cairo_close_path(cr);
        paint_shape(cr, {0.95, 0.3, 0.4}, line, lw * 0.7);
    } else if (name == "palette") {
        ellipse(cr, cx, cy, s * 0.36, s * 0.3);
        paint_shape(cr, {0.95, 0.85, 0.65}, line, lw);
        const RGB dots[4] = {{0.9, 0.2, 0.2}, {0.2, 0.6, 0.95}, {0.3, 0.8, 0.3}, {1, 0.85, 0.2}};
        for (int i = 0; i < 4; ++i) {
            ellipse(cr, cx - s * 0.2 + i * s * 0.13, cy - s * 0.08 + (i % 2) * s * 0.1, s * 0.06, s * 0.06);
            set(cr, dots[i]);
            cairo_fill(cr);
        }
    } else if (name == "trash") {
        rrect(cr, cx - s * 0.22, cy - s * 0.18, s * 0.44, s * 0.48, s * 0.06);
        paint_shape(cr, {0.65, 0.7, 0.75}, {0.3, 0.35, 0.4}, lw);
        rrect(cr, cx - s * 0.28, cy - s * 0.28, s * 0.56, s * 0.1, s * 0.04);
        paint_shape(cr, {0.55, 0.6, 0.65}, {0.3, 0.35, 0.4}, lw);
    } else {
        // A name with no drawing of its own is written out as text, so a short word can serve as
        // an icon and a mistyped name shows up on the button.
        text_fit(cr, name, cx, cy, s * 0.8, s * 0.4, w, line, 2);
    }
    cairo_restore(cr);
}

// Builds the outline for the chosen shape, paints it, then adds the icon and the label on top. The
// shape branches leave their face as an open path for the shared paint_glossy call, so a new shape
// must do the same.
void draw_button(cairo_t* cr, const Entry& e) {
    RGB c = main_colour(e, {0.3, 0.7, 0.3});
    double w = e.w, h = e.h, lw = std::max(2.0, std::min(w, h) * 0.05);
    std::string shape = e.get("shape", "circle");
    if (shape == "circle") {
        // A darker disc lies under the face and 0.7 of the line width lower, which shows as a
        // thick lower edge. The reduced height radius keeps both discs inside the picture.
        ellipse(cr, w / 2, h / 2 + lw * 0.4, w / 2 - lw, h / 2 - lw * 1.2);
        set(cr, darker(c, 0.35));
        cairo_fill(cr);
        ellipse(cr, w / 2, h / 2 - lw * 0.3, w / 2 - lw, h / 2 - lw * 1.2);
    } else if (shape == "tab") {
        // One and a half times the picture's height pushes the lower rounded corners out of sight,
        // so the tab runs straight off the bottom edge.
        rrect(cr, lw, lw, w - 2 * lw, h * 1.5, h * 0.4);
    } else {
        rrect(cr, lw, lw, w - 2 * lw, h - 2 * lw, std::min(w, h) * 0.22);
    }
    paint_glossy(cr, c, lw, 0, h);
    RGB icon_bg = c;
    // White icons would vanish on a near-white button, so a blue takes the button's place as the
    // icon's background. All three channels must exceed 0.95, so a pale yellow such as (1, 1, 0.8)
    // keeps its own colour.
    if (c.r > 0.95 && c.g > 0.95 && c.b > 0.95) icon_bg = {0.4, 0.5, 0.9};
    std::string ic = e.get("icon", "");
    if (!ic.empty()) {
        // Two channels are enough to tell that the blue was chosen: its 0.4 and 0.5 cannot equal
        // values above 0.95, and in the other case the colours are identical.
        if (icon_bg.r != c.r || icon_bg.g != c.g) {  // white tile: coloured round backing for the icon
            ellipse(cr, w / 2, h / 2, std::min(w, h) * 0.36, std::min(w, h) * 0.36);
            set(cr, icon_bg);
            cairo_fill(cr);
        }
        icon(cr, ic, w / 2, h / 2, std::min(w, h) * 0.8, icon_bg);
    }
    if (!e.label.empty()) text_fit(cr, e.label, w / 2, h * 0.82, w * 0.8, h * 0.2, white(), darker(c, 0.5), 2);
}

void draw_textbtn(cairo_t* cr, const Entry& e) {
    RGB c = main_colour(e, {0.3, 0.7, 0.3});
    double w = e.w, h = e.h, lw = std::max(3.0, h * 0.06);
    // The dark copy has the face's size but sits 3 lower, so a strip of 3 shows beneath it. Both
    // heights are reduced by those 3 to keep the lower margin equal to the upper one.
    rrect(cr, lw, lw + 3, w - 2 * lw, h - 2 * lw - 3, h * 0.4);
    set(cr, darker(c, 0.4));
    cairo_fill(cr);
    rrect(cr, lw, lw, w - 2 * lw, h - 2 * lw - 3, h * 0.4);
    paint_glossy(cr, c, lw, 0, h);
    double text_x = w / 2, text_w = w * 0.8;
    if (e.get("icon") == "pricestar") {
        // The word on the left; the game writes the price on the right half, before a small star.
        star(cr, w - h * 0.42, h / 2, h * 0.2, h * 0.09);
        paint_shape(cr, {1, 0.85, 0.2}, {0.6, 0.4, 0.05}, 2);
        // Centred at 0.3 with a width of 0.46, the word has the range from 0.07 to 0.53 of the
        // button, which leaves the space before the star free.
        text_x = w * 0.3;
        text_w = w * 0.46;
    } else if (e.get("icon") == "star") {
        star(cr, h * 0.55, h / 2, h * 0.3, h * 0.13);
        paint_shape(cr, {1, 0.85, 0.2}, {0.6, 0.4, 0.05}, 2);
        // Moves the text past the star on the left. With h = 100 and w = 400 the star covers 25 to
        // 85 and the text may use 95 to 365.
        text_x = w / 2 + h * 0.3;
        text_w = w - h * 1.3;
    }
    text_fit(cr, e.label, text_x, h / 2, text_w, h * 0.5, white(), darker(c, 0.55), 3);
}

void draw_dialog(cairo_t* cr, const Entry& e) {
    RGB c = main_colour(e, {1, 0.97, 0.9});
    double w = e.w, h = e.h, lw = 8;
    // A translucent shadow 6 below the card. Both shapes are shortened by 6 so that the shadow
    // still ends inside the picture.
    rrect(cr, lw, lw + 6, w - 2 * lw, h - 2 * lw - 6, 40);
    set(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    rrect(cr, lw, lw, w - 2 * lw, h - 2 * lw - 6, 40);
    paint_shape(cr, c, {0.55, 0.35, 0.6}, lw);
    // A title band only where the card has a title (the unlock card shows the patient up there).
    if (!e.label.empty()) {
        rrect(cr, 24, 22, w - 48, h * 0.2, 28);
        // The gloss is given the band's own top and bottom, not the card's, so the whole shading
        // falls within the band.
        paint_glossy(cr, {0.55, 0.4, 0.85}, 4, 22, 22 + h * 0.2);
        text_fit(cr, e.label, w / 2, 22 + h * 0.1, w - 90, h * 0.13, white(), {0.3, 0.2, 0.45}, 3);
    }
    std::string ic = e.get("icon");
    if (ic == "stars3" || ic == "star") {
        for (int i = 0; i < 3; ++i) {
            // The middle star is larger and sits 20 higher than its neighbours, which gives the
            // row an arch. Both icon names lead here, so star also draws three.
            double sx = w / 2 + (i - 1) * w * 0.22, sy = h * 0.42 - (i == 1 ? 20 : 0), r = i == 1 ? h * 0.1 : h * 0.08;
            star(cr, sx, sy, r, r * 0.45);
            paint_shape(cr, {1, 0.84, 0.2}, {0.7, 0.45, 0.05}, 4);
        }
    }
}

void draw_title(cairo_t* cr, const Entry& e) {
    RGB c = main_colour(e, {1, 0.4, 0.3});
    double w = e.w, h = e.h;
    // The burst goes down first because the words are written over it.
    if (e.num("burst") > 0) {
        star(cr, w / 2, h / 2, std::min(w, h * 2) * 0.48, std::min(w, h * 2) * 0.3, 12);
        cairo_save(cr);
        cairo_translate(cr, w / 2, h / 2);
        cairo_scale(cr, 1, h / w * 1.9);
        cairo_translate(cr, -w / 2, -h / 2);
        cairo_restore(cr);
        paint_shape(cr, {1, 0.9, 0.2}, {0.9, 0.5, 0.1}, 4);
    }
    std::string sub = e.get("sub");
    if (sub.empty()) {
        // Without a second line the title may use most of the height, centred.
        text_fit(cr, e.label, w / 2, h / 2, w * 0.92, h * 0.8, c, white(), std::max(3.0, h * 0.06));
    } else {
        // kept above the picture's bottom fifth: the menu's roof rises just below it
        text_fit(cr, e.label, w / 2, h * 0.34, w * 0.92, h * 0.52, c, white(), std::max(3.0, h * 0.05));
        // The subtitle's box runs from 0.62 to 0.78 of the height and the title's from 0.08 to
        // 0.6, so the two do not meet.
        text_fit(cr, sub, w / 2, h * 0.7, w * 0.8, h * 0.16, {0.2, 0.45, 0.85}, white(), 4);
    }
}

void draw_badge(cairo_t* cr, const Entry& e) {
    RGB c = main_colour(e, {0.35, 0.25, 0.75});
    double w = e.w, h = e.h;
    rrect(cr, 4, 6, w - 8, h - 12, h * 0.45);
    paint_glossy(cr, c, 4, 6, h - 6);
    // The star is centred half a height from the left, in the pill's round end, and the rest of
    // the pill is left plain.
    star(cr, h * 0.5, h / 2, h * 0.42, h * 0.2);
    paint_shape(cr, {1, 0.84, 0.2}, {0.7, 0.45, 0.05}, 3);
}

void draw_pricetag(cairo_t* cr, const Entry& e) {
    RGB c = main_colour(e, {1, 0.8, 0.2});
    double w = e.w, h = e.h;
    rrect(cr, 2, 2, w - 4, h - 4, h * 0.45);
    paint_glossy(cr, c, 3, 2, h - 2);
    // padlock at the left, star at the right: the price number is drawn by the game in between
    rrect(cr, h * 0.3, h * 0.45, h * 0.45, h * 0.38, 3);
    paint_shape(cr, {0.5, 0.5, 0.55}, {0.25, 0.25, 0.3}, 2);
    // The shackle is the upper half of a circle, as angles from pi to two pi pass over the top
    // when y grows downwards. Its centre is the middle of the lock's top edge: 0.3 + 0.45 / 2 =
    // 0.525 of the height.
    cairo_arc(cr, h * 0.525, h * 0.45, h * 0.15, M_PI, 2 * M_PI);
    set(cr, {0.25, 0.25, 0.3});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    star(cr, w - h * 0.5, h / 2, h * 0.32, h * 0.14);
    paint_shape(cr, {1, 0.95, 0.5}, {0.7, 0.45, 0.05}, 2);
}

void draw_gamecard(cairo_t* cr, const Entry& e) {
    RGB c = main_colour(e);
    double w = e.w, h = e.h;
    rrect(cr, 6, 6, w - 12, h - 12, 36);
    paint_glossy(cr, c, 6, 6, h - 6);
    std::string ic = e.get("icon");
    std::string shape = ic == "apple" ? "apple" : ic == "balloon" ? "balloon" : ic == "car" ? "car" : "";
    // The hammer is the one icon here taken from tool_art; the others go through item_art. The art
    // ends at or above 0.65 of the height, which leaves the lower part for the label.
    if (ic == "hammer") {
        tool_art(cr, "hammer", e, w * 0.3, h * 0.1, w * 0.4, h * 0.55);
    } else if (shape == "car") {
        // The entry is read-only, so the extra setting goes on a copy; the label and colour used
        // afterwards still come from the original.
        Entry side = e;
        side.set("side", "1");
        item_art(cr, "car", side, w * 0.2, h * 0.12, w * 0.6, h * 0.5);
    } else {
        item_art(cr, shape, e, w * 0.28, h * 0.08, w * 0.44, h * 0.56);
    }
    text_fit(cr, e.label, w / 2, h * 0.8, w * 0.86, h * 0.22, white(), darker(c, 0.55), 4);
}

void draw_catbtn(cairo_t* cr, const Entry& e) {
    RGB c = main_colour(e);
    double w = e.w, h = e.h;
    ellipse(cr, w / 2, h / 2, w / 2 - 5, h / 2 - 5);
    paint_glossy(cr, c, 6, 0, h);
    // Works on a copy so that the settings for the worn item do not touch the button's entry: the
    // button's colour has already been used for the disc, and the item gets white instead.
    Entry item = e;
    item.colour = "#ffffff";
    item.set("thumb", "0");
    item.set("n", "1");
    std::string kind = e.get("kind");
    item.set("kind", kind);
    cairo_save(cr);
    double s = 0.62;
    // Shifts by half of what the scaling frees, so the smaller picture stays centred: on a 100
    // wide button the item covers 19 to 81.
    cairo_translate(cr, w * (1 - s) / 2, h * (1 - s) / 2);
    cairo_scale(cr, s, s);
    Entry sized = item;
    // The item keeps the button's full size, since the transform above already does the shrinking;
    // reducing it here as well would shrink it twice.
    sized.w = e.w;
    sized.h = e.h;
    draw_wear(cr, sized);
    cairo_restore(cr);
}

// Draws a panel with a darker inset. A full-size tray is extended 60 past the bottom, which moves
// its lower rounded corners out of view so that it seems to rise from the screen's edge; small and
// vertical trays stay closed on all sides.
void draw_tray(cairo_t* cr, const Entry& e) {
    RGB c = main_colour(e);
    double w = e.w, h = e.h;
    bool small = e.num("small") > 0, vertical = e.num("vertical") > 0;
    double r = small || vertical ? 24 : 40;
    rrect(cr, 3, 3, w - 6, h - 6 + (small || vertical ? 0 : 60), r);
    paint_glossy(cr, c, 5, 0, h);
    rrect(cr, 16, 16, w - 32, h - 32 + (small || vertical ? 0 : 60), r * 0.6);
    set(cr, darker(c, 0.12));
    cairo_fill(cr);
}

void draw_barframe(cairo_t* cr, const Entry& e) {
    RGB c = main_colour(e, {0.4, 0.3, 0.25});
    // Nearly half the width as corner radius gives an upright bar fully round ends.
    double w = e.w, h = e.h, r = w / 2 - 2;
    rrect(cr, 2, 2, w - 4, h - 4, r);
    paint_shape(cr, {1, 1, 1}, darker(c, 0.2), 4, 0.25);
    // thick rim; the inside stays see-through so the fill behind shows
    rrect(cr, 3, 3, w - 6, h - 6, r);
    set(cr, c);
    // The rim is 0.18 of the width and at least 6, centred on a path 3 from the edge. At w = 60 it
    // is 10.8 wide, so 8.4 of it lies inside the picture and the rest is cut off.
    cairo_set_line_width(cr, std::max(6.0, w * 0.18));
    cairo_stroke(cr);
    rrect(cr, 3, 3, w - 6, h - 6, r);
    set(cr, lighter(c, 0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void draw_barfill(cairo_t* cr, const Entry& e) {
    RGB c = main_colour(e, {0.4, 0.8, 0.3});
    double w = e.w, h = e.h;
    rrect(cr, 0, 0, w, h, e.num("round") > 0 ? std::min(w, h) * 0.3 : std::min(w, h) * 0.3);
    // Runs across the bar, dark at both sides with the highlight left of the middle at 0.35, which
    // makes an upright bar look like a tube.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    RGB a = lighter(c, 0.35), b = darker(c, 0.1);
    cairo_pattern_add_color_stop_rgb(g, 0, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(g, 0.35, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (e.num("stripes") > 0) {
        set(cr, {0.8, 0.8, 0.85});
        cairo_set_line_width(cr, 2);
        // Stripes lie 18 apart and drop 6 from left to right.
        for (double y = 10; y < h; y += 18) {
            cairo_move_to(cr, 4, y);
            cairo_line_to(cr, w - 4, y + 6);
        }
        cairo_stroke(cr);
    }
}

// Twelve wedges of 15 degrees with equal gaps between them, filled as one path. The gradient fades
// to nothing at R, where the wedges end, so their straight outer edges do not show.
void draw_rays(cairo_t* cr, const Entry& e) {
    RGB c = main_colour(e, {1, 0.95, 0.4});
    double w = e.w, h = e.h, R = std::min(w, h) / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, R);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    for (int i = 0; i < 12; ++i) {
        double a0 = i * 2 * M_PI / 12, a1 = a0 + M_PI / 12;
        cairo_move_to(cr, w / 2, h / 2);
        cairo_line_to(cr, w / 2 + R * std::cos(a0), h / 2 + R * std::sin(a0));
        cairo_line_to(cr, w / 2 + R * std::cos(a1), h / 2 + R * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void draw_swatch(cairo_t* cr, const Entry& e) {
    RGB c = main_colour(e);
    double w = e.w, h = e.h;
    if (e.num("rect") > 0) {
        rrect(cr, 4, 4, w - 8, h - 8, 14);
    } else {
        cairo_new_path(cr);
        double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.42;
        for (int i = 0; i <= 16; ++i) {
            // Each corner's distance varies by up to 6 percent, for a hand-made paint blob: corner
            // 1 lies at about 1.045 * r. The wobble depends only on i, so swatches of one size
            // share the same shape.
            double a = i * 2 * M_PI / 16, rr = r * (1 + 0.06 * std::sin(i * 2.3));
            if (i == 0)
                cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
            else
                cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
        cairo_close_path(cr);
    }
    paint_shape(cr, c, darker(c, 0.4), 4);
    ellipse(cr, w * 0.38, h * 0.36, w * 0.1, h * 0.07);
    set(cr, white(), 0.6);
    cairo_fill(cr);
}

void draw_gridbg(cairo_t* cr, const Entry& e) {
    RGB c = main_colour(e, {1, 0.95, 0.77});
    double w = e.w, h = e.h;
    // a board filling the middle of the screen; the six slots of the wardrobe
    rrect(cr, 40, 150, w - 80, h - 300, 48);
    paint_shape(cr, c, {0.6, 0.4, 0.3}, 10);
    // Slot centres, with y counted from the bottom of the screen; the first three are therefore
    // the upper row.
    const double slots[6][2] = {{152.9, 642.6}, {324.6, 644.2}, {487.6, 642.8},
                                {151.0, 391.3}, {314.9, 382.3}, {484.6, 377.9}};
    for (auto& s : slots) {
        // Flips y for cairo, which counts from the top: with h = 960 a slot at 642.6 is drawn at
        // 317.4.
        ellipse(cr, s[0], h - s[1], 82, 82);
        paint_shape(cr, lighter(c, 0.5), darker(c, 0.25), 5);
    }
}

void draw_softdot(cairo_t* cr, const Entry& e) {
    RGB c = main_colour(e, white());
    double w = e.w, h = e.h, r = std::min(w, h) / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
    bool hard = e.num("hard") > 0;
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 1);
    // The middle stop sets the edge. A hard dot stays opaque to 0.7 of the radius and then falls
    // off quickly; a soft one is down to 0.7 opacity by 0.3 of the radius. Past the radius the
    // last stop continues, so the corners stay clear.
    cairo_pattern_add_color_stop_rgba(g, hard ? 0.7 : 0.3, c.r, c.g, c.b, hard ? 1 : 0.7);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void draw_sticker(cairo_t* cr, const Entry& e) {
    // The position in this list is the sticker's number, so inserting or reordering names changes
    // the pictures of existing numbers; add new ones at the end and adjust the 20 in the lookup.
    static const char* kinds[20] = {"star", "heart", "flower", "sun",       "rainbow", "paw",   "fish",
                                    "moon", "cloud", "bone",   "butterfly", "balloon", "crown", "smile",
                                    "note", "apple", "leaf",   "cupcake",   "drop",    "bell"};
    int n = static_cast<int>(e.num("n", 1));
    // Numbers count from 1 and wrap round: 20 gives the bell and 21 the star again. Zero and
    // negative numbers are raised to 1, which keeps the index from going below zero.
    std::string kind = kinds[(std::max(1, n) - 1) % 20];
    // Thumbnails show their art only in the rows the strip's viewport shows (`viewrows`, counted from
    // the top: the strip places each thumbnail's middle 10 points above the viewport's bottom edge).
    const double w = e.w, rows = e.num("viewrows", e.h);
    const double m = std::min(w, rows), border = std::max(3.0, m * 0.05);
    // Room for the art once the border is taken off both sides, with 1 more on each: for m = 100
    // the border is 5 and the box 88, leaving 6 around it.
    const double box = m - 2 * border - 2;
    // The art goes on its own surface, which starts fully transparent, because its opacity is
    // needed as a stencil for the border. It has the size of the whole picture, so it can be laid
    // back at 0, 0 without an offset.
    cairo_surface_t* art = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.w, e.h);
    cairo_t* a = cairo_create(art);
    item_art(a, kind, e, w / 2 - box / 2, rows / 2 - box / 2, box, box);
    cairo_destroy(a);
    // A die-cut sticker: the art's own outline grown by a white border, with a faint grey edge.
    auto grown = [&](double r, RGB c, double alpha) {
        set(cr, c, alpha);
        // Grows the outline by stamping the art's silhouette in one colour at 24 points, 15
        // degrees apart, on a circle of radius r. The mask takes only the art's opacity, so its
        // own colours do not matter here.
        for (int i = 0; i < 24; ++i) {
            double t = i * 2 * M_PI / 24;
            cairo_mask_surface(cr, art, r * std::cos(t), r * std::sin(t));
        }
    };
    // Goes from the widest layer to the narrowest, as each one covers the middle of the one
    // before: the grey stays visible only as a thin rim outside the white.
    grown(border + 1.5, {0.55, 0.55, 0.62}, 0.5);
    grown(border, white(), 1);
    // A second white ring at half the distance fills the gap that thin parts of the art would
    // leave between themselves and the outer ring.
    grown(border * 0.5, white(), 1);
    cairo_set_source_surface(cr, art, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(art);
}

}  // namespace assetgen
