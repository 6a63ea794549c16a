// Scene-graph node (see node.h).
#include "engine/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/json.h"

namespace engine {
namespace {
// One counter serves the whole tree: it is stepped when a node is made, added or reordered, so a
// larger number means a later arrival and two siblings never tie.
uint64_t g_arrival = 0;
ActionManager& actions() { return Director::instance().getActionManager(); }
Scheduler& scheduler() { return Director::instance().getScheduler(); }
}  // namespace

Node::Node() { arrival_ = ++g_arrival; }

Node* Node::create() {
    auto* n = new Node();
    n->autorelease();
    return n;
}

Node::~Node() {
    actions().removeAllActionsFromTarget(this);
    scheduler().unscheduleAll(this);
    // Children get no onExit or cleanup here. One retained elsewhere outlives this node, so its
    // parent_ must be nulled before the reference is dropped.
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
}

// --- tree ---
void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }
void Node::addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : 0); }
void Node::addChild(Node* child, int z, int tag) {
    // A null child, the node itself or a child that already has a parent is ignored without a
    // word; to move a node, remove it from its old parent first.
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    childrenDirty_ = true;
    // Entering comes last, so an onEnter override already finds its parent, z and tag in place.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The child leaves and cleans up while still linked, so its hooks can reach the parent. The
    // release comes last because it may destroy the child.
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParentAndCleanup(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

void Node::removeAllChildren() {
    std::vector<Node*> old;
    // The list is emptied before any hook runs, so an onExit or cleanup that looks at or changes
    // this node's children does not disturb the loop.
    old.swap(children_);
    for (Node* c : old) {
        if (c->running_) c->onExit();
        c->cleanup();
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanupChild);
}

// With duplicate tags the first child in drawing order wins. Tag 0 is the default, so asking for 0
// finds the first untagged child too.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : getChildren())
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::sortChildren() const {
    if (!childrenDirty_) return;
    // Insertion sort: stable, in place (no buffer to allocate), and quick on a list that is
    // sorted but for the few children added or reordered since the last frame.
    auto before = [](const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    };
    for (size_t i = 1; i < children_.size(); ++i) {
        Node* n = children_[i];
        size_t j = i;
        // Larger siblings shift up one place until n fits: z values 0, 2, -1 become -1, 0, 2 when
        // i is 2.
        for (; j > 0 && before(n, children_[j - 1]); --j) children_[j] = children_[j - 1];
        children_[j] = n;
    }
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

void Node::setLocalZOrder(int z) {
    z_ = z;
    // A fresh number is taken even when z is unchanged: of siblings numbered 5 and 6 at one z,
    // setting the first to that same z makes it 7, drawn after the other.
    arrival_ = ++g_arrival;
    if (parent_) parent_->childrenDirty_ = true;
}

// --- transforms ---
Affine Node::nodeToParentTransform() const {
    float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // With ignoreAnchor_ the pivot moves by the anchor offset, so an unscaled, unrotated node has
    // its bottom-left corner at position_.
    Vec2 pos = ignoreAnchor_ ? position_ + ap : position_;
    Affine t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    // The translation is solved so that the anchor point lands on pos. For a 100 by 50 node,
    // anchor 0.5, 0.5, scale 2, at (200, 100): ap is (50, 25), tx is 200 - 100 = 100 and ty is 100
    // - 50 = 50.
    t.tx = pos.x - (t.a * ap.x + t.c * ap.y);
    t.ty = pos.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Rect Node::boundingBox() const {
    return transformRect({0, 0, contentSize_.width, contentSize_.height}, nodeToParentTransform());
}

// --- actions ---
Action* Node::runAction(Action* action) {
    actions().addAction(action, this);
    return action;
}
void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
int Node::getNumberOfRunningActions() const { return actions().numberOfRunningActionsInTarget(this); }
void Node::pauseActions() { actions().pauseTarget(this); }
void Node::resumeActions() { actions().resumeTarget(this); }

// --- scheduling ---
void Node::scheduleUpdate() { scheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }
void Node::update(float) {}
void Node::schedule(const std::string& key, float interval, std::function<void(float)> fn) {
    scheduler().schedule(this, key, interval, -1, std::move(fn));
}
void Node::scheduleOnce(const std::string& key, float delay, std::function<void(float)> fn) {
    scheduler().schedule(this, key, delay, 0, std::move(fn));
}
void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAll(this); }

// --- lifecycle ---
void Node::onEnter() {
    // Set before the children enter: a child added by one of their hooks is entered by addChild,
    // and the loop runs over a copy, so it is not entered twice.
    running_ = true;
    for (Node* c : std::vector<Node*>(getChildren())) c->onEnter();
}

void Node::onExit() {
    // Cleared first, so a child added while the subtree is leaving is not entered.
    running_ = false;
    for (Node* c : std::vector<Node*>(getChildren())) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* c : std::vector<Node*>(children_)) c->cleanup();
}

// --- drawing ---
void Node::visitChildren(DrawList& list, const Affine& world, bool below) {
    for (Node* c : getChildren()) {
        // Keeps negative z when below is true and the rest when it is false, so the two passes of
        // visit() draw each child once.
        if ((c->z_ < 0) != below) continue;
        c->visit(list, world);
    }
}

void Node::visit(DrawList& list, const Affine& parentWorld) {
    if (!visible_) return;
    Affine world = parentWorld * nodeToParentTransform();
    // Negative children, then the node itself, then the others: later entries are meant to cover
    // earlier ones.
    visitChildren(list, world, true);
    draw(list, world);
    visitChildren(list, world, false);
}

void Node::draw(DrawList&, const Affine&) {}

// --- dumps ---
void Node::dump(JsonWriter& w) const {
    w.beginObject();
    w.key("type").value(typeName());
    std::string file = sourceFile();
    if (!file.empty()) w.key("file").value(file);
    // Decided by hasLabelText(), not by the text, so a label with an empty string still writes its
    // key.
    if (hasLabelText()) w.key("text").value(labelText());
    if (!name_.empty()) w.key("name").value(name_);
    w.key("tag").value(tag_);
    w.key("z").value(z_);
    w.key("x").value(position_.x);
    w.key("y").value(position_.y);
    w.key("anchor").beginArray().value(anchor_.x).value(anchor_.y).endArray();
    w.key("w").value(contentSize_.width);
    w.key("h").value(contentSize_.height);
    w.key("sx").value(scaleX_);
    w.key("sy").value(scaleY_);
    w.key("rot").value(rotation_);
    w.key("opacity").value(int(opacity_));
    w.key("visible").value(visible_);
    Affine world = nodeToWorldTransform();
    // Unlike boundingBox(), this goes through every ancestor. An unscaled 100 by 50 node centred
    // on (200, 100) under an untransformed root gives 150, 75, 250, 125.
    Rect box = transformRect({0, 0, contentSize_.width, contentSize_.height}, world);
    w.key("box").beginArray().value(box.minX()).value(box.minY()).value(box.maxX()).value(box.maxY()).endArray();
    w.key("actions").value(getNumberOfRunningActions());
    w.key("children").beginArray();
    for (Node* c : getChildren()) c->dump(w);
    w.endArray();
    w.endObject();
}

}  // namespace engine
