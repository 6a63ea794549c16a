// The star flight: the reward animation every star reward plays. A star appears in the middle of
// the screen, waits, then spins and shrinks on its way to the star badge; when it lands the badge
// pulses, its number is rewritten with the stored balance and a chime plays. One shared piece,
// used by patient selection, the mini-game menu, the four arcade games and the dress-up screen.
//
// How to use it (the reward itself is stored by the caller, e.g. gamestate::earnStar(), and the
// caller switches its touch off before the flight):
//
//     starflight::Nodes nodes{.screen = this, .dimmer = dimmer_, .badge = badge_, .count = count_};
//     // StartStarMovBackAnimation():
//     starflight::launch(starflight::kWhackPets, nodes, [this] { StarsMoveBackAnimCompleted(); });
//     // StarsMoveBackAnimCompleted():
//     starflight::land(starflight::kWhackPets, nodes);
//
// or, when the screen has nothing of its own to do in between, starflight::fly(style, nodes).
//
// Timing: the star waits kLaunchDelay (0.7 s), flies kFlightTime (1.5 s); the landing then runs
// at once. The flight does not store stars and does not switch touch off; landing switches the
// screen's touch on again.
#pragma once
#include <functional>

#include "engine/math.h"

namespace engine {
class Layer;
class Node;
class Sprite;
class LabelBMFont;
}  // namespace engine

namespace starflight {

// What differs from screen to screen (one row per rewarding screen below).
struct Style {
    const char* picture;          // the star
    engine::Vec2 target;          // where it lands: the star icon at the left end of the badge
    bool dimmerAtStart;           // show the dimmer when the star appears
    bool hideDimmerAfterLanding;  // true: hide the dimmer 1 s after landing; false: show it at landing
    const char* landingSound;     // played when the number is rewritten
};

inline constexpr const char* kStarPicture = "selectionscene/characterunlock/star_for particle.png";
inline constexpr const char* kChime = "sounds/task complete task.mp3";

// clang-format off
// Rows: star picture, target, dimmer at start, dimmer hidden after landing, landing sound.
inline constexpr Style kSelection{kStarPicture, {269.58954f, 798}, true, true, kChime};
inline constexpr Style kMinigameMenu{kStarPicture, {269.58954f, 813}, true, true, kChime};
inline constexpr Style kDressup{kStarPicture, {269.58954f, 798}, true, false, kChime};
inline constexpr Style kCatchFruits{kStarPicture, {269.58954f, 798}, false, false, kChime};
inline constexpr Style kWhackPets{kStarPicture, {269.58954f, 798}, true, false, kChime};
inline constexpr Style kPopBalloons{"popbaloonminigame/star_for particle.png", {269.58954f, 798}, false, false,
                                    "popbaloonminigame/task complete task.mp3"};
inline constexpr Style kCarRacing{kStarPicture, {269.58954f, 798}, true, false, kChime};
// clang-format on

inline constexpr engine::Vec2 kStart{332.0554f, 412.02612f};  // where the star appears
inline constexpr int kStarZ = 5;
inline constexpr float kStartScale = 1.25f;
inline constexpr float kEndScale = 0.5f;
inline constexpr double kLaunchDelay = 0.7;
inline constexpr double kFlightTime = 1.5;

// The screen's own nodes the flight touches. Only `screen` is required.
struct Nodes {
    engine::Layer* screen = nullptr;       // the star is added to it; its touch is switched on at landing
    engine::Node* dimmer = nullptr;        // shown / hidden as the style says
    engine::Node* badge = nullptr;         // pulses at landing (to 1.1 in 0.1 s, back to 1 in 0.1 s)
    engine::LabelBMFont* count = nullptr;  // set to the stored balance at landing
};

// StartStarMovBackAnimation: adds the star at kStart (z 5, scale 1.25), shows the dimmer if the
// style says so; after 0.7 s the star moves to the target in 1.5 s while it spins by 359 degrees
// three times (0.5 s each) and scales to 0.5; then it hides and `arrived` runs. Returns the star.
engine::Sprite* launch(const Style& style, const Nodes& nodes, std::function<void()> arrived);

// StarsMoveBackAnimCompleted: the dimmer (shown, or hidden after 1 s), touch on, badge pulse,
// number := stored balance, landing sound.
void land(const Style& style, const Nodes& nodes);

// launch() followed by land() on arrival, then `afterLanding` if given.
engine::Sprite* fly(const Style& style, const Nodes& nodes, std::function<void()> afterLanding = {});

}  // namespace starflight
