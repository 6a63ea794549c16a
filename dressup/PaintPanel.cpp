// The paint panel (see PaintPanel.h). Sections: layout table, build, touch checks, moves.
#include "dressup/PaintPanel.h"

#include <string>

#include "dressup/PaintBoard.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"

namespace dressup {

using engine::MoveTo;
using engine::Vec2;
using stagekit::at;
using stagekit::Place;
using stagekit::Row;
using namespace paint;

namespace {

const char* const kPickUpSound = "sounds/birthday_candle pick up.mp3";
const char* const kSlideSound = "sounds/tool_comes in-1.mp3";

void play(const char* sound) { engine::Audio::instance().playEffect(sound); }

std::string pencilPicture(int n) { return "PaintingScene/hud/pencil_" + std::to_string(n) + ".png"; }
std::string shadePicture(int pencil, int shade) {
    return "PaintingScene/hud/colorsshades/" + std::to_string(pencil) + "/" + std::to_string(shade) + ".png";
}
std::string shadeId(int pencil, int shade) { return "shade" + std::to_string(pencil) + "_" + std::to_string(shade); }

const char* const kIconPictures[5] = {
    "PaintingScene/hud/panel_painting icon.png", "PaintingScene/hud/panel_sticker icon.png",
    "PaintingScene/hud/panel_background icon.png", "PaintingScene/hud/panel_camera icon.png",
    "PaintingScene/hud/panel_trash icon.png"};

// A point at half the parent's width.
Place midX(float y) { return {{0, y}, {0, 0}, {0.5f, 0}}; }

// The target is an absolute point, so a move cut short by the next one still ends in the right
// place. Stopping first matters when taps come quickly: two moves left running on one part would
// pull it to two different heights.
void stopAndMove(engine::Node* n, double seconds, Vec2 to) {
    n->stopAllActions();
    n->runAction(MoveTo::create(seconds, to));
}

}  // namespace

// --- layout table ---

std::vector<Row> PaintPanel::rows() const {
    // Each row names its parent by id, and the ids built here are the ones build() looks up, so a
    // renamed row has to change in both places. Parents are listed before their children.
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    add({"panel", "PaintingScene/hud/Tool panel_upper_bg.png", at(kPanelBuilt.x, kPanelBuilt.y), "", 4});
    // Pencil 1 starts raised and the others lowered, matching the brush, which starts as the
    // rainbow pencil. The tag holds the pencil number, and lowerPencilsExcept() compares against
    // it.
    for (int n = 1; n <= kPencils; ++n)
        add({"pencil" + std::to_string(n),
             pencilPicture(n),
             at(kPencilXs[n - 1], n == kRainbowPencil ? kPencilUpY : kPencilDownY),
             "panel",
             1,
             {.tag = n}});
    add({"eraser", "PaintingScene/hud/eraser.png", at(kEraserDown.x, kEraserDown.y), "panel", 1});
    add({"arrow", "PaintingScene/hud/Tool panel_arrow button.png", at(kArrow.x, kArrow.y), "panel", 1, {.tag = 1}});
    add({"lowerBar", "PaintingScene/hud/Tool panel_bottom_bg.png", midX(kLowerBarY), "panel", 1});
    add({"shadeStrip", "PaintingScene/hud/colorsshades/sub_color bg.png", midX(kShadesDownY), "panel", -1});
    for (int i = 0; i < 4; ++i)
        add({"swatch" + std::to_string(i + 1),
             "PaintingScene/hud/backgroundcolors/" + std::to_string(i + 1) + ".png",
             at(kSwatches[i].x, kSwatches[i].y),
             "panel",
             1,
             {.hidden = true, .tag = i + 1}});
    for (int tag = 1; tag <= 5; ++tag)
        add({"icon" + std::to_string(tag),
             kIconPictures[tag - 1],
             at(kIconXs[tag - 1], kIconY),
             "panel",
             1,
             {.hidden = tag == kBackgroundsIcon, .tag = tag}});
    // The two strips have no picture and stay hidden: they serve as hit areas, tested through
    // their bounding boxes without a visibility check. As children of the panel they move with it.
    add({"guardStrip", "", at(kGuardStrip.x, kGuardStrip.y), "panel", 3, {.hidden = true}, kStripBox, {0, 0, 0}});
    add({"pencilRow",
         "",
         at(kPencilRowStrip.x, kPencilRowStrip.y),
         "panel",
         3,
         {.hidden = true},
         kStripBox,
         {0, 0, 0}});
    // All seven sets share the same five places, so just one may be visible at a time. Pencil 2's
    // set starts visible to agree with the initial shownSet_ of 2, which is the set hidden at the
    // next change.
    for (int pencil = 2; pencil <= kPencils; ++pencil)
        for (int s = 1; s <= kShades; ++s)
            add({shadeId(pencil, s),
                 shadePicture(pencil, s),
                 at(kShadeXs[s - 1], kShadeY),
                 "shadeStrip",
                 1,
                 {.hidden = pencil != 2, .tag = s}});
    // The banner rests just below the bottom edge.
    add({"banner", "PaintingScene/hud/IngameInterface_AdmobBanner.png", {{W / 2, 0}, {0, -0.5f}}, "", 4});
    return rows;
}

// --- build ---

void PaintPanel::build(engine::Node* screen, PaintBoard* board) {
    board_ = board;
    layout_.build(screen, rows(), 0);
    panel_ = layout_["panel"];
    banner_ = layout_["banner"];
    for (int n = 1; n <= kPencils; ++n) pencils_[n - 1] = layout_["pencil" + std::to_string(n)];
    eraser_ = layout_["eraser"];
    arrow_ = layout_["arrow"];
    shadeStrip_ = layout_["shadeStrip"];
    for (int pencil = 2; pencil <= kPencils; ++pencil)
        for (int s = 1; s <= kShades; ++s) shades_[pencil - 2][s - 1] = layout_[shadeId(pencil, s)];
    for (int i = 0; i < 4; ++i) swatches_[i] = layout_["swatch" + std::to_string(i + 1)];
    for (int tag = 1; tag <= 5; ++tag) icons_[tag - 1] = layout_["icon" + std::to_string(tag)];
    guardStrip_ = layout_["guardStrip"];
    pencilRow_ = layout_["pencilRow"];
}

// --- touch checks ---

Vec2 PaintPanel::inPanel(Vec2 screen) const { return panel_->convertToNodeSpace(screen); }

// Takes the first visible pencil under the touch, raises it, lowers the other tools and passes its
// number to the brush. A touch outside the row strip is turned away first; one inside it that
// meets no pencil also returns false.
bool PaintPanel::touchPencils(Vec2 p) {
    const Vec2 local = inPanel(p);
    if (!pencilRow_->boundingBox().containsPoint(local)) return false;
    for (int n = 1; n <= kPencils; ++n) {
        engine::Sprite* pen = pencils_[n - 1];
        if (!pen->isVisible() || !pen->boundingBox().containsPoint(local)) continue;
        play(kPickUpSound);
        stopAndMove(pen, kPencilMove, {pen->getPositionX(), kPencilUpY});
        stopAndMove(eraser_, kEraserMove, kEraserDown);
        board_->usePencil(n);
        if (n == kRainbowPencil) {
            // Read before the strip is sent down, this decides the sound alone: the slide down is
            // started either way, but silently when the strip was not up.
            const bool wasUp = shadesUp();
            moveShadesDown(true);
            slideTo(kPanelLowered, kPanelSlide);
            if (wasUp) play(kSlideSound);
        } else {
            SelectPencilShades(n);
        }
        lowerPencilsExcept(n, kPencilMove);
        return true;
    }
    return false;
}

// Looks in the shown set alone, because the other sets lie hidden at the same places. Shades are
// children of the strip, so the touch is converted to the strip's space, not the panel's.
bool PaintPanel::touchShades(Vec2 p) {
    if (!shadeStrip_->isVisible()) return false;
    const Vec2 local = shadeStrip_->convertToNodeSpace(p);
    for (engine::Sprite* shade : shades_[shownSet_ - 2]) {
        if (!shade->isVisible() || !shade->boundingBox().containsPoint(local)) continue;
        play(kPickUpSound);
        board_->setbrushcolor(board_->selectedPencil(), shade->getTag());
        moveShadesDown(false);
        play(kSlideSound);
        return true;
    }
    return false;
}

bool PaintPanel::touchEraser(Vec2 p) {
    if (!eraser_->isVisible() || !eraser_->boundingBox().containsPoint(inPanel(p))) return false;
    board_->useEraser();
    play(kPickUpSound);
    stopAndMove(eraser_, kEraserMove, kEraserUp);
    moveShadesDown(true);
    // Pencil tags run from 1 to 8, so 0 matches none and all eight go down, over the same 0.5 s as
    // the eraser's rise.
    lowerPencilsExcept(0, kEraserMove);
    slideTo(kPanelLowered, kPanelSlide, true);
    return true;
}

// The arrow's tag, not the panel's position, chooses the direction: from tag 1 the first tap
// raises the panel and leaves 2, the second lowers it and leaves 1.
bool PaintPanel::touchArrow(Vec2 p) {
    if (!arrow_->boundingBox().containsPoint(inPanel(p))) return false;
    play(kPickUpSound);
    const bool raise = arrow_->getTag() == 1;
    arrow_->setTag(raise ? 2 : 1);
    // Both ways stop the panel first: a second tap while it is still rising brings it straight
    // back down instead of running two slides against each other.
    slideTo(raise ? kPanelRaised : kPanelLowered, kPanelSlide, true);
    return true;
}

int PaintPanel::touchIcons(Vec2 p) {
    const Vec2 local = inPanel(p);
    for (engine::Sprite* icon : icons_) {
        // The icon is tested in panel space but the banner in screen space, since the banner is a
        // child of the screen. An icon does not react where the banner covers the touched point.
        if (!icon->boundingBox().containsPoint(local) || banner_->boundingBox().containsPoint(p) || !icon->isVisible())
            continue;
        play(kPickUpSound);
        const int tag = icon->getTag();
        if (tag == kPaintingIcon) showTab(true, false);
        if (tag == kStickersIcon) showTab(false, true);
        if (tag == kBackgroundsIcon) {
            showTab(false, false);
            for (engine::Sprite* s : swatches_) s->setVisible(true);
        }
        return tag;
    }
    return 0;
}

// Hiding the pencils and the eraser also turns off their touch checks, which skip invisible parts.
// The swatches are hidden on each call, so a caller that wants them has to show them afterwards.
// The sticker strip is null until setStickerStrip() is called.
void PaintPanel::showTab(bool pencils, bool stickers) {
    for (engine::Sprite* pen : pencils_) pen->setVisible(pencils);
    eraser_->setVisible(pencils);
    for (engine::Sprite* s : swatches_) s->setVisible(false);
    if (stickerStrip_) stickerStrip_->setVisible(stickers);
}

void PaintPanel::SelectPencilShades(int pencil) {
    // Pencil 1 has no shades: without this check it would index shades_[-1].
    if (pencil < 2 || pencil > kPencils) return;
    // The old set is hidden while shownSet_ still names it, then the new one is shown; picking the
    // same pencil again hides and reshows its set.
    for (engine::Sprite* s : shades_[shownSet_ - 2]) s->setVisible(false);
    shownSet_ = pencil;
    for (engine::Sprite* s : shades_[shownSet_ - 2]) s->setVisible(true);
    const bool wasUp = shadesUp();
    stopAndMove(shadeStrip_, kShadeSlide, {panel_->getContentSize().width / 2, kShadesUpY});
    if (!wasUp) play(kSlideSound);
    slideTo(kPanelLowered, kPanelSlide, true);
}

// --- where things are, and moves ---

bool PaintPanel::lowered() const { return panel_->boundingBox().containsPoint(kPanelLowered); }

// Asks whether the strip's box covers the resting point, not whether the two positions are equal,
// so the answer can change before a slide has finished.
bool PaintPanel::shadesDown() const {
    return shadeStrip_->boundingBox().containsPoint({panel_->getContentSize().width / 2, kShadesDownY});
}

bool PaintPanel::shadesUp() const {
    return shadeStrip_->boundingBox().containsPoint({panel_->getContentSize().width / 2, kShadesUpY});
}

bool PaintPanel::inGuardStrip(Vec2 p) const { return guardStrip_->boundingBox().containsPoint(inPanel(p)); }

void PaintPanel::slideTo(Vec2 to, double seconds, bool stopFirst) {
    if (stopFirst) panel_->stopAllActions();
    panel_->runAction(MoveTo::create(seconds, to));
}

void PaintPanel::moveShadesDown(bool stopFirst) {
    if (stopFirst) shadeStrip_->stopAllActions();
    shadeStrip_->runAction(MoveTo::create(kShadeSlide, {panel_->getContentSize().width / 2, kShadesDownY}));
}

void PaintPanel::lowerPencilsExcept(int keep, double seconds) {
    for (engine::Sprite* pen : pencils_)
        if (pen->getTag() != keep) stopAndMove(pen, seconds, {pen->getPositionX(), kPencilDownY});
}

void PaintPanel::showForPhoto(bool shown) {
    panel_->setVisible(shown);
    banner_->setVisible(shown);
}

}  // namespace dressup
