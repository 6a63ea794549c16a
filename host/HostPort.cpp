// The host port slot and the recording host (see HostPort.h).
#include "host/HostPort.h"

namespace {
// Keeps one process-wide pointer to the installed host; callers fetch it through hostPort() and
// test it for null before a call. The recording host first turns away what it lacks, then passes
// the rest through record(), which stores the call and tells the observer.
HostPort* g_port = nullptr;
}  // namespace

HostPort::~HostPort() = default;

void setHostPort(HostPort* port) { g_port = port; }

HostPort* hostPort() { return g_port; }

RecordingHostPort::RecordingHostPort(uint32_t seed) : random_(seed) {}

void RecordingHostPort::record(const std::string& cls, const std::string& method, const std::string& signature,
                               const std::vector<std::string>& args) {
    // Stored before the observer is told, so with keeping on, the observer already finds this call
    // last in calls().
    if (keepCalls_) calls_.push_back(Call{cls, method, signature, args});
    if (observer_) observer_(method, args);
}

void RecordingHostPort::callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                                       const std::vector<std::string>& args) {
    if (missing_.count(method)) return;
    record(cls, method, signature, args);
}

bool RecordingHostPort::callStaticFloat(const std::string& cls, const std::string& method, const std::string& signature,
                                        float& out) {
    // Checked before record() and before the generator is drawn from, so a refused call leaves no
    // entry and does not shift the seeded sequence.
    if (missing_.count(method) || method != "getRandomZerotoOne") return false;
    record(cls, method, signature, {});
    // 24 random bits scaled by 2^-24: every value is exact in a float and strictly below 1.
    out = static_cast<float>(random_() >> 8) * (1.0f / 16777216.0f);
    return true;
}

std::vector<std::string> RecordingHostPort::methods() const {
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const Call& c : calls_) names.push_back(c.method);
    return names;
}
