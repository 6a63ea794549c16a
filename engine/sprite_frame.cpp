// Sprite frames, the frame cache and frame animations (see sprite_frame.h).
#include "engine/sprite_frame.h"

#include <cmath>

#include "engine/log.h"
#include "engine/plist.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace engine {

// Cuts sheet pictures into named frames and plays lists of them on sprites. SpriteFrameCache makes
// a frame for each valid sheet entry and holds a reference until the name is replaced or removeAll
// runs. References chain downwards: Animate retains its FrameAnimation, which retains its frames,
// which retain their texture. While Animate runs, update turns progress into a frame index, and
// the frame remembered by startWithTarget can be put back at the end or on stop.
SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, const std::string& name) {
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    if (texture) texture->retain();
    f->rect_ = rect;
    f->name_ = name;
    f->autorelease();
    return f;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (loadedSheets_.count(plist)) return;
    // Marked before loading, so a sheet that fails is not read again until removeAll clears the
    // mark.
    loadedSheets_[plist] = true;
    FrameSheet sheet;
    if (!loadFrameSheet(plist, sheet)) {
        logOnce("bad-sheet:" + plist, "cannot load sprite sheet \"%s\"", plist.c_str());
        return;
    }
    Texture* tex = TextureCache::instance().addImage(sheet.texture);
    if (!tex) return;
    for (const auto& fr : sheet.frames) {
        // Edges may touch: in a picture 100 wide, x 90 with w 10 passes and w 11 is skipped, while
        // the other frames still load.
        if (fr.x < 0 || fr.y < 0 || fr.w <= 0 || fr.h <= 0 || fr.x + fr.w > tex->width() ||
            fr.y + fr.h > tex->height()) {
            log("sprite sheet \"%s\": frame \"%s\" lies outside its picture", plist.c_str(), fr.name.c_str());
            continue;
        }
        SpriteFrame* f = SpriteFrame::create(tex, Rect(float(fr.x), float(fr.y), float(fr.w), float(fr.h)), fr.name);
        // The cache's own reference, needed because create returns an autoreleased frame.
        f->retain();
        auto it = frames_.find(fr.name);
        if (it != frames_.end()) it->second->release();
        frames_[fr.name] = f;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

int SpriteFrameCache::idleFrameCount(const Texture* texture) const {
    int n = 0;
    // A count of 1 is the cache's own reference. TextureCache::removeUnusedTextures sets this
    // total against the texture's count, as each frame holds one reference to it.
    for (const auto& [name, f] : frames_)
        if (f->getTexture() == texture && f->referenceCount() == 1) ++n;
    return n;
}

void SpriteFrameCache::removeAll() {
    for (auto& [n, f] : frames_) f->release();
    frames_.clear();
    loadedSheets_.clear();
}

FrameAnimation* FrameAnimation::create(const std::vector<SpriteFrame*>& frames, float delay, bool restore) {
    auto* a = new FrameAnimation();
    for (SpriteFrame* f : frames) {
        if (!f) continue;
        f->retain();
        a->frames_.push_back(f);
    }
    a->delay_ = delay;
    a->restore_ = restore;
    a->autorelease();
    return a;
}

FrameAnimation::~FrameAnimation() {
    for (SpriteFrame* f : frames_) f->release();
}

// Five frames at 0.1 s last 0.5 s. The animation is read here, so it must not be null.
Animate::Animate(FrameAnimation* a) : ActionInterval(double(a->delay()) * double(a->frames().size())), animation_(a) {
    animation_->retain();
}

Animate* Animate::create(FrameAnimation* animation) {
    auto* a = new Animate(animation);
    a->autorelease();
    return a;
}

Animate::~Animate() {
    animation_->release();
    if (original_) original_->release();
}

void Animate::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // -1 matches no index, so the first frame chosen is set again when the action is restarted.
    shown_ = -1;
    if (original_) original_->release();
    original_ = nullptr;
    if (auto* s = dynamic_cast<Sprite*>(t); s && animation_->restoreOriginalFrame()) {
        original_ = s->getSpriteFrame();
        if (original_) original_->retain();
    }
}

void Animate::update(float t) {
    auto* s = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->frames();
    if (!s || frames.empty()) return;
    if (t >= 1 && animation_->restoreOriginalFrame()) {
        if (original_) s->setSpriteFrame(original_);
        return;
    }
    // With 4 frames, t = 0.6 gives floor(2.4) = 2; t = 1 gives 4, which min brings back to 3.
    int i = std::min(int(frames.size()) - 1, int(std::floor(t * float(frames.size()))));
    if (i != shown_) {
        shown_ = i;
        s->setSpriteFrame(frames[size_t(i)]);
    }
}

void Animate::stop() {
    if (auto* s = dynamic_cast<Sprite*>(target_); s && original_ && animation_->restoreOriginalFrame())
        s->setSpriteFrame(original_);
}

}  // namespace engine
