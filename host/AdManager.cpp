// AdManager: each operation is one static call into the host class (see AdManager.h).
#include "host/AdManager.h"

#include <filesystem>

#include "engine/log.h"
#include "engine/render_texture.h"
#include "engine/renderer.h"
#include "host/HostClasses.h"
#include "host/HostPort.h"

namespace {

void callHost(const char* method, const char* signature, const std::vector<std::string>& args = {}) {
    if (HostPort* port = hostPort()) port->callStaticVoid(hostclass::kHost, method, signature, args);
}

// The photo: an off-screen canvas of the screen's 640 x 960 design points, the running screen
// drawn into it over opaque black, saved as a PNG. Nothing to draw with: no picture.
bool drawScreenToFile(const std::string& path) {
    if (!engine::currentRenderer()) return false;
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    engine::RenderTexture* canvas = engine::RenderTexture::create(640, 960);
    canvas->clear({0, 0, 0, 255});
    canvas->begin();
    canvas->visitRunningScene();
    canvas->end();
    return canvas->saveToFile(path);
}

}  // namespace

AdManager* AdManager::getinstance() {
    static AdManager* instance = new AdManager();  // lives as long as the process
    return instance;
}

void AdManager::showadmobinterstitial() { callHost("ShowInterstitial", "()V"); }

void AdManager::showBannerAdd() { callHost("ShowBanner", "()V"); }

void AdManager::hideBannerAdd() { callHost("HideBanner", "()V"); }

void AdManager::ShowRatingDialogue() {
    ShowRatingDialogue(ratingTitle, ratingMessage, ratingRateLabel, ratingLaterLabel);
}

void AdManager::ShowRatingDialogue(const std::string& title, const std::string& message, const std::string& rateLabel,
                                   const std::string& laterLabel) {
    callHost("ShowRatingDialogue", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
             {title, message, rateLabel, laterLabel});
}

bool AdManager::savetoGallery() {
    const bool saved = captureScreen ? captureScreen(photoPath) : drawScreenToFile(photoPath);
    if (!saved) {
        engine::log("photo: could not capture the screen to %s", photoPath.c_str());
        return false;
    }
    callHost("addImageToGallery", "(Ljava/lang/String;)V", {photoPath});
    return true;
}

void AdManager::openUrl(const std::string& address) {
    if (HostPort* port = hostPort())
        port->callStaticVoid(hostclass::kActivity, hostclass::kOpenUrlMethod, "(Ljava/lang/String;)V", {address});
}
