// Fuzz target: any bytes as a script. Every line is read; a line that is accepted must carry
// numbers within the ranges its command converts them to, and a refused one must say why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : headless::scriptLines(text)) {
        headless::ScriptCommand c;
        std::string error;
        if (!headless::readScriptLine(line, c, error)) {
            if (error.empty()) __builtin_trap();
            for (unsigned char b : headless::printable(error + line))
                if (b < 0x20 || b == 0x7F) __builtin_trap();  // messages carry no raw control bytes
            continue;
        }
        for (double v : c.numbers) {
            if (!std::isfinite(v)) __builtin_trap();
            if ((c.name == "frames" || c.name == "adfailed") && (v < -2147483648.0 || v > 2147483647.0))
                __builtin_trap();
            if (c.name == "wait" && (v < 0 || std::lround(v * 60) > 2147483647L)) __builtin_trap();
        }
    }
    return 0;
}
