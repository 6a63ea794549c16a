// The wall clock (see clock.h).
#include "engine/clock.h"

#include <ctime>

namespace engine {

namespace {
std::function<int64_t()>& source() {
    static std::function<int64_t()> s;
    return s;
}
}  // namespace

int64_t wallClockSeconds() {
    if (source()) return source()();
    return int64_t(std::time(nullptr));
}

void setWallClock(std::function<int64_t()> s) { source() = std::move(s); }

}  // namespace engine
