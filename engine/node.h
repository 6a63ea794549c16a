// The scene-graph node: transform (position, anchor, scale, rotation), opacity and colour (never
// cascading), visibility (hides the subtree), tag, z-order, children, actions and schedules.
// Children are placed from the parent's bottom-left corner. Negative z draws behind the parent.
// A node owns its children through reference counts; removing a child with cleanup stops its
// actions and schedules and those of its subtree.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/math.h"
#include "engine/pool.h"
#include "engine/ref.h"

namespace engine {

class Action;
class Scene;
class JsonWriter;

class Node : public Ref {
public:
    ENGINE_POOLED_ALLOCATION
    static Node* create();
    ~Node() override;

    // --- transform ---
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    // Layers and scenes: the position is the bottom-left corner; scale and rotation still pivot
    // about the anchor.
    void ignoreAnchorPointForPosition(bool on) { ignoreAnchor_ = on; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) { rotation_ = degrees; }  // positive = clockwise
    float getRotation() const { return rotation_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }

    // --- appearance ---
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    // --- identity ---
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    // --- tree ---
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    void removeChildByTag(int tag, bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return parent_; }
    // Children in drawing order (z, then order of arrival).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    // Room for this many children: a node that spawns and drops children in play keeps its list
    // without growing it mid-play.
    void reserveChildren(size_t count) { children_.reserve(count); }
    // A reordered node goes last among the siblings of its new z.
    void setLocalZOrder(int z);
    void setZOrder(int z) { setLocalZOrder(z); }
    int getLocalZOrder() const { return z_; }
    int getZOrder() const { return z_; }

    // --- transforms and conversion (computed on demand, current after every setter) ---
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    // Both measured from the node's bottom-left corner. Converting into a node whose transform is
    // singular (a scale 0 on the chain) gives a NaN point that no rectangle contains.
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The enclosing axis-aligned box, in the parent's space, of the content rectangle.
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    int getNumberOfRunningActions() const;
    void pauseActions();   // explicit pause: survives the scene being entered
    void resumeActions();  // does nothing when not paused

    // --- scheduling ---
    void scheduleUpdate();  // update(dt) once per frame
    void unscheduleUpdate();
    virtual void update(float dt);
    // Repeating call-back every `interval` s (first call one interval after scheduling).
    void schedule(const std::string& key, float interval, std::function<void(float)> fn);
    void scheduleOnce(const std::string& key, float delay, std::function<void(float)> fn);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();

    // --- lifecycle ---
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and schedules of this node and its subtree.
    virtual void cleanup();

    // --- drawing ---
    virtual void visit(DrawList& list, const Affine& parentWorld);
    virtual void draw(DrawList& list, const Affine& world);

    // --- dumps ---
    virtual const char* typeName() const { return "Node"; }
    virtual std::string sourceFile() const { return {}; }
    virtual std::string labelText() const { return {}; }
    virtual bool hasLabelText() const { return false; }
    void dump(JsonWriter& w) const;

protected:
    Node();
    void sortChildren() const;
    void visitChildren(DrawList& list, const Affine& world, bool below);

    Vec2 position_;
    Vec2 anchor_{0, 0};
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Size contentSize_;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = 0;
    int z_ = 0;
    uint64_t arrival_ = 0;
    std::string name_;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    bool running_ = false;
};

}  // namespace engine
