// A minimal JSON writer for trace lines and scene dumps. Numbers are written with at most three
// decimals (trailing zeros dropped) so traces are stable; NaN and infinities become null.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(const std::string& k);
    JsonWriter& value(const std::string& s);
    JsonWriter& value(const char* s);
    JsonWriter& value(double d);
    JsonWriter& value(float f) { return value(double(f)); }
    JsonWriter& value(int i);
    JsonWriter& value(long i) { return value(double(i)); }
    JsonWriter& value(unsigned long i) { return value(double(i)); }
    JsonWriter& value(bool b);
    JsonWriter& raw(const std::string& json);
    const std::string& str() const { return out_; }
    static std::string quote(const std::string& s);
    // Appends s, quoted and escaped as quote() does, to o.
    static void quoteInto(std::string& o, std::string_view s);
    // Empties the writer for a new document, keeping its buffers.
    void reset();
    static std::string number(double d, int decimals = 3);

private:
    void separate();
    std::string out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};

}  // namespace engine
