// The dress-up photo (see PhotoBooth.h).
#include "dressup/PhotoBooth.h"

#include <initializer_list>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/node.h"
#include "host/AdManager.h"

namespace dressup {

using engine::CallFunc;
using engine::CallFuncN;
using engine::DelayTime;
using engine::Node;
using engine::Sequence;

namespace {

// The delays depend on each other: the flash lasts 2 x 0.25 = 0.5 s and is over before the picture
// at 0.7 s, and the buttons return at 1.0 s, after it. The watermark goes at 0.7 + 0.3 = 1.0 s,
// along with their return.
constexpr double kAside = 1.0;    // the buttons come back after this
constexpr double kShutter = 0.7;  // the picture is taken after this, when the flash is over
constexpr double kWatermarkAfter = 0.3;
constexpr double kFlashHalf = 0.25;

// Transparent at once, opaque again after a second.
void fadeAside(std::initializer_list<Node*> nodes) {
    // Null entries are skipped, so a photo works without some of the buttons. Opacity comes back
    // as 255, whatever it was before.
    for (Node* n : nodes) {
        if (!n) continue;
        n->setOpacity(0);
        n->runAction(
            Sequence::create({DelayTime::create(kAside), CallFuncN::create([](Node* t) { t->setOpacity(255); })}));
    }
}

// Hidden at once, shown again after a second.
void hideAside(std::initializer_list<Node*> nodes) {
    for (Node* n : nodes) {
        if (!n) continue;
        n->setVisible(false);
        n->runAction(Sequence::create({DelayTime::create(kAside), engine::Show::create()}));
    }
}

}  // namespace

void PhotoBooth::cameraButtonPhoto() {
    fadeAside({parts_.hatsButton, parts_.glassesButton, parts_.home});
    hideAside(
        {parts_.bandsButton, parts_.shirtsButton, parts_.camera, parts_.nextPatient, parts_.paint, parts_.sparkle});
    showWatermarkForPhoto();
    engine::Audio::instance().playEffect("sounds/camera.wav");
    flash();
}

void PhotoBooth::panelPhoto() {
    fadeAside({parts_.home, parts_.nextPatient, parts_.backButton});
    engine::Audio::instance().playEffect("sounds/camera.wav");
    flash();
    showWatermarkForPhoto();
    // The banner is a child of the screen, so hiding the panel would not take it out of the
    // picture.
    hideAside({parts_.panel, parts_.banner});
}

// The shutter runs as part of the watermark's own sequence, so with no watermark node the picture
// is not taken either. The watermark turns opaque at once, 0.7 s ahead of the picture, and is
// cleared 0.3 s after it.
void PhotoBooth::showWatermarkForPhoto() {
    Node* mark = parts_.watermark;
    if (!mark) return;
    mark->setOpacity(255);
    mark->runAction(
        Sequence::create({DelayTime::create(kShutter), CallFunc::create([] { takeScreenshot(); }),
                          DelayTime::create(kWatermarkAfter), CallFuncN::create([](Node* t) { t->setOpacity(0); })}));
}

void PhotoBooth::flash() {
    if (!parts_.flash) return;
    parts_.flash->runAction(
        Sequence::create({engine::FadeIn::create(kFlashHalf), engine::FadeOut::create(kFlashHalf)}));
}

void PhotoBooth::takeScreenshot() { AdManager::getinstance()->savetoGallery(); }

}  // namespace dressup
