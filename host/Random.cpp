// Utilities::Random: asks the host, falls back to our own generator (see Random.h).
#include "host/Random.h"

#include "host/HostClasses.h"
#include "host/HostPort.h"

#include <string>

namespace Utilities {

Random* Random::getInstance() {
    static Random* instance = new Random();
    return instance;
}

float Random::getRandomZerotoOne() {
    // Built once: a draw happens at every spawn and builds no text.
    static const std::string cls = hostclass::kHost, method = "getRandomZerotoOne", signature = "()F";
    float value = 0.0f;
    if (HostPort* port = hostPort()) {
        // NaN fails both range comparisons and falls through like a missing method.
        if (port->callStaticFloat(cls, method, signature, value) && value >= 0.0f && value <= 1.0f) return value;
    }
    // 24 random bits scaled by 2^-24: exact in a float and strictly below 1.
    return static_cast<float>(fallback_() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace Utilities
