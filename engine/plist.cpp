// Property-list reader: a recursive-descent parser over the plist subset of XML,
// then the particle and sprite-frame readers on top of the parsed tree. Every
// read is bounds-checked and nesting is capped, so any byte string is safe input.
#include "engine/plist.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"

namespace engine {

// ---------------------------------------------------------------------------
// Values

const PlistValue* PlistValue::get(const std::string& key) const {
    // Any non-dict value answers null here, so get() can be called on a value before its type is
    // checked.
    if (type != Type::Dict) return nullptr;
    // keys[i] names items[i], so the two vectors must stay the same length and in the same order.
    // The pointer returned points into items and lasts only while that vector is left unchanged.
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return &items[i];
    return nullptr;
}

double PlistValue::number(const std::string& key, double def) const {
    const PlistValue* v = get(key);
    // A key that is absent and a key that holds something other than a number both give def. An
    // <integer> works too, because parseInteger fills real as well as integer.
    return v && v->isNumber() ? v->real : def;
}

std::string PlistValue::string(const std::string& key, const std::string& def) const {
    const PlistValue* v = get(key);
    // Nothing is converted: <integer>5</integer> asked for as a string gives def, not "5".
    return v && v->type == Type::String ? v->text : def;
}

// ---------------------------------------------------------------------------
// XML reader

namespace {

// Bounds the recursion parseValue -> parseDict or parseArray -> parseValue, so deep nesting ends
// in an error instead of a stack overflow. The root value has depth 0 and 64 is still accepted;
// depth 65 is refused.
constexpr int kMaxDepth = 64;

// One-shot recursive-descent parser with a single cursor, pos_. Each reading method advances the
// cursor past what it accepted and returns true, or records an error through fail() and returns
// false. Nothing backtracks, so after a false the caller must return at once. parseDocument() is
// to be run once, and error() has meaning only after it failed.
class PlistParser {
public:
    explicit PlistParser(const std::string& text) : s_(text) {}

    bool parseDocument(PlistValue& out) {
        // A UTF-8 byte order mark may come before the prolog; it is stepped over here because
        // isSpace() does not count it as white space.
        if (s_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
        if (!skipMisc(true)) return false;
        std::string name;
        bool empty = false;
        if (!readStartTag(name, empty)) return false;
        if (name != "plist") return fail("the root element is <" + name + ">, not <plist>");
        if (empty) return fail("<plist/> holds no value");
        // From here on only white space and comments are skipped: a processing instruction or
        // DOCTYPE after <plist> is no longer accepted.
        if (!skipMisc(false)) return false;
        if (!parseValue(out, 0)) return false;
        if (!skipMisc(false)) return false;
        // <plist> holds exactly one value, so a second one fails here with "expected </plist>".
        if (!readEndTag("plist")) return false;
        if (!skipMisc(false)) return false;
        if (pos_ != s_.size()) return fail("text after </plist>");
        return true;
    }

    std::string error() const {
        // Line numbers make a hand-edited file's fault easy to find.
        size_t line = 1;
        for (size_t i = 0; i < errorPos_ && i < s_.size(); ++i)
            if (s_[i] == '\n') ++line;
        return "line " + std::to_string(line) + ": " + error_;
    }

private:
    // A reference, not a copy: the text given to the constructor must outlive the parser.
    const std::string& s_;
    // Stays within 0..s_.size(). startsWith() depends on this, since std::string::compare throws
    // when its start lies beyond the end.
    size_t pos_ = 0;
    std::string error_;
    size_t errorPos_ = 0;

    // Notes the message with the cursor's present position, so a caller that moves pos_ before
    // failing also moves the reported line. The first message wins, and the constant false lets
    // callers write "return fail(...)".
    bool fail(const std::string& message) {
        if (error_.empty()) {
            error_ = message;
            errorPos_ = pos_;
        }
        return false;
    }

    bool atEnd() const { return pos_ >= s_.size(); }
    // compare() clips the range at the end of the input, so a literal cut short by the end of the
    // file simply does not match.
    bool startsWith(const char* lit) const { return s_.compare(pos_, std::strlen(lit), lit) == 0; }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    // ASCII only: a name with any other byte ends at that byte, and the tag reader then rejects
    // what follows.
    static bool isNameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.' || c == ':';
    }

    void skipSpace() {
        while (!atEnd() && isSpace(s_[pos_])) ++pos_;
    }

    // Skips to just past `terminator`; false if the input ends first.
    bool skipPast(const char* terminator, const char* what) {
        size_t end = s_.find(terminator, pos_);
        if (end == std::string::npos) {
            // Moving to the end first makes the error name the line where the input ran out, not
            // the one where the construct opened.
            pos_ = s_.size();
            return fail(std::string("unterminated ") + what);
        }
        pos_ = end + std::strlen(terminator);
        return true;
    }

    // White space and comments; in the prolog also <?xml ...?> and <!DOCTYPE ...>.
    bool skipMisc(bool prolog) {
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                if (!skipPast("-->", "comment")) return false;
            } else if (prolog && startsWith("<?")) {
                if (!skipPast("?>", "processing instruction")) return false;
            } else if (prolog && startsWith("<!DOCTYPE")) {
                size_t end = s_.find('>', pos_);
                size_t subset = s_.find('[', pos_);
                if (end == std::string::npos) return fail("unterminated <!DOCTYPE");
                // With an internal subset the first '>' may belong to a declaration inside the
                // brackets, as in <!DOCTYPE plist [<!ENTITY a "b">]>, and the rest would be read
                // as content. When there is no '[', subset is npos, the largest size_t, and the
                // test is false.
                if (subset < end) return fail("<!DOCTYPE> with an internal subset is not supported");
                pos_ = end + 1;
            } else {
                // Leaves the cursor on the first character that is none of these, or at the end of
                // the input; what may stand there is for the caller to check.
                return true;
            }
        }
    }

    bool readName(std::string& name) {
        size_t start = pos_;
        while (!atEnd() && isNameChar(s_[pos_])) ++pos_;
        if (pos_ == start) return fail("expected an element name");
        name.assign(s_, start, pos_ - start);
        return true;
    }

    // <name attr="v" ...> or <name .../>; attributes are checked for form and ignored.
    bool readStartTag(std::string& name, bool& empty) {
        // On success with empty set to true the element is already complete, and the caller must
        // not look for an end tag.
        if (atEnd() || s_[pos_] != '<') return fail(atEnd() ? "unexpected end of file" : "expected '<'");
        ++pos_;
        if (!readName(name)) return false;
        for (;;) {
            // Remembered before the blanks are skipped, because an attribute must be set apart
            // from what precedes it: a="1"b="2" is malformed. The check comes after those for '>'
            // and '/>', which need no blank before them.
            bool spaced = !atEnd() && isSpace(s_[pos_]);
            skipSpace();
            if (atEnd()) return fail("unterminated <" + name + ">");
            if (s_[pos_] == '>') {
                ++pos_;
                empty = false;
                return true;
            }
            if (startsWith("/>")) {
                pos_ += 2;
                empty = true;
                return true;
            }
            if (!spaced) return fail("malformed <" + name + "> tag");
            std::string attr;
            if (!readName(attr)) return false;
            skipSpace();
            if (atEnd() || s_[pos_] != '=') return fail("attribute " + attr + " without a value");
            ++pos_;
            skipSpace();
            if (atEnd() || (s_[pos_] != '"' && s_[pos_] != '\'')) return fail("attribute " + attr + " not quoted");
            // The value runs to the same kind of quote that opened it, so "it's" is a valid value.
            // Entities in it are not decoded.
            char quote = s_[pos_++];
            size_t end = s_.find(quote, pos_);
            if (end == std::string::npos) return fail("unterminated attribute " + attr);
            if (std::find(s_.begin() + pos_, s_.begin() + end, '<') != s_.begin() + end)
                return fail("'<' inside attribute " + attr);
            pos_ = end + 1;
        }
    }

    // The name must match the open element exactly, case included. Blanks are allowed before the
    // '>' but not after the "</".
    bool readEndTag(const std::string& name) {
        if (!startsWith("</")) return fail("expected </" + name + ">");
        pos_ += 2;
        std::string got;
        if (!readName(got)) return false;
        if (got != name) return fail("</" + got + "> closes <" + name + ">");
        skipSpace();
        if (atEnd() || s_[pos_] != '>') return fail("malformed </" + name + ">");
        ++pos_;
        return true;
    }

    // Expects a code point up to 0x10FFFF that is not a surrogate; readEntity() checks this before
    // calling.
    static void appendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // Three bytes carry 4 + 6 + 6 bits. For U+20AC: 0x20AC >> 12 is 2, giving E2; the
            // middle six bits are 0x02, giving 82; the low six are 0x2C, giving AC.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool readEntity(std::string& out) {
        // Entities are short: look for the ';' only nearby, so "&&&&..." stays linear.
        size_t end = s_.substr(pos_, 12).find(';');
        if (end == std::string::npos) return fail("malformed '&' entity");
        end += pos_;
        std::string ent = s_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        if (ent == "lt")
            out += '<';
        else if (ent == "gt")
            out += '>';
        else if (ent == "amp")
            out += '&';
        else if (ent == "quot")
            out += '"';
        else if (ent == "apos")
            out += '\'';
        else if (ent.size() >= 2 && ent[0] == '#') {
            bool hex = ent[1] == 'x' || ent[1] == 'X';
            // from_chars takes no "x" prefix, so the digits start after "#x" or "#": "&#x41;" and
            // "&#65;" both give 'A'.
            const char* first = ent.data() + (hex ? 2 : 1);
            const char* last = ent.data() + ent.size();
            uint32_t cp = 0;
            auto r = std::from_chars(first, last, cp, hex ? 16 : 10);
            // Refuses a reference without digits ("&#x;"), trailing characters ("&#12z;"), values
            // too large for uint32_t, and numbers that are not usable characters: zero, beyond
            // 0x10FFFF, or in the surrogate range.
            if (first == last || r.ec != std::errc() || r.ptr != last || cp == 0 || cp > 0x10FFFF ||
                (cp >= 0xD800 && cp <= 0xDFFF))
                return fail("bad character reference &" + ent + ";");
            appendUtf8(out, cp);
        } else {
            return fail("unknown entity &" + ent + ";");
        }
        return true;
    }

    // Character data up to </name>, with entities and CDATA sections; no child elements.
    bool readText(const std::string& name, std::string& out) {
        out.clear();
        for (;;) {
            if (atEnd()) return fail("unterminated <" + name + ">");
            char c = s_[pos_];
            if (c == '&') {
                if (!readEntity(out)) return false;
            } else if (c == '<') {
                // CDATA content is copied as it stands, so '&' and '<' have no special meaning in
                // it. The 9 is the length of "<![CDATA[" and the 3 that of "]]>". The loop then
                // goes on, so one element may mix plain text and several sections.
                if (startsWith("<![CDATA[")) {
                    pos_ += 9;
                    size_t end = s_.find("]]>", pos_);
                    if (end == std::string::npos) return fail("unterminated CDATA section");
                    out.append(s_, pos_, end - pos_);
                    pos_ = end + 3;
                } else if (startsWith("<!--")) {
                    if (!skipPast("-->", "comment")) return false;
                } else {
                    // Any other '<' has to begin the closing tag. A child element therefore fails
                    // in readEndTag() with "expected </name>".
                    return readEndTag(name);
                }
            } else {
                // White space is kept, so <string> a </string> yields " a "; only the number
                // parsers trim.
                out += c;
                ++pos_;
            }
        }
    }

    static std::string trimmed(const std::string& t) {
        size_t a = 0, b = t.size();
        while (a < b && isSpace(t[a])) ++a;
        while (b > a && isSpace(t[b - 1])) --b;
        return t.substr(a, b - a);
    }

    bool parseInteger(const std::string& raw, PlistValue& out) {
        std::string t = trimmed(raw);
        const char* first = t.data();
        const char* last = t.data() + t.size();
        // from_chars does not accept a leading '+', so it is stepped over: "+12" reads as 12.
        if (first != last && *first == '+') ++first;
        int64_t v = 0;
        auto r = std::from_chars(first, last, v);
        // r.ptr must reach the end of the text, which refuses "12px" and "1.5"; a value beyond
        // int64_t is reported through r.ec.
        if (first == last || r.ec != std::errc() || r.ptr != last) return fail("bad <integer> \"" + t + "\"");
        out.type = PlistValue::Type::Integer;
        out.integer = v;
        // Stored as a double too, so code that wants any number can read real alone. Beyond 2^53
        // the double may be rounded while integer stays exact.
        out.real = static_cast<double>(v);
        return true;
    }

    // The decimal number that fills [first, last) exactly: no white space, no hex form, nothing
    // out of range (what std::from_chars reads; its double form is not in every toolchain's library).
    static bool decimalNumber(const char* first, const char* last, double& v) {
        // strtod would skip a leading blank by itself. Without this check "+ 5", whose '+'
        // parseReal() has already passed, would be read as 5.
        if (first == last || isSpace(*first)) return false;
        std::string text(first, last);
        if (text.find_first_of("xX") != std::string::npos) return false;
        char* end = nullptr;
        errno = 0;
        v = std::strtod(text.c_str(), &end);
        // strtod stops quietly at the first character it cannot use, so comparing end with the end
        // of the text is what refuses "1.5abc". ERANGE catches overflow such as "1e999"; errno is
        // cleared first because strtod does not reset it on success.
        return errno != ERANGE && end == text.c_str() + text.size();
    }

    bool parseReal(const std::string& raw, PlistValue& out) {
        std::string t = trimmed(raw);
        const char* first = t.data();
        const char* last = t.data() + t.size();
        if (first != last && *first == '+') ++first;
        double v = 0;
        // strtod also reads "inf" and "nan"; isfinite() keeps both out of the tree, so code
        // further on need not test for them.
        if (!decimalNumber(first, last, v) || !std::isfinite(v)) return fail("bad <real> \"" + t + "\"");
        out.type = PlistValue::Type::Real;
        out.real = v;
        return true;
    }

    // Skips white space and comments between elements; stray text is an error.
    bool skipBetween() {
        if (!skipMisc(false)) return false;
        // The end of the input passes as true here; the tag reader that runs next reports it.
        if (!atEnd() && s_[pos_] != '<') return fail("unexpected text");
        return true;
    }

    bool parseDict(PlistValue& out, int depth) {
        out.type = PlistValue::Type::Dict;
        // get() returns the first match, so a repeated key would hide its later value; it is an
        // error instead. The set keeps the check fast for large dicts, where searching keys for
        // each entry would be quadratic.
        std::unordered_set<std::string> seen;
        for (;;) {
            if (!skipBetween()) return false;
            if (startsWith("</")) return readEndTag("dict");
            std::string name;
            bool empty = false;
            if (!readStartTag(name, empty)) return false;
            if (name != "key") return fail("<" + name + "> where a <key> was expected");
            std::string key;
            // <key/> stands for the empty key, which is legal but, like the others, only once per
            // dict.
            if (!empty && !readText("key", key)) return false;
            if (!seen.insert(key).second) return fail("duplicate key \"" + key + "\"");
            if (!skipBetween()) return false;
            if (startsWith("</")) return fail("key \"" + key + "\" has no value");
            PlistValue value;
            if (!parseValue(value, depth + 1)) return false;
            // Key and value are added together, and only after the value has parsed, which keeps
            // keys and items in step.
            out.keys.push_back(std::move(key));
            out.items.push_back(std::move(value));
        }
    }

    bool parseArray(PlistValue& out, int depth) {
        out.type = PlistValue::Type::Array;
        for (;;) {
            if (!skipBetween()) return false;
            if (startsWith("</")) return readEndTag("array");
            PlistValue value;
            if (!parseValue(value, depth + 1)) return false;
            out.items.push_back(std::move(value));
        }
    }

    bool parseValue(PlistValue& out, int depth) {
        if (depth > kMaxDepth) return fail("nested too deeply");
        std::string name;
        bool empty = false;
        if (!readStartTag(name, empty)) return false;
        // Clears whatever the target held before, so no field of an earlier value survives beside
        // the new type.
        out = PlistValue();
        if (name == "dict") {
            out.type = PlistValue::Type::Dict;
            // For <dict/> there is no end tag to read, so parseDict() must not run; the type set
            // above already makes this an empty dict. Arrays work the same way.
            return empty || parseDict(out, depth);
        }
        if (name == "array") {
            out.type = PlistValue::Type::Array;
            return empty || parseArray(out, depth);
        }
        if (name == "true" || name == "false") {
            out.type = PlistValue::Type::Bool;
            out.boolean = name == "true";
            if (empty) return true;
            // Accepts <true></true> as well as <true/>; white space or a comment may stand between
            // the tags, but text is an error.
            if (!skipBetween()) return false;
            return readEndTag(name);
        }
        std::string text;
        // The empty form leaves text blank: <string/> is an empty string, while <integer/> and
        // <real/> fail in their parsers. An element of unknown name is read first and refused at
        // the end of this method.
        if (!empty && !readText(name, text)) return false;
        if (name == "string") {
            out.type = PlistValue::Type::String;
            out.text = std::move(text);
            return true;
        }
        if (name == "integer") return parseInteger(text, out);
        if (name == "real") return parseReal(text, out);
        return fail("unsupported element <" + name + ">");
    }
};

}  // namespace

// Parses into a local tree and moves it to out only on success, so after a failure out is as it
// was. error may be null and is written only on failure.
bool parsePlist(const std::string& text, PlistValue& out, std::string* error) {
    PlistParser parser(text);
    PlistValue root;
    if (!parser.parseDocument(root)) {
        if (error) *error = parser.error();
        return false;
    }
    out = std::move(root);
    return true;
}

// ---------------------------------------------------------------------------
// Particle systems

namespace {

using Particle = ParticleConfig;

// Ties a file key to the float member it fills, so one loop in parseParticleConfig() can read all
// of them.
struct FloatKey {
    const char* key;
    float Particle::*member;
};

// A new float setting needs only its ParticleConfig member and a row here. Key text is compared
// exactly, case included.
constexpr FloatKey kFloatKeys[] = {
    {"duration", &Particle::duration},
    {"life", &Particle::life},
    {"lifeVariance", &Particle::lifeVariance},
    {"emissionRate", &Particle::emissionRate},
    {"angle", &Particle::angle},
    {"angleVariance", &Particle::angleVariance},
    {"speed", &Particle::speed},
    {"speedVariance", &Particle::speedVariance},
    {"gravityX", &Particle::gravityX},
    {"gravityY", &Particle::gravityY},
    {"radialAccel", &Particle::radialAccel},
    {"radialAccelVariance", &Particle::radialAccelVariance},
    {"tangentialAccel", &Particle::tangentialAccel},
    {"tangentialAccelVariance", &Particle::tangentialAccelVariance},
    {"startRadius", &Particle::startRadius},
    {"startRadiusVariance", &Particle::startRadiusVariance},
    {"endRadius", &Particle::endRadius},
    {"endRadiusVariance", &Particle::endRadiusVariance},
    {"rotatePerSecond", &Particle::rotatePerSecond},
    {"rotatePerSecondVariance", &Particle::rotatePerSecondVariance},
    {"startSize", &Particle::startSize},
    {"startSizeVariance", &Particle::startSizeVariance},
    {"endSize", &Particle::endSize},
    {"endSizeVariance", &Particle::endSizeVariance},
    {"startSpin", &Particle::startSpin},
    {"startSpinVariance", &Particle::startSpinVariance},
    {"endSpin", &Particle::endSpin},
    {"endSpinVariance", &Particle::endSpinVariance},
    {"posVarX", &Particle::posVarX},
    {"posVarY", &Particle::posVarY},
};

struct ColorKey {
    const char* key;
    Particle::Color Particle::*member;
};

constexpr ColorKey kColorKeys[] = {
    {"startColor", &Particle::startColor},
    {"startColorVariance", &Particle::startColorVariance},
    {"endColor", &Particle::endColor},
    {"endColorVariance", &Particle::endColorVariance},
};

struct BlendName {
    const char* name;
    Particle::Blend blend;
};

constexpr BlendName kBlendNames[] = {
    {"one", Particle::Blend::One},           {"zero", Particle::Blend::Zero},
    {"srcAlpha", Particle::Blend::SrcAlpha}, {"oneMinusSrcAlpha", Particle::Blend::OneMinusSrcAlpha},
    {"dstColor", Particle::Blend::DstColor},
};

// A float field must fit a float; anything beyond is a corrupt file.
bool floatValue(const PlistValue& v, float& out) {
    // The limit lies below the largest float, about 3.4e38, so the cast cannot overflow to
    // infinity.
    if (!v.isNumber() || std::fabs(v.real) > 1e30) return false;
    out = static_cast<float>(v.real);
    return true;
}

// Returns false in every case so that callers can report and leave in one statement; a null error
// drops the message.
bool setError(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

bool readBlend(const PlistValue& root, const char* key, Particle::Blend& out, std::string* error) {
    const PlistValue* v = root.get(key);
    // An absent key is not an error: out keeps the default it came with. A value that is no string
    // or names no known factor ends in the error below.
    if (!v) return true;
    if (v->type == PlistValue::Type::String)
        for (const BlendName& b : kBlendNames)
            if (v->text == b.name) {
                out = b.blend;
                return true;
            }
    return setError(error, std::string("bad ") + key);
}

}  // namespace

// Works on a local config that begins with the defaults and is moved to out at the very end, so a
// failure leaves out unchanged. Missing keys keep their defaults and unknown keys are ignored.
bool parseParticleConfig(const PlistValue& root, const std::string& folder, ParticleConfig& out, std::string* error) {
    if (root.type != PlistValue::Type::Dict) return setError(error, "the top level is not a dict");
    ParticleConfig c;

    if (const PlistValue* v = root.get("texture")) {
        if (v->type != PlistValue::Type::String) return setError(error, "bad texture");
        // An empty name stays empty instead of being joined to the folder, so it can still be told
        // apart from a real picture path.
        c.texture = v->text.empty() ? std::string() : joinPath(folder, v->text);
    }
    if (const PlistValue* v = root.get("maxParticles")) {
        // The range is tested on the 64-bit value, so the cast to int below cannot lose anything.
        // A <real> is refused even when it is whole, such as 100.0.
        if (v->type != PlistValue::Type::Integer || v->integer < 0 || v->integer > 100000)
            return setError(error, "bad maxParticles");
        c.maxParticles = static_cast<int>(v->integer);
    }
    for (const FloatKey& k : kFloatKeys)
        if (const PlistValue* v = root.get(k.key))
            if (!floatValue(*v, c.*k.member)) return setError(error, std::string("bad ") + k.key);
    for (const ColorKey& k : kColorKeys) {
        const PlistValue* v = root.get(k.key);
        if (!v) continue;
        // The size must be known to be 4 before the loop indexes items[0] to items[3].
        if (v->type != PlistValue::Type::Array || v->items.size() != 4)
            return setError(error, std::string(k.key) + " is not an array of 4 numbers");
        float rgba[4];
        for (int i = 0; i < 4; ++i)
            if (!floatValue(v->items[i], rgba[i]))
                return setError(error, std::string(k.key) + " is not an array of 4 numbers");
        c.*k.member = Particle::Color{rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    if (const PlistValue* v = root.get("emitterMode")) {
        if (v->type == PlistValue::Type::String && v->text == "gravity")
            c.emitterMode = Particle::Mode::Gravity;
        else if (v->type == PlistValue::Type::String && v->text == "radius")
            c.emitterMode = Particle::Mode::Radius;
        else
            return setError(error, "bad emitterMode");
    }
    if (const PlistValue* v = root.get("positionType")) {
        // A value of another type becomes the empty string, which matches none of the names and so
        // falls through to the same error as an unknown one.
        const std::string t = v->type == PlistValue::Type::String ? v->text : std::string();
        if (t == "free")
            c.positionType = Particle::PositionType::Free;
        else if (t == "relative")
            c.positionType = Particle::PositionType::Relative;
        else if (t == "grouped")
            c.positionType = Particle::PositionType::Grouped;
        else
            return setError(error, "bad positionType");
    }
    if (!readBlend(root, "blendSrc", c.blendSrc, error) || !readBlend(root, "blendDst", c.blendDst, error))
        return false;

    // These checks look at the finished config, after defaults and file values have been merged.
    if (c.life < 0 || c.lifeVariance < 0) return setError(error, "negative life");
    if (c.emissionRate < 0) return setError(error, "negative emissionRate");
    // Derives a rate that keeps about maxParticles alive: 200 particles with a life of 4 s give 50
    // per second. A life of 0 would divide by zero, so the count itself becomes the rate. The test
    // is for the key, not the value, so an explicit 0 in the file stays 0.
    if (!root.get("emissionRate"))
        c.emissionRate = c.life > 0 ? static_cast<float>(c.maxParticles) / c.life : static_cast<float>(c.maxParticles);
    out = std::move(c);
    return true;
}

bool loadParticleConfig(const std::string& relative, ParticleConfig& out) {
    std::string text, error;
    if (!readAssetFile(relative, text)) return false;
    PlistValue root;
    ParticleConfig c;
    // The || chain reads the config only if the XML parsed, so error holds the message of
    // whichever step failed. Passing the file's own folder makes texture names relative to the
    // property list.
    if (!parsePlist(text, root, &error) || !parseParticleConfig(root, dirName(relative), c, &error)) {
        logOnce("badplist:" + relative, "bad particle file \"%s\": %s", assetPath(relative).c_str(), error.c_str());
        return false;
    }
    // Set here because parseParticleConfig() is told only the folder, not the file's name.
    c.file = relative;
    out = std::move(c);
    return true;
}

// ---------------------------------------------------------------------------
// Sprite-frame sheets

bool parseFrameSheet(const PlistValue& root, const std::string& folder, FrameSheet& out, std::string* error) {
    // Checks the sheet's form alone and opens no picture; whether the frames fit is tested in
    // loadFrameSheet(). Unlike in a particle file, texture is required and may not be empty.
    if (root.type != PlistValue::Type::Dict) return setError(error, "the top level is not a dict");
    const PlistValue* texture = root.get("texture");
    if (!texture || texture->type != PlistValue::Type::String || texture->text.empty())
        return setError(error, "no texture");
    const PlistValue* frames = root.get("frames");
    if (!frames || frames->type != PlistValue::Type::Dict) return setError(error, "no frames dict");

    FrameSheet sheet;
    sheet.texture = joinPath(folder, texture->text);
    // Frames keep their order in the file, and their names are unique because parseDict() refuses
    // duplicate keys.
    for (size_t i = 0; i < frames->keys.size(); ++i) {
        const std::string& name = frames->keys[i];
        const PlistValue& f = frames->items[i];
        if (f.type != PlistValue::Type::Dict) return setError(error, "frame \"" + name + "\" is not a dict");
        int64_t rect[4];
        const char* names[4] = {"x", "y", "w", "h"};
        for (int k = 0; k < 4; ++k) {
            const PlistValue* v = f.get(names[k]);
            // The upper limit of 1000000 keeps the int casts below exact and lets loadFrameSheet()
            // add position and size without overflow.
            if (!v || v->type != PlistValue::Type::Integer || v->integer < 0 || v->integer > 1000000)
                return setError(error, "frame \"" + name + "\" has no valid " + names[k]);
            rect[k] = v->integer;
        }
        // A position of 0 is valid but a width or height of 0 is not, so only these two are
        // tested.
        if (rect[2] == 0 || rect[3] == 0) return setError(error, "frame \"" + name + "\" is empty");
        sheet.frames.push_back({name, static_cast<int>(rect[0]), static_cast<int>(rect[1]), static_cast<int>(rect[2]),
                                static_cast<int>(rect[3])});
    }
    out = std::move(sheet);
    return true;
}

bool loadFrameSheet(const std::string& relative, FrameSheet& out) {
    std::string text, error;
    if (!readAssetFile(relative, text)) return false;
    PlistValue root;
    FrameSheet sheet;
    if (!parsePlist(text, root, &error) || !parseFrameSheet(root, dirName(relative), sheet, &error)) {
        logOnce("badplist:" + relative, "bad frame sheet \"%s\": %s", assetPath(relative).c_str(), error.c_str());
        return false;
    }
    int w = 0, h = 0;
    // The picture's size is needed for the bounds check, so a sheet whose picture cannot be
    // measured fails as a whole.
    if (!imageSize(sheet.texture, w, h)) return false;  // imageSize logged the picture's path
    for (const FrameSheet::Frame& f : sheet.frames) {
        // Touching the edge is allowed: x 96 with w 32 ends at 128 and fits a picture 128 wide,
        // while x 97 does not. One frame outside rejects the whole sheet, and out stays unchanged.
        if (f.x + f.w > w || f.y + f.h > h) {
            logOnce("badplist:" + relative, "bad frame sheet \"%s\": frame \"%s\" lies outside its %dx%d picture",
                    assetPath(relative).c_str(), f.name.c_str(), w, h);
            return false;
        }
    }
    out = std::move(sheet);
    return true;
}

}  // namespace engine
