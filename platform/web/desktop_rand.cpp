// The C library's rand() and srand() as the desktop's C library computes them (an additive
// feedback generator over 34 words seeded by a multiplicative one), replacing the browser
// toolchain's own: the game's draws (whack-pets towers and kinds, voice variants) then follow the
// same sequence in the browser as on the desktop and in headless runs, so a script plays the same.
#include <cstdint>
#include <cstdlib>

namespace {

struct DesktopRand {
    int32_t r[34];
    int front = 0;  // the generator keeps the last 34 words in a ring
    bool seeded = false;

    void seed(unsigned int s) {
        if (s == 0) s = 1;
        int32_t word = int32_t(s);
        r[0] = word;
        for (int i = 1; i < 31; ++i) {
            // 16807 * word mod (2^31 - 1), without overflow
            int32_t hi = word / 127773, lo = word % 127773;
            word = 16807 * lo - 2836 * hi;
            if (word < 0) word += 2147483647;
            r[i] = word;
        }
        for (int i = 31; i < 34; ++i) r[i] = r[i - 31];
        front = 0;
        seeded = true;
        for (int i = 0; i < 310; ++i) next();
    }

    int next() {
        if (!seeded) seed(1);
        // r[k] = r[k - 31] + r[k - 3] over the ring of the last 34 words
        int k = front;
        uint32_t value = uint32_t(r[(k + 34 - 31) % 34]) + uint32_t(r[(k + 34 - 3) % 34]);
        r[k] = int32_t(value);
        front = (k + 1) % 34;
        return int(value >> 1);
    }
};

DesktopRand generator;

}  // namespace

extern "C" {
int rand(void) { return generator.next(); }
void srand(unsigned int seed) { generator.seed(seed); }
}
