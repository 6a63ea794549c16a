// Trace writer (see trace.h).
#include "platform/headless/trace.h"

namespace headless {

// Builds the trace one JSON object at a time. begin() starts a fresh object, the caller adds keys
// through the returned writer, and end() closes it, keeps the text in lines_ and writes it to any
// open stream. The destructor closes only a file opened by path, not stdout.
TraceWriter::~TraceWriter() {
    if (out_ && ownsFile_) std::fclose(out_);
}

bool TraceWriter::open(const std::string& path) {
    if (path.empty()) return true;
    if (path == "-") {
        out_ = stdout;
        return true;
    }
    out_ = std::fopen(path.c_str(), "w");
    ownsFile_ = out_ != nullptr;
    return out_ != nullptr;
}

engine::JsonWriter& TraceWriter::begin(const char* type) {
    current_ = engine::JsonWriter();
    current_.beginObject();
    // Time is counted at 60 frames a second: frame 90 gives 1.5.
    current_.key("t").raw(engine::JsonWriter::number(double(frame_) / 60.0, 3));
    current_.key("frame").value(double(frame_));
    current_.key("type").value(type);
    return current_;
}

void TraceWriter::end() {
    current_.endObject();
    lines_.push_back(current_.str());
    if (out_) {
        std::fputs(current_.str().c_str(), out_);
        std::fputc('\n', out_);
        std::fflush(out_);
    }
}

}  // namespace headless
