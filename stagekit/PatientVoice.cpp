// Patient voices by patient number (see PatientVoice.h).
#include "stagekit/PatientVoice.h"

#include <cstdlib>

#include "core/Patients.h"
#include "engine/audio.h"
#include "stagekit/Layout.h"

namespace stagekit {

// An unknown patient gives a null record, which becomes an empty pattern; playPatientVoice takes
// that as silence.
std::string voicePattern(int patient) {
    const gamestate::Patient* p = gamestate::patient(patient);
    return p ? p->stageVoice : std::string();
}

// A draw of 0 gives n = 0 and variant 1; a draw of 1073741824 gives r = 0.5, n = 49 and variant 2.
int voiceVariant(int randValue) {
    float r = float(randValue) * (1.0f / 2147483648.0f);  // single precision, as the draw is defined
    int n = int(r * 99);
    return n % 2 + 1;
}

std::string voiceFile(int patient) {
    std::string pattern = voicePattern(patient);
    // Returns before rand() is called, so a voice without variants does not advance the random
    // sequence.
    if (pattern.find("%d") == std::string::npos) return pattern;
    return withNumber(pattern, voiceVariant(std::rand()));
}

void playPatientVoice(int patient) {
    std::string file = voiceFile(patient);
    if (!file.empty()) engine::Audio::instance().playEffect(file);
}

}  // namespace stagekit
