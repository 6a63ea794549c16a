// A strict JSON reader for the tests, written apart from the game's writer: the grammar of
// RFC 8259 (no trailing commas, no leading zeros, escapes only as listed, no control bytes in
// strings), UTF-8 checked code point by code point, strings decoded. On top of it, the check of a
// trace line: one object with `t`, `frame` and `type`, and the fields its type documents.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace jsoncheck {

// Parses JSON text into a tree of Value and judges trace lines by it. Reader is a recursive
// descent over one byte index: value() looks at the first character and hands over to the method
// for that kind, which leaves the index just behind what it consumed. A failure returns false all
// the way up, and the first reason recorded is the one reported. In a Value, `kind` tells which
// member holds the content. traceLineProblem parses a line, checks the common fields, then those
// its type requires.
struct Value {
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    bool b = false;
    double number = 0;
    std::string text;  // a string's decoded UTF-8
    std::vector<Value> items;
    std::map<std::string, Value> fields;
};

// Meant for one read: error_ is not cleared at the start, so parse() makes a new Reader for each
// text.
class Reader {
public:
    explicit Reader(const std::string& s) : s_(s) {}
    // The whole text as one value; false with `error` set when it is not exactly one JSON value.
    bool read(Value& out, std::string& error) {
        i_ = 0;
        // The comma runs space() after a successful value, so trailing blanks are fine but
        // anything else is not. For `1 2` the index stops at 2 of 3 bytes, giving "text after the
        // value at byte 2". In that case error_ is still empty; every other failure has filled it
        // through fail().
        if (!value(out, 0) || (space(), i_ != s_.size())) {
            error = error_.empty() ? "text after the value at byte " + std::to_string(i_) : error_;
            return false;
        }
        return true;
    }

private:
    // Keeps only the first reason, which is the innermost and most exact one: a control byte
    // inside a key stays the reported cause even though object() adds "bad key" on the way out.
    bool fail(const std::string& why) {
        if (error_.empty()) error_ = why + " at byte " + std::to_string(i_);
        return false;
    }
    void space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // A word cut off by the end of the text simply compares unequal. What follows the word is left
    // to the caller, so `truex` fails later on the x.
    bool literal(const char* word) {
        const std::string w = word;
        if (s_.compare(i_, w.size(), w) != 0) return fail("bad literal");
        i_ += w.size();
        return true;
    }
    bool value(Value& v, int depth) {
        // Bounds the recursion so that deep nesting gives an error and not a stack overflow. The
        // outermost value has depth 0, so 201 nested arrays pass and one more is refused.
        if (depth > 200) return fail("nested too deep");
        space();
        if (i_ >= s_.size()) return fail("missing value");
        const char c = s_[i_];
        if (c == '{') return object(v, depth);
        if (c == '[') return array(v, depth);
        // The comma operator sets the kind first; the result of the return is that of the call on
        // its right.
        if (c == '"') return v.kind = Value::String, string(v.text);
        if (c == 't') return v.kind = Value::Bool, v.b = true, literal("true");
        if (c == 'f') return v.kind = Value::Bool, v.b = false, literal("false");
        if (c == 'n') return v.kind = Value::Null, literal("null");
        // Everything else is tried as a number, which also catches trailing commas: in `[1,]` the
        // bracket at byte 3 arrives here and gives "bad number".
        return v.kind = Value::Number, number(v.number);
    }
    bool object(Value& v, int depth) {
        v.kind = Value::Object;
        ++i_;
        space();
        // The empty object is accepted only here. After a comma the loop insists on a key, so
        // `{"a":1,}` fails with "bad key" at byte 7.
        if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
        for (;;) {
            space();
            std::string key;
            if (i_ >= s_.size() || s_[i_] != '"' || !string(key)) return fail("bad key");
            space();
            if (i_ >= s_.size() || s_[i_] != ':') return fail("missing colon");
            ++i_;
            Value item;
            if (!value(item, depth + 1)) return false;
            if (!v.fields.emplace(key, std::move(item)).second) return fail("key \"" + key + "\" twice");
            space();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
            return fail("bad object");
        }
    }
    // Works like object(): the closing bracket is taken before the first item or after an item,
    // never after a comma.
    bool array(Value& v, int depth) {
        v.kind = Value::Array;
        ++i_;
        space();
        if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
        for (;;) {
            Value item;
            if (!value(item, depth + 1)) return false;
            v.items.push_back(std::move(item));
            space();
            if (i_ < s_.size() && s_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
            return fail("bad array");
        }
    }
    bool number(double& out) {
        const size_t start = i_;
        auto digit = [&] { return i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9'; };
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        if (!digit()) return fail("bad number");
        // A leading zero stands alone. In `01` the number ends after the 0, and the 1 is then
        // refused by whoever called, at the top level as text after the value.
        if (s_[i_] == '0')
            ++i_;
        else
            while (digit()) ++i_;
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            if (!digit()) return fail("bad fraction");
            while (digit()) ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (!digit()) return fail("bad exponent");
            while (digit()) ++i_;
        }
        // stod by itself would also take forms such as `inf` or hexadecimal, so it is given only
        // the characters that passed the grammar above.
        out = std::stod(s_.substr(start, i_ - start));
        return true;
    }
    // Encodes one code point as UTF-8, with six bits in each byte after the first: U+20AC becomes
    // E2 82 AC. The callers keep out surrogates and values above U+10FFFF.
    static void append(std::string& out, uint32_t cp) {
        if (cp < 0x80)
            out += char(cp);
        else if (cp < 0x800)
            out += char(0xC0 | cp >> 6), out += char(0x80 | (cp & 0x3F));
        else if (cp < 0x10000)
            out += char(0xE0 | cp >> 12), out += char(0x80 | (cp >> 6 & 0x3F)), out += char(0x80 | (cp & 0x3F));
        else
            out += char(0xF0 | cp >> 18), out += char(0x80 | (cp >> 12 & 0x3F)), out += char(0x80 | (cp >> 6 & 0x3F)),
                out += char(0x80 | (cp & 0x3F));
    }
    // Reads exactly four digits, starting behind the `u`, and leaves the index after them. The
    // result is one UTF-16 unit, which may be half of a pair; string() sorts that out.
    bool hex4(uint32_t& out) {
        out = 0;
        for (int k = 0; k < 4; ++k, ++i_) {
            if (i_ >= s_.size()) return fail("cut \\u escape");
            const char c = s_[i_];
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0) return fail("bad \\u escape");
            out = out * 16 + uint32_t(d);
        }
        return true;
    }
    // One UTF-8 code point from the raw text, checked (no overlong form, no surrogate, <= U+10FFFF).
    bool utf8(uint32_t& cp) {
        // Past the end this yields 0, which is no continuation byte, so a sequence cut off by the
        // end of the text fails in the loop below without a bounds test of its own.
        const auto at = [&](size_t k) { return k < s_.size() ? uint8_t(s_[k]) : uint8_t(0); };
        const uint8_t c = at(i_);
        // The high bits of the first byte give the length. 0 marks a byte that cannot start a
        // sequence, such as a stray continuation byte.
        int n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0) return fail("not UTF-8");
        cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < n; ++k) {
            if ((at(i_ + k) & 0xC0) != 0x80) return fail("cut UTF-8 sequence");
            cp = cp << 6 | (at(i_ + k) & 0x3F);
        }
        // The smallest code point that needs n bytes, indexed by n. C0 AF decodes to 0x2F, which
        // is below 0x80 and would fit in one byte, so it is overlong.
        static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n]) return fail("overlong UTF-8");
        if (cp >= 0xD800 && cp <= 0xDFFF) return fail("UTF-8 surrogate");
        if (cp > 0x10FFFF) return fail("UTF-8 above U+10FFFF");
        // The index moves only once all tests have passed, so an error names the first byte of the
        // sequence.
        i_ += size_t(n);
        return true;
    }
    // Expects the index on the opening quote and appends to `out` without clearing it, so callers
    // pass an empty string.
    bool string(std::string& out) {
        ++i_;  // the opening quote
        for (;;) {
            if (i_ >= s_.size()) return fail("unterminated string");
            const uint8_t c = uint8_t(s_[i_]);
            if (c == '"') return ++i_, true;
            if (c < 0x20) return fail("raw control byte in a string");
            if (c != '\\') {
                uint32_t cp = 0;
                if (!utf8(cp)) return false;
                append(out, cp);
                continue;
            }
            ++i_;
            if (i_ >= s_.size()) return fail("cut escape");
            // Steps past the escape letter at once, so hex4 starts right at the digits.
            const char e = s_[i_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        uint32_t low = 0;
                        if (s_.compare(i_, 2, "\\u") != 0) return fail("lone high surrogate");
                        i_ += 2;
                        if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return fail("bad low surrogate");
                        // Joins two units of ten payload bits each: D83D and DE00 give 0x10000 +
                        // (0x3D << 10) + 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        // A low half is valid only directly after a high one, where the branch
                        // above has already consumed it.
                        return fail("lone low surrogate");
                    }
                    append(out, cp);
                    break;
                }
                default: return fail("bad escape");
            }
        }
    }

    // A reference, not a copy: the text has to outlive the Reader.
    const std::string& s_;
    size_t i_ = 0;
    std::string error_;
};

inline bool parse(const std::string& text, Value& out, std::string& error) { return Reader(text).read(out, error); }

// "" when the line is a trace line as documented; otherwise what is wrong with it.
inline std::string traceLineProblem(const std::string& line) {
    Value v;
    std::string error;
    if (!parse(line, v, error)) return "not JSON: " + error;
    if (v.kind != Value::Object) return "not an object";
    // Asks for the exact kind, so a number written as a string does not count as present.
    auto has = [&](const char* key, Value::Kind kind) {
        auto it = v.fields.find(key);
        return it != v.fields.end() && it->second.kind == kind;
    };
    // Has to come before the lookups with [] below, which would quietly insert a Null for an
    // absent field.
    if (!has("t", Value::Number) || !has("frame", Value::Number) || !has("type", Value::String))
        return "no t, frame or type";
    const std::string type = v.fields["type"].text;
    // Names the first listed field that is absent or of the wrong kind. Additional fields on the
    // line are not complained about.
    auto need = [&](std::initializer_list<std::pair<const char*, Value::Kind>> fields) -> std::string {
        for (auto& [key, kind] : fields)
            if (!has(key, kind)) return type + " line without its " + key;
        return "";
    };
    // A settings value may be a number or a boolean; a string or null is refused.
    auto scalar = [&](const char* key) {
        auto it = v.fields.find(key);
        return it != v.fields.end() && (it->second.kind == Value::Number || it->second.kind == Value::Bool);
    };
    if (type == "scene") return need({{"name", Value::String}});
    if (type == "host") {
        if (std::string p = need({{"method", Value::String}, {"args", Value::Array}}); !p.empty()) return p;
        // need() has only established that args is an array, so the items are checked one by one;
        // an empty array passes.
        for (const Value& a : v.fields["args"].items)
            if (a.kind != Value::String) return "host args not all strings";
        return "";
    }
    if (type == "sound") return need({{"op", Value::String}});
    if (type == "settings")
        return !has("key", Value::String) || !scalar("value") ? "settings line without key or value" : "";
    if (type == "settings-failed")
        return !has("key", Value::String) || !scalar("value") || !has("error", Value::String)
                   ? "settings-failed line without key, value or error"
                   : "";
    if (type == "log") return need({{"text", Value::String}});
    if (type == "quit") return "";
    if (type == "dump") return need({{"root", Value::Object}});
    if (type == "shot") return need({{"file", Value::String}});
    // A type not handled above is an error, so a new kind of trace line must be added here before
    // the tests accept it.
    return "unknown type " + type;
}

}  // namespace jsoncheck
