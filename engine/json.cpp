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
void JsonWriter::reset() {
    out_.clear();
    first_.clear();
    afterKey_ = false;
}

JsonWriter& JsonWriter::key(const std::string& k) {
    separate();
    quoteInto(out_, k);
    out_ += ':';
    afterKey_ = true;
    return *this;
}
JsonWriter& JsonWriter::value(const std::string& s) {
    separate();
    quoteInto(out_, s);
    return *this;
}
JsonWriter& JsonWriter::value(double d) {
    separate();
    out_ += number(d);
    return *this;
}
JsonWriter& JsonWriter::value(const char* s) {
    separate();
    quoteInto(out_, s ? std::string_view(s) : std::string_view());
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

namespace {

// The length of the well-formed UTF-8 sequence at s[i] (1 to 4), or 0 when the bytes there are
// not one: a stray continuation byte, a sequence cut short, an overlong form, a surrogate or a
// code point above U+10FFFF.
size_t utf8Length(std::string_view s, size_t i) {
    const auto at = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned c = at(i);
    auto cont = [&](size_t k) { return (at(k) & 0xC0) == 0x80; };
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const unsigned c1 = at(i + 1);
        if (c == 0xE0 && c1 < 0xA0) return 0;  // overlong
        if (c == 0xED && c1 > 0x9F) return 0;  // a surrogate half
        return cont(i + 1) && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const unsigned c1 = at(i + 1);
        if (c == 0xF0 && c1 < 0x90) return 0;  // overlong
        if (c == 0xF4 && c1 > 0x8F) return 0;  // above U+10FFFF
        return cont(i + 1) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

// A JSON string: quote, backslash and control bytes escaped; bytes that are not UTF-8 become
// U+FFFD, so every line stays valid JSON in valid UTF-8 whatever a file name holds.
std::string JsonWriter::quote(const std::string& s) {
    std::string o;
    quoteInto(o, s);
    return o;
}

void JsonWriter::quoteInto(std::string& o, std::string_view s) {
    o += '"';
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t n = utf8Length(s, i);
        if (n == 0) {
            o += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (n > 1) {
            o.append(s.substr(i, n));
            i += n;
            continue;
        }
        ++i;
        switch (c) {
            case '"': o += "\\\""; break;
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\r': o += "\\r"; break;
            case '\t': o += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    o += buf;
                } else {
                    o += char(c);
                }
        }
    }
    o += '"';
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
