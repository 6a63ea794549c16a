// The photo of the dress-up screen: for one second the buttons step aside (faded or hidden, then
// back), the title watermark shows, the shutter sounds and a white flash comes and goes; 0.7 s
// after the tap, when the flash is over, the screen is saved to the gallery through the host
// bridge. Two ways in: the camera button of the end-of-visit buttons and the camera icon of the
// paint panel. The nodes belong to the screen; the booth keeps plain pointers to them.
#pragma once

namespace engine {
class Node;
}

namespace dressup {

class PhotoBooth {
public:
    struct Parts {
        // Faded out for a second by the camera button (hats and glasses buttons, home button).
        engine::Node* hatsButton = nullptr;
        engine::Node* glassesButton = nullptr;
        engine::Node* home = nullptr;
        // Hidden for a second by the camera button.
        engine::Node* bandsButton = nullptr;
        engine::Node* shirtsButton = nullptr;
        engine::Node* camera = nullptr;
        engine::Node* nextPatient = nullptr;
        engine::Node* paint = nullptr;
        engine::Node* sparkle = nullptr;
        // The paint panel's photo also fades the painting back button and hides the panel.
        engine::Node* backButton = nullptr;
        engine::Node* panel = nullptr;
        engine::Node* banner = nullptr;
        // Shown in the photo, and the flash after the shutter.
        engine::Node* watermark = nullptr;
        engine::Node* flash = nullptr;
    };

    void attach(const Parts& parts) { parts_ = parts; }

    // The camera button's photo (its analytics event is the caller's).
    void cameraButtonPhoto();
    // The photo from the paint panel's camera icon.
    void panelPhoto();
    // Saves the screen to the gallery (AdManager::savetoGallery).
    static void takeScreenshot();

private:
    void showWatermarkForPhoto();
    void flash();

    Parts parts_;
};

}  // namespace dressup
