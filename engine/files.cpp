// Asset files: resolving names against the asset root and reading whole files.
// Names may hold spaces and commas ("sounds/birthday_candle pick up.mp3"), so
// paths are passed to the OS as they are, never through a shell or a tokenizer.
#include "engine/files.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/log.h"

namespace engine {
namespace {

// Holds one process-wide asset root and resolves names against it; existence checks and whole-file
// reads go through the same resolution. Setting the root and joining it to a relative name take
// one mutex, while an absolute name bypasses both. Until a root is set, relative names resolve
// against the current folder.
std::mutex& rootMutex() {
    static std::mutex m;
    return m;
}

std::string& root() {
    static std::string r;
    return r;
}

}  // namespace

void setAssetRoot(const std::string& dir) {
    std::lock_guard<std::mutex> lock(rootMutex());
    // Trailing slashes are then cut, so "data//" is kept as "data", but a lone "/" stays.
    root() = dir;
    while (root().size() > 1 && root().back() == '/') root().pop_back();
}

const std::string& assetRoot() { return root(); }

std::string assetPath(const std::string& relative) {
    if (!relative.empty() && relative[0] == '/') return relative;
    std::lock_guard<std::mutex> lock(rootMutex());
    return joinPath(root(), relative);
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty() || (!name.empty() && name[0] == '/')) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string dirName(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    // For "/a.png" the slash is the directory itself; cutting before it would give "", which
    // joinPath takes as the current folder.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void logMissingFile(const std::string& path) { logOnce("missing:" + path, "missing file \"%s\"", path.c_str()); }

bool assetExists(const std::string& relative) {
    struct stat st {};
    return ::stat(assetPath(relative).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool readAssetFile(const std::string& relative, std::string& out) {
    std::string path = assetPath(relative);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        logMissingFile(path);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logMissingFile(path);
        return false;
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        logOnce("unreadable:" + path, "cannot read file \"%s\"", path.c_str());
        return false;
    }
    // Assigned on the success path only, so a false return leaves the caller's string as it was.
    out = std::move(data);
    return true;
}

}  // namespace engine
