// Painting mode of the dress-up screen (see Painting.h). Sections: build, touch down (camera
// button, paint buttons, controls), touch move, touch up, the screen's steps.
#include "dressup/Painting.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "host/AnalyticsManager.h"

namespace dressup {

using engine::MoveTo;
using engine::Vec2;
using namespace paint;

namespace {

constexpr int kBackButtonZ = 4;

void play(const char* sound) { engine::Audio::instance().playEffect(sound); }

// Where a button waits below the bottom edge while painting.
Vec2 belowEdge(const engine::Node* button) {
    // Keeping x makes the slide purely vertical. A button 100 tall, positioned by its middle, goes
    // to y = -80, which puts its top 30 below the edge.
    return {button->getPositionX(), -button->getContentSize().height / 2 - 30};
}

void moveTo(engine::Node* n, Vec2 to) {
    if (n) n->runAction(MoveTo::create(kModeSlide, to));
}

void setShown(engine::Node* n, bool shown) {
    if (n) n->setVisible(shown);
}

}  // namespace

// --- build ---

void Painting::build(const Parts& parts) {
    // The order matters: the panel takes the board, the sticker strip is added inside the panel,
    // and the panel then gets the strip back. The photo comes last because it copies pointers to
    // the back button, the panel and the banner, which must exist by then.
    parts_ = parts;
    board_.build(parts.screen);
    panel_.build(parts.screen, &board_);
    stickers_.build(parts.screen, panel_.panel());
    panel_.setStickerStrip(stickers_.strip());

    backButton_ = engine::Sprite::create("PaintingScene/hud/back_button.png");
    backButton_->setPosition(kBackButton);
    backButton_->setVisible(false);
    parts.screen->addChild(backButton_, kBackButtonZ);

    photo_.attach({.hatsButton = parts.hatsButton,
                   .glassesButton = parts.glassesButton,
                   .home = parts.home,
                   .bandsButton = parts.bandsButton,
                   .shirtsButton = parts.shirtsButton,
                   .camera = parts.camera,
                   .nextPatient = parts.nextPatient,
                   .paint = parts.paint,
                   .sparkle = parts.sparkle,
                   .backButton = backButton_,
                   .panel = panel_.panel(),
                   .banner = panel_.banner(),
                   .watermark = parts.watermark,
                   .flash = parts.flash});
}

// --- touch down ---

bool Painting::inside(const engine::Node* n, Vec2 p) const {
    // The bounding box is in the parent's coordinates, so the screen point is converted to that
    // space first. A null node is never hit. Visibility is not tested here; callers that care
    // check it themselves.
    if (!n) return false;
    const engine::Node* parent = n->getParent();
    return n->boundingBox().containsPoint(parent ? parent->convertToNodeSpace(p) : p);
}

// Only a scale of exactly 0 counts as closed, so a dialog still growing or shrinking already holds
// the buttons back.
bool Painting::dialogClosed() const { return !parts_.dialog || parts_.dialog->getScale() == 0; }

bool Painting::gridOpen() const {
    for (const engine::Node* g : parts_.grids)
        if (g && g->getScale() >= 1) return true;
    return false;
}

void Painting::touchCameraButton(Vec2 p) {
    engine::Node* camera = parts_.camera;
    if (!camera || !camera->isVisible() || !dialogClosed() || !inside(camera, p) || gridOpen()) return;
    AnalyticsManager::getinstance()->SendAnalyticsInfo(cameraButtonEvent(parts_.patient));
    // The photo hides the camera button for a second, so the visibility check above refuses
    // further taps until it is shown again.
    photo_.cameraButtonPhoto();
}

void Painting::touchPaintButtons(Vec2 p) {
    if (dialogClosed() && inside(parts_.paint, p)) enterPaintingMode();
    if (backButton_->isVisible() && inside(backButton_, p)) leavePaintingMode();
}

void Painting::enterPaintingMode() {
    AnalyticsManager::getinstance()->SendAnalyticsInfo(paintButtonEvent(parts_.patient));
    setShown(parts_.sparkle, false);
    setShown(parts_.nextPatient, false);
    setShown(parts_.home, false);
    backButton_->setVisible(true);
    play("sounds/btnsound.mp3");
    moveTo(parts_.paint, belowEdge(parts_.paint));
    moveTo(parts_.camera, belowEdge(parts_.camera));
    moveTo(panel_.panel(), kPanelLowered);
    moveTo(panel_.banner(), {W / 2, -panel_.banner()->getContentSize().height / 2});
}

void Painting::leavePaintingMode() {
    play("sounds/btnsound.mp3");
    // Marks this touch as used, so touchControls, which runs later in the same touch down, stamps
    // no dot under the back button.
    taken_ = true;
    setShown(parts_.sparkle, true);
    setShown(parts_.nextPatient, true);
    setShown(parts_.home, true);
    backButton_->setVisible(false);
    moveTo(parts_.paint, kPaintButtonHome);
    moveTo(parts_.camera, kCameraButtonHome);
    moveTo(panel_.panel(), kPanelLeft);
    moveTo(panel_.banner(), {W / 2, -panel_.banner()->getContentSize().height / 2});
}

// taken_ blocks the touch-down dot and armed_ blocks the strokes, so a finger that starts on a
// control and slides off it paints nothing. touchEnded resets both for the next touch.
void Painting::takeControl() {
    taken_ = true;
    armed_ = false;
}

void Painting::touchControls(Vec2 p) {
    if (panel_.touchPencils(p)) takeControl();
    if (panel_.touchShades(p)) takeControl();
    if (panel_.touchEraser(p)) {
        takeControl();
        return;
    }
    if (panel_.touchArrow(p)) takeControl();
    // 0 means that no icon was hit.
    if (int icon = panel_.touchIcons(p)) {
        takeControl();
        if (icon == kCameraIcon) photo_.panelPhoto();
        if (icon == kClearIcon) ClearCavas();
    }

    // touchEnded subtracts this x from the lifting point to tell a tap on the strip from a scroll:
    // down at 300 and up at 310 gives 10.
    downPoint_ = p;
    // armed_ stays as it is here, because touchMoved gives a held sticker precedence over painting
    // anyway.
    if (stickers_.pickUp(p)) taken_ = true;

    // The touch-down dot, in the colour and blending of the last stamp.
    if (armed_ && panel_.lowered()) {
        play("sounds/task complete task.mp3");
        // The sound above needs only an armed touch and a lowered panel; the dot also needs a
        // point off the home button and the guard strip, and a touch that nothing has claimed.
        if (!inside(parts_.home, p) && !panel_.inGuardStrip(p) && !taken_) board_.drawDot(p);
    }
}

// --- touch move ---

void Painting::touchMoved(const engine::Touch& touch) {
    const Vec2 p = touch.getLocation();
    // drag comes first because it also moves the sticker; when it returns true the rest is
    // skipped, so one move never both drags and paints.
    if (!stickers_.drag(p) && panel_.shadesDown() && !panel_.inGuardStrip(p) && armed_ && panel_.lowered())
        PaintCanvas(touch);
    // Runs after drag so that the trash is tested against the sticker's new position.
    stickers_.dropInTrash();
}

// --- touch up ---

void Painting::touchEnded(Vec2 p) {
    // Must come before tapThumbnail, which makes the new sticker the current one: release acts
    // only on the current sticker, so the old one would stay marked as held.
    stickers_.release();
    taken_ = false;
    if (stickers_.tapThumbnail(p, p.x - downPoint_.x)) panel_.slideTo(kPanelLowered, kPanelSlide);
    // Arming happens only on touch up, so the very first touch draws neither dot nor stroke.
    armed_ = true;
}

// --- the screen's steps ---

void Painting::ClearCavas() {
    board_.wipe();
    stickers_.hideAll();
}

}  // namespace dressup
