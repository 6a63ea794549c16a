// The particles' generator gives the standard 32-bit Mersenne twister's numbers: the same as
// std::mt19937 from the same seed, across several refills of its state.
#include <gtest/gtest.h>

#include <random>

#include "engine/twister.h"

TEST(TwisterTest, SameNumbersAsTheStandardTwister) {
    for (uint32_t seed : {0u, 1u, 20240601u, 0xffffffffu}) {
        SCOPED_TRACE(seed);
        engine::Twister ours(seed);
        std::mt19937 standard(seed);
        for (int i = 0; i < 624 * 4 + 7; ++i) ASSERT_EQ(ours(), uint32_t(standard())) << "draw " << i;
    }
}
