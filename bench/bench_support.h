// What the screen and long-play benchmarks share: every allocation of the process counted (so a
// frame's allocations can be read), and one headless driver for the whole run. Include it in one
// source file of a benchmark binary only: it replaces the global operators new and delete.
#pragma once
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/headless/driver.h"

// The replaced operators pair malloc with free, which the compiler's pairing check cannot follow.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace benchsupport {
inline std::atomic<uint64_t> allocations{0};
}  // namespace benchsupport
void* operator new(std::size_t n) {
    benchsupport::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace benchsupport {

// One driver for the whole run: settings in memory, the game booted once, nothing recorded. main() ends it
// (endDriver) before the process's statics (the caches it empties) go.
inline std::unique_ptr<headless::Driver>& driverSlot() {
    static std::unique_ptr<headless::Driver> d;
    return d;
}
inline headless::Driver& driver() {
    auto& d = driverSlot();
    if (!d) {
        headless::Options options;
        options.keepRecords = false;  // plays as the game's own runs do: no trace or host calls kept
        d = std::make_unique<headless::Driver>(options);
        d->boot();
    }
    return *d;
}
inline void endDriver() { driverSlot().reset(); }

}  // namespace benchsupport
