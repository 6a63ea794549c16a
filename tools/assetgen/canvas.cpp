// Drawing helpers: colour maths, rounded outlined shapes and text that fits its box.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "manifest.h"

namespace assetgen {

// Anything but seven characters starting with '#' gives the fallback. The six digits are read as
// one number and split into bytes: "#ff8000" becomes 1, 128/255 and 0.
RGB hex(const std::string& s, RGB fallback) {
    if (s.size() != 7 || s[0] != '#') return fallback;
    unsigned v = static_cast<unsigned>(std::strtoul(s.c_str() + 1, nullptr, 16));
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

// Linear per channel: t 0 gives a, 1 gives b, and t is not clamped. Darkening 0.8 by 0.25 gives
// 0.6, lightening it by 0.25 gives 0.85.
RGB mix(RGB a, RGB b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
RGB darker(RGB c, double t) { return mix(c, {0, 0, 0}, t); }
RGB lighter(RGB c, double t) { return mix(c, {1, 1, 1}, t); }

void set(cairo_t* cr, RGB c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void rrect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A larger radius would make the corner arcs overlap: a 28 x 34 box asked for 20 gets 14.
    r = std::min({r, w / 2, h / 2});
    // Drops the current point, so no stray line joins this shape to a path already begun. The arcs
    // then run clockwise from the top right, and cairo draws the straight sides between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would make the matrix singular and put the cairo context into an error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path survives the restore but the scaling does not, so a later stroke has an even width
    // all round.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up, since y grows downwards, and alternates outer and inner corners.
        // Five points give ten corners 36 degrees apart.
        double a = rot - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? r_out : r_in;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Two mirrored curves joined at the notch. For s 100 the lower tip is 45 below cy and the notch 30
// above it.
void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + 0.45 * s);
    cairo_curve_to(cr, cx - 0.9 * s, cy - 0.1 * s, cx - 0.45 * s, cy - 0.75 * s, cx, cy - 0.3 * s);
    cairo_curve_to(cr, cx + 0.45 * s, cy - 0.75 * s, cx + 0.9 * s, cy - 0.1 * s, cx, cy + 0.45 * s);
    cairo_close_path(cr);
}

void paint_shape(cairo_t* cr, RGB fill, RGB line, double lw, double alpha) {
    set(cr, fill, alpha);
    if (lw > 0) {
        // A plain fill would clear the path before the outline could use it. The stroke straddles
        // the edge, so half its width covers the fill.
        cairo_fill_preserve(cr);
        set(cr, line, alpha);
        cairo_set_line_width(cr, lw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

void paint_glossy(cairo_t* cr, RGB fill, double lw, double y0, double y1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    RGB top = lighter(fill, 0.35), bottom = darker(fill, 0.08);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // Releases only this function's reference; the context keeps its own while the pattern is its
    // source.
    cairo_pattern_destroy(g);
    RGB line = darker(fill, 0.5);
    set(cr, line);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Greedy wrapping, measured at the font size now set on cr, so the caller must set that first. A
// word wider than max_w gets a line to itself, which text_fit notices and shrinks.
static std::vector<std::string> wrap(cairo_t* cr, const std::string& text, double max_w) {
    std::vector<std::string> lines;
    std::string cur;
    for (auto& word : split(text, ' ')) {
        std::string trial = cur.empty() ? word : cur + " " + word;
        cairo_text_extents_t ext;
        cairo_text_extents(cr, trial.c_str(), &ext);
        if (ext.x_advance > max_w && !cur.empty()) {
            lines.push_back(cur);
            cur = word;
        } else {
            cur = trial;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

void text_fit(cairo_t* cr, const std::string& text, double cx, double cy, double max_w, double max_h, RGB fill,
              RGB outline, double outline_w, bool bold) {
    if (text.empty() || max_w <= 2 || max_h <= 2) return;
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    double size = max_h;
    std::vector<std::string> lines;
    cairo_font_extents_t fe;
    // Begins at the full box height and cuts 8% a try, wrapping again because smaller letters fit
    // more words on a line. If 40 tries are not enough, the last layout measured is drawn as it
    // is.
    for (int tries = 0; tries < 40; ++tries) {
        cairo_set_font_size(cr, size);
        cairo_font_extents(cr, &fe);
        lines = wrap(cr, text, max_w);
        double widest = 0;
        for (auto& l : lines) {
            cairo_text_extents_t ext;
            cairo_text_extents(cr, l.c_str(), &ext);
            widest = std::max(widest, ext.x_advance);
        }
        double total = fe.height * lines.size();
        if (widest <= max_w && total <= max_h) break;
        size *= 0.92;
    }
    double total = fe.height * lines.size();
    // Cairo places text by its baseline. Two lines of height 20 with ascent 16 around cy 100 get
    // baselines at 96 and 116.
    double y = cy - total / 2 + fe.ascent;
    for (auto& l : lines) {
        cairo_text_extents_t ext;
        cairo_text_extents(cr, l.c_str(), &ext);
        cairo_move_to(cr, cx - ext.x_advance / 2, y);
        cairo_text_path(cr, l.c_str());
        y += fe.height;
    }
    if (outline_w > 0) {
        set(cr, outline);
        // Doubled because the fill, painted afterwards, hides the inner half of the stroke and
        // leaves outline_w showing outside the letters.
        cairo_set_line_width(cr, outline_w * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    set(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Xorshift never leaves a zero state, so the lowest bit is forced on.
Rng::Rng(const std::string& seed) : s(fnv1a(seed.data(), seed.size()) | 1) {}

double Rng::next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
    // stays below 1.
    return (s >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace assetgen
