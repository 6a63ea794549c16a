// Bitmap-font labels: text drawn with the glyphs of a BMFont (.fnt) file. The content size is the
// text's extent; the anchor defaults to the centre. A missing or malformed font draws nothing.
#pragma once
#include <memory>
#include <string>

#include "engine/sprite.h"

namespace engine {

struct BMFont;

class LabelBMFont : public Node {
public:
    static LabelBMFont* create(const std::string& text, const std::string& fntFile);
    ~LabelBMFont() override;
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void draw(DrawList& list, const Affine& world) override;
    const char* typeName() const override { return "Label"; }
    std::string sourceFile() const override { return file_; }
    std::string labelText() const override { return text_; }
    bool hasLabelText() const override { return true; }

protected:
    LabelBMFont();
    void layout();
    std::string text_, file_;
    std::shared_ptr<const BMFont> font_;  // shared with every label of the same file
    class Texture* page_ = nullptr;
    struct Placed {
        Rect local;  // in label space
        Rect src;    // in page pixels
    };
    std::vector<Placed> glyphs_;
};

}  // namespace engine
