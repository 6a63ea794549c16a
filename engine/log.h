// Diagnostic log of the engine and the game: one line per call, sent to a sink.
// The default sink writes to stderr; the headless driver swaps in a sink that
// also writes trace lines. logOnce() keeps repeated faults (a missing picture
// asked for every frame) down to a single line per key.
#pragma once

#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

// One line, printf style.
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same, but only the first time `key` is seen ("missing:<path>").
void logOnce(const std::string& key, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void setLogSink(LogSink sink);  // empty sink = back to stderr
void resetLogOnce();            // forget the keys seen (tests)

}  // namespace engine
