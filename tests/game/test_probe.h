// Readers shared by the screen-test fixtures: where a node's box centre is on the screen, the
// n-th node made from a file, and how many trace lines since a mark contain a text.
#pragma once
#include <string>

#include "engine/node.h"
#include "platform/headless/driver.h"

namespace gametest {

// The centre of a node's bounding box, in screen points.
inline engine::Vec2 screenCentre(const engine::Node* n) {
    engine::Rect b = n->boundingBox();
    engine::Vec2 c{b.midX(), b.midY()};
    return n->getParent() ? n->getParent()->convertToWorldSpace(c) : c;
}

// The index-th node of the running screen made from `file`, or nullptr.
inline engine::Node* nodeByFile(headless::Driver& d, const std::string& file, size_t index = 0) {
    auto all = d.findByFile(file);
    return index < all.size() ? all[index] : nullptr;
}

// Trace lines from line `from` on that contain `needle`.
inline int countSince(const headless::Driver& d, size_t from, const std::string& needle) {
    int n = 0;
    const auto& lines = d.traceLines();
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(needle) != std::string::npos) ++n;
    return n;
}

}  // namespace gametest
