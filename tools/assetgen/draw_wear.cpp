// Dress-up wardrobe (shirts, hats, glasses, neckbands and their thumbnails) and the score
// font page (gold outlined glyphs laid out as fonts.h says).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "canvas.h"
#include "fonts.h"
#include "pictures.h"

namespace assetgen {

namespace {

// A T-shirt drawn low in its picture: the head covers the picture's top, so the shoulders, short
// sleeves, round collar, buttons and hem all sit in the part below the chin where they show.
void shirt(cairo_t* cr, RGB c, int n, double x, double y, double w, double h) {
    // The fractions divide the box from top to bottom: with h = 200 the shoulders sit at y + 72,
    // the armpits at y + 124 and the hem at y + 192. The outline stays 3 wide until the shorter
    // side passes 150.
    const double cx = x + w / 2, m = std::min(w, h), lw = std::max(3.0, m * 0.02);
    const RGB line = darker(c, 0.45), band = lighter(c, 0.3);
    const double shoulder = y + h * 0.36, armpit = y + h * 0.62, hem = y + h * 0.96;
    cairo_move_to(cr, cx - w * 0.2, shoulder - h * 0.04);
    cairo_line_to(cr, cx - w * 0.34, shoulder);
    cairo_line_to(cr, cx - w * 0.49, armpit - h * 0.08);  // left sleeve
    cairo_line_to(cr, cx - w * 0.4, armpit + h * 0.02);
    cairo_line_to(cr, cx - w * 0.3, armpit - h * 0.04);
    cairo_line_to(cr, cx - w * 0.31, hem);
    cairo_line_to(cr, cx + w * 0.31, hem);
    cairo_line_to(cr, cx + w * 0.3, armpit - h * 0.04);
    cairo_line_to(cr, cx + w * 0.4, armpit + h * 0.02);  // right sleeve
    cairo_line_to(cr, cx + w * 0.49, armpit - h * 0.08);
    cairo_line_to(cr, cx + w * 0.34, shoulder);
    cairo_line_to(cr, cx + w * 0.2, shoulder - h * 0.04);
    cairo_curve_to(cr, cx + w * 0.12, shoulder + h * 0.08, cx - w * 0.12, shoulder + h * 0.08, cx - w * 0.2,
                   shoulder - h * 0.04);
    cairo_close_path(cr);
    paint_glossy(cr, c, lw, shoulder, hem);
    // collar, sleeve cuffs and hem band in a lighter shade
    cairo_move_to(cr, cx - w * 0.2, shoulder - h * 0.04);
    // Same control points as the neckline edge of the outline, run the other way, so the collar
    // band lies exactly on that edge.
    cairo_curve_to(cr, cx - w * 0.12, shoulder + h * 0.08, cx + w * 0.12, shoulder + h * 0.08, cx + w * 0.2,
                   shoulder - h * 0.04);
    set(cr, band);
    cairo_set_line_width(cr, m * 0.04);
    cairo_stroke(cr);
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, cx + s * w * 0.47, armpit - h * 0.1);
        cairo_line_to(cr, cx + s * w * 0.38, armpit - h * 0.0);
    }
    cairo_move_to(cr, cx - w * 0.3, hem - h * 0.04);
    cairo_line_to(cr, cx + w * 0.3, hem - h * 0.04);
    cairo_set_line_width(cr, m * 0.035);
    cairo_stroke(cr);
    // a motif per shirt on the chest
    const double my = y + h * 0.7;
    // Each case only lays down an outline, which the paint_shape call below fills in white: n = 1
    // gives a heart, 2 a dot and 3 a star.
    switch (n % 3) {
        case 0: star(cr, cx, my, m * 0.12, m * 0.05); break;
        case 1: heart(cr, cx, my, m * 0.2); break;
        default: ellipse(cr, cx, my, m * 0.08, m * 0.08);
    }
    paint_shape(cr, white(), line, lw * 0.6, 0.95);
}

// Paints from back to front: the brim, then the crown chosen by n, then the lighter ribbon. The
// crowns reach down to 0.8 or 0.82 of the height, close to the brim's centre line, so no gap opens
// between the two.
void hat(cairo_t* cr, RGB c, int n, double x, double y, double w, double h) {
    RGB line = darker(c, 0.5);
    double lw = std::max(2.0, std::min(w, h) * 0.03);
    double cx = x + w / 2;
    ellipse(cr, cx, y + h * 0.82, w * 0.46, h * 0.12);
    paint_shape(cr, c, line, lw);
    switch (n % 3) {
        case 0:  // top hat
            rrect(cr, cx - w * 0.25, y + h * 0.1, w * 0.5, h * 0.72, 10);
            break;
        case 1:  // party cone
            cairo_move_to(cr, cx - w * 0.28, y + h * 0.8);
            cairo_line_to(cr, cx, y + h * 0.04);
            cairo_line_to(cr, cx + w * 0.28, y + h * 0.8);
            cairo_close_path(cr);
            break;
        default:  // round cap
            // With y growing downwards, pi to two pi sweeps the upper half of the circle; closing
            // the path adds the flat base.
            cairo_arc(cr, cx, y + h * 0.8, w * 0.3, M_PI, 2 * M_PI);
            cairo_close_path(cr);
    }
    paint_shape(cr, c, line, lw);
    rrect(cr, cx - w * 0.26, y + h * 0.62, w * 0.52, h * 0.12, 4);
    set(cr, lighter(c, 0.6));
    cairo_fill(cr);
}

// Evenness of n is tested before divisibility by three, so 6 gives stars, 3 and 9 give hearts, and
// 1, 5 and 7 fall through to ovals. The bridge is stroked last, on top of the lenses.
void glasses(cairo_t* cr, RGB c, int n, double x, double y, double w, double h) {
    double lw = std::max(3.0, h * 0.08);
    for (int k = -1; k <= 1; k += 2) {
        double gx = x + w / 2 + k * w * 0.24, gy = y + h / 2;
        if (n % 2 == 0)
            star(cr, gx, gy, h * 0.45, h * 0.25, 5);
        else if (n % 3 == 0)
            heart(cr, gx, gy, h * 0.8);
        else
            ellipse(cr, gx, gy, w * 0.2, h * 0.38);
        paint_shape(cr, {0.6, 0.85, 1}, c, lw, 0.85);
    }
    cairo_move_to(cr, x + w * 0.42, y + h / 2);
    cairo_curve_to(cr, x + w * 0.46, y + h * 0.38, x + w * 0.54, y + h * 0.38, x + w * 0.58, y + h / 2);
    set(cr, c);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
}

// The curve is stroked twice, first dark and wide, then in c and narrower, which leaves a dark rim
// on both sides: for h = 100, strokes of 30 and 22 leave a rim of 4. The first stroke must
// preserve the path for the second.
void band(cairo_t* cr, RGB c, int n, double x, double y, double w, double h) {
    RGB line = darker(c, 0.5);
    cairo_move_to(cr, x + w * 0.05, y + h * 0.3);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.75, x + w * 0.7, y + h * 0.75, x + w * 0.95, y + h * 0.3);
    set(cr, line);
    cairo_set_line_width(cr, h * 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, c);
    cairo_set_line_width(cr, h * 0.22);
    cairo_stroke(cr);
    double cx = x + w / 2, cy = y + h * 0.62, m = std::min(w, h);
    if (n % 2 == 0) {  // bow tie
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx - m * 0.55, cy - m * 0.3);
        cairo_line_to(cr, cx - m * 0.55, cy + m * 0.3);
        cairo_close_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + m * 0.55, cy - m * 0.3);
        cairo_line_to(cr, cx + m * 0.55, cy + m * 0.3);
        cairo_close_path(cr);
        paint_shape(cr, c, line, 3);
    } else {  // medal
        ellipse(cr, cx, cy + m * 0.1, m * 0.22, m * 0.22);
        paint_shape(cr, {1, 0.84, 0.2}, {0.7, 0.45, 0.05}, 3);
    }
}

}  // namespace

// Works out the item's box, then hands over to one painter. A kind other than shirt, hat or
// glasses, including a missing one, is drawn as a band.
void draw_wear(cairo_t* cr, const Entry& e) {
    RGB c = hex(e.colour);
    std::string kind = e.get("kind");
    int n = static_cast<int>(e.num("n", 1));
    double w = e.w, h = e.h;
    double x = 0, y = 0;
    if (e.num("thumb") > 0) {
        // thumbnail: the item on a round tile
        ellipse(cr, w / 2, h / 2, w / 2 - 4, h / 2 - 4);
        paint_shape(cr, {1, 1, 1}, {0.7, 0.6, 0.5}, 4);
        // A margin of 0.18 on both sides plus 0.64 for the item makes 1, so the item stays centred
        // on the tile.
        x = w * 0.18;
        y = h * 0.18;
        w *= 0.64;
        h *= 0.64;
        if (kind == "glasses" || kind == "band") {
            // Flat items get a lower box, 0.32 + 0.36 + 0.32 of the full height. It is taken from
            // e.h because h has already been scaled.
            y = e.h * 0.32;
            h = e.h * 0.36;
        }
    }
    if (kind == "shirt")
        shirt(cr, c, n, x, y, w, h);
    else if (kind == "hat")
        hat(cr, c, n, x, y, w, h);
    else if (kind == "glasses")
        glasses(cr, c, n, x, y, w, h);
    else
        band(cr, c, n, x, y, w, h);
}

void draw_fontpage(cairo_t* cr, const Entry& e) {
    FontLayout L = font_layout(e);
    RGB c = hex(e.colour, {1, 0.82, 0.25});
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, L.cell_h * 0.72);
    const std::string& chars = font_charset();
    // Glyph i is paired with character i, so the layout and the character set must keep the same
    // order. The loop stops at the shorter of the two, and each character is a single byte.
    for (size_t i = 0; i < L.glyphs.size() && i < chars.size(); ++i) {
        const Glyph& g = L.glyphs[i];
        char s[2] = {chars[i], 0};
        cairo_move_to(cr, g.x + 3, g.y + L.base);
        cairo_text_path(cr, s);
        set(cr, {0.45, 0.2, 0.05});
        cairo_set_line_width(cr, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroke first, fill second: the fill covers the inner half of the 5-wide outline, so 2.5
        // shows outside the letter and its shape keeps its full weight.
        cairo_stroke_preserve(cr);
        cairo_pattern_t* grad = cairo_pattern_create_linear(0, g.y + 8, 0, g.y + L.base);
        RGB top = lighter(c, 0.5);
        cairo_pattern_add_color_stop_rgb(grad, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(grad, 1, c.r, c.g, c.b);
        cairo_set_source(cr, grad);
        cairo_fill(cr);
        // cairo_set_source holds its own reference, so this only gives up ours.
        cairo_pattern_destroy(grad);
    }
}

}  // namespace assetgen
