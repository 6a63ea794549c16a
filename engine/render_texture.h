// Off-screen canvases: a W x H pixel RGBA render target, transparent when made, that keeps what
// is drawn into it until it is cleared. Between begin() and end(), visiting nodes collects their
// quads (one canvas pixel per design point, origin bottom left, each with its own blend function);
// end() hands them to the renderer for the target. Nothing here clears by itself. getSprite()
// shows the canvas in a scene. With no renderer installed nothing is drawn and nothing fails.
// The canvas does not keep its pixels itself: the renderer restores them after a lost context.
#pragma once
#include <string>

#include "engine/draw_list.h"
#include "engine/ref.h"

namespace engine {

class Node;
class Sprite;
class Texture;

class RenderTexture : public Ref {
public:
    // Sizes below 1 give a canvas that draws nothing (logged once).
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    int width() const;
    int height() const;
    Texture* getTexture() const { return target_; }
    // Shows the canvas upright at the canvas's size (anchor centre, like any sprite).
    Sprite* getSprite() const { return sprite_; }

    void begin();                           // starts collecting (drops anything collected but not ended)
    void visit(Node* node);                 // draws the node where it is: its parents' transforms apply
    void visitRunningScene();               // draws the whole running scene
    DrawList& drawList() { return list_; }  // what has been collected since begin()
    void end();                             // submits the collected quads into the canvas
    bool isDrawing() const { return drawing_; }

    void clear(Color4B colour);  // straight alpha; {0, 0, 0, 0} = transparent
    // Writes the canvas as a PNG; false (with a log line) when there is no renderer or it fails.
    bool saveToFile(const std::string& absolutePath) const;

protected:
    RenderTexture() = default;

private:
    Texture* target_ = nullptr;  // retained
    Sprite* sprite_ = nullptr;   // retained
    DrawList list_;
    bool drawing_ = false;
};

}  // namespace engine
