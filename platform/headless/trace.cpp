// Trace writer (see trace.h).
#include "platform/headless/trace.h"

#include <fstream>

namespace headless {
namespace {
// A threshold and not a cap: end() adds a whole line first, then compares.
constexpr size_t kBufferBytes = 64 * 1024;
}

TraceWriter::~TraceWriter() {
    flush();
    // Standard output is flushed but left open, as it belongs to the process.
    if (out_ && ownsFile_) std::fclose(out_);
}

bool TraceWriter::open(const std::string& path, bool keepInMemory) {
    keep_ = keepInMemory;
    if (path.empty()) return true;
    pending_.reserve(kBufferBytes + 4096);
    if (path == "-") {
        out_ = stdout;
        return true;
    }
    out_ = std::fopen(path.c_str(), "w");
    ownsFile_ = out_ != nullptr;
    if (ownsFile_) path_ = path;
    return out_ != nullptr;
}

// There is one line under construction, and this discards it, so begin() and end() pairs must not
// nest. Frame 90 is written as t 1.5.
engine::JsonWriter& TraceWriter::begin(const char* type) {
    current_.reset();
    current_.beginObject();
    current_.key("t").raw(engine::JsonWriter::number(double(frame_) / 60.0, 3));
    current_.key("frame").value(double(frame_));
    current_.key("type").value(type);
    return current_;
}

void TraceWriter::end() {
    current_.endObject();
    // Without an output, keep_ decides whether the line is stored or dropped.
    if (!out_) {
        if (keep_) lines_.push_back(current_.str());
        return;
    }
    pending_ += current_.str();
    pending_ += '\n';
    if (pending_.size() >= kBufferBytes) flush();
}

void TraceWriter::flush() const {
    if (!out_ || pending_.empty()) return;
    std::fwrite(pending_.data(), 1, pending_.size(), out_);
    std::fflush(out_);
    pending_.clear();
}

const std::vector<std::string>& TraceWriter::lines() const {
    if (!out_ || path_.empty()) return lines_;
    // The buffer goes out first, or the file would lack the newest lines. The list is rebuilt on
    // each call, which changes what an earlier returned reference shows.
    flush();
    lines_.clear();
    std::ifstream in(path_, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
    return lines_;
}

}  // namespace headless
