// Patient selection (see SelectionScene.h): layout tables, the two touch passes over the
// patients, the unlock dialogue and earn-more popup, unlocking, and the rewarded-video star.
#include "app/SelectionScene.h"

#include <string>

#include "app/MenuScene.h"
#include "app/MinigameMenuLink.h"
#include "app/StoryDialogueScene.h"
#include "core/GameState.h"
#include "core/ScreenLayout.h"
#include "core/StarFlight.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/transitions.h"
#include "host/AdManager.h"
#include "host/AnalyticsManager.h"

namespace {

using engine::Vec2;

// Where each patient stands on the grid; badge, hand and eyes are in the patient's own space.
struct PatientSpot {
    Vec2 position;
    float scale;
    Vec2 badge, hand, eyes;
};
// Row n - 1 belongs to patient n, so the rows must keep the order of gamestate::kPatients. Patient
// 3, for example, reads row 2: position (521.712, 741.563), scale 1.0.
const PatientSpot kSpots[gamestate::kPatientCount] = {
    {{263.919f, 665.250f}, 0.95f, {88.779f, 71.915f}, {150.101f, 81.893f}, {86.881f, 147.150f}},
    {{530.624f, 466.082f}, 0.9f, {106, 91}, {156.029f, 91.556f}, {104.472f, 192.734f}},
    {{521.712f, 741.563f}, 1.0f, {85.907f, 78.006f}, {154.087f, 81.623f}, {85.561f, 181.535f}},
    {{332.828f, 395.672f}, 1.0f, {100.839f, 92.833f}, {167.097f, 94.948f}, {99.460f, 196.468f}},
    {{109.203f, 463.686f}, 0.95f, {92.972f, 85.837f}, {140.036f, 107.015f}, {84.971f, 215.574f}},
    {{506.189f, 169.283f}, 0.95f, {88.806f, 79.829f}, {166.063f, 108.461f}, {94.098f, 206.220f}},
    {{156.998f, 168.997f}, 0.95f, {100, 80}, {157.046f, 116.566f}, {101.013f, 191.935f}},
};

// Tags are looked up among the children of one patient sprite, so the same two values serve all
// the patients. They do not clash with the patient numbers, which are tags on the patient sprites
// themselves.
constexpr int kBadgeTag = 1;
constexpr int kHandTag = 2;
constexpr int kHiddenEyesPatient = 5;  // Sandy's closed eyes are not shown on the grid

constexpr const char* kClick = "sounds/birthday_candle pick up.mp3";
constexpr const char* kWhoosh = "sounds/tool_comes in-1.mp3";
constexpr const char* kChime = "sounds/task complete task.mp3";
constexpr const char* kEarnMorePicture = "selectionscene/earnmorestars/bg.png";
constexpr const char* kNotEnoughPicture = "selectionscene/earnmorestars/bg2.png";
constexpr const char* kUnlockStar = "selectionscene/characterunlock/star_for particle.png";

// The selection sound of each patient number.
const char* animalSound(int patient) {
    switch (patient) {
        case 1: return "sounds/cat.mp3";
        case 2:
        case 6: return "sounds/pony_selection sound.mp3";
        case 3: return "sounds/Lion_Selection.mp3";
        case 4: return "sounds/Monkey_Selection.mp3";
        case 5:
        case 7: return "sounds/grinch_aa.mp3";
        // Reached for 0, the value characterseleted gets when the mini games are opened from here.
        // PlayAnimalSound() then stays silent.
        default: return nullptr;
    }
}

std::string patientPicture(int n) { return "selectionscene/" + std::to_string(n) + ".png"; }
std::string eyesPicture(int n) { return "selectionscene/eyes/" + std::to_string(n) + ".png"; }

// Closed eyes: wait (3 + 0.75 n) s, fade in 0.1 s, stay 0.5 s, fade out 0.1 s, forever.
void blink(engine::Node* eyes, int patient) {
    using namespace engine;
    // The sequence begins with a wait, so the closed eyes must start transparent or they would
    // cover the open ones until the first blink.
    eyes->setOpacity(0);
    // The wait depends on the patient number, so the patients do not blink in step: patient 1
    // waits 3.75 s and repeats every 4.45 s, patient 7 waits 8.25 s and repeats every 8.95 s.
    eyes->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(3 + 0.75 * patient), FadeIn::create(0.1), DelayTime::create(0.5), FadeOut::create(0.1)})));
}

void play(const char* sound) { engine::Audio::instance().playEffect(sound); }

}  // namespace

// init() registered this screen as the ad delegate. It has to be taken off before the object goes,
// or a later ad callback would reach a destroyed screen.
SelectionScene::~SelectionScene() { ALX::sharedALX()->removeDelegate(this); }

// ---- build ----

void SelectionScene::init() {
    AdManager::getinstance()->showBannerAdd();
    AnalyticsManager::getinstance()->SendAnalyticsInfo("Character_Selection_ScreenLoad");

    layout::sprite(this, "selectionscene/bg.jpg", 320, 480, 0);
    layout::banner(this);
    buildPatients();
    buildPanels();

    // Registered after both build steps, because a watched video leads to the star flight, which
    // uses nodes made in buildPanels().
    ALX::sharedALX()->setDelegate(this);
    setTouchEnabled(true);
    setKeypadEnabled(true);
}

// Builds the grid in table order, so patients_[n - 1] is patient n; unlockcharacter() relies on
// this. Badge, hand and eyes are children of the patient sprite and therefore move and scale with
// it.
void SelectionScene::buildPatients() {
    using namespace engine;
    for (const gamestate::Patient& patient : gamestate::kPatients) {
        const int n = patient.number;
        const PatientSpot& spot = kSpots[n - 1];
        Sprite* sprite = layout::sprite(this, patientPicture(n), spot.position.x, spot.position.y, 1);
        sprite->setScale(spot.scale);
        sprite->setTag(n);
        patients_.push_back(sprite);

        Sprite* badge = layout::sprite(sprite, "selectionscene/animal_cost_bg.png", spot.badge.x, spot.badge.y, 1);
        badge->setTag(kBadgeTag);
        // From here on the badge's visibility stands for the lock: both touch passes read it
        // instead of the store. Whatever unlocks a patient must also hide the badge, as
        // unlockcharacter() does.
        badge->setVisible(!gamestate::isUnlocked(n));
        layout::label(badge, std::to_string(patient.price), layout::kScoreFont, 52.262f, 17.234f, 0.5f, 1);

        Sprite* hand = layout::sprite(sprite, "selectionscene/hand.png", spot.hand.x, spot.hand.y, 2);
        hand->setTag(kHandTag);
        hand->setVisible(false);
        hand->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(0.5, 0.9f), ScaleTo::create(0.5, 1)})));

        Sprite* eyes = layout::sprite(sprite, eyesPicture(n), spot.eyes.x, spot.eyes.y, 1);
        blink(eyes, n);
        if (n == kHiddenEyesPatient) eyes->setVisible(false);
    }
}

void SelectionScene::buildPanels() {
    using namespace engine;
    home_ = layout::sprite(this, "dressupscene/homebtn.png", 58.067f, 798, 0);

    ParticleSystem* glow = ParticleSystem::create("cleaningscene/glowwormparticle.plist");
    glow->setPosition(320, 480);
    glow->setStartColor({1, 1, 0, 0.75f});
    glow->setEndColor({1, 1, 0, 0.25f});
    addChild(glow, 1);

    // Order 5 keeps the star balance above the dimmers, which sit at 2 and 3, so it stays bright
    // while a dialogue is open.
    starDisplay_ = layout::sprite(this, "selectionscene/total stars_hud_bg.png", 321.693f, 798, 5);
    plus_ = layout::sprite(starDisplay_, "selectionscene/plus_btn.png", 153.742f, 33.850f, 1);
    starCount_ = layout::label(starDisplay_, std::to_string(gamestate::starBalance()), layout::kScoreFont, 99.167f,
                               27.162f, 0.7f, 1);

    earnDimmer_ = layout::sprite(this, "selectionscene/characterunlock/black_bg.png", 320, 480, 3);
    earnDimmer_->setVisible(false);
    earnPopup_ = layout::sprite(this, kEarnMorePicture, 320, 417.190f, 5);
    // The popup is built once and lives for the whole screen. Scale 0 means closed, and opening or
    // closing it is only a ScaleTo; its buttons are children and shrink with it.
    earnPopup_->setScale(0);
    playMiniGames_ =
        layout::sprite(earnPopup_, "selectionscene/earnmorestars/Play MiniGames_btn.png", 260, 206.117f, 1);
    earnClose_ = layout::sprite(earnPopup_, "selectionscene/characterunlock/close_btn.png", 491.737f, 634.683f, 1);

    flightDimmer_ = layout::sprite(this, "dressupscene/blackbg.png", 320, 480, 2);
    flightDimmer_->setVisible(false);
}

// ---- touch ----

bool SelectionScene::unlockDialogOpen() const { return unlockDialog_ && unlockDialog_->getScale() > 0; }
// A popup still shrinking counts as open. earnPopup_ needs no null check because buildPanels()
// makes it, while the unlock dialogue does not exist before the first locked patient is tapped.
bool SelectionScene::earnPopupOpen() const { return earnPopup_->getScale() > 0; }

// One touch runs through all the steps below in order, with no early return between them, so a
// step can change the state that later ones read. Patients come first, to jump or open a dialogue,
// and the visit comes last, after the buttons have had their say.
void SelectionScene::ccTouchesBegan(const engine::Touches& touches) {
    if (touches.empty()) return;
    const Vec2 p = touches[0]->getLocation();

    touchPatients(p);

    if (layout::hit(home_, p)) {
        AdManager::getinstance()->ShowRatingDialogue();
        play(kClick);
        leave(engine::TransitionFade::create(1.0, MenuScene::scene(), {0, 0, 0}));
    }

    touchUnlockButton(p);

    if (unlockDialog_ && layout::hit(unlockClose_, p)) {
        play(kClick);
        // Opening the gate here does not let this same touch start a visit: the dialogue has only
        // begun to shrink, its scale is still above 0, and startVisit() checks that.
        patientTapGate_ = true;
        unlockDimmer_->setVisible(false);
        shrinkUnlockDialog(0.2);
    }

    if (layout::hit(earnClose_, p)) {
        play(kClick);
        // This also reopens the gate after a failed purchase, which leaves it shut while the popup
        // is up.
        patientTapGate_ = true;
        earnDimmer_->setVisible(false);
        earnPopup_->runAction(engine::ScaleTo::create(0.2, 0));
    }

    if (layout::hit(plus_, p)) {
        play(kClick);
        play(kWhoosh);
        openEarnMorePopup(kEarnMorePicture);
    }

    startVisit(p);
}

// First pass: a locked patient opens its unlock dialogue, an unlocked one jumps and speaks.
void SelectionScene::touchPatients(Vec2 p) {
    for (engine::Sprite* sprite : patients_) {
        if (!layout::hit(sprite, p)) continue;
        // Tested again for each sprite, because a locked patient earlier in the loop shuts the
        // gate. Two overlapping locked patients therefore open one dialogue, not two.
        if (unlockDialogOpen() || earnPopupOpen() || !patientTapGate_ || visitLoading_) continue;
        const int n = sprite->getTag();
        if (sprite->getChildByTag(kBadgeTag)->isVisible()) {
            engine::log("show unlock dialogue");
            ShowCharacterUnlock(n);
            // The new dialogue is still at scale 0, so unlockDialogOpen() would say no for the
            // rest of this touch. The gate is what holds back the remaining patients and
            // startVisit().
            patientTapGate_ = false;
            // touchUnlockButton() sells the patient named here, so it has to match the one shown
            // in the dialogue.
            characterseleted = n;
        } else {
            // The jump is immediate. startVisit(), later in the same touch, brings the first
            // unlocked patient under the finger down to 1 within 0.1 s.
            sprite->setScale(1.2f);
            characterseleted = n;
            PlayAnimalSound();
        }
    }
}

void SelectionScene::touchUnlockButton(Vec2 p) {
    if (!unlockDialog_ || !layout::hit(unlockButton_, p)) return;
    // A patient already paid for (a second tap while the dialogue shrinks) is not sold again.
    if (gamestate::isUnlocked(characterseleted)) return;
    play(kClick);
    // ShowCharacterUnlock() stored the price as the button's tag, so the price charged is the one
    // shown on the button.
    const int price = unlockButton_->getTag();
    // With the 2 starting stars, Trixie (1) or Buddy (2) can be bought, while Luna (5) ends in the
    // else branch.
    if (gamestate::buyPatient(characterseleted, price)) {
        shrinkUnlockDialog(0.2);
        unlockDimmer_->setVisible(false);
        unlockcharacter(characterseleted);
        PlayAnimalSound();
        // The badge is already hidden by now, so the patient counts as unlocked. The shrinking
        // dialogue, still above scale 0, keeps this touch from opening the visit at once.
        patientTapGate_ = true;
        engine::log("congratulations ***********");
    } else {
        engine::log("you do not have enough stars ***********");
        earnPopup_->setTexture(kNotEnoughPicture);
        shrinkUnlockDialog(0.1);
        unlockDimmer_->setVisible(false);
        earnPopup_->runAction(engine::ScaleTo::create(0.2, 1));
        earnDimmer_->setVisible(true);
        play(kWhoosh);
        // Patients stay out of reach until the popup's close button sets the gate again.
        patientTapGate_ = false;
    }
}

// Second pass: the first unlocked patient under the touch opens its visit half a second later.
void SelectionScene::startVisit(Vec2 p) {
    // The same four conditions as in touchPatients(), tested anew because the button steps in
    // between may have changed them.
    if (unlockDialogOpen() || earnPopupOpen() || !patientTapGate_ || visitLoading_) return;
    for (engine::Sprite* sprite : patients_) {
        if (!layout::hit(sprite, p) || sprite->getChildByTag(kBadgeTag)->isVisible()) continue;
        sprite->runAction(engine::ScaleTo::create(0.1, 1));
        // Set before the half-second wait, so further taps cannot queue a second LoadLevel().
        visitLoading_ = true;
        // Kept apart from characterseleted: where unlocked patients overlap, the first pass leaves
        // the last one hit in characterseleted, while the visit belongs to the first.
        visitPatient_ = sprite->getTag();
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5), engine::CallFunc::create([this] { LoadLevel(); })}));
        engine::log("loaded level from touch ended *******");
        return;
    }
}

void SelectionScene::ccTouchesEnded(const engine::Touches& touches) {
    if (touches.empty()) return;
    if (!layout::hit(playMiniGames_, touches[0]->getLocation())) return;
    play(kClick);
    patientTapGate_ = false;
    MinigamesDialogueScene::flagselection = true;
    characterseleted = 0;
    // A visit may still be waiting out its half second. Without this flag LoadLevel() would
    // replace the mini-game menu and overwrite the 0 stored above.
    leaving_ = true;
    openMinigameMenu();
}

void SelectionScene::keyBackClicked() { leave(MenuScene::scene()); }

// The screen keeps running its actions through the home button's fade: a visit that was about to
// load when the child pressed home must not cut in and take the place of the menu.
void SelectionScene::leave(engine::Scene* next) {
    leaving_ = true;
    engine::Director::instance().replaceScene(next);
}

// ---- dialogues ----

void SelectionScene::openEarnMorePopup(const char* picture) {
    // Set on each opening, because a failed purchase leaves the not-enough-stars picture on the
    // same sprite.
    earnPopup_->setTexture(picture);
    if (unlockDialog_) {
        shrinkUnlockDialog(0.1);
        unlockDimmer_->setVisible(false);
    }
    earnPopup_->runAction(engine::ScaleTo::create(0.2, 1));
    earnDimmer_->setVisible(true);
}

// Stops the opening bounce first, so the dialogue really ends at scale 0.
void SelectionScene::shrinkUnlockDialog(double seconds) {
    unlockDialog_->stopAllActions();
    unlockDialog_->runAction(engine::ScaleTo::create(seconds, 0));
}

// Builds a fresh dialogue for one patient, since picture, price and eyes differ. Closing only
// shrinks it to scale 0; the old nodes stay until the next call removes them here. Button and
// close sprite are children of the dialogue, so their pointers must be replaced together with it.
void SelectionScene::ShowCharacterUnlock(int patient) {
    using namespace engine;
    const gamestate::Patient* info = gamestate::patient(patient);
    // An unknown number ends here, before it can index kSpots or take away the existing dialogue.
    if (!info) return;
    if (unlockDialog_) {
        unlockDialog_->removeFromParent();
        unlockDimmer_->removeFromParent();
    }
    unlockDialog_ = layout::sprite(this, "selectionscene/characterunlock/bg.png", 320, 417.190f, 4);
    unlockDialog_->setScale(0);
    unlockDimmer_ = layout::sprite(this, "selectionscene/characterunlock/black_bg.png", 320, 480, 3);

    Sprite* picture = layout::sprite(unlockDialog_, patientPicture(patient), 258.585f, 473.794f, 1);
    const Vec2 eyesAt = kSpots[patient - 1].eyes;
    // The eyes use the grid's offsets because they sit in the picture's own space. Patient 5,
    // whose eyes are hidden on the grid, does blink here.
    blink(layout::sprite(picture, eyesPicture(patient), eyesAt.x, eyesAt.y, 1), patient);

    unlockButton_ =
        layout::sprite(unlockDialog_, "selectionscene/characterunlock/unlock_btn.png", 260.343f, 275.617f, 1);
    unlockButton_->setTag(info->price);
    layout::label(unlockButton_, std::to_string(info->price), layout::kScoreFont, 183.668f, 45.790f, 1.25f, 1);
    unlockClose_ = layout::sprite(unlockDialog_, "selectionscene/characterunlock/close_btn.png", 491.737f, 634.683f, 1);

    // Grows to 1, dips to 0.8 and returns to 1, 0.6 s in all.
    unlockDialog_->runAction(
        Sequence::create({ScaleTo::create(0.2, 1), ScaleTo::create(0.2, 0.8f), ScaleTo::create(0.2, 1)}));
    play(kWhoosh);
}

// ---- unlocking and the visit ----

void SelectionScene::unlockcharacter(int patient) {
    using namespace engine;
    if (!gamestate::patient(patient)) return;  // stored with the payment (gamestate::buyPatient)
    Sprite* sprite = patients_[patient - 1];
    sprite->getChildByTag(kBadgeTag)->setVisible(false);
    sprite->getChildByTag(kHandTag)->setVisible(true);

    const Vec2 targets[] = {{619.270f, 622.941f}, {580.338f, 477.148f}, {514.267f, 261.162f}};
    for (Vec2 target : targets) {
        Sprite* star = layout::sprite(this, kUnlockStar, 269.590f, 835.649f, 5);
        star->setScale(0.55f);
        // The actions on each star run side by side and finish together at 1.5 s: the move and the
        // growth take 1.5 s, three turns of 0.5 s make 1.5 s, and the fade starts at 1.0 s and
        // lasts 0.5 s.
        star->runAction(Sequence::create({MoveTo::create(1.5, target), Hide::create()}));
        star->runAction(Repeat::create(RotateBy::create(0.5, 359), 3));
        star->runAction(ScaleTo::create(1.5, 1.1f));
        star->runAction(Sequence::create({DelayTime::create(1.0), FadeTo::create(0.5, 0)}));
    }

    // Read back from the store after the payment, so the label shows the reduced balance.
    starCount_->setString(std::to_string(gamestate::starBalance()));
    play(kChime);
}

void SelectionScene::PlayAnimalSound() {
    if (const char* sound = animalSound(characterseleted)) play(sound);
}

void SelectionScene::LoadLevel() {
    if (leaving_) return;  // home, Back or the mini games came first
    leaving_ = true;
    characterseleted = visitPatient_;  // the patient tapped, whatever was touched since
    // A visit starts at stage 1, set before the story scene is created so that it is in place when
    // that scene is built.
    StoryDialogueScene::SCENETAG = 1;
    engine::Director::instance().replaceScene(engine::TransitionSlideInR::create(1.0, StoryDialogueScene::scene()));
}

// ---- rewarded video ----

void SelectionScene::didLoadAd(const char* text) { engine::log("selection: ad loaded (%s)", text ? text : ""); }

void SelectionScene::didFailToLoadAdWithError(int code) { engine::log("selection: ad failed to load (%d)", code); }

// The star is stored as soon as the video is reported, so leaving the screen during the
// flight's delays loses nothing; the delays only stage the flight.
void SelectionScene::didWatchedFullVideo() {
    engine::log("selection: rewarded video watched");
    gamestate::earnStar();
    // The flight begins 1.5 s after the report: 1.0 s here and 0.5 s in Unlockitem(). Both waits
    // are actions of this screen.
    runAction(
        engine::Sequence::create({engine::DelayTime::create(1.0), engine::CallFunc::create([this] { Unlockitem(); })}));
}

void SelectionScene::Unlockitem() {
    engine::log("selection: star for the video");
    // Touch goes off before the second wait, so no tap can open a dialogue or leave through a
    // button while the star is about to fly.
    setTouchEnabled(false);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5), engine::CallFunc::create([this] { StartStarMovBackAnimation(); })}));
}

namespace {
starflight::Nodes flightNodes(engine::Layer* screen, engine::Node* dimmer, engine::Node* badge,
                              engine::LabelBMFont* count) {
    // Launch and landing both take their nodes from here, so they work on the same set. Designated
    // initialisers must follow the order in which starflight::Nodes declares its members.
    return {.screen = screen, .dimmer = dimmer, .badge = badge, .count = count};
}
}  // namespace

void SelectionScene::StartStarMovBackAnimation() {
    // The landing step is passed along as a callback. It captures this screen, so the screen must
    // still exist when the callback runs.
    starflight::launch(starflight::kSelection, flightNodes(this, flightDimmer_, starDisplay_, starCount_),
                       [this] { StarsMoveBackAnimCompleted(); });
}

void SelectionScene::StarsMoveBackAnimCompleted() {
    starflight::land(starflight::kSelection, flightNodes(this, flightDimmer_, starDisplay_, starCount_));
}
