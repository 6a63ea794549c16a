// Lola's first aid (see PoneyCleaningScene.h). Sections: layout table, tools, build, touch down,
// move, up, the shake, and the screen's own steps (insects, shirt, thorns, tufts, leaves).
#include "patients/lola/PoneyCleaningScene.h"

#include "core/Animation.h"
#include "core/DesignSize.h"
#include "dressup/DressupScene.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "patients/lola/PoneyFigure.h"
#include "stagekit/MoreAppsButton.h"
#include "stagekit/Hit.h"

using namespace engine;
using namespace stagekit;

namespace {

using design::H;
using design::W;

// One arrow picture serves both the thorn hints and the tuft hints.
const char* const kArrow = "cleaningscene/arrow_icon.png";
const char* const kThorn = "cleaningscene/lola/nail_pony.png";
const char* const kTuft = "cleaningscene/lola/hair piece_pony.png";
const char* const kScissorSheet = "cleaningscene/lola/scissoranimation.plist";
const char* const kFlySheet = "cleaningscene/lola/purplebeeflyanimtion.plist";
const char* const kPick = "sounds/birthday_candle pick up.mp3";
const char* const kTaskDone = "sounds/task complete task.mp3";

// Where the plucker rests once it is back, and where the scissors appear when picked.
const Vec2 kPluckerPark{0.18f * W, 109.85907f};
// This is both the home of the scissors tool and the point the picked handler moves the sprite to,
// so a change here shifts both.
const Vec2 kScissorsStart{310.07202f, 67.47662f};
const Vec2 kGlovesHome{520.08545f, 69.50275f};
// The shirt's place on the body.
const Vec2 kShirtRest{177.62714f, 160.79907f};
// The leaf tray rests off the left edge and slides out to x 50 while a leaf is carried.
constexpr float kLeafTrayOut = -175, kLeafTrayIn = 50;
// The number is the leaf's index plus one: the leaf at index 0 shows leaf_1.png and the one at
// index 3 shows leaf_4.png.
const char* const kLeafPicture = "cleaningscene/lola/leaf_%d.png";

// This sizes the spot table and also sets how many cuts the scissors need before they earn their
// tick, so the two cannot drift apart.
constexpr int kTufts = 6;
// This equals the number of entries in kLeafSpots, so each leaf has to be delivered. Removing a
// leaf there means lowering this too.
constexpr int kLeavesNeeded = 4;  // "more than 3"
// A cut tuft is marked by its opacity instead of a separate flag. 250 looks almost the same as
// 255, yet CutTufts treats any value other than 255 as already cut.
constexpr uint8_t kTuftCut = 250;

using lola::numbered;
using lola::Spot;
// Points are in the space of the named parent, body or head. Each one places a thorn and also its
// hint arrow.
const Spot kThornSpots[3] = {{piece::head, {181.1319f, 306.12677f}, true},
                             {piece::body, {20.036423f, 90}},
                             {piece::body, {306.60248f, 92.02692f}, false, false, 25}};
// The order matters where tufts overlap: CutTufts walks the tufts in this order and takes the
// first one it hits.
const Spot kTuftSpots[kTufts] = {{piece::body, {191.00916f, 124.997345f}, false, false, -170},
                                 {piece::body, {161.11208f, 179.11609f}},
                                 {piece::body, {278.86102f, 122.5567f}, true},
                                 {piece::head, {231.08466f, 102.578f}, true},
                                 {piece::head, {131.44858f, 245.35739f}, true, true},
                                 {piece::head, {146.25807f, 174.12827f}, false, false, 15}};
// The row number decides the picture, and the parent decides the depth: leaves on the head get z
// 3, the one on the body z 1.
const Spot kLeafSpots[4] = {{piece::head, {110.23636f, 42.29901f}},
                            {piece::head, {248.09033f, 354.95135f}},
                            {piece::head, {45.236374f, 331.0103f}},
                            {piece::body, {170.17575f, 97.51068f}}};

// The two relative moves cancel out (-30, then +30), so the sprite does not drift however long the
// loop runs.
Action* bobForever() {
    return RepeatForever::create(Sequence::create({MoveBy::create(0.5, {0, -30}), MoveBy::create(0.5, {0, 30})}));
}
// The scales are absolute, so the text swings between 0.7 and 0.9 whatever scale it started with.
Action* shakeTextPulse() {
    return RepeatForever::create(Sequence::create({ScaleTo::create(0.5, 0.7f), ScaleTo::create(0.5, 0.9f)}));
}
}  // namespace

// --- layout table ---

std::vector<Row> PoneyCleaningScene::layoutRows() {
    // Each bound row names the member that is to hold its sprite, so those members are of use only
    // after buildStage has taken this table. Rows that hang on another row name it by its string,
    // which must match exactly.
    std::vector<Row> rows;
    auto add = [&rows](Row r) { rows.push_back(std::move(r)); };
    const Look hiddenArrow{.hidden = true, .action = [] { return pulse(); }};

    // body_ and head_ are handed over here to be filled; buildInsects later needs body_ for the
    // spiders.
    for (Row& r : lola::standingRows(stage(), body_, head_)) add(r);
    // The mud and the cuts wait for the checkup.
    for (const lola::Spot& spot : lola::kMudSpots)
        add(lola::spotRow("", "cleaningscene/tools_sarah/tools sarah_mud.png", spot, 0));
    // Like the mud, the cuts have no name and are not bound to a member: here they are only
    // pictures that no step of this screen touches.
    for (const lola::Spot& spot : lola::kCutSpots) add(lola::spotRow("", "cleaningscene/cut.png", spot, 0));

    // The tool tray waits below the bottom edge.
    add(bind(toolTray_, {"toolTray", "cleaningscene/turtle/tray.png", {{0.5f * W, 0}, {0, -0.5f}}, "", 0}));

    // Shirt and basket (off the left edge), the hint hand.
    add(bind(shirtSprite_,
             {"shirt", "cleaningscene/lola/dirty shirt_pony.png", at(kShirtRest.x, kShirtRest.y), piece::body, 3}));
    // The basket is a sandwich: back at z 1, the shirt inside at z 2, front at z 3. Back and front
    // share one position, so they have to be moved together.
    add(bind(basketBack_, {"basketBack", "cleaningscene/lola/basket_02.png", at(-792.975f, 265.586f), "", 1}));
    add(bind(shirtInBasket_, {"shirtInBasket",
                              "cleaningscene/lola/shirt dirty_in basket.png",
                              at(-796.926f, 212.704f),
                              "",
                              2,
                              {.hidden = true}}));
    add(bind(basketFront_, {"basketFront", "cleaningscene/lola/basket_01.png", at(-792.975f, 265.586f), "", 3}));
    add(bind(hand_, {"hand",
                     "cleaningscene/lola/toyhand.png",
                     at(299.61353f, 408.1059f),
                     "",
                     3,
                     {.hidden = true, .anchor = Vec2{0, 1}, .action = basketHintLoop}}));

    // Plucker, thorns and the shake hint.
    add(bind(pluckerPanel_,
             {"pluckerPanel", "cleaningscene/lola/nail plucker_panel.png", at(W + 100.964f, 68.1765f), "", 0}));
    add(bind(pluckerTick_, tickRow("pluckerTick", "pluckerPanel", 128.849f, 29.0724f, 1)));
    // The anchor is near the top edge, so the sprite's position stands for a point at about 97% of
    // its height, not for its middle.
    add(bind(plucker_, {"plucker",
                        "cleaningscene/lola/tools sarah_glass plucker A.png",
                        at(100.964f, 68.1765f),
                        "",
                        1,
                        {.hidden = true, .anchor = Vec2{0.5f, 0.965909f}}}));
    add(bind(closedPlucker_, {"closedPlucker",
                              "cleaningscene/lola/tools sarah_glass plucker B.png",
                              {{0, 0}, {0, 0}, {0.5f, 0.5f}},
                              "plucker",
                              0,
                              {.hidden = true}}));
    // The negative z draws the held thorn behind the closed plucker, which then appears to grip
    // it.
    add(bind(thornInPlucker_, {"thornInPlucker", kThorn, at(25.0471f, 170), "closedPlucker", -1, {.tag = 1}}));
    add(bind(device_, {"device",
                       "cleaningscene/lola/tools sarah_device.png",
                       at(324.61f, 360),
                       "",
                       1,
                       {.hidden = true, .scale = 0.75f, .action = bobForever}}));
    add(bind(shakeText_, {"shakeText",
                          "cleaningscene/lola/tools sarah_shake your device.png",
                          at(339.295f, 177),
                          "",
                          1,
                          {.hidden = true, .action = shakeTextPulse}}));
    // A thorn and its arrow are added in the same pass, so index i in thornList_ and in
    // thornArrows_ means the same thorn.
    for (int i = 0; i < 3; ++i) {
        const Spot& s = kThornSpots[i];
        add(bind(thornList_, lola::spotRow(numbered("thorn", i), kThorn, s, 1)));
        add(bind(thornArrows_, {numbered("thornArrow", i), kArrow, at(s.at.x, s.at.y), s.parent, 3, hiddenArrow}));
    }

    // Scissors panel and the tufts (the scissors themselves are a frame of their sheet).
    add(bind(scissors_.panel,
             {"scissorsPanel", "cleaningscene/lola/scissor_panel.png", at(W + 298.118f, 66.4636f), "", 0}));
    add(bind(scissors_.tick, tickRow("scissorsTick", "scissorsPanel", 162.464f, 19.5261f, 1)));
    // CutTufts uses one index for both tufts_ and tuftArrows_, so the two rows must stay paired in
    // this loop.
    for (int i = 0; i < kTufts; ++i) {
        const Spot& s = kTuftSpots[i];
        add(bind(tufts_, lola::spotRow(numbered("tuft", i), kTuft, s, 1)));
        add(bind(tuftArrows_, {numbered("tuftArrow", i), kArrow, at(s.at.x, s.at.y), s.parent, 1, hiddenArrow}));
    }

    // Leaves, gloves and the leaf tray.
    for (int i = 0; i < 4; ++i) {
        const Spot& s = kLeafSpots[i];
        // The tag repeats the picture number, i + 1. The taken handler works out the same number
        // from the index to give the gloves a matching leaf.
        add(bind(leaves_.items, {numbered("leaf", i),
                                 withNumber(kLeafPicture, i + 1),
                                 at(s.at.x, s.at.y),
                                 s.parent,
                                 s.parent == piece::head ? 3 : 1,
                                 {.tag = i + 1}}));
    }
    // The panel waits exactly one screen width W to the right of its final x (520.085), as the
    // plucker and scissors panels do. ShirtInBasket slides all three in.
    add(bind(gloves_.panel, {"glovesPanel", "cleaningscene/lola/gloves_panel.png", at(W + 520.085f, 69.5027f), "", 0}));
    add(bind(gloves_.tick, tickRow("glovesTick", "glovesPanel", 136.013f, 30.4672f, 1)));
    add(bind(gloves_.tool,
             {"gloves", "cleaningscene/lola/gloves big_1.png", at(520.085f, 69.5027f), "", 1, {.hidden = true}}));
    add(bind(closedGloves_, {"closedGloves",
                             "cleaningscene/lola/gloves big_2.png",
                             {{0, 0}, {0, 0}, {0.5f, 0.5f}},
                             "gloves",
                             1,
                             {.hidden = true}}));
    // leaf_1.png is only a starting picture; the taken handler swaps it for the leaf actually
    // picked up.
    add(bind(leafInGloves_,
             {"leafInGloves", "cleaningscene/lola/leaf_1.png", at(22.1412f, 57.8592f), "closedGloves", -1}));
    add(bind(leafTray_.tray, {"leafTray", "cleaningscene/tray.png", at(kLeafTrayOut, 0.374394f * H), "", 0}));
    // Besides showing the delivered leaf, this sprite is the drop target set in attachCarries, so
    // moving it also moves the place where leaves are dropped.
    add(bind(leafInTray_, {"leafInTray",
                           "cleaningscene/lola/leaf_1.png",
                           {{0, 0}, {0, 0}, {0.75f, 0.5f}},
                           "leafTray",
                           0,
                           {.hidden = true}}));

    add(homeRow(0));
    add(nextRow(0));
    add(bind(moreApps_, stagekit::moreAppsRow(0)));
    return rows;
}

// --- tools ---

// The scissors and the gloves, tried on every touch. Neither shows the bar or moves the lips; each
// keeps its own state instead of the stage's busy flag. (The plucker is the shake-off piece's.)
void PoneyCleaningScene::toolRows() {
    const Tool quiet{
        .movesToPanel = false, .showsBar = false, .blinksLips = false, .setsBusy = false, .pickWhileBusy = true};
    // This overwrites the whole tool, including its sprite pointers. It therefore has to run
    // before buildStage binds the panel and tick and before buildScissors sets the tool sprite.
    scissors_ = quiet;
    scissors_.home = kScissorsStart;
    scissors_.heldZ = std::nullopt;
    scissors_.restZ = std::nullopt;
    scissors_.picked = [this] {
        scissors_.tool->setPosition(kScissorsStart);
        showHints(tuftArrows_);
    };
    // The finger's point is ignored because the cut is measured at the blade, from the scissors'
    // own position.
    scissors_.moved = [this](Vec2) { CutTufts(); };
    scissors_.released = [this] {
        for (Sprite* a : tuftArrows_) a->setVisible(false);
    };
    // The tick waits until the scissors are put away, not until the sixth cut. Zeroing the count
    // makes it happen once: with 6 cuts the test passes, and the next time 0 is below 6 and the
    // handler returns.
    scissors_.gone = [this] {
        if (tuftsCut_ < kTufts) return;
        Audio::instance().playEffect(kTaskDone);
        tuftsCut_ = 0;
        showtooltick(scissors_.tick);
    };

    gloves_ = quiet;
    gloves_.home = kGlovesHome;
    gloves_.heldZ = std::nullopt;
    gloves_.restZ = std::nullopt;
    gloves_.picked = [this] { gloves_.tool->setPosition(kGlovesHome); };
    // The leaf's position is relative to the closed gloves, so it is converted to world space
    // first. The carry thus follows the leaf itself, not the finger.
    gloves_.moved = [this](Vec2) { leaves_.carry(closedGloves_->convertToWorldSpace(leafInGloves_->getPosition())); };
    gloves_.released = [this] { leaves_.letGo(); };
    gloves_.gone = [this] {
        // The carry runs with openByOpacity, so the open gloves may have been faded out; full
        // opacity makes them ready for the next pick. This and the tray's slide happen even when
        // leaves remain.
        gloves_.tool->setOpacity(255);
        leafTray_.slideOut();
        if (!leaves_.done()) return;
        Audio::instance().playEffect(kTaskDone);
        leaves_.resetCount();
        showtooltick(gloves_.tick);
    };
    // The list receives the addresses of members, so both tools must stay where they are for as
    // long as the list is used.
    tools.add({&scissors_, &gloves_});
}

// --- build ---

void PoneyCleaningScene::init() {
    // The order counts: toolRows resets the tools, buildStage then creates the sprites, and the
    // steps after it pass those sprites on. Attaching any earlier would hand over null pointers.
    beginStage("PoneyCleaningScene");
    toolRows();
    buildStage(layoutRows());
    buildScissors();
    // The rest point and z repeat the shirt's row in the layout table; change both places
    // together.
    shirt_.attach({.shirt = shirtSprite_,
                   .basketBack = basketBack_,
                   .shirtInBasket = shirtInBasket_,
                   .basketFront = basketFront_,
                   .hand = hand_,
                   .restPoint = kShirtRest,
                   .restZ = 3},
                  &frame, [this] { ShirtInBasket(); });
    attachCarries();
    buildInsects();
    finishStage();
    setAccelerometerEnabled(true);
}

// The scissors are the first frame of their two-frame sheet; the cut point rides on their blade.
void PoneyCleaningScene::buildScissors() {
    // The sheet must be loaded before a frame can be asked for by name on the next line.
    SpriteFrameCache::instance().addSpriteFramesWithFile(kScissorSheet);
    Sprite* scissors = Sprite::createWithSpriteFrameName("scissor big_1.png");
    // If the frame is not found, a blank 110 by 130 sprite takes its place, so the calls below
    // still have a sprite to work on.
    if (!scissors) scissors = Sprite::createBlank({110, 130});
    scissors->setPosition(298.118f, 66.4636f);
    scissors->setVisible(false);
    addChild(scissors, 0);
    // This sprite stays hidden and serves only as a marker. As a child of the scissors it moves
    // with them, and CutTufts reads its position.
    cutPoint_ = Sprite::create("cleaningscene/lola/hair piece_luna.png");
    cutPoint_->setPosition(24.9212f, 91.7831f);
    cutPoint_->setVisible(false);
    scissors->addChild(cutPoint_, 1);
    scissors_.tool = scissors;
}

// The plucker throws each thorn off on a shake; the gloves carry each leaf to the little tray.
void PoneyCleaningScene::attachCarries() {
    // The lists are handed over as they stand now, so buildStage must already have filled them.
    // Thorns and arrows go in the same order.
    thorns_.attach({.panel = pluckerPanel_,
                    .plucker = plucker_,
                    .closed = closedPlucker_,
                    .inClosed = thornInPlucker_,
                    .items = thornList_,
                    .arrows = thornArrows_,
                    .prompts = {device_, shakeText_},
                    .park = kPluckerPark,
                    .grab = {2.5f, 0},
                    .copyTurn = true,
                    .done = [this] { showtooltick(pluckerTick_); }});

    // The current place becomes the rest position, and the next line takes its y from there, so
    // this call must come first. The tray then travels from x -175 to x 50, 225 units in half a
    // second.
    leafTray_.restHere();
    leafTray_.shown = {kLeafTrayIn, leafTray_.rest.y};
    leafTray_.seconds = 0.5;
    leaves_.open = gloves_.tool;
    leaves_.closed = closedGloves_;
    leaves_.onTray = leafInTray_;
    leaves_.tray = &leafTray_;
    leaves_.dropTarget = leafInTray_;
    leaves_.needed = kLeavesNeeded;
    leaves_.waitsForEmptyTray = false;
    leaves_.openByOpacity = true;
    // The index starts at 0 and the pictures at 1, so index 2 gives leaf_3.png. The number is
    // stored because the dropped handler gets no index and needs it to show the same leaf on the
    // tray.
    leaves_.taken = [this](int i) {
        carriedLeaf_ = i + 1;
        leafInGloves_->setTexture(withNumber(kLeafPicture, carriedLeaf_));
        leafInGloves_->setTag(carriedLeaf_);
        Audio::instance().playEffect(kPick);
    };
    leaves_.dropped = [this] {
        leafInTray_->setTexture(withNumber(kLeafPicture, carriedLeaf_));
        Audio::instance().playEffect(kPick);
    };
}

// Two spiders crawl on the body; five flies hop about the screen.
void PoneyCleaningScene::buildInsects() {
    // Spiders and flies go into one list and one build call, so a single done callback covers them
    // all.
    std::vector<InsectRow> rows = crawlingSpiders(body_, 5);
    for (int i = 0; i < 5; ++i)
        rows.push_back({.kind = InsectKind::Flying,
                        .picture = "fly_frame_1.png",
                        .sheet = kFlySheet,
                        .legs = {2, "fly_frame_%d.png", 0.1f, false},
                        .z = 2});
    insects_.build(this, {.insects = rows, .done = [this] { InsectsGone(); }});
}

// --- touch down ---

void PoneyCleaningScene::ccTouchesBegan(const Touches& touches) {
    // Only the first touch counts; further fingers are ignored here and in the move and up
    // handlers.
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    if (frame.tryNextButton(p, NextOn::TouchDown)) return;
    if (frame.tryHomeButton(p)) return;
    // Unlike the next and home buttons, this one does not end the handling: the same touch still
    // goes on to the insects, shirt, plucker and tools.
    stagekit::tryMoreAppsButton(moreApps_, p, DressupScene::developerPageAddress);
    insects_.swat(p);
    shirt_.pick(p);
    thorns_.touchDown(p);
    tools.touchDown(p);
}

// --- touch move ---

void PoneyCleaningScene::ccTouchesMoved(const Touches& touches) {
    // The touch is offered to every piece without asking which one is in use; each has to decide
    // for itself whether it is being dragged.
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.followTouch(p);
    thorns_.touchMove(p);
    tools.touchMove(p);
    shirt_.drag(p);
}

// --- touch up ---

void PoneyCleaningScene::ccTouchesEnded(const Touches& touches) {
    if (touches.empty()) return;
    Vec2 p = touches[0]->getLocation();
    figure.returnEyes();
    shirt_.release();
    thorns_.touchUp();
    tools.touchUp(p);
}

// --- the shake ---

void PoneyCleaningScene::didAccelerate(const Acceleration& a) { thorns_.accelerate(a); }

// --- the screen's own steps ---

void PoneyCleaningScene::InsectsGone() {
    // The shirt step starts here, once the insects' done callback has fired.
    shirt_.BucketMovesIn();
    BabyGetshappy();
}

// The basket has the shirt: the tool tray rises and the three panels slide in one after another.
void PoneyCleaningScene::ShirtInBasket() {
    // The tray's centre rises from half its height below the edge to half its height above it. A
    // tray 100 high goes from y -50 to y 50 and ends flush with the bottom.
    toolTray_->runAction(MoveTo::create(0.5, {toolTray_->getPositionX(), 0.5f * toolTray_->getContentSize().height}));
    // The last number is the delay. At 0.5, 1.0 and 1.5 seconds each half-second slide starts as
    // the one before ends, the first just after the tray has risen, and all is in place after 2
    // seconds.
    frame.slideIn(pluckerPanel_, {100.96399f, 68.17648f}, 0.5, 0.5);
    frame.slideIn(scissors_.panel, {298.11792f, 66.46356f}, 0.5, 1.0);
    frame.slideIn(gloves_.panel, {520.08545f, 69.50275f}, 0.5, 1.5);
}

// One tuft per move event: the first uncut tuft under the cut point is snipped and falls.
void PoneyCleaningScene::CutTufts() {
    // The marker's position is relative to the scissors, so it is converted to world space before
    // it is tested against tufts on the body and head.
    Vec2 point = scissors_.tool->convertToWorldSpace(cutPoint_->getPosition());
    for (int i = 0; i < kTufts; ++i) {
        Sprite* tuft = tufts_[i];
        // The opacity test also skips tufts that are still falling, so no tuft is counted twice.
        if (tuft->getOpacity() != 255 || !hit(tuft, point)) continue;
        ++tuftsCut_;
        tuft->setOpacity(kTuftCut);
        // Opacity is used here because the released handler works on visibility; the two settings
        // do not overwrite each other.
        tuftArrows_[i]->setOpacity(0);
        Audio::instance().playEffect("sounds/scissor.mp3");
        // The snip is only decoration: without an animation the cut still counts and the tuft
        // still falls.
        if (FrameAnimation* snip = Animation(2, "scissor big_%d.png", 0.15f, true))
            scissors_.tool->runAction(Animate::create(snip));
        // The tuft waits 0.15 seconds, falls 500 units in one second and is hidden, so the
        // callback comes about 1.15 seconds after the cut.
        tuft->runAction(Sequence::create({DelayTime::create(0.15), MoveBy::create(1.0, {0, -500}), Hide::create(),
                                          CallFunc::create([this] { ScissorStartDragAgain(); })}));
        return;
    }
}

// The fallen tuft hands the scissors back to the finger; scissors already put away stay away.
void PoneyCleaningScene::ScissorStartDragAgain() {
    // The finger may have lifted during the fall, so visibility is checked first; without it a
    // late callback would set the tag on scissors already put away.
    if (scissors_.tool->isVisible()) scissors_.tool->setTag(1);
}
