// The game's saved progress and its patients: the star balance ("stars", 2 when absent) and the
// unlocked patients ("characterlock%d", locked when absent), kept in the settings store and
// flushed after every write; the patient table (number, name, unlock price) as data.
// The game-state variables that screens hand to each other live as static members of the
// screens that own them (SelectionScene::characterseleted, StoryDialogueScene::SCENETAG, ...).
#pragma once

namespace gamestate {

struct Patient {
    int number;        // 1..7
    const char* name;  // as the analytics events spell it
    int price;         // unlock price in stars
};

inline constexpr int kPatientCount = 7;
inline constexpr int kStartingStars = 2;  // the balance of a fresh install

// 1 Trixie, 2 Luna, 3 Buddy, 4 Max, 5 Sandy, 6 Lola, 7 Sammy (prices are not in patient order).
inline constexpr Patient kPatients[kPatientCount] = {
    {1, "Trixie", 1},
    {2, "Luna",   5},
    {3, "Buddy",  2},
    {4, "Max",    4},
    {5, "Sandy",  3},
    {6, "Lola",   7},
    {7, "Sammy",  6},
};

// The patient with this number, or nullptr outside 1..7.
const Patient* patient(int number);

// --- stars ---
int starBalance();  // "stars", 2 when absent
int earnStar();     // balance + 1, stored and flushed; returns the new balance
// Spends `price` stars: false (nothing written) when the balance is below the price; otherwise
// stores balance - price and flushes. The balance never goes below zero.
bool spendStars(int price);

// --- patients ---
bool isUnlocked(int number);    // "characterlock%d" is true
void markUnlocked(int number);  // sets "characterlock%d" to true and flushes

}  // namespace gamestate
