// Sprite frames (named rectangles of a sheet picture), the process-wide frame cache filled from
// sheet property lists, and frame animations (Animate), which may restore the frame shown before
// they started when they finish or are stopped.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Texture;
class Sprite;

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rect, const std::string& name);
    ~SpriteFrame() override;
    Texture* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    const std::string& getName() const { return name_; }

private:
    SpriteFrame() = default;
    Texture* texture_ = nullptr;
    Rect rect_;
    std::string name_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    // Loads every frame of a sheet; a missing or malformed sheet logs once and adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    SpriteFrame* getSpriteFrame(const std::string& name) const;  // null when unknown
    // Cached frames of this picture that nothing but the cache holds (no sprite, no animation).
    int idleFrameCount(const Texture* texture) const;
    void removeAll();

private:
    std::map<std::string, SpriteFrame*> frames_;
    std::map<std::string, bool> loadedSheets_;
};

// A list of frames shown `delay` seconds each.
class FrameAnimation : public Ref {
public:
    static FrameAnimation* create(const std::vector<SpriteFrame*>& frames, float delay, bool restore);
    ~FrameAnimation() override;
    const std::vector<SpriteFrame*>& frames() const { return frames_; }
    float delay() const { return delay_; }
    bool restoreOriginalFrame() const { return restore_; }

private:
    FrameAnimation() = default;
    std::vector<SpriteFrame*> frames_;
    float delay_ = 0.1f;
    bool restore_ = false;
};

class Animate : public ActionInterval {
public:
    static Animate* create(FrameAnimation* animation);
    ~Animate() override;
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Animate(FrameAnimation* a);
    FrameAnimation* animation_;
    SpriteFrame* original_ = nullptr;
    int shown_ = -1;
};

}  // namespace engine
