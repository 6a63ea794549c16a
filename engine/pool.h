// Recycled memory for the engine's small objects that games make and drop while they play: nodes,
// actions, the action manager's per-target entries and the child lists of sequences and spawns.
//
// Blocks are grouped by size class (multiples of 16 bytes up to kLargestPooled). A freed block goes
// onto its class's free list and the next request of that class takes it back, so a screen that
// keeps spawning (a falling fruit, a new wag of the tail) stops touching the heap once it has
// reached its busiest moment. Blocks of different classes are never shared; requests above
// kLargestPooled go straight to the global operator new. Cached blocks are poisoned for the
// address sanitizer while they wait (a use after free still reports) and are all given back to the
// global heap when the process ends. One thread: the engine's main loop.
#pragma once
#include <cstddef>
#include <new>
#include <string>

namespace engine::pool {

inline constexpr std::size_t kGranule = 16;
inline constexpr std::size_t kLargestPooled = 1024;

// A block of at least `bytes` bytes (never null: throws std::bad_alloc like operator new).
void* allocate(std::size_t bytes);
// Gives back a block from allocate(bytes), with the same byte count.
void deallocate(void* block, std::size_t bytes) noexcept;
// Blocks waiting on the free list of the class `bytes` falls in (0 above kLargestPooled).
std::size_t cachedBlocks(std::size_t bytes);

// A standard allocator over the pool, for containers inside pooled objects.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(pool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { pool::deallocate(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

// Text kept by pooled objects (a sprite's file name), in the same recycled memory.
using String = std::basic_string<char, std::char_traits<char>, Allocator<char>>;

}  // namespace engine::pool

// Class-level operators new and delete that take the class's memory from the pool. Deleting
// through a virtual destructor passes the size of the most derived class, so every subclass is
// recycled in its own size class.
#define ENGINE_POOLED_ALLOCATION                                                             \
    static void* operator new(std::size_t bytes) { return ::engine::pool::allocate(bytes); } \
    static void operator delete(void* block, std::size_t bytes) noexcept { ::engine::pool::deallocate(block, bytes); }
