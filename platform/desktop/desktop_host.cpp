// Desktop host port: stderr log, gallery folder, opening addresses (see desktop_host.h).
#include "platform/desktop/desktop_host.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "host/HostClasses.h"

// Carries out the game's host calls on the desktop. Calls go to the recorder when one is set and
// are logged to standard error; two of them also have a real effect, a photo copy or a child
// process that opens an address. Ids of started children collect in openers_ until reapOpeners()
// or waitForOpeners() takes their exit status, so the frame loop need not wait for them. The
// gallery functions derive a folder from the environment, then look for a free file name in it.
extern char** environ;

namespace desktop {
namespace {

void logCall(const std::string& method, const std::vector<std::string>& args) {
    std::string line = "host: " + method + "(";
    // The separator comes before every argument but the first: a and b print as ("a", "b"), an
    // empty list as ().
    for (size_t i = 0; i < args.size(); ++i) line += (i ? ", \"" : "\"") + args[i] + "\"";
    std::fprintf(stderr, "%s)\n", line.c_str());
}

}  // namespace

// Collects only children that have already ended; one still running is left to itself, so
// destruction does not block.
DesktopHostPort::~DesktopHostPort() { reapOpeners(); }

void DesktopHostPort::callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                                     const std::vector<std::string>& args) {
    if (recorder_) recorder_->callStaticVoid(cls, method, signature, args);
    logCall(method, args);
    if (method == "addImageToGallery" && !args.empty()) {
        std::string copy = copyToGallery(args[0]);
        if (!copy.empty())
            std::fprintf(stderr, "host: photo saved as %s\n", copy.c_str());
        else
            std::fprintf(stderr, "host: the photo %s could not be copied to %s\n", args[0].c_str(),
                         galleryFolder().c_str());
    } else if (method == hostclass::kOpenUrlMethod && !args.empty()) {
        pid_t pid = startOpener(opener, args[0]);
        // Kept because an ended child stays a zombie until it is waited for.
        if (pid > 0)
            openers_.push_back(pid);
        else
            std::fprintf(stderr, "host: cannot start %s; open %s yourself\n", opener.c_str(), args[0].c_str());
    }
}

bool DesktopHostPort::callStaticFloat(const std::string& cls, const std::string& method, const std::string& signature,
                                      float& out) {
    // Without a recorder the right side is not evaluated, so out keeps its old value and the
    // answer is false.
    bool answered = recorder_ && recorder_->callStaticFloat(cls, method, signature, out);
    if (answered)
        std::fprintf(stderr, "host: %s() = %g\n", method.c_str(), double(out));
    else
        std::fprintf(stderr, "host: %s() has no answer on the desktop\n", method.c_str());
    return answered;
}

void DesktopHostPort::reapOpeners() {
    for (size_t i = 0; i < openers_.size();) {
        int status = 0;
        // With WNOHANG the result is 0 while the child runs, its id once it has ended, and -1 on
        // an error.
        pid_t done = waitpid(openers_[i], &status, WNOHANG);
        if (done == 0) {
            ++i;
            continue;
        }
        if (done > 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            std::fprintf(stderr, "host: %s could not open the address\n", opener.c_str());
        // The index stays put because erasing moves the next entry into slot i. An id that waitpid
        // rejects is dropped here too, without a message.
        openers_.erase(openers_.begin() + std::ptrdiff_t(i));
    }
}

void DesktopHostPort::waitForOpeners() {
    for (pid_t pid : openers_) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            std::fprintf(stderr, "host: %s could not open the address\n", opener.c_str());
    }
    openers_.clear();
}

namespace {

// The XDG_PICTURES_DIR line of the user's user-dirs.dirs ($XDG_CONFIG_HOME, else ~/.config), as
// xdg-user-dir reads it: XDG_PICTURES_DIR="$HOME/Pictures" (only $HOME is expanded); "" if none.
std::string picturesFromUserDirs(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file = (config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
    std::ifstream in(file);
    std::string found;
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_PICTURES_DIR=";
        size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
        std::string value = line.substr(at + key.size());
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        // "$HOME" is five characters long: with home /home/u, "$HOME/Pictures" becomes
        // "/home/u/Pictures".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (!value.empty() && value[0] == '/') found = value;  // the last line wins, as in the shell
    }
    return found;
}

}  // namespace

std::string galleryFolder() {
    const char* home = std::getenv("HOME");
    const std::string homeDir = home && *home ? home : "/tmp";
    std::string base;
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) base = pictures;
    if (base.empty()) base = picturesFromUserDirs(homeDir);
    if (base.empty()) base = homeDir + "/Pictures";
    return base + "/Vetlumo";
}

std::string copyToGallery(const std::string& photo) {
    namespace fs = std::filesystem;
    // Passing an error code keeps these filesystem calls from throwing on file errors; if the
    // folder cannot be made, the copy below fails and gives "".
    std::error_code ec;
    fs::path folder = galleryFolder();
    fs::create_directories(folder, ec);
    if (!fs::is_regular_file(photo, ec)) return "";
    char stamp[32] = "";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int n = 1; n < 10000; ++n) {
        // Photos saved within the same second share a stamp, so the second one gets "-2" after it,
        // the third "-3".
        std::string name = std::string("Vetlumo-") + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
        fs::path dest = folder / name;
        if (fs::exists(dest, ec)) continue;
        // With copy_options::none an existing target is an error, so a file that appears after the
        // exists() check is not overwritten.
        if (!fs::copy_file(photo, dest, fs::copy_options::none, ec)) return "";
        return dest.string();
    }
    return "";
}

pid_t startOpener(const std::string& program, const std::string& address) {
    // argv needs writable strings, hence the local copies, which live until the spawn call
    // returns.
    std::string prog = program, arg = address;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = -1;
    // Looks the program up in PATH and hands it this process's environment; failure is a nonzero
    // return value.
    if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    return pid;
}

}  // namespace desktop
