// The size-class free lists behind engine::pool (see pool.h).
#include "engine/pool.h"

#include <sanitizer/asan_interface.h>

#include <vector>

namespace engine::pool {
namespace {

// Rounds each small request up to a size class and keeps freed blocks in one vector per class,
// used as a stack, so the block freed last goes out first. Blocks carry no header: the class is
// worked out again from the byte count on release, so that count must match the request.
constexpr std::size_t kClasses = kLargestPooled / kGranule;

// 1 to 16 bytes give class 0, 17 gives 1 and 1024 gives 63, the last; zero is split off because 0
// - 1 would wrap.
std::size_t classOf(std::size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / kGranule; }
std::size_t classBytes(std::size_t cls) { return (cls + 1) * kGranule; }

struct FreeLists {
    std::vector<void*> lists[kClasses];
    ~FreeLists() {
        for (std::size_t c = 0; c < kClasses; ++c)
            for (void* block : lists[c]) {
                ASAN_UNPOISON_MEMORY_REGION(block, classBytes(c));
                ::operator delete(block);
            }
        gone = true;
    }
    // After the process's statics have gone, blocks pass straight to the global heap.
    static inline bool gone = false;
};

FreeLists& freeLists() {
    static FreeLists lists;
    return lists;
}

}  // namespace

void* allocate(std::size_t bytes) {
    if (bytes > kLargestPooled || FreeLists::gone) return ::operator new(bytes);
    const std::size_t cls = classOf(bytes);
    std::vector<void*>& list = freeLists().lists[cls];
    // Takes the full class size, so a block first made for 20 bytes has 32 and can later serve any
    // request in its class.
    if (list.empty()) return ::operator new(classBytes(cls));
    void* block = list.back();
    list.pop_back();
    ASAN_UNPOISON_MEMORY_REGION(block, classBytes(cls));
    return block;
}

void deallocate(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargestPooled || FreeLists::gone) {
        ::operator delete(block);
        return;
    }
    const std::size_t cls = classOf(bytes);
    try {
        freeLists().lists[cls].push_back(block);
    } catch (...) {
        ::operator delete(block);  // no room to remember it: the heap takes it back
        return;
    }
    // Poisoned only once listed, so the catch path hands the heap an unpoisoned block.
    ASAN_POISON_MEMORY_REGION(block, classBytes(cls));
}

std::size_t cachedBlocks(std::size_t bytes) {
    if (bytes > kLargestPooled) return 0;
    return freeLists().lists[classOf(bytes)].size();
}

}  // namespace engine::pool
