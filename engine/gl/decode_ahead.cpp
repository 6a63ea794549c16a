// Decoding a frame's pictures ahead of their uploads (see decode_ahead.h).
#include "engine/gl/decode_ahead.h"

#include <algorithm>

#include "engine/texture.h"

namespace engine {

DecodeAhead::DecodeAhead(size_t helpers, size_t window) : window_(std::max<size_t>(window, 1)) {
#ifdef __EMSCRIPTEN__
    (void)helpers;  // a browser build without threads decodes every picture where it is taken
#else
    for (size_t i = 0; i < helpers; ++i) helpers_.emplace_back([this] { helperLoop(); });
#endif
}

DecodeAhead::~DecodeAhead() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    changed_.notify_all();
    for (std::thread& h : helpers_) h.join();
}

void DecodeAhead::start(const std::vector<Texture*>& pictures) {
    stop();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.resize(pictures.size());
        for (size_t i = 0; i < pictures.size(); ++i) entries_[i].picture = pictures[i];
    }
    changed_.notify_all();
}

void DecodeAhead::stop() {
    std::unique_lock<std::mutex> lock(mutex_);
    // A running decode writes into its entry: the list changes only once none runs.
    changed_.wait(lock, [this] { return running_ == 0; });
    entries_.clear();
    next_ = 0;
    firstUntaken_ = 0;
}

bool DecodeAhead::take(const Texture* picture, PremultipliedImage& out) {
    std::unique_lock<std::mutex> lock(mutex_);
    size_t i = firstUntaken_;
    while (i < entries_.size() && entries_[i].picture != picture) ++i;
    if (i == entries_.size()) return false;
    for (size_t skipped = firstUntaken_; skipped < i; ++skipped) entries_[skipped].image.rgba.reset();
    firstUntaken_ = i + 1;  // the window moves on while this one is finished
    Entry& e = entries_[i];
    if (e.state == State::Waiting) {
        next_ = i + 1;  // started in order: everything before it has been started or dropped
        decode(i, lock);
    } else {
        changed_.notify_all();
        changed_.wait(lock, [&e] { return e.state == State::Done; });
    }
    out = std::move(e.image);
    return e.ok;
}

void DecodeAhead::helperLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return quit_ || mayStart(next_); });
        if (quit_) return;
        decode(next_++, lock);
    }
}

void DecodeAhead::decode(size_t index, std::unique_lock<std::mutex>& lock) {
    entries_[index].state = State::Decoding;
    ++running_;
    const Texture* picture = entries_[index].picture;
    changed_.notify_all();  // the next entry may start on another helper
    lock.unlock();
    PremultipliedImage image;
    const bool ok = decodePremultiplied(picture->path(), image, false);
    lock.lock();
    Entry& e = entries_[index];
    e.ok = ok;
    e.image = std::move(image);
    e.state = State::Done;
    --running_;
    changed_.notify_all();
}

}  // namespace engine
