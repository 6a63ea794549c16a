// The patient table: each patient's facts in one row, read by every screen that needs them (the
// selection's prices, the analytics names, the voices on the stage and dress-up screens, the eye
// whites behind the eyeballs). Patient numbers are 1..7: 1 Trixie, 2 Luna, 3 Buddy, 4 Max,
// 5 Sandy, 6 Lola, 7 Sammy (prices are not in patient order).
#pragma once

namespace gamestate {

struct Patient {
    int number;                // 1..7
    const char* name;          // as the analytics events spell it
    int price;                 // unlock price in stars
    const char* stageVoice;    // the voice on the stage screens ("%d" = variant 1 or 2)
    const char* dressupVoice;  // the voice on the dress-up screen ("%d" = variant 1 or 2)
    const char* eyeWhites;     // the picture behind the eyeballs
    float eyeWhitesScale;      // its scale, where a screen's row gives none
};

inline constexpr int kPatientCount = 7;

// clang-format off
inline constexpr Patient kPatients[kPatientCount] = {
    {1, "Trixie", 1, "sounds/elf_general sound.mp3", "sounds/cat.mp3",                "character/eyeballs/eyeback.jpg",                     1},
    {2, "Luna",   5, "sounds/poneyhappysound%d.mp3", "sounds/poneyhappysound%d.mp3", "character/eyeballs/giraffe_eyes white area.png",     1.1f},
    {3, "Buddy",  2, "sounds/Lion_Selection.mp3",    "sounds/Lion_Selection.mp3",    "character/eyeballs/lion_eyes white area.jpg",        1},
    {4, "Max",    4, "sounds/Monkey_Selection.mp3",  "sounds/Monkey_Selection.mp3",  "character/eyeballs/monkey_eyes-area_cleaning.jpg",   1},
    {5, "Sandy",  3, "sounds/grinch_aa.mp3",         "sounds/grinch_aa.mp3",         "character/eyeballs/sandy_eyes white area.png",       1},
    {6, "Lola",   7, "sounds/poneyhappysound%d.mp3", "sounds/poneyhappysound%d.mp3", "character/eyeballs/pony_eyes white area.png",        1.1f},
    {7, "Sammy",  6, "sounds/grinch_aa.mp3",         "sounds/grinch_aa.mp3",         "character/eyeballs/sammy_eyes white area.jpg",       1},
};
// clang-format on

// The patient with this number, or nullptr outside 1..7.
inline const Patient* patient(int number) {
    return number >= 1 && number <= kPatientCount ? &kPatients[number - 1] : nullptr;
}

}  // namespace gamestate
