// The game binary: `vetlumo` plays in a window; `vetlumo --headless --script FILE` runs a script
// without one. See the README for every option.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless/driver.h"

#ifdef VETLUMO_HAVE_DESKTOP
#include "platform/desktop/desktop.h"
#endif

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: vetlumo [--headless] [--script FILE] [--trace FILE|-] [--settings FILE]\n"
                 "               [--assets DIR] [--photo FILE] [--seed N]\n");
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    headless::Options options;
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
        if (a == "--headless") headlessMode = true;
        else if (a == "--script") ok = next(scriptPath);
        else if (a == "--trace") ok = next(options.tracePath);
        else if (a == "--settings") ok = next(options.settingsPath);
        else if (a == "--assets") ok = next(options.assetDir);
        else if (a == "--photo") ok = next(options.photoPath);
        else if (a == "--seed") {
            ok = next(seed);
            char* end = nullptr;
            unsigned long v = ok ? std::strtoul(seed.c_str(), &end, 10) : 0;
            ok = ok && end && *end == '\0' && !seed.empty();
            options.seed = uint32_t(v);
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else ok = false;
        if (!ok) {
            usage();
            return 2;
        }
    }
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
    std::fprintf(stderr, "vetlumo: this build has no window support; use --headless --script FILE\n");
    return 1;
#endif
}
