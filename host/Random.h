// Utilities::Random: the host's random source ("getRandomZerotoOne"), used by the pop-balloons and
// car-racing games. When the host cannot answer (no host, missing method, a value outside
// [0, 1]) the number comes from our own seeded generator, in [0, 1).
#pragma once

#include <cstdint>
#include <random>

namespace Utilities {

class Random {
public:
    static Random* getInstance();                               // created on first use, never destroyed
    float getRandomZerotoOne();                                 // always within [0, 1]
    void seedFallback(uint32_t seed) { fallback_.seed(seed); }  // the generator used without a host

private:
    Random() = default;
    std::mt19937 fallback_{1};
};

}  // namespace Utilities
