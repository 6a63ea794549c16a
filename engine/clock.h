// The wall clock in whole seconds since the epoch, for the game's few reads of the real time
// (seeding a generator). A host may put its own source in place: the headless host gives a
// repeatable clock so that scripted runs draw the same numbers every time.
#pragma once
#include <cstdint>
#include <functional>

namespace engine {

int64_t wallClockSeconds();
// Replaces the clock's source; an empty function puts the system clock back.
void setWallClock(std::function<int64_t()> source);

}  // namespace engine
