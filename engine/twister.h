// The 32-bit Mersenne twister (the same numbers, in the same order, as std::mt19937 from the same
// seed), refilled without a branch per word (no misprediction every other word) and tempered a
// whole refill at a time, so both run four words at a time. Particle systems draw from it.
#pragma once
#include <cstdint>

namespace engine {

class Twister {
public:
    explicit Twister(uint32_t seed) {
        state_[0] = seed;
        for (uint32_t i = 1; i < kN; ++i) state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + i;
        next_ = kN;
    }

    uint32_t operator()() {
        if (next_ == kN) refill();
        return tempered_[next_++];
    }

private:
    static constexpr uint32_t kN = 624, kM = 397;

    static uint32_t twist(uint32_t upper, uint32_t lower, uint32_t far) {
        const uint32_t y = (upper & 0x80000000u) | (lower & 0x7fffffffu);
        return far ^ (y >> 1) ^ (0x9908b0dfu & (0u - (y & 1u)));
    }

    void refill() {
        uint32_t i = 0;
        for (; i < kN - kM; ++i) state_[i] = twist(state_[i], state_[i + 1], state_[i + kM]);
        for (; i < kN - 1; ++i) state_[i] = twist(state_[i], state_[i + 1], state_[i + kM - kN]);
        state_[kN - 1] = twist(state_[kN - 1], state_[0], state_[kM - 1]);
        for (i = 0; i < kN; ++i) {
            uint32_t y = state_[i];
            y ^= y >> 11;
            y ^= (y << 7) & 0x9d2c5680u;
            y ^= (y << 15) & 0xefc60000u;
            tempered_[i] = y ^ (y >> 18);
        }
        next_ = 0;
    }

    uint32_t state_[kN];
    uint32_t tempered_[kN];  // the next numbers, tempered a whole refill at a time
    uint32_t next_;
};

}  // namespace engine
