// Minimal JSON writer (see json.h).
#include "engine/json.h"

#include <cmath>
#include <cstdio>

namespace engine {

// Builds JSON text by appending to one string, with a stack that holds a flag per open object or
// array telling whether its next item is the first. Keys, values, raw text and opening brackets
// pass through one comma check before they are written. Each begin needs its matching end, because
// the ends pop the stack without testing it.
void JsonWriter::separate() {
    // A value that follows a key belongs to the same member, so the pending flag is used up and no
    // comma is written.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    first_.pop_back();
    return *this;
}
JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    first_.push_back(true);
    return *this;
}
JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    first_.pop_back();
    return *this;
}
JsonWriter& JsonWriter::key(const std::string& k) {
    separate();
    out_ += quote(k);
    out_ += ':';
    afterKey_ = true;
    return *this;
}
JsonWriter& JsonWriter::value(const std::string& s) {
    separate();
    out_ += quote(s);
    return *this;
}
JsonWriter& JsonWriter::value(double d) {
    separate();
    out_ += number(d);
    return *this;
}
JsonWriter& JsonWriter::value(int i) {
    separate();
    out_ += std::to_string(i);
    return *this;
}
JsonWriter& JsonWriter::value(bool b) {
    separate();
    out_ += b ? "true" : "false";
    return *this;
}
JsonWriter& JsonWriter::raw(const std::string& json) {
    separate();
    out_ += json;
    return *this;
}

std::string JsonWriter::quote(const std::string& s) {
    std::string o = "\"";
    // Reading bytes as unsigned keeps UTF-8 bytes of 0x80 and above out of the control-character
    // branch; they are copied unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\r': o += "\\r"; break;
            case '\t': o += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    o += buf;
                } else {
                    o += char(c);
                }
        }
    }
    return o + "\"";
}

std::string JsonWriter::number(double d, int decimals) {
    if (!std::isfinite(d)) return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, d);
    std::string s = buf;
    // Zeros are trimmed only behind a decimal point, so 1.500 becomes 1.5 and 2.000 becomes 2,
    // while 100 written with no decimals keeps its zeros.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative such as -0.0001 prints as -0.000 and is trimmed to -0.
    if (s == "-0") s = "0";
    return s;
}

}  // namespace engine
