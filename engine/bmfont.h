// Bitmap fonts in the common text ".fnt" format: line metrics, one page picture,
// glyph rectangles and kerning pairs. Parsing only; labels lay text out from it.
// Strict: a malformed line, a missing common/page/chars line, a second page, a
// chars count that does not match (a cut file) or a glyph outside its page is an error.
// Parsed fonts are kept by path, each checked against its file's size and modification time.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

struct BMFont {
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;  // pixels; scaleW x scaleH is the page size
    std::string page;                                      // the page picture, relative to the asset root
    struct Glyph {
        int x, y, w, h;  // in the page, from its top-left corner
        int xoffset, yoffset, xadvance;
    };
    std::map<uint32_t, Glyph> glyphs;                      // by code point
    std::map<std::pair<uint32_t, uint32_t>, int> kerning;  // (first, second) -> amount
};

bool parseBMFont(const std::string& text, const std::string& folder, BMFont& out, std::string* error);
bool loadBMFont(const std::string& relative, BMFont& out);  // false + one log line on any fault
// The parsed font of a file, shared: parsed again only when the file changed. A file that fails is
// not kept, so it is read (and logged) as loadBMFont would every time; null then.
std::shared_ptr<const BMFont> cachedBMFont(const std::string& relative);

}  // namespace engine
