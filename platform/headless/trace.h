// The trace: one JSON object per line with the simulated time `t`, the `frame` and the event
// `type`, written to a file, standard output, or kept in memory for in-process tests.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "engine/json.h"

namespace headless {

class TraceWriter {
public:
    ~TraceWriter();
    // "" keeps lines in memory only; "-" is standard output.
    bool open(const std::string& path);
    // Starts a line: {"t":..,"frame":..,"type":type; finish it with end().
    engine::JsonWriter& begin(const char* type);
    void end();
    const std::vector<std::string>& lines() const { return lines_; }
    void setFrame(uint64_t frame) { frame_ = frame; }

private:
    FILE* out_ = nullptr;
    bool ownsFile_ = false;
    uint64_t frame_ = 0;
    engine::JsonWriter current_;
    std::vector<std::string> lines_;
};

}  // namespace headless
