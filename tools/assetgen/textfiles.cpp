// Particle and frame-sheet property lists and the score font's .fnt description.
#include "textfiles.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "fonts.h"

namespace assetgen {

namespace {

// Builds the text assets from manifest entries: two kinds of property list and a bitmap font
// description. Each builder checks its entry first, then writes into a string stream; a bad entry
// sets error and returns an empty string, so partial text is never handed back. The property lists
// share one head and tail and pass names and text values through this escaping. The font
// description takes its numbers from font_layout, which places the characters of font_charset on a
// grid and measures their widths with Cairo.
std::string xml_escape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

// Six significant digits without trailing zeros: 0.5 stays 0.5 and 1234567 becomes 1.23457e+06.
std::string real(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

// Leaves plist and dict open, so each use must be closed with kTail.
const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n";
const char* kTail = "</dict>\n</plist>\n";

}  // namespace

std::string particle_plist(const Entry& e, std::string& error) {
    // These sets decide the XML type of each key. A key in none of them is written as a real, so a
    // new text, colour or whole-number parameter has to be added here.
    static const std::set<std::string> integers = {"maxParticles"};
    static const std::set<std::string> strings = {"texture", "emitterMode", "blendSrc", "blendDst", "positionType"};
    static const std::set<std::string> colours = {"startColor", "startColorVariance", "endColor", "endColorVariance"};
    if (e.get("texture").empty()) {
        error = e.path + ": particle entry names no texture";
        return "";
    }
    std::ostringstream out;
    out << kHead;
    for (auto& [key, value] : e.params) {  // std::map: keys come out sorted, so the file is stable
        out << "  <key>" << xml_escape(key) << "</key>\n";
        if (strings.count(key)) {
            out << "  <string>" << xml_escape(value) << "</string>\n";
        } else if (colours.count(key)) {
            auto v = e.nums(key);
            if (v.size() != 4) {
                error = e.path + ": " + key + " needs 4 values";
                return "";
            }
            out << "  <array>";
            for (double c : v) out << "<real>" << real(c) << "</real>";
            out << "</array>\n";
        } else if (integers.count(key)) {
            // The cast drops any fraction: 50.9 is written as 50.
            out << "  <integer>" << static_cast<long>(e.num(key)) << "</integer>\n";
        } else {
            out << "  <real>" << real(e.num(key)) << "</real>\n";
        }
    }
    out << kTail;
    return out.str();
}

std::string framesheet_plist(const Entry& e, std::string& error) {
    // Sizes are cut to whole pixels before the check, so 0.5 becomes 0 and is refused.
    int fw = static_cast<int>(e.num("fw")), fh = static_cast<int>(e.num("fh"));
    auto frames = split(e.get("frames"), ',');
    if (fw <= 0 || fh <= 0 || e.get("frames").empty() || e.get("texture").empty()) {
        error = e.path + ": frame sheet needs texture, fw, fh and frames";
        return "";
    }
    std::ostringstream out;
    out << kHead;
    out << "  <key>texture</key>\n  <string>" << xml_escape(e.get("texture")) << "</string>\n";
    out << "  <key>frames</key>\n  <dict>\n";
    // x is the index times the frame width: with fw 64 the third frame starts at 128.
    for (size_t i = 0; i < frames.size(); ++i) {
        // frames side by side in one row, in manifest order (the atlas picture uses the same layout)
        out << "    <key>" << xml_escape(frames[i]) << "</key>\n    <dict>"
            << "<key>x</key><integer>" << i * fw << "</integer>"
            << "<key>y</key><integer>0</integer>"
            << "<key>w</key><integer>" << fw << "</integer>"
            << "<key>h</key><integer>" << fh << "</integer></dict>\n";
    }
    out << "  </dict>\n" << kTail;
    return out.str();
}

// The order matters: a character's index here fixes its grid cell, so inserting or moving one
// shifts the cells of those after it. Lower case is missing except for x.
const std::string& font_charset() {
    static const std::string chars = "0123456789/%x+-:.!?ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
    return chars;
}

FontLayout font_layout(const Entry& e) {
    FontLayout L;
    auto cell = split(e.get("cell", "40x56"), 'x');
    if (cell.size() == 2) {
        // atoi gives 0 for text that is not a number, which the minimum then raises to 8.
        L.cell_w = std::max(8, std::atoi(cell[0].c_str()));
        L.cell_h = std::max(8, std::atoi(cell[1].c_str()));
    }
    // At least 1, because the column count is a divisor below.
    L.cols = std::max(1, static_cast<int>(e.num("cols", 12)));
    L.base = static_cast<int>(L.cell_h * 0.82);
    // The page size is fixed, so cell and cols must be chosen to fit. The defaults do: 12 columns
    // of 40 take 480 of 512, and 46 characters need 4 rows of 56, or 224 of 256.
    L.page_w = 512;
    L.page_h = 256;
    // measure advances with the same font the page recipe draws with
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    // Nothing is drawn on this tiny surface; Cairo just needs a context to measure text.
    cairo_t* cr = cairo_create(s);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, L.cell_h * 0.72);
    const std::string& chars = font_charset();
    for (size_t i = 0; i < chars.size(); ++i) {
        char str[2] = {chars[i], 0};
        cairo_text_extents_t ext;
        cairo_text_extents(cr, str, &ext);
        // Rounds up and adds 6 pixels of room, but stops at the cell width so a glyph's rectangle
        // cannot take in its neighbour. A measured 27.3 becomes 28 + 6 = 34.
        int adv = std::min(L.cell_w, static_cast<int>(std::ceil(ext.x_advance)) + 6);
        // Fills row by row: with 12 columns, index 13 lands in column 1, row 1, which is x 40, y
        // 56 for the default cell.
        int col = static_cast<int>(i) % L.cols, row = static_cast<int>(i) / L.cols;
        // The pen moves 2 pixels less than the rectangle's width, so neighbouring rectangles
        // overlap slightly in text.
        L.glyphs.push_back(
            {static_cast<unsigned char>(chars[i]), col * L.cell_w, row * L.cell_h, adv, L.cell_h, adv - 2});
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return L;
}

std::string bmfont_text(const Entry& e, std::string& error) {
    std::string page = e.get("page");
    if (page.empty()) {
        error = e.path + ": font entry names no page";
        return "";
    }
    // Header, count and glyph lines all come from this one layout, which keeps them consistent
    // with each other.
    FontLayout L = font_layout(e);
    std::ostringstream out;
    out << "info face=\"DejaVu Sans Bold\" size=" << static_cast<int>(L.cell_h * 0.72)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=0,0\n";
    out << "common lineHeight=" << L.cell_h << " base=" << L.base << " scaleW=" << L.page_w << " scaleH=" << L.page_h
        << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << page << "\"\n";
    out << "chars count=" << L.glyphs.size() << "\n";
    for (auto& g : L.glyphs) {
        // Offsets are zero because each rectangle starts at its cell's corner and has the full
        // cell height. chnl=15 means the glyph uses all four colour channels.
        out << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.w << " height=" << g.h
            << " xoffset=0 yoffset=0 xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    return out.str();
}

}  // namespace assetgen
