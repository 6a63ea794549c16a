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

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace {

// Keeps integer and boolean settings in memory and saves them as a checksummed text file. open()
// loads the file and decides whether saving is possible; until it has been given a path, values
// live in memory only. A setter updates the map, queues a notice and, outside a batch, commits:
// write() saves if dirty_ is set, then the observer hears the outcome. serialize() and parse()
// must stay exact mirrors, because parse() rejects any spelling that serialize() would not produce
// for a value, and a rejected file is moved aside.
constexpr const char* kHeader = "vetlumo-settings 1";

uint32_t crc32(const std::string& data) {
    // Built once, on first use: each entry is the result of eight shift steps for one byte value,
    // so the loop below needs a single lookup per byte.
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
    for (unsigned char c : key) {
        // The percent sign is escaped too, or a key holding it would decode differently: "a b"
        // becomes "a%20b" and "%" becomes "%25".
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

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // Capitals only, as escapeKey() writes them.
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
        // Both digits must lie inside the text: in "a%2" the sign is at 1 and 1 + 2 reaches the
        // size 3, so the key is refused.
        if (i + 2 >= text.size()) return false;
        int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Syncing the folder makes the rename itself durable, not just the file's bytes.
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Where a path's symbolic links lead (relative targets are read from the link's folder); the
// path itself when it is no link. Gives up after 40 links, as the system does.
std::string followLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        // One byte more than the link's reported length, so a filled buffer means the target may
        // have been cut off. A reported size of 0 falls back to 255.
        std::string target(size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || size_t(n) >= target.size()) return path;
        target.resize(size_t(n));
        if (!target.empty() && target[0] != '/') {
            std::string folder = dirName(path);
            if (!folder.empty()) target = folder + "/" + target;
        }
        path = target;
    }
    return path;
}

// Reads a plain file without blocking (the caller has checked its type).
bool readWhole(const std::string& path, std::string& text, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buffer, size_t(n));
    }
    ::close(fd);
    return true;
}

}  // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

std::string SettingsStore::serialize(const Values& values) {
    std::string body = std::string(kHeader) + "\n";
    // The map is sorted, so equal values give the same bytes whatever order they were set in.
    for (const auto& [key, v] : values) {
        body += v.isBool ? "b " : "i ";
        body += escapeKey(key);
        body += ' ';
        body += v.isBool ? (v.value ? "true" : "false") : std::to_string(v.value);
        body += '\n';
    }
    char crc[32];
    std::snprintf(crc, sizeof crc, "crc32 %08x\n", static_cast<unsigned>(crc32(body)));
    return body + crc;
}

bool SettingsStore::parse(const std::string& text, Values& out, std::string* error) {
    // The checksum line is the last line; it covers every byte before it.
    if (text.empty() || text.back() != '\n') return fail(error, "truncated (no final line break)");
    // The search starts before the final line break. A file with only the header has 19 + 15 = 34
    // bytes: searching back from 32 finds the break at 18, so the checksum line starts at 19. A
    // lone line break yields an empty line, refused below.
    size_t crcStart = text.rfind('\n', text.size() - 2);
    crcStart = crcStart == std::string::npos ? 0 : crcStart + 1;
    std::string crcLine = text.substr(crcStart, text.size() - 1 - crcStart);
    std::string body = text.substr(0, crcStart);
    // Six characters of "crc32 " and eight hex digits make 14.
    if (crcLine.size() != 14 || crcLine.compare(0, 6, "crc32 ") != 0) return fail(error, "no checksum line");
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08x", static_cast<unsigned>(crc32(body)));
    if (crcLine.compare(6, 8, expected) != 0) return fail(error, "checksum mismatch");

    // Filled apart from out, which changes only when the whole text has been accepted.
    Values values;
    size_t pos = 0;
    bool first = true;
    while (pos < body.size()) {
        // A break is found each time, because body is cut just after one.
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
        // Exactly two spaces are allowed; escapeKey() guarantees that a key adds none.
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
            auto rv = std::from_chars(rawValue.data(), rawValue.data() + rawValue.size(), v.value);
            if (rawValue.empty() || rv.ec != std::errc() || rv.ptr != rawValue.data() + rawValue.size() ||
                std::to_string(v.value) != rawValue)  // only the decimal spelling we write: no "007", "-0"
                return fail(error, "bad value for \"" + key + "\"");
        } else {
            return fail(error, "malformed line \"" + line + "\"");
        }
        // Keys are compared after unescaping, so "A" and "%41" count as the same key.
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
    const char* fallback = inHand.empty() ? "starting empty" : "keeping the values in hand";
    path_ = absolutePath;
    // The final rename must replace the real file. Renaming over path_ would replace a symbolic
    // link with a plain file and leave its target stale.
    target_ = followLinks(absolutePath);
    values_.clear();
    pending_.clear();
    dirty_ = false;
    unsavable_ = false;
    unsavableWhy_.clear();
    auto keepInHand = [&] {
        values_ = std::move(inHand);
        // An empty store stays unmarked, so a first start creates no file until something is set.
        dirty_ = !values_.empty();
        flush();
    };
    ::unlink((target_ + ".tmp").c_str());  // a write that was cut short leaves its temporary file

    struct stat st {};
    if (::stat(target_.c_str(), &st) != 0) {
        if (errno == ENOENT) return keepInHand();  // no file yet: a first start
        refuse(std::string("cannot be read (") + std::strerror(errno) + ")");
        values_ = std::move(inHand);
        return;
    }
    // Checked before reading, since a pipe or device might have no end to read to.
    if (!S_ISREG(st.st_mode)) {
        refuse("is not a plain file");
        values_ = std::move(inHand);
        return;
    }
    std::string text, error;
    if (!readWhole(target_, text, error)) {
        refuse("cannot be read (" + error + ")");
        values_ = std::move(inHand);
        return;
    }
    // A file that parses replaces the values in hand, and dirty_ stays false because memory and
    // file now agree.
    if (parse(text, values_, &error)) return;

    values_.clear();
    std::string aside = target_ + ".corrupt";
    bool kept = std::rename(target_.c_str(), aside.c_str()) == 0;
    log("settings file \"%s\" is corrupt (%s); %s \"%s\"; %s", path_.c_str(), error.c_str(),
        kept ? "kept as" : "could not move it to", aside.c_str(), fallback);
    keepInHand();
}

// Blocks saving until the next open() or reset(). Getters and setters go on working in memory,
// while write() reports the stored reason to observers.
void SettingsStore::refuse(const std::string& why) {
    unsavable_ = true;
    unsavableWhy_ = "settings file " + why;
    const std::string line =
        "settings file \"" + path_ + "\" " + why + ": playing on without saving (the file is left as it is)";
    std::fprintf(stderr, "%s\n", line.c_str());
    log("%s", line.c_str());
}

int SettingsStore::getIntegerForKey(const std::string& key, int def) {
    auto it = values_.find(key);
    // The stored type is not checked: a boolean reads as 0 or 1 here, and getBoolForKey() takes
    // any nonzero integer as true.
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
    // A change of type alone counts as a change, since integer 1 and true are written differently.
    if (it == values_.end() || it->second.isBool != value.isBool || it->second.value != value.value) {
        values_[key] = value;
        dirty_ = true;
    }
    // Queued even when the value is unchanged: the observer hears of every accepted set, though
    // the file is not rewritten.
    pending_.push_back({key, text});
    if (batchDepth_ == 0) commit();
}

// Batches may nest; only the outermost one commits, giving one file write for all its sets. The
// observer is told about them afterwards, in order.
void SettingsStore::batch(const std::function<void()>& sets) {
    ++batchDepth_;
    sets();
    if (--batchDepth_ == 0) commit();
}

void SettingsStore::commit() {
    std::string error;
    const bool saved = write(error);
    // Taken out before the observer runs, so a setter called from inside it queues into a fresh
    // list instead of the one being walked.
    std::vector<Pending> told = std::move(pending_);
    pending_.clear();
    if (observer_)
        for (const Pending& p : told) observer_(p.key, p.text, saved, error);
}

void SettingsStore::flush() {
    if (batchDepth_ > 0) return;  // the batch writes once, at its end
    std::string error;
    write(error);
}

bool SettingsStore::write(std::string& error) {
    // Having nowhere to save counts as success, so observers see no error when no file is open.
    if (path_.empty() || readOnly_) return true;
    if (unsavable_) {
        error = unsavableWhy_;
        return false;
    }
    if (!dirty_) return true;  // the file already holds every value
    if (!writeFile(serialize(values_), error)) {
        logOnce("settings-write:" + path_ + error, "settings file \"%s\" not saved: %s", path_.c_str(), error.c_str());
        // dirty_ stays set, so the next commit or flush tries again with all current values.
        return false;
    }
    dirty_ = false;
    return true;
}

// Puts the content in place in one step: a reader of target_ finds the old file or the new one,
// never half of one. The temporary file sits in the same folder because rename() cannot cross file
// systems.
bool SettingsStore::writeFile(const std::string& content, std::string& error) const {
    std::string tmp = target_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::string("cannot create temporary file: ") + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < content.size()) {
        // write() may take only part of the data, so done advances by what was accepted and the
        // loop sends the rest.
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
    // Must come before the rename, or a power cut could leave the final name on a file whose data
    // never reached the disk.
    if (::fsync(fd) != 0) {
        error = std::string("fsync failed: ") + std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(tmp.c_str(), target_.c_str()) != 0) {
        error = std::string("rename failed: ") + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    std::string folder = dirName(target_);
    if (!syncFolder(folder.empty() ? "." : folder)) {
        error = std::string("folder sync failed: ") + std::strerror(errno);
        // The new file is already in place here, but its name may not survive a power cut, so the
        // save counts as failed and is repeated later.
        return false;
    }
    return true;
}

void SettingsStore::setObserver(Observer observer) { observer_ = std::move(observer); }

void SettingsStore::setReadOnly(bool readOnly) { readOnly_ = readOnly; }

// Forgets everything without writing, including values not yet saved. With path_ empty, a later
// open() of the same file loads it as if for the first time.
void SettingsStore::reset() {
    path_.clear();
    target_.clear();
    pending_.clear();
    batchDepth_ = 0;
    unsavable_ = false;
    unsavableWhy_.clear();
    values_.clear();
    observer_ = nullptr;
    readOnly_ = false;
    dirty_ = false;
}

}  // namespace engine
