// Fuzz target: any bytes through the property-list reader, and whatever parses
// through the particle and frame-sheet readers on top.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlistValue root;
    std::string error;
    if (!engine::parsePlist(text, root, &error)) {
        if (error.empty()) __builtin_trap();  // a failure always says why
        return 0;
    }
    engine::ParticleConfig particles;
    engine::parseParticleConfig(root, "folder", particles, &error);
    engine::FrameSheet sheet;
    engine::parseFrameSheet(root, "folder", sheet, &error);
    return 0;
}
