// Settings store: values in a sorted map, written whole on every flush.
// Durability is the POSIX recipe: write "<path>.tmp", fsync it, rename it over
// "<path>", fsync the folder. Reading trusts nothing: header, line syntax and the
// CRC-32 must all hold, or the file is moved aside and the store starts empty.
#include "engine/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

// Keeps integer and bool values in memory and mirrors them to one checksummed text file. The
// setters go through set(), which marks a change in dirty_ and calls flush(); that serializes the
// whole map for writeFile(), and dirty_ is cleared only once the write succeeds. open() goes the
// other way through parse(), and falls back to the values in hand when the same path is opened
// again and its file is missing or bad. serialize() and parse() must change together, or saved
// files stop loading.
constexpr const char* kHeader = "vetlumo-settings 1";

// Table-driven, least significant bit first: each byte is folded into the low end of the register
// and looked up. Empty input gives 0, since the initial and final inversions cancel out.
uint32_t crc32(const std::string& data) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Keys go on a line between spaces: everything but visible ASCII (and '%') is %HH.
std::string escapeKey(const std::string& key) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a byte from 0x80 up would be negative as a signed char and index
    // hex out of range. "my key" becomes "my%20key" and "50%" becomes "50%25".
    for (unsigned char c : key) {
        if (c > 0x20 && c < 0x7F && c != '%') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

// Only upper-case digits count, as escapeKey writes no others; -1 marks anything else.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool unescapeKey(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c >= 0x7F) return false;  // never written unescaped
        if (c != '%') {
            out += static_cast<char>(c);
            continue;
        }
        // Both digits must lie inside the text: "%4" has i + 2 == size and is refused, "%41" just
        // fits.
        if (i + 2 >= text.size()) return false;
        int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        // "%20" gives 2 * 16 + 0 = 32, a space.
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

// Returns false so that a caller can record the reason and leave in one statement; a null error
// drops the message.
bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// A rename is an entry in the folder, so the folder itself needs an fsync for the new name to
// survive a power loss.
bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

std::string SettingsStore::serialize(const Values& values) {
    std::string body = std::string(kHeader) + "\n";
    // The map is sorted by key, so equal values give identical bytes. An integer 3 under "max
    // level" becomes "i max%20level 3".
    for (const auto& [key, v] : values) {
        body += v.isBool ? "b " : "i ";
        body += escapeKey(key);
        body += ' ';
        body += v.isBool ? (v.value ? "true" : "false") : std::to_string(v.value);
        body += '\n';
    }
    char crc[32];
    // Padded to eight digits because parse() expects a checksum line of fixed length.
    std::snprintf(crc, sizeof crc, "crc32 %08x\n", static_cast<unsigned>(crc32(body)));
    return body + crc;
}

bool SettingsStore::parse(const std::string& text, Values& out, std::string* error) {
    // The checksum line is the last line; it covers every byte before it.
    if (text.empty() || text.back() != '\n') return fail(error, "truncated (no final line break)");
    // Searching from size - 2 skips the final line break and finds the one that ends the line
    // before the checksum.
    size_t crcStart = text.rfind('\n', text.size() - 2);
    crcStart = crcStart == std::string::npos ? 0 : crcStart + 1;
    std::string crcLine = text.substr(crcStart, text.size() - 1 - crcStart);
    std::string body = text.substr(0, crcStart);
    // 14 is the 6 characters of "crc32 " plus 8 hex digits.
    if (crcLine.size() != 14 || crcLine.compare(0, 6, "crc32 ") != 0) return fail(error, "no checksum line");
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08x", static_cast<unsigned>(crc32(body)));
    if (crcLine.compare(6, 8, expected) != 0) return fail(error, "checksum mismatch");

    // Values are gathered in a local map so that out stays untouched unless the whole text is
    // valid.
    Values values;
    size_t pos = 0;
    bool first = true;
    while (pos < body.size()) {
        // The body was cut just after a line break, so each line in it is terminated and this
        // search succeeds.
        size_t end = body.find('\n', pos);
        std::string line = body.substr(pos, end - pos);
        pos = end + 1;
        if (first) {
            if (line != kHeader) return fail(error, "unknown header");
            first = false;
            continue;
        }
        size_t a = line.find(' ');
        size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        // Exactly two spaces are allowed, which is why escapeKey must escape spaces. An empty key
        // still works: it leaves the two spaces side by side.
        if (b == std::string::npos || line.find(' ', b + 1) != std::string::npos)
            return fail(error, "malformed line \"" + line + "\"");
        std::string type = line.substr(0, a), rawKey = line.substr(a + 1, b - a - 1), rawValue = line.substr(b + 1);
        std::string key;
        if (!unescapeKey(rawKey, key)) return fail(error, "bad key \"" + rawKey + "\"");
        Value v;
        if (type == "b" && (rawValue == "true" || rawValue == "false")) {
            v.isBool = true;
            v.value = rawValue == "true";
        } else if (type == "i") {
            // from_chars reports a number too big for int as an error, and stops early at a stray
            // character, which the pointer check catches.
            auto rv = std::from_chars(rawValue.data(), rawValue.data() + rawValue.size(), v.value);
            if (rawValue.empty() || rv.ec != std::errc() || rv.ptr != rawValue.data() + rawValue.size() ||
                std::to_string(v.value) != rawValue)  // only the decimal spelling we write: no "007", "-0"
                return fail(error, "bad value for \"" + key + "\"");
        } else {
            return fail(error, "malformed line \"" + line + "\"");
        }
        // Compared after unescaping, so "A" and "%41" count as the same key.
        if (!values.emplace(key, v).second) return fail(error, "key \"" + key + "\" twice");
    }
    if (first) return fail(error, "no header");
    out = std::move(values);
    return true;
}

void SettingsStore::open(const std::string& absolutePath) {
    // Opening the file in use again (the Android host does so whenever its activity is made anew,
    // while the game runs on) must not let a damaged or vanished file wipe what was saved: the
    // values in hand are what the file last held, so they stay and are written back.
    const bool reopening = absolutePath == path_;
    Values inHand = reopening ? std::move(values_) : Values();
    // Chosen now, while inHand still holds its values; keepInHand moves them out.
    const char* fallback = inHand.empty() ? "starting empty" : "keeping the values in hand";
    path_ = absolutePath;
    values_.clear();
    dirty_ = false;
    auto keepInHand = [&] {
        values_ = std::move(inHand);
        // With nothing in hand the store stays unchanged and the flush writes nothing, so a first
        // start creates no file until a value is set.
        dirty_ = !values_.empty();
        flush();
    };

    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0 && errno == ENOENT) return keepInHand();  // no file yet: a first start
    std::ifstream in(path_, std::ios::binary);
    // If stat failed for a reason other than a missing file, st is still zeroed and fails the
    // regular-file test, so that case lands here too.
    if (!in || !S_ISREG(st.st_mode)) {
        log("settings file \"%s\" cannot be read; %s", path_.c_str(), fallback);
        return keepInHand();
    }
    // The extra parentheses keep this from being read as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::string error;
    if (parse(text, values_, &error)) return;

    values_.clear();
    std::string aside = path_ + ".corrupt";
    // Moved before keepInHand() runs, because its flush may write a new file under the same path.
    bool kept = std::rename(path_.c_str(), aside.c_str()) == 0;
    log("settings file \"%s\" is corrupt (%s); %s \"%s\"; %s", path_.c_str(), error.c_str(),
        kept ? "kept as" : "could not move it to", aside.c_str(), fallback);
    keepInHand();
}

int SettingsStore::getIntegerForKey(const std::string& key, int def) {
    // find() rather than operator[], which would add an entry for an unknown key.
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second.value;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool def) {
    auto it = values_.find(key);
    return it == values_.end() ? def : it->second.value != 0;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    set(key, Value{false, value}, std::to_string(value));
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    set(key, Value{true, value ? 1 : 0}, value ? "true" : "false");
}

void SettingsStore::set(const std::string& key, Value value, const std::string& text) {
    if (readOnly_) return;
    auto it = values_.find(key);
    // A change of type counts as a change even when the number is equal: true and 1 are written as
    // different lines.
    if (it == values_.end() || it->second.isBool != value.isBool || it->second.value != value.value) {
        values_[key] = value;
        dirty_ = true;
    }
    // The observer hears of a set that changes nothing as well, and is called before the file is
    // written.
    if (observer_) observer_(key, text);
    // Called even for an unchanged value: if an earlier write failed, dirty_ is still set and this
    // tries again.
    flush();
}

void SettingsStore::flush() {
    if (path_.empty() || readOnly_ || !dirty_) return;
    std::string error;
    if (!writeFile(serialize(values_), error)) {
        // The error text is part of the key, so a new cause of failure is not hidden by an earlier
        // one.
        logOnce("settings-write:" + path_ + error, "settings file \"%s\" not saved: %s", path_.c_str(), error.c_str());
        return;
    }
    dirty_ = false;
}

bool SettingsStore::writeFile(const std::string& content, std::string& error) const {
    // Placed beside the target, so the rename normally stays within one file system, where it
    // replaces the old file in one step.
    std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::string("cannot create temporary file: ") + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    // write() may take only part of the data, so the loop goes on from what was accepted; a call
    // interrupted by a signal is repeated.
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::string("write failed: ") + std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Must come before the rename, or a power loss could leave the final name on a file whose data
    // never reached the disk.
    if (::fsync(fd) != 0) {
        error = std::string("fsync failed: ") + std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(tmp.c_str(), path_.c_str()) != 0) {
        error = std::string("rename failed: ") + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    std::string folder = dirName(path_);
    // The new content already stands under path_ here, so there is no temporary file to remove. A
    // failure still leaves dirty_ set, and the next flush writes again.
    if (!syncFolder(folder.empty() ? "." : folder)) {
        error = std::string("folder sync failed: ") + std::strerror(errno);
        return false;
    }
    return true;
}

void SettingsStore::setObserver(Observer observer) {
    observer_ = std::move(observer);
}

void SettingsStore::setReadOnly(bool readOnly) {
    // Unsaved changes keep dirty_ set while read-only is on; they are written by the first flush
    // after it is turned off.
    readOnly_ = readOnly;
}

void SettingsStore::reset() {
    // With the path forgotten, opening the same file again is no longer a reopening, so no old
    // values are carried over. The file on disk is left alone.
    path_.clear();
    values_.clear();
    observer_ = nullptr;
    readOnly_ = false;
    dirty_ = false;
}

}  // namespace engine
