// Patient voices by patient number (see PatientVoice.h).
#include "stagekit/PatientVoice.h"

#include <cstdlib>

#include "engine/audio.h"
#include "stagekit/Layout.h"

namespace stagekit {

// Chooses and plays a patient's voice. playPatientVoice() gets a name from voiceFile(), which
// looks up the pattern by patient number and fills in a random variant where it holds "%d"; a
// number outside 1 to 7 gives an empty name and no sound.
std::string voicePattern(int patient) {
    static const char* const table[] = {
        "sounds/elf_general sound.mp3",      // 1 Trixie
        "sounds/poneyhappysound%d.mp3",      // 2 Luna
        "sounds/Lion_Selection.mp3",         // 3 Buddy
        "sounds/Monkey_Selection.mp3",       // 4 Max
        "sounds/grinch_aa.mp3",              // 5 Sandy
        "sounds/poneyhappysound%d.mp3",      // 6 Lola
        "sounds/grinch_aa.mp3",              // 7 Sammy
    };
    if (patient < 1 || patient > 7) return {};
    return table[patient - 1];
}

int voiceVariant(int randValue) {
    // For randValue 1073741824, r is 0.5, n is int(49.5) = 49 and the variant is 49 % 2 + 1 = 2.
    float r = float(randValue) * (1.0f / 2147483648.0f);  // single precision, as the draw is defined
    int n = int(r * 99);
    return n % 2 + 1;
}

std::string voiceFile(int patient) {
    std::string pattern = voicePattern(patient);
    // Voices without variants return before rand() is called, so they don't advance the random
    // sequence.
    if (pattern.find("%d") == std::string::npos) return pattern;
    return withNumber(pattern, voiceVariant(std::rand()));
}

void playPatientVoice(int patient) {
    std::string file = voiceFile(patient);
    if (!file.empty()) engine::Audio::instance().playEffect(file);
}

}  // namespace stagekit
