// Drawing helpers shared by every picture recipe: colours, rounded outlined shapes, fitted text,
// a small deterministic random source. Cairo coordinates (origin top left) throughout; recipes
// that take manifest points (origin bottom left) convert with flip().
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen {

struct RGB {
    double r = 1, g = 1, b = 1;
};

RGB hex(const std::string& s, RGB fallback = {0.8, 0.8, 0.8});
RGB mix(RGB a, RGB b, double t);
RGB darker(RGB c, double t = 0.45);   // towards black
RGB lighter(RGB c, double t = 0.45);  // towards white
inline RGB ink() { return {0.16, 0.12, 0.1}; }
inline RGB white() { return {1, 1, 1}; }

void set(cairo_t* cr, RGB c, double alpha = 1);

// Paths (no painting).
void rrect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points = 5, double rot = 0);
void heart(cairo_t* cr, double cx, double cy, double size);

// Fill the current path with `fill` and outline it with `line` (width lw); clears the path.
void paint_shape(cairo_t* cr, RGB fill, RGB line, double lw, double alpha = 1);
// Fill with a soft top highlight (vertical gradient from lighter to fill), then outline.
void paint_glossy(cairo_t* cr, RGB fill, double lw, double y0, double y1);

// Draws text centred on (cx, cy) within max_w x max_h, shrinking and wrapping to fit.
void text_fit(cairo_t* cr, const std::string& text, double cx, double cy, double max_w, double max_h, RGB fill,
              RGB outline, double outline_w = 0, bool bold = true);

// Deterministic random numbers (xorshift), seeded from a string.
struct Rng {
    uint64_t s;
    explicit Rng(const std::string& seed);
    double next();  // [0, 1)
    double range(double a, double b) { return a + (b - a) * next(); }
};

}  // namespace assetgen
