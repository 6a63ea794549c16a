// The browser side of the host port: every call still goes to the driver's RecordingHostPort
// (which writes the trace) and is logged to the console, as adverts, analytics and the rating
// dialogue are on this host; "addImageToGallery" offers the photo as a PNG download and "openUrl"
// opens the address in a new tab.
#pragma once
#include <string>
#include <vector>

#include "host/HostPort.h"

namespace web {

class WebHostPort : public HostPort {
public:
    void setRecorder(RecordingHostPort* recorder) { recorder_ = recorder; }  // not owned

    void callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                        const std::vector<std::string>& args) override;
    bool callStaticFloat(const std::string& cls, const std::string& method, const std::string& signature,
                         float& out) override;

private:
    RecordingHostPort* recorder_ = nullptr;
};

// The console line of a host call: host: Method("a", "b").
std::string describeCall(const std::string& method, const std::vector<std::string>& args);

}  // namespace web
