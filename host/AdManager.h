// AdManager: adverts, the rating dialogue, the gallery photo and opening store pages, each one
// static call into the host activity. Holds the store page address (a setting the game may
// override) and the four rating texts. Never waits for the player: every call returns at once.
#pragma once

#include <functional>
#include <string>

class AdManager {
public:
    static AdManager* getinstance();  // created on first use, never destroyed

    void showadmobinterstitial();  // "ShowInterstitial"
    void showBannerAdd();          // "ShowBanner"
    void hideBannerAdd();          // "HideBanner"
    // "ShowRatingDialogue" with the four texts held here, or with the caller's own.
    void ShowRatingDialogue();
    void ShowRatingDialogue(const std::string& title, const std::string& message, const std::string& rateLabel,
                            const std::string& laterLabel);
    // Draws the running screen into an off-screen canvas of 640 x 960 design points, saves it as a
    // PNG at photoPath (through captureScreen when a platform sets one), then hands that path to
    // "addImageToGallery". A failed capture (or no renderer) calls nothing; returns whether the
    // host was handed the picture.
    bool savetoGallery();
    void openUrl(const std::string& address);  // the activity's "openUrl"

    // The five texts, in order. The store page address is a setting: the game may replace it.
    std::string storePageAddress = "https://play.example.com/store/apps/details?id=com.tovrel.vetlumo";
    const std::string ratingTitle = "Vetlumo";
    const std::string ratingMessage =
        "If you enjoy using Vetlumo would you mind taking a moment to rate it? It would not take more than a "
        "minute.\n\nThanks for your support!";
    const std::string ratingRateLabel = "RATE";
    const std::string ratingLaterLabel = "REMIND ME LATER";

    // May be set by a platform to capture in its own way: draws the running screen into an
    // off-screen canvas of 640 x 960 design points and writes it as a PNG to the path; true when
    // the file was written. Unset: the current renderer draws it.
    std::function<bool(const std::string& path)> captureScreen;
    // Where the photo goes; desktop and headless hosts point it into their data folder.
    std::string photoPath = "/sdcard/VetlumoScreenShot.png";

private:
    AdManager() = default;
};
