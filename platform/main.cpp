// The game binary: `vetlumo` plays in a window; `vetlumo --headless --script FILE` runs a script
// without one. See the README for every option. Built twice: `vetlumo` holds the headless driver
// only (a script run loads no window, GL or sound library) and hands a window, or a script with a
// `shot` line, to `vetlumo-window` beside it, which is this file with the desktop host.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless/driver.h"
#include "platform/headless/script.h"

#if !defined(VETLUMO_HAVE_DESKTOP) && defined(VETLUMO_WINDOW_BINARY)
#include <unistd.h>
#endif

#ifdef VETLUMO_HAVE_DESKTOP
#include "platform/desktop/desktop.h"
#endif

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build's leak check: allocations the GL driver, EGL and SDL keep until the process
// ends are not ours (the same library list as the render tests' tests/render/lsan.supp).
extern "C" const char* __lsan_default_suppressions() { return VL_LSAN_SUPPRESSIONS; }
#endif

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: vetlumo [--headless] [--script FILE] [--trace FILE|-] [--settings FILE]\n"
                 "               [--assets DIR] [--photo FILE] [--seed N]\n");
}

bool readFile(const std::string& path, std::string& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;  // a folder reads as empty
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// The paths of the command line, checked before anything runs: a message and false when one
// cannot be used, so a mistyped path never runs as an empty script or a silent trace.
bool checkPaths(const headless::Options& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto fail = [](const char* what, const std::string& path, const char* why) {
        std::fprintf(stderr, "vetlumo: %s %s: %s\n", what, path.c_str(), why);
        return false;
    };
    if (!options.assetDir.empty() && !fs::is_directory(options.assetDir, ec))
        return fail("--assets", options.assetDir, "no such folder");
    if (!options.tracePath.empty() && options.tracePath != "-") {
        if (fs::is_directory(options.tracePath, ec)) return fail("--trace", options.tracePath, "is a folder");
        std::FILE* f = std::fopen(options.tracePath.c_str(), "a");
        if (!f) return fail("--trace", options.tracePath, std::strerror(errno));
        std::fclose(f);
    }
    if (!options.settingsPath.empty()) {
        fs::path folder = fs::path(options.settingsPath).parent_path();
        if (!folder.empty() && !fs::is_directory(folder, ec))
            return fail("--settings", options.settingsPath, "its folder does not exist");
        fs::file_status st = fs::status(options.settingsPath, ec);
        if (fs::exists(st) && !fs::is_regular_file(st))
            return fail("--settings", options.settingsPath, "is not a plain file");
    }
    return true;
}

#if !defined(VETLUMO_HAVE_DESKTOP) && defined(VETLUMO_WINDOW_BINARY)
// Runs the window binary from this binary's folder with the same command line; returns only when
// it cannot (a message then says why).
void runWindowBinary(char** argv) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string path = (self.parent_path() / VETLUMO_WINDOW_BINARY).string();
    if (!ec) ::execv(path.c_str(), argv);
    std::fprintf(stderr, "vetlumo: cannot run %s: %s\n", path.c_str(),
                 ec ? ec.message().c_str() : std::strerror(errno));
}
#endif

}  // namespace

int main(int argc, char** argv) {
    headless::Options options;
    options.keepRecords = false;  // nobody reads them back here
    bool headlessMode = false;
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& dst) {
            if (i + 1 >= argc) return false;
            dst = argv[++i];
            return true;
        };
        std::string seed;
        bool ok = true;
        if (a == "--headless")
            headlessMode = true;
        else if (a == "--script")
            ok = next(scriptPath);
        else if (a == "--trace")
            ok = next(options.tracePath);
        else if (a == "--settings")
            ok = next(options.settingsPath);
        else if (a == "--assets")
            ok = next(options.assetDir);
        else if (a == "--photo")
            ok = next(options.photoPath);
        else if (a == "--seed") {
            // 0 to 2^32 - 1 in decimal digits only (strtoul would take "-1" as 4294967295)
            ok = next(seed) && !seed.empty() && seed.size() <= 10 &&
                 seed.find_first_not_of("0123456789") == std::string::npos;
            const unsigned long long v = ok ? std::strtoull(seed.c_str(), nullptr, 10) : 0;
            ok = ok && v <= 0xFFFFFFFFull;
            if (!ok) std::fprintf(stderr, "vetlumo: --seed needs a whole number from 0 to 4294967295\n");
            options.seed = uint32_t(v);
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else
            ok = false;
        if (!ok) {
            usage();
            return 2;
        }
    }
    if (!checkPaths(options)) return 2;
    if (options.settingsPath.empty()) {
        std::string folder = headless::userDataFolder();
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        options.settingsPath = folder + "/settings.txt";
        if (options.photoPath.empty()) options.photoPath = folder + "/VetlumoScreenShot.png";
    }
    std::string script;
    if (!scriptPath.empty() && !readFile(scriptPath, script)) {
        std::fprintf(stderr, "vetlumo: cannot read script %s\n", scriptPath.c_str());
        return 2;
    }
    if (headlessMode) {
        if (scriptPath.empty()) {
            std::fprintf(stderr, "vetlumo: --headless needs --script FILE\n");
            return 2;
        }
#if !defined(VETLUMO_HAVE_DESKTOP) && defined(VETLUMO_WINDOW_BINARY)
        if (headless::scriptTakesShots(script)) runWindowBinary(argv);  // shots draw with GL
#endif
        headless::Driver driver(options);
#ifdef VETLUMO_HAVE_DESKTOP
        desktop::installOffscreenShots(driver, script);
#endif
        driver.boot();
        std::string error;
        int rc = driver.runScript(script, error);
        if (rc != 0) std::fprintf(stderr, "vetlumo: %s\n", error.c_str());
        return rc;
    }
#ifdef VETLUMO_HAVE_DESKTOP
    return desktop::run(options, script);
#else
#ifdef VETLUMO_WINDOW_BINARY
    runWindowBinary(argv);
#endif
    std::fprintf(stderr, "vetlumo: this build has no window support; use --headless --script FILE\n");
    return 1;
#endif
}
