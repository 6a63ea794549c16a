// The frame animation helper (see Animation.h).
#include "core/Animation.h"

#include <vector>

// Turns a numbered name pattern into frames looked up in the cache and joins them into one
// animation.
engine::FrameAnimation* Animation(int frames, const std::string& pattern, float delay, bool restore) {
    std::vector<engine::SpriteFrame*> list;
    const size_t at = pattern.find("%d");
    for (int i = 1; i <= frames; ++i) {
        std::string name = pattern;
        // Plain substitution without padding: 000%d gives 0001 for 1 but 00010 for 10.
        if (at != std::string::npos) name.replace(at, 2, std::to_string(i));
        if (engine::SpriteFrame* f = engine::SpriteFrameCache::instance().getSpriteFrame(name)) list.push_back(f);
    }
    return engine::FrameAnimation::create(list, delay, restore);
}
