// The game's saved progress and its patients: the star balance ("stars", 2 when absent) and the
// unlocked patients ("characterlock%d", locked when absent), kept in the settings store and
// flushed after every write; the patient table (number, name, unlock price) as data.
// The game-state variables that screens hand to each other are owned by the screens that name
// them (SelectionScene::characterseleted, StoryDialogueScene::SCENETAG): those members refer to
// the variables here, so the floor below the app's screens can read and set them too.
#pragma once
#include "core/Patients.h"

namespace gamestate {

// The patient being treated, 1..7 (`SelectionScene::characterseleted`).
extern int characterseleted;
// The stage the story screen introduces and opens next, 1..4 (`StoryDialogueScene::SCENETAG`).
extern int SCENETAG;

inline constexpr int kStartingStars = 2;  // the balance of a fresh install

// --- stars ---
int starBalance();  // "stars", 2 when absent
int earnStar();     // balance + 1, stored and flushed; returns the new balance
// Spends `price` stars: false (nothing written) when the balance is below the price; otherwise
// stores balance - price and flushes. The balance never goes below zero.
bool spendStars(int price);
// Buys a patient: the price spent and the patient unlocked in one durable write, so a stop at any
// moment leaves both or neither. False (nothing written) when the stars do not pay the price.
bool buyPatient(int number, int price);

// --- patients ---
bool isUnlocked(int number);    // "characterlock%d" is true
void markUnlocked(int number);  // sets "characterlock%d" to true and flushes

}  // namespace gamestate
