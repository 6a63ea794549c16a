// Fuzz target: any bytes through the bitmap-font reader; an accepted font must
// have every glyph inside its page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/bmfont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::BMFont font;
    std::string error;
    if (!engine::parseBMFont(text, "fonts", font, &error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& [id, g] : font.glyphs)
        if (g.x < 0 || g.y < 0 || g.w < 0 || g.h < 0 || g.x + g.w > font.scaleW || g.y + g.h > font.scaleH)
            __builtin_trap();
    return 0;
}
