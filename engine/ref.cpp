// Reference counting and the per-frame autorelease pool.
#include "engine/ref.h"

#include <cstddef>
#include <vector>

namespace engine {
namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> p;
    return p;
}
}  // namespace

void Ref::release() {
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    pool().push_back(this);
    return this;
}

void drainAutoreleasePool() {
    // Releasing may destroy objects whose destructors autorelease others: they join the end of
    // the list and are released in the same pass. The list keeps its capacity from frame to frame.
    std::vector<Ref*>& p = pool();
    for (std::size_t i = 0; i < p.size(); ++i) p[i]->release();
    p.clear();
}

}  // namespace engine
