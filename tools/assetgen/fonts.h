// The bitmap score font: which characters it holds and where each glyph sits on its page.
// Shared by the page picture recipe and the .fnt writer so both agree on every rectangle.
#pragma once
#include <string>
#include <vector>

#include "manifest.h"

namespace assetgen {

struct Glyph {
    int id, x, y, w, h, xadvance;  // x, y from the page's top-left corner
};

struct FontLayout {
    int cell_w = 40, cell_h = 56, cols = 12, base = 46, page_w = 512, page_h = 256;
    std::vector<Glyph> glyphs;
};

const std::string& font_charset();
FontLayout font_layout(const Entry& e);  // e: the .fnt or page entry (params cell, cols)

}  // namespace assetgen
