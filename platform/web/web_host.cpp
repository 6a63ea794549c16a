// Browser host port: console lines, the photo download, new tabs (see web_host.h).
#include "platform/web/web_host.h"

#include <ctime>

#include "host/HostClasses.h"
#include "platform/web/web_js.h"

namespace web {
namespace {

// The stamp is local time to the second, 15 characters such as eight date digits, a dash and six
// time digits, so it fits the buffer; photos saved within one second share a name.
std::string photoName() {
    char stamp[32] = "";
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string("Vetlumo-") + stamp + ".png";
}

}  // namespace

std::string describeCall(const std::string& method, const std::vector<std::string>& args) {
    std::string line = "host: " + method + "(";
    // The comma goes before every argument but the first; quotes inside an argument are not
    // escaped.
    for (size_t i = 0; i < args.size(); ++i) line += (i ? ", \"" : "\"") + args[i] + "\"";
    return line + ")";
}

void WebHostPort::callStaticVoid(const std::string& cls, const std::string& method, const std::string& signature,
                                 const std::vector<std::string>& args) {
    // The class and signature reach only the recorder; the console line leaves them out.
    if (recorder_) recorder_->callStaticVoid(cls, method, signature, args);
    vl_console(describeCall(method, args).c_str());
    if (method == "addImageToGallery" && !args.empty())
        vl_download_png(args[0].c_str(), photoName().c_str());
    else if (method == hostclass::kOpenUrlMethod && !args.empty())
        vl_open_tab(args[0].c_str());
}

bool WebHostPort::callStaticFloat(const std::string& cls, const std::string& method, const std::string& signature,
                                  float& out) {
    // Without a recorder the call counts as unanswered and `out` stays untouched, so `out` is
    // printed only after an answer.
    bool answered = recorder_ && recorder_->callStaticFloat(cls, method, signature, out);
    std::string line = "host: " + method + "() " + (answered ? "= " + std::to_string(out) : "has no answer here");
    vl_console(line.c_str());
    return answered;
}

}  // namespace web
