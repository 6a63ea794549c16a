// Sprites: a picture from a file, a frame of a sprite-frame sheet, or a blank rectangle of a
// given size (drawn as a tinted quad; used as hit boxes and position probes). Flipping mirrors the
// picture only: children, bounding box and anchor are unaffected. A missing picture gives an empty
// sprite (size 0 x 0) and one log line; the game goes on.
#pragma once
#include <string>

#include "engine/draw_list.h"
#include "engine/node.h"

namespace engine {

class Texture;
class SpriteFrame;

class Sprite : public Node {
public:
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture);
    // An untextured w x h rectangle.
    static Sprite* createBlank(Size size, Color3B colour = {255, 255, 255});
    ~Sprite() override;

    // Changes the picture: texture, rectangle and content size follow the new file.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    void setSpriteFrame(SpriteFrame* frame);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    SpriteFrame* getSpriteFrame() const { return frame_; }
    // Picture rectangle in texture pixels (origin top left).
    void setTextureRect(const Rect& r);
    Rect getTextureRect() const { return rect_; }

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(DrawList& list, const Affine& world) override;
    const char* typeName() const override { return "Sprite"; }
    std::string sourceFile() const override { return std::string(file_.data(), file_.size()); }

protected:
    Sprite();
    pool::String file_;
    Texture* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;
    Rect rect_;
    bool blank_ = false;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::normal();
};

}  // namespace engine
