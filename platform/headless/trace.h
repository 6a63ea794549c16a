// The trace: one JSON object per line with the simulated time `t`, the `frame` and the event
// `type`, streamed to a file or standard output, or kept in memory for in-process tests.
// Streamed lines are gathered in a buffer and written whole (a line is never cut by a write), when
// the buffer fills and when the trace closes; nothing else of them stays in memory.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "engine/json.h"

namespace headless {

class TraceWriter {
public:
    ~TraceWriter();
    // "" keeps lines in memory only (or, with keepInMemory false, nowhere); "-" is standard output.
    bool open(const std::string& path, bool keepInMemory = true);
    // Starts a line: {"t":..,"frame":..,"type":type; finish it with end().
    engine::JsonWriter& begin(const char* type);
    void end();
    // Every line so far: the lines kept in memory, or a streamed file read back.
    const std::vector<std::string>& lines() const;
    void flush() const;  // writes the buffered lines out
    void setFrame(uint64_t frame) { frame_ = frame; }

private:
    FILE* out_ = nullptr;
    bool ownsFile_ = false;
    bool keep_ = true;  // a trace without a file keeps its lines
    std::string path_;
    uint64_t frame_ = 0;
    engine::JsonWriter current_;
    mutable std::string pending_;             // streamed lines not yet written
    mutable std::vector<std::string> lines_;  // memory-only traces; a streamed file's lines once read back
};

}  // namespace headless
