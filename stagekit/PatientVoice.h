// The patient voice: one sound per patient number, some with a random variant of two files.
// Every stage screen plays the row of the patient it shows; the caller restarts its tick burst
// first where its row says so (StageValues::voiceRestartsBurst). One-shot effects, never looped.
#pragma once
#include <string>

namespace stagekit {

// The voice file pattern of a patient ("%d" = the random variant 1 or 2); "" for no voice.
std::string voicePattern(int patient);
// The variant number from one draw of the standard library's rand(): r = rand() as single precision
// times 2^-31, n = integer part of r x 99, variant = n mod 2 + 1.
int voiceVariant(int randValue);
// The file played for a patient now (draws rand() when the voice has variants).
std::string voiceFile(int patient);
// Plays it (nothing for an unknown patient).
void playPatientVoice(int patient);

}  // namespace stagekit
