// Bitmap-font labels (see label.h). Glyphs are laid out on one line from the left; the content
// size is the line's advance width by the font's line height.
#include "engine/label.h"

#include "engine/bmfont.h"
#include "engine/texture.h"

namespace engine {

// Turns a string into positioned glyph rectangles and draws them as textured quads from the font's
// page. Setting the text rebuilds the whole layout, and drawing only reads the stored result. The
// label owns its font data and holds a reference on the page texture until it is destroyed.
LabelBMFont::LabelBMFont() { anchor_ = {0.5f, 0.5f}; }

LabelBMFont::~LabelBMFont() {
    if (page_) page_->release();
}

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile) {
    auto* l = new LabelBMFont();
    l->autorelease();
    l->file_ = fntFile;
    l->font_ = cachedBMFont(fntFile);
    if (l->font_) {
        l->page_ = TextureCache::instance().addImage(l->font_->page);
        if (l->page_) l->page_->retain();
    }
    l->setString(text);
    return l;
}

void LabelBMFont::setString(const std::string& text) {
    text_ = text;
    layout();
}

void LabelBMFont::layout() {
    glyphs_.clear();
    if (!font_) {
        contentSize_ = {0, 0};
        return;
    }
    float x = 0;
    float h = float(font_->lineHeight);
    uint32_t prev = 0;
    for (unsigned char ch : text_) {
        uint32_t code = ch;
        auto it = font_->glyphs.find(code);
        // A byte without a glyph takes no space and leaves prev alone, so kerning applies between
        // its drawn neighbours.
        if (it == font_->glyphs.end()) continue;
        const auto& g = it->second;
        if (prev) {
            auto k = font_->kerning.find({prev, code});
            if (k != font_->kerning.end()) x += float(k->second);
        }
        // BMFont offsets are measured from the top of the line, y down.
        float top = h - float(g.yoffset);
        // The label's y axis points up, so the rectangle starts at the glyph's bottom: line height
        // 32, offset 4 and glyph height 20 give a top of 28 and a bottom of 8.
        glyphs_.push_back({{x + float(g.xoffset), top - float(g.h), float(g.w), float(g.h)},
                           {float(g.x), float(g.y), float(g.w), float(g.h)}});
        x += float(g.xadvance);
        prev = code;
    }
    contentSize_ = {x, h};
}

void LabelBMFont::draw(DrawList& list, const Affine& world) {
    if (!page_ || page_->width() <= 0 || page_->height() <= 0) return;
    float pw = float(page_->width()), ph = float(page_->height());
    Color4B c{color_.r, color_.g, color_.b, opacity_};
    for (const Placed& p : glyphs_) {
        float uv[4] = {p.src.minX() / pw, p.src.minY() / ph, p.src.maxX() / pw, p.src.maxY() / ph};
        list.add(makeQuad(world, p.local, uv, c, page_, BlendFunc::normal(), list.scissor));
    }
}

}  // namespace engine
