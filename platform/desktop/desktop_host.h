// The desktop side of the host port: every call still goes to the driver's RecordingHostPort
// (which writes the trace), and is also logged to stderr; "addImageToGallery" copies the photo into
// the user's pictures folder and "openUrl" starts xdg-open on the address (no shell involved).
// Nothing else of the Android host (adverts, analytics, rating) exists on the desktop.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "host/HostPort.h"

namespace desktop {

class DesktopHostPort : public HostPort {
public:
    ~DesktopHostPort() override;
    void setRecorder(RecordingHostPort* recorder) { recorder_ = recorder; }  // not owned

    void callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                        const std::vector<std::string>& args) override;
    bool callStaticFloat(const std::string& cls, const std::string& method, const std::string& signature,
                         float& out) override;

    // The program that opens addresses; started directly with the address as its one argument.
    std::string opener = "xdg-open";
    // Collects openers that have finished (called once a frame; never waits).
    void reapOpeners();
    void waitForOpeners();  // until every opener started so far has ended

private:
    RecordingHostPort* recorder_ = nullptr;
    std::vector<pid_t> openers_;
};

// The pictures folder + "/Vetlumo": $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of the
// user-dirs.dirs file ($XDG_CONFIG_HOME or ~/.config), else ~/Pictures.
std::string galleryFolder();
// Copies a photo into the gallery folder under a name no earlier photo has; the new path, or "".
std::string copyToGallery(const std::string& photo);
// Starts `program address` without a shell; its process id, or -1 when it cannot be started.
pid_t startOpener(const std::string& program, const std::string& address);

}  // namespace desktop
