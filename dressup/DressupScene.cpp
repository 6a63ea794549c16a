// The dress-up screen (see DressupScene.h). Sections: layout table, build, touch down, move, up,
// the wardrobe's steps, the end of the visit, the patient's reactions, the star flight.
#include "dressup/DressupScene.h"

#include <cstdlib>

#include "core/DesignSize.h"
#include "core/GameState.h"
#include "core/Navigation.h"
#include "core/StarFlight.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/transitions.h"
#include "host/AdManager.h"
#include "host/AnalyticsManager.h"
#include "stagekit/PatientVoice.h"

using namespace engine;
using namespace stagekit;
using namespace dressup;

namespace {

using design::H;
using design::W;

const char* const kButtonSound = "sounds/btnsound.mp3";
const char* const kReplayPicture = "dressupscene/replay button.png";
const char* const kRaysPicture = "dressupscene/rays_button back.png";

// The drawing order of the wardrobe grids, the dimmer, the dialog and the badge.
constexpr int kOverlayZ = 5;

// A place in the parent's space as fractions of the parent's size, plus a point.
stagekit::Place ofParent(float fx, float fy, float dx = 0, float dy = 0) { return {{dx, dy}, {0, 0}, {fx, fy}}; }

// Waits 2 s, dips to 0.9 and back in 0.5 s each, forever (next-patient and more-apps buttons).
Action* waitingPulse() {
    // ScaleTo names end sizes, not steps, so a cycle of 2 + 0.5 + 0.5 = 3 s ends at scale 1.0
    // again and the repeats cannot drift.
    return RepeatForever::create(
        Sequence::create({DelayTime::create(2.0), ScaleTo::create(0.5, 0.9f), ScaleTo::create(0.5, 1.0f)}));
}
// Turning 359 degrees every `seconds`, forever (the rays behind the buttons, the circling pivot).
std::function<Action*()> turning(double seconds) {
    // The row receives a function that makes the action, not the action itself. `seconds` is
    // captured by value because the lambda outlives this call.
    return [seconds] { return RepeatForever::create(RotateBy::create(seconds, 359)); };
}

// The rows and pickUpNodes both build their names here, which keeps them in step: kHats with
// "Grid" gives "hatsGrid", and thumbId(kHats, 3) gives "hatsThumb3".
std::string id(Category c, const char* part) { return std::string(categoryInfo(c).id) + part; }
std::string thumbId(Category c, int n) { return id(c, "Thumb") + std::to_string(n); }

// Whether a world point lies on a node, tested in its parent's space. A node under a parent at
// scale 0 (a closed grid, the closed dialog) contains nothing.
bool hits(const Node* n, Vec2 world) {
    // Null counts as a miss, so callers need no check of their own. Visibility is read from the
    // node itself; its ancestors are tested for scale alone.
    if (!n || !n->isVisible()) return false;
    for (const Node* p = n->getParent(); p; p = p->getParent())
        if (p->getScaleX() == 0 || p->getScaleY() == 0) return false;
    // boundingBox() is expressed in the parent's space, so the world point has to be brought there
    // first. A node without a parent is compared in world space directly.
    Vec2 local = n->getParent() ? n->getParent()->convertToNodeSpace(world) : world;
    return n->boundingBox().containsPoint(local);
}

}  // namespace

// --- layout table ---

// clang-format off
std::vector<Row> DressupScene::figureRows() const {
    const Rig& rig = rigFor(patient());
    const EyeWhites whites = eyeWhitesFor(stage(), patient());
    Look lips;
    // Lola's rig (0.7) is the one that differs from 1; for the other patients the lips keep the
    // default look.
    if (rig.lipsScaleX != 1) lips.scaleX = rig.lipsScaleX;
    return {
        {piece::body, "dressupscene/character/%d/2.png", at(rig.body.x, rig.body.y), "", 0},
        // Lola's head is moved onto her body's neck point once the body stands (init).
        {piece::head, "dressupscene/character/%d/1.png", at(rig.head.x, rig.head.y), "", 2,
         {.anchor = Vec2{0.5f, 0}}},
        {piece::eyeAnchor, "character/eyeballs/dot.png", rig.eyeAnchor, piece::head, -1},
        {piece::eyeballs, "character/eyeballs/%d/eyeballs.png", at(0, 0), piece::eyeAnchor, 0},
        {piece::eyeWhites, whites.picture, rig.eyeWhites, piece::head, -2, {.scale = whites.scale}},
        {piece::lips, "character/lipsnormal%d.png", rig.lips, piece::head, 0, lips},
        {piece::happyLips, "character/lips/%d/2.png", rig.openLips, piece::head, 1, {.hidden = true}},
        {piece::eyelids, "character/eyes/%d.png", rig.eyelids, piece::head, 0, {.opacity = 0}},
        {"tail", "character/tail_lion.png", at(kTailPosition.x, kTailPosition.y), piece::body, -1,
         {.hidden = patient() != kTailPatient, .anchor = Vec2{0, 0}}},
    };
}

std::vector<Row> DressupScene::wardrobeRows() const {
    // The worn row starts as item 1's picture, hidden. putOn removes that sprite and hangs a new
    // one at the patient's own fit, so the place given here does not carry over to a chosen item.
    auto worn = [](Category c, Vec2 screen) {
        const CategoryInfo& info = categoryInfo(c);
        return Row{id(c, "Worn"), withNumber(info.worn, 1), at(screen.x, screen.y), info.onHead ? piece::head : "",
                   info.z, {.hidden = true}};
    };
    // The grid is built closed, at scale 0. Its thumbnails and close button are children of the
    // background picture, so scaling that one node opens or closes the whole grid, and hits()
    // ignores the children while it is closed.
    auto grid = [](Category c) {
        std::vector<Row> rows{{id(c, "Grid"), "dressupscene/gridbg.png", at(W / 2, H / 2), "", kOverlayZ,
                               {.scale = 0.0f}}};
        for (int n = 1; n <= kItemsPerCategory; ++n) {
            // Items count from 1 and slots from 0: item 4 takes slot 3, the left one of the lower
            // row. The item number also goes into the tag, from which touchGrids reads it back.
            Vec2 slot = kThumbnailSlots[n - 1];
            rows.push_back({thumbId(c, n), withNumber(categoryInfo(c).thumbnail, n), at(slot.x, slot.y),
                            id(c, "Grid"), 0, {.tag = n}});
        }
        rows.push_back({id(c, "Close"), "dressupscene/btnclose.png", at(kGridClosePosition.x, kGridClosePosition.y),
                        id(c, "Grid"), 0});
        return rows;
    };
    auto button = [](Category c) {
        const CategoryInfo& info = categoryInfo(c);
        return std::vector<Row>{
            {id(c, "Button"), info.button, at(info.buttonPosition.x, info.buttonPosition.y), "", 0},
            {id(c, "Tick"), kTickPicture, {{0, 0}, {0, 0.5f}, {0.9f, 0}}, id(c, "Button"), 1,
             {.hidden = true, .tag = 0}},
        };
    };

    std::vector<Row> rows;
    auto add = [&rows](std::vector<Row> more) { rows.insert(rows.end(), more.begin(), more.end()); };
    add({worn(kShirts, {0.501061f * W, 0.421654f * H})});
    // The dimmer shares kOverlayZ with the grids and the dialog, so the order of adding has to
    // keep it beneath them. Its row therefore stands ahead of the first grid, and the reward rows
    // are appended later.
    add({{"dimmer", "dressupscene/blackbg.png", at(W / 2, H / 2), "", kOverlayZ, {.hidden = true}}});
    add(grid(kShirts));
    add(button(kShirts));
    add({worn(kGlasses, {0, 0})});
    add(grid(kGlasses));
    add(button(kGlasses));
    add(button(kHats));
    add({worn(kHats, {0, 0})});
    add(grid(kHats));
    add(button(kBands));
    add({worn(kBands, {0.518844f * W, 0.404051f * H})});
    add(grid(kBands));
    return rows;
}

// The camera and paint buttons start at scale 0 and the next-patient button hidden; finishWardrobe
// brings them in and hides the more-apps button. The pivot stays hidden but keeps turning, because
// update() needs just the position of the point at its top edge.
std::vector<Row> DressupScene::endOfVisitRows() const {
    return {
        nextRow(4),
        {"camera", "dressupscene/cambtn.png", at(400.8079f, 84.12352f), "", 4, {.scale = 0.0f}},
        {"cameraRays", kRaysPicture, ofParent(0.5f, 0.5f), "camera", -1, {.action = turning(3.0)}},
        {"watermark", "mainscene/txt.png", at(0.75f * W, 0.079195f * H), "", 1, {.opacity = 0, .scale = 0.4f}},
        {"nextPatient", kReplayPicture, at(59.375114f, 690.272f), "", 4, {.hidden = true, .action = waitingPulse}},
        {"flash", "dressupscene/fad_out_img.png", at(W / 2, H / 2), "", kOverlayZ,
         {.opacity = 0, .scaleX = W, .scaleY = H}},
        homeRow(4),
        {"moreApps", "mainscene/moreapps.png", at(175.72394f, 798), "", 4, {.action = waitingPulse}},
        {"paint", "dressupscene/button_paint.png", at(238.00989f, 84.93471f), "", 4, {.scale = 0.0f}},
        {"paintRays", kRaysPicture, ofParent(0.5f, 0.5f), "paint", -1, {.action = turning(3.0)}},
        {"pivot", kReplayPicture, at(59.375114f, 705.272f), "", 0, {.hidden = true, .action = turning(2.0)}},
        {"circlingPoint", "partical/tex.png", ofParent(0.5f, 1.0f), "pivot", 0, {.opacity = 0}},
    };
}

// Scale 0 is the closed state of the dialog, and dialogOpen() reads it from there. The buttons are
// children of the dialog, so they cannot be hit until it has begun to grow.
std::vector<Row> DressupScene::rewardRows() const {
    return {
        {"badge", "selectionscene/total stars_hud_bg.png", at(321.69348f, 798), "", kOverlayZ, {.scale = 0.0f}},
        {"plus", "selectionscene/plus_btn.png", at(153.74188f, 33.84955f), "badge", 1},
        {"dialog", "fruitsminigame/great_job_diag.png", at(W / 2, 410), "", kOverlayZ, {.scale = 0.0f}},
        {"thanks", "fruitsminigame/thanks_btn.png", ofParent(0.5f, 0.25f), "dialog", 1},
        {"dialogClose", "selectionscene/characterunlock/close_btn.png", ofParent(1, 1, -20, -15), "dialog", 1},
    };
}

// clang-format on

// --- build ---

void DressupScene::init() {
    beginStage("DressupScene");
    // The order matters: buildLayout fills `layout`, pickUpNodes takes its pointers from there,
    // and buildEffects hangs the star number on the badge_ found in that step.
    buildLayout();
    pickUpNodes();
    buildEffects();
    buildPainting();
    const Rig& rig = rigFor(patient());
    // The neck point lies in the body's space, so it can be converted only once the body is
    // placed. The head hangs on the screen itself and is anchored at its bottom centre, so that
    // edge lands on the point.
    if (rig.headOnBody) head_->setPosition(body_->convertToWorldSpace(rig.headBodyPoint));
    RotateTail();
    finishStage();
    scheduleUpdate();
}

void DressupScene::buildLayout() {
    std::vector<Row> rows{backgroundRow("dressupscene/bg.jpg"), bannerRow()};
    // The figure's rows go first because glasses and hats name the head as their parent. Within
    // the parts too, a parent's row stands ahead of its children's rows.
    for (auto part : {figureRows(), wardrobeRows(), endOfVisitRows(), rewardRows()})
        rows.insert(rows.end(), part.begin(), part.end());
    buildStage(rows);
}

void DressupScene::pickUpNodes() {
    body_ = layout[piece::body];
    head_ = layout[piece::head];
    tail_ = layout["tail"];
    dimmer_ = layout["dimmer"];
    // The names must match those made in wardrobeRows. Arrays are indexed by category, and
    // thumbnails by item number minus one, so item 6 sits at index 5.
    for (Category c : {kShirts, kHats, kBands, kGlasses}) {
        worn_[c] = layout[id(c, "Worn")];
        grids_[c] = layout[id(c, "Grid")];
        gridCloses_[c] = layout[id(c, "Close")];
        buttons_[c] = layout[id(c, "Button")];
        ticks_[c] = layout[id(c, "Tick")];
        for (int n = 1; n <= kItemsPerCategory; ++n) thumbnails_[c][n - 1] = layout[thumbId(c, n)];
    }
    camera_ = layout["camera"];
    paint_ = layout["paint"];
    nextPatient_ = layout["nextPatient"];
    moreApps_ = layout["moreApps"];
    watermark_ = layout["watermark"];
    flash_ = layout["flash"];
    pivot_ = layout["pivot"];
    circlingPoint_ = layout["circlingPoint"];
    circlingPoint_->setColor({0, 0, 0});
    badge_ = layout["badge"];
    dialog_ = layout["dialog"];
    thanks_ = layout["thanks"];
    dialogClose_ = layout["dialogClose"];
}

// The circling sparkle and the badge's number (the tick burst comes with the stage frame).
void DressupScene::buildEffects() {
    // The sparkle is a child of the screen, not of the button it circles, so update() can give it
    // a converted world position. It stays hidden until finishWardrobe.
    sparkle_ = ParticleSystem::createFlower("partical/star.png", 2000);
    sparkle_->setLife(0.5f);
    sparkle_->setPosition(200, 300);
    sparkle_->setVisible(false);
    addChild(sparkle_, 4);

    // The text is the balance at the time of building. finishWardrobe stores the new star without
    // touching this label, so the old number stays up during the flight.
    starNumber_ = LabelBMFont::create(std::to_string(gamestate::starBalance()), "hammerminigame/scorefont.fnt");
    starNumber_->setPosition(99.16708f, 27.162292f);
    starNumber_->setScale(0.7f);
    badge_->addChild(starNumber_, 1);
}

// --- touch down ---

void DressupScene::ccTouchesBegan(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    // Every step is tried in turn; none ends the handling.
    touchGreatJobDialog(p);
    touchNextButton(p);
    painting_.touchCameraButton(p);
    touchNextPatientButton(p);
    touchHomeButton(p);
    painting_.touchPaintButtons(p);
    touchMoreAppsButton(p);
    // Grids are tried before category buttons, so the touch that opens a grid cannot also pick a
    // thumbnail appearing under the same finger.
    touchGrids(p);
    touchCategoryButtons(p);
    painting_.touchControls(p);
}

// --- touch move ---

void DressupScene::ccTouchesMoved(const Touches& touches) {
    if (touches.empty()) return;
    figure.followTouch(touches[0]->getLocation());
    painting_.touchMoved(*touches[0]);
}

// --- touch up ---

void DressupScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    figure.returnEyes();
    painting_.touchEnded(touches[0]->getLocation());
}

// Each frame the sparkle follows the point circling the next-patient button.
void DressupScene::update(float) {
    // The point's position is in the pivot's space. Converting it through the turning pivot traces
    // a circle, one round in about 2 s.
    if (sparkle_ && pivot_ && circlingPoint_)
        sparkle_->setPosition(pivot_->convertToWorldSpace(circlingPoint_->getPosition()));
}

// --- the wardrobe ---

void DressupScene::touchGrids(Vec2 p) {
    for (Category c : {kShirts, kGlasses, kHats, kBands}) {
        // No test for an open grid is needed here: hits() rejects children of a grid at scale 0.
        // While a grid is still growing or shrinking, its thumbnails do respond.
        for (int n = 1; n <= kItemsPerCategory; ++n)
            if (hits(thumbnails_[c][n - 1], p)) chooseItem(c, thumbnails_[c][n - 1]->getTag());
        if (hits(gridCloses_[c], p)) closeGrid(c);
    }
}

void DressupScene::touchCategoryButtons(Vec2 p) {
    // The scale test shuts the buttons as soon as finishWardrobe starts shrinking them, before
    // they have vanished.
    for (Category c : {kBands, kShirts, kHats, kGlasses})
        if (buttons_[c] && buttons_[c]->getScale() >= 1 && hits(buttons_[c], p)) openGrid(c);
}

void DressupScene::openGrid(Category c) {
    Sprite* g = grids_[c];
    if (!g) return;
    g->stopAllActions();  // a closing grid reopens from scale 0
    // Starting from 0 gives the same bounce whatever size the grid had: up to 1.0 in 0.25 s, down
    // to 0.7 and back to 1.0 in 0.2 s each, 0.65 s in total.
    g->setScale(0);
    g->runAction(
        Sequence::create({ScaleTo::create(0.25, 1.0f), ScaleTo::create(0.2, 0.7f), ScaleTo::create(0.2, 1.0f)}));
    dimmer_->setVisible(true);
    Audio::instance().playEffect(kButtonSound);
}

void DressupScene::closeGrid(Category c) {
    Sprite* g = grids_[c];
    if (!g) return;
    g->stopAllActions();  // an opening bounce still running would bring the grid back up
    g->runAction(ScaleTo::create(0.2, 0.0f));
    dimmer_->setVisible(false);
    Audio::instance().playEffect(kButtonSound);
}

// This closes the grid itself instead of calling closeGrid, which would play the button sound a
// second time. The dimmer goes at once while the grid takes 0.2 s to shrink.
void DressupScene::chooseItem(Category c, int n) {
    putOn(c, n);
    if (Sprite* g = grids_[c]) {
        g->stopAllActions();
        g->runAction(ScaleTo::create(0.2, 0.0f));
    }
    dimmer_->setVisible(false);
    showtooltick(ticks_[c]);
    Audio::instance().playEffect(kButtonSound);
}

// Adds the fixed point to a share of the head picture's size. On a head 400 by 500, fractions
// (0.49, 0.45) and point (0, 0) give (196, 225); with zero fractions the point is returned
// unchanged.
Vec2 DressupScene::headPoint(const stagekit::Place& place) const {
    Size hs = head_->getContentSize();
    return place.point + Vec2(hs.width * place.ofParentSize.x, hs.height * place.ofParentSize.y);
}

void DressupScene::putOn(Category c, int n) {
    // Checked before anything is removed, so a number outside 1..6 leaves the present item on. The
    // number also becomes part of the picture's path.
    if (n < 1 || n > kItemsPerCategory) return;
    const CategoryInfo& info = categoryInfo(c);
    const Fit& fit = fitFor(patient());
    // Takes off the previous item, or the hidden one from the layout the first time. The old
    // pointer must not be used after this; worn_[c] is set to the new sprite below.
    if (worn_[c]) worn_[c]->removeFromParent();

    // The cast gives both branches the type Node*; Sprite* and DressupScene* have no common type
    // for the conditional otherwise.
    Node* parent = info.onHead ? static_cast<Node*>(head_) : this;
    // Shirts and bands are stored as screen points, hats and glasses as head points. This choice
    // must agree with info.onHead, or the item is placed in the wrong space.
    Vec2 at = c == kShirts ? fit.shirt : c == kBands ? fit.band : headPoint(c == kHats ? fit.hat : fit.glasses);
    float scale = c == kGlasses ? fit.glassesScale : 1.0f;
    Sprite* item = Sprite::create(withNumber(info.worn, n));
    item->setPosition(at);
    parent->addChild(item, info.z);
    worn_[c] = item;

    if (ParticleSystem* burst = frame.tickBurst()) {
        // `at` may be in the head's space, so the burst gets it converted through the item's
        // parent.
        burst->setPosition(parent->convertToWorldSpace(at));
        burst->resetSystem();
    }
    // The item grows from nothing to its final scale, which is 1 except for glasses: Buddy's end
    // at 0.85.
    item->setScale(0);
    item->runAction(ScaleTo::create(0.25, scale));
    BabyGetshappy();
}

// --- the end of the visit ---

bool DressupScene::dialogOpen() const { return dialog_ && dialog_->getScale() != 0; }

// Both buttons are unreachable while the dialog is at scale 0. Closing takes 0.2 s, so
// dialogOpen() stays true for the later steps of the same touch and the tap does not fall through
// to the buttons behind.
void DressupScene::touchGreatJobDialog(Vec2 p) {
    if (hits(thanks_, p) || hits(dialogClose_, p)) closeGreatJobDialog();
}

void DressupScene::closeGreatJobDialog() {
    Audio::instance().playEffect("fruitsminigame/btnsound.mp3");
    dimmer_->setVisible(false);
    dialog_->runAction(ScaleTo::create(0.2, 0.0f));
    badge_->runAction(ScaleTo::create(0.2, 0.0f));
}

// A touch on an open grid's close button belongs to the grid, even over the next button.
bool DressupScene::onOpenGridClose(Vec2 p) const {
    for (Category c : {kShirts, kHats, kBands, kGlasses})
        if (grids_[c] && grids_[c]->getScale() > 0 && hits(gridCloses_[c], p)) return true;
    return false;
}

void DressupScene::touchNextButton(Vec2 p) {
    Sprite* next = frame.next();
    // Full opacity is the sign of a usable next button; at any other value the tap is ignored.
    // Setting it to 0 in finishWardrobe therefore also prevents a second star.
    if (!next || next->getOpacity() != 255 || !hits(next, p) || onOpenGridClose(p)) return;
    finishWardrobe();
}

void DressupScene::finishWardrobe() {
    Audio::instance().playEffect(kButtonSound);
    frame.next()->setOpacity(0);  // never again on this screen

    camera_->runAction(ScaleTo::create(0.25, 1.0f));
    paint_->runAction(ScaleTo::create(0.25, 1.0f));
    // There is no null check here, so the layout must have supplied all four category buttons.
    for (Sprite* b : buttons_) b->runAction(ScaleTo::create(0.25, 0.0f));

    sparkle_->setVisible(true);
    nextPatient_->setVisible(true);
    moreApps_->setVisible(false);
    Audio::instance().playEffect("sounds/tool_comes in-1.mp3");
    badge_->runAction(ScaleTo::create(0.2, 1.0f));

    setTouchEnabled(false);  // until the star has landed
    // By 1.5 s the badge (0.2 s) and the dialog's bounce (0.6 s) have finished, so the star starts
    // towards a badge at full size. The action runs on the screen whose `this` it captures.
    runAction(Sequence::create({DelayTime::create(1.5), CallFunc::create([this] { StartStarMovBackAnimation(); })}));

    Audio::instance().playEffect("sounds/cheer.mp3");
    dimmer_->setVisible(true);
    dialog_->runAction(
        Sequence::create({ScaleTo::create(0.2, 1.1f), ScaleTo::create(0.2, 0.9f), ScaleTo::create(0.2, 1.0f)}));

    gamestate::earnStar();  // stored at the tap; the badge shows it when the star lands
}

void DressupScene::touchNextPatientButton(Vec2 p) {
    // The button is hidden until finishWardrobe, which opens the dialog in the same call, so
    // leaving the screen this way means closing the dialog first.
    if (nextPatient_->isVisible() && !dialogOpen() && hits(nextPatient_, p)) nextPatient();
}

void DressupScene::nextPatient() {
    AdManager::getinstance()->showadmobinterstitial();
    Audio::instance().playEffect(kButtonSound);
    Director::instance().replaceScene(TransitionMoveInL::create(0.2, navigation::selectionScene()));
}

void DressupScene::touchHomeButton(Vec2 p) {
    if (!dialogOpen()) frame.tryHomeButton(p);  // rating prompt, then a 1 s fade through white to the menu
}

void DressupScene::touchMoreAppsButton(Vec2 p) {
    if (moreApps_->isVisible() && !dialogOpen() && hits(moreApps_, p)) moreApps();
}

void DressupScene::moreApps() {
    Audio::instance().playEffect("sounds/birthday_candle pick up.mp3");
    AnalyticsManager::getinstance()->SendAnalyticsInfo("Ingame_Moreapps_Btn");
    AdManager::getinstance()->openUrl(developerPageAddress);
}

// --- the patient's reactions ---

int DressupScene::swingSign() {
    // Relies on rand() reaching up to 2147483647, which puts r in 0..1 with 1 excluded. Then r *
    // 100 is cut to 0..99 and odd numbers give +1: a draw of 1073741824 gives 0.5, then 50, so -1.
    const double r = double(std::rand()) / 2147483648.0;  // exact: a float would round near the edges
    return int(r * 100) % 2 == 1 ? 1 : -1;
}

void DressupScene::rotatehead() {
    // The angle is kept in a field so that headSwingAngle() can report it. The second turn undoes
    // the first, and the head is upright again after 1 s.
    headAngle_ = 10.0f * float(swingSign());
    head_->runAction(Sequence::create({RotateBy::create(0.5, headAngle_), RotateBy::create(0.5, -headAngle_)}));
}

void DressupScene::RotateTail() {
    float angle = 15.0f * float(swingSign());
    // Calling itself at the end, instead of repeating one action, draws a new direction for each 4
    // s round. One call keeps the tail going, so a second call would start a second chain
    // alongside it.
    tail_->runAction(Sequence::create({DelayTime::create(3.0), RotateBy::create(0.5, angle),
                                       RotateBy::create(0.5, -angle), CallFunc::create([this] { RotateTail(); })}));
}

void DressupScene::BabyGetshappy() {
    rotatehead();
    StageScene::BabyGetshappy();  // lips and open lips for 1.1 s, the voice after 0.2 s
}

void DressupScene::PlayCatSound() {
    std::string file = dressup::voicePattern(patient());
    // A pattern without "%d" is a complete file name and is played as it is. An empty one, from an
    // unknown patient, plays nothing.
    if (file.find("%d") != std::string::npos) file = withNumber(file, voiceVariant(std::rand()));
    if (!file.empty()) Audio::instance().playEffect(file);
}

// --- the star flight ---

void DressupScene::StartStarMovBackAnimation() {
    // The flight reports back through the callback, which hands the same screen, dimmer, badge and
    // number to starflight::land. Both calls must name the same kDressup flight.
    starflight::launch(starflight::kDressup, {.screen = this, .dimmer = dimmer_, .badge = badge_, .count = starNumber_},
                       [this] { StarsMoveBackAnimCompleted(); });
}

void DressupScene::StarsMoveBackAnimCompleted() {
    starflight::land(starflight::kDressup, {.screen = this, .dimmer = dimmer_, .badge = badge_, .count = starNumber_});
}
