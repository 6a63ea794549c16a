// Bitmap font reader: splits each line into a tag and key=value fields (values
// may be quoted and hold spaces), then checks the fields each tag needs.
// Numbers are range-checked so a corrupt file cannot overflow layout sums.
#include "engine/bmfont.h"

#include <sys/stat.h>

#include <charconv>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

// Turns the text of a font file into a BMFont and keeps parsed results for reuse. parseLines walks
// the text, letting splitLine cut each line into fields and intField check each number, and runs
// the checks that need the whole file once the last line is read. The first fault stops the parse
// and travels up as a message, to which parseLines adds the line number where there is one.
// loadBMFont adds reading and logging, and cachedBMFont puts a locked cache in front of it.
constexpr int64_t kMaxCoord = 1 << 16;  // far beyond any page or glyph we draw

struct Line {
    std::string tag;
    std::unordered_map<std::string, std::string> fields;
};

// Returning false lets a caller set the message and the failed result in one expression, as in ok
// = fail(why, ...).
bool fail(std::string& error, const std::string& message) {
    error = message;
    return false;
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// For char id=65 x=3 the tag is "char" and the fields are id and x, still as text. A blank line
// succeeds with an empty tag. An error names the fault but not the line, which parseLines adds.
bool splitLine(const std::string& text, Line& line, std::string& error) {
    size_t i = 0, n = text.size();
    while (i < n && isSpace(text[i])) ++i;
    size_t start = i;
    while (i < n && !isSpace(text[i])) ++i;
    line.tag = text.substr(start, i - start);
    // The caller reuses one Line for the whole file, so fields of the line before must go or they
    // would count as repeated.
    line.fields.clear();
    for (;;) {
        while (i < n && isSpace(text[i])) ++i;
        if (i >= n) return true;
        size_t keyStart = i;
        while (i < n && text[i] != '=' && !isSpace(text[i])) ++i;
        // A space before the '=' is refused too: in "id =5" the key ends at the space, where no
        // '=' stands.
        if (i >= n || text[i] != '=' || i == keyStart) {
            error = "field without '=' value";
            return false;
        }
        std::string key = text.substr(keyStart, i - keyStart);
        ++i;
        std::string value;
        if (i < n && text[i] == '"') {
            size_t end = text.find('"', i + 1);
            if (end == std::string::npos) {
                error = "unterminated quote in " + key;
                return false;
            }
            // In file="my font.png" the quotes stand at 5 and 17, so the value is the 17 - 5 - 1 =
            // 11 characters between them.
            value = text.substr(i + 1, end - i - 1);
            i = end + 1;
            if (i < n && !isSpace(text[i])) {
                error = "text after the quoted " + key;
                return false;
            }
        } else {
            size_t valueStart = i;
            while (i < n && !isSpace(text[i])) ++i;
            value = text.substr(valueStart, i - valueStart);
        }
        // emplace leaves an existing key alone and reports it, so a repeated field is an error and
        // neither value silently wins.
        if (!line.fields.emplace(key, value).second) {
            error = "repeated field " + key;
            return false;
        }
    }
}

// Reads a required field as a whole number within lo..hi, both ends allowed. On failure out keeps
// its value. Callers pass bounds that fit an int, which is what makes the narrowing cast at the
// end lossless.
bool intField(const Line& line, const char* key, int64_t lo, int64_t hi, int& out, std::string& error) {
    auto it = line.fields.find(key);
    if (it == line.fields.end()) {
        error = line.tag + " without " + key;
        return false;
    }
    const std::string& v = it->second;
    int64_t value = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), value);
    // from_chars stops at the first character it cannot use, so the end pointer must be compared
    // as well: "12px" would otherwise pass as 12.
    if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || value < lo || value > hi) {
        error = line.tag + " has a bad " + key + " \"" + v + "\"";
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool parseLines(const std::string& text, const std::string& folder, BMFont& font, std::string& error) {
    bool haveCommon = false, havePage = false;
    // -1 means no chars line was seen, which keeps that case apart from a valid count=0.
    int charsCount = -1;
    size_t pos = 0;
    int lineNo = 0;
    Line line;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(pos, end - pos);
        // When the last line has no newline, end is the text size and pos moves one past it, which
        // ends the loop.
        pos = end + 1;
        ++lineNo;
        // Files with CRLF line ends would otherwise carry '\r' into the last value of each line
        // and fail the number check.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string why;
        if (!splitLine(raw, line, why)) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
        const std::string& tag = line.tag;
        bool ok = true;
        if (tag == "common") {
            int pages = 1;
            ok = intField(line, "lineHeight", 0, kMaxCoord, font.lineHeight, why) &&
                 intField(line, "base", -kMaxCoord, kMaxCoord, font.base, why) &&
                 intField(line, "scaleW", 1, kMaxCoord, font.scaleW, why) &&
                 intField(line, "scaleH", 1, kMaxCoord, font.scaleH, why);
            // The pages field may be absent, but when present it must be 1, since BMFont holds a
            // single page picture.
            if (ok && line.fields.count("pages")) ok = intField(line, "pages", 1, 1, pages, why);
            if (ok && haveCommon) ok = fail(why, "a second common line");
            haveCommon = true;
        } else if (tag == "page") {
            int id = 0;
            ok = intField(line, "id", 0, 0, id, why);
            auto file = line.fields.find("file");
            if (ok && (file == line.fields.end() || file->second.empty())) ok = fail(why, "page without file");
            if (ok && havePage) ok = fail(why, "a second page");
            // file may be the end iterator, so it is dereferenced only while ok holds, after the
            // check above has ruled that out.
            if (ok) font.page = joinPath(folder, file->second);
            havePage = true;
        } else if (tag == "chars") {
            ok = intField(line, "count", 0, kMaxCoord, charsCount, why);
        } else if (tag == "char") {
            int id = 0, page = 0;
            BMFont::Glyph g{};
            ok = intField(line, "id", 0, 0x10FFFF, id, why) && intField(line, "x", 0, kMaxCoord, g.x, why) &&
                 intField(line, "y", 0, kMaxCoord, g.y, why) && intField(line, "width", 0, kMaxCoord, g.w, why) &&
                 intField(line, "height", 0, kMaxCoord, g.h, why) &&
                 intField(line, "xoffset", -kMaxCoord, kMaxCoord, g.xoffset, why) &&
                 intField(line, "yoffset", -kMaxCoord, kMaxCoord, g.yoffset, why) &&
                 intField(line, "xadvance", -kMaxCoord, kMaxCoord, g.xadvance, why);
            if (ok && line.fields.count("page")) ok = intField(line, "page", 0, 0, page, why);
            // The id was limited to 0..0x10FFFF, so the cast to unsigned loses nothing.
            if (ok && !font.glyphs.emplace(static_cast<uint32_t>(id), g).second)
                ok = fail(why, "glyph " + std::to_string(id) + " defined twice");
        } else if (tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            ok = intField(line, "first", 0, 0x10FFFF, first, why) &&
                 intField(line, "second", 0, 0x10FFFF, second, why) &&
                 intField(line, "amount", -kMaxCoord, kMaxCoord, amount, why);
            // Unlike glyphs, a repeated pair is no error: the later amount replaces the earlier
            // one. The pair need not name glyphs the font has.
            if (ok) font.kerning[{static_cast<uint32_t>(first), static_cast<uint32_t>(second)}] = amount;
        }
        // "info", "kernings", blank lines and tags of newer writers carry nothing we use.
        if (!ok) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
    }
    if (!haveCommon) return fail(error, "no common line");
    if (!havePage) return fail(error, "no page line");
    // The count catches a file cut short between glyph lines.
    if (charsCount < 0) return fail(error, "no chars line");
    if (static_cast<size_t>(charsCount) != font.glyphs.size())
        return fail(error, "chars count=" + std::to_string(charsCount) + " but " + std::to_string(font.glyphs.size()) +
                               " glyphs (truncated?)");
    // This waits until all lines are read because a char line may come before the common line that
    // gives the page size.
    for (const auto& [id, g] : font.glyphs) {
        // Touching the edge is allowed: on a page 256 wide, x=250 with width 6 fits and width 7
        // does not. Each term is at most 65536, so a sum stays within 131072 and cannot overflow
        // an int.
        if (g.x + g.w > font.scaleW || g.y + g.h > font.scaleH)
            return fail(error, "glyph " + std::to_string(id) + " lies outside the " + std::to_string(font.scaleW) +
                                   "x" + std::to_string(font.scaleH) + " page");
    }
    return true;
}

}  // namespace

// Parses into a local font and moves it out only on success, so a failed parse leaves out as it
// was. error may be null, and is written only on failure.
bool parseBMFont(const std::string& text, const std::string& folder, BMFont& out, std::string* error) {
    BMFont font;
    std::string why;
    if (!parseLines(text, folder, font, why)) {
        if (error) *error = why;
        return false;
    }
    out = std::move(font);
    return true;
}

bool loadBMFont(const std::string& relative, BMFont& out) {
    std::string text, error;
    if (!readAssetFile(relative, text)) return false;
    // The font's own folder is passed along because the page line names its picture relative to
    // the font file.
    if (!parseBMFont(text, dirName(relative), out, &error)) {
        logOnce("badfont:" + relative, "bad font \"%s\": %s", assetPath(relative).c_str(), error.c_str());
        return false;
    }
    return true;
}

namespace {
// The size and modification time are those seen just before the file was parsed; both must still
// match for the font to be handed out again.
struct CachedFont {
    off_t size;
    struct timespec modified;
    std::shared_ptr<const BMFont> font;
};
}  // namespace

// The key is the full path, so the same relative name under another asset root gets its own entry.
// The lock is held while parsing, so threads asking for the same unchanged file together parse it
// once.
std::shared_ptr<const BMFont> cachedBMFont(const std::string& relative) {
    static std::mutex mutex;
    static std::unordered_map<std::string, CachedFont> cache;
    const std::string path = assetPath(relative);
    struct stat st {};
    // The stat comes before the read on purpose: if the file changes in between, the entry carries
    // the older stamp and the next call parses again.
    const bool found = ::stat(path.c_str(), &st) == 0;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(path);
    if (found && it != cache.end() && it->second.size == st.st_size &&
        it->second.modified.tv_sec == st.st_mtim.tv_sec && it->second.modified.tv_nsec == st.st_mtim.tv_nsec)
        return it->second.font;
    // Dropping the stale entry does not disturb callers still holding the old font, as they share
    // its ownership.
    if (it != cache.end()) cache.erase(it);
    auto font = std::make_shared<BMFont>();
    if (!loadBMFont(relative, *font)) return nullptr;
    if (found) cache[path] = {st.st_size, st.st_mtim, font};
    return font;
}

}  // namespace engine
