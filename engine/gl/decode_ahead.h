// Decodes the pictures a frame is about to upload on helper threads while the renderer uploads
// the ones already decoded: pictures are decoded in the order given (the order their first quads
// are drawn in), at most `window` of them held decoded and not yet taken, so a screen's pictures
// are never all in memory at once. The renderer takes each picture when it uploads it; a picture
// nobody has started yet is decoded by the taker itself, so without helper threads (a browser
// build) every picture is decoded where it is taken. Decodes here never log: a picture that fails
// is decoded again by its uploader, in drawing order, for its log line.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/image.h"

namespace engine {

class Texture;

class DecodeAhead {
public:
    explicit DecodeAhead(size_t helpers, size_t window = 8);
    ~DecodeAhead();  // waits for the helpers
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // Starts on these pictures (any earlier ones not taken are dropped).
    void start(const std::vector<Texture*>& pictures);
    // The picture's decode once it is done; false when it is not one of the started pictures or
    // did not decode. Pictures started before it and not taken are dropped: uploads go in order.
    bool take(const Texture* picture, PremultipliedImage& out);
    // Waits for running decodes and drops what was not taken.
    void stop();

private:
    enum class State { Waiting, Decoding, Done };
    struct Entry {
        Texture* picture = nullptr;
        State state = State::Waiting;
        bool ok = false;
        PremultipliedImage image;
    };

    void helperLoop();
    void decode(size_t index, std::unique_lock<std::mutex>& lock);  // unlocks while decoding
    bool mayStart(size_t index) const { return index < entries_.size() && index < firstUntaken_ + window_; }

    const size_t window_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Entry> entries_;
    size_t next_ = 0;          // the next entry to start
    size_t firstUntaken_ = 0;  // entries before it are taken or dropped
    size_t running_ = 0;       // decodes in progress
    bool quit_ = false;
    std::vector<std::thread> helpers_;
};

}  // namespace engine
