// Fuzz target: any bytes as a settings file, both as they come and with a valid
// checksum line appended (so the line parser behind the checksum is reached).
// Whatever is accepted must survive serialize() and parse() unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/settings.h"

namespace {

uint32_t crc32Bitwise(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : data) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void check(const std::string& text) {
    engine::SettingsStore::Values values;
    std::string error;
    if (!engine::SettingsStore::parse(text, values, &error)) {
        if (error.empty()) __builtin_trap();  // a failure always says why
        return;
    }
    engine::SettingsStore::Values again;
    if (!engine::SettingsStore::parse(engine::SettingsStore::serialize(values), again, nullptr)) __builtin_trap();
    if (again.size() != values.size()) __builtin_trap();
    for (const auto& [key, v] : values) {
        auto it = again.find(key);
        if (it == again.end() || it->second.isBool != v.isBool || it->second.value != v.value) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    check(text);
    char line[32];
    std::snprintf(line, sizeof line, "crc32 %08x\n", static_cast<unsigned>(crc32Bitwise(text)));
    check(text + line);
    return 0;
}
