// The per-screen values table against the game's own list of stage screens: one row for each of
// the 21 stage screens and the dress-up screen, with the tick count, burst, next button and home
// button that screen shows; and the patient voice's random variant.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "stagekit/PatientVoice.h"
#include "stagekit/StageValues.h"

using namespace stagekit;

namespace {

// One line per screen: ticks needed, what a tick does (b burst, h happy reaction, - nothing),
// the next button's phase (u up, d down) and transition (- none, s slide, r rotate-and-zoom),
// whether the next button goes dark, home's rating / stop effects / button sound (y or n), the
// tick burst (- none, else its y; x is always 320) and the ambient glow (g).
struct Expected {
    const char* screen;
    int patient, stage;
    const char* values;
};
// clang-format off
const Expected kScreens[] = {
    {"CleaningScene", 1, 1, "4 b u - . ynn 480 ."},
    {"CheckupScene", 1, 2, "4 b u - . ynn 480 ."},
    {"TreatmentScene", 1, 3, "3 b u r . ynn 480 ."},
    {"GirafeCleaningScene", 2, 1, "3 - d s D nyy - g"},
    {"GirafeCheckupScene", 2, 2, "3 b d s D yyy 480 g"},
    {"GirafeTreatmentScene", 2, 3, "3 b d r D yyy 480 g"},
    {"LionCleaningScene", 3, 1, "3 h d s . yyn 320 g"},
    {"LionCheckupScene", 3, 2, "4 h d s . yyn 320 g"},
    {"LionTreatmentScene", 3, 3, "3 h d r . yyn 320 g"},
    {"MonkeyCleaningScene", 4, 1, "4 - d s . yny 320 g"},
    {"MonkeyCheckupScene", 4, 2, "3 - d s . yny 320 g"},
    {"MonkeyTreatmentScene", 4, 3, "3 - d r . yny 320 g"},
    {"TurtleCleaningScene", 5, 1, "3 - d s D yyn 425 ."},
    {"TurtleCheckupScene", 5, 2, "3 - d s D yyn 425 ."},
    {"TurtleTreatmentScene", 5, 3, "2 - d r D yyn 425 ."},
    {"PoneyCleaningScene", 6, 1, "3 - d s D yyy - ."},
    {"PoneyCheckupScene", 6, 2, "3 - d s D yyy - ."},
    {"PoneyTreatmentScene", 6, 3, "3 - d r D yyy 425 ."},
    {"PandaCleaningScene", 7, 1, "3 - d s D yyy - ."},
    {"PandaCheckupScene", 7, 2, "3 - d s D yyy 480 ."},
    {"PandaTreatmentScene", 7, 3, "3 - d r D ynn - ."},
};
// clang-format on

std::string describe(const StageValues& v) {
    auto yn = [](bool b) { return b ? 'y' : 'n'; };
    std::string s = std::to_string(v.ticksNeeded) + " ";
    s += v.burstOnTick == TickBurst::Burst ? 'b' : v.burstOnTick == TickBurst::HappyReaction ? 'h' : '-';
    s += v.nextOn == NextOn::TouchUp ? " u " : " d ";
    s += v.nextTransition == NextTransition::None ? '-' : v.nextTransition == NextTransition::SlideInRight ? 's' : 'r';
    s += v.nextGoesDark ? " D " : " . ";
    s += {yn(v.homeRating), yn(v.homeStopsEffects), yn(v.homeButtonSound)};
    if (v.hasTickBurst && v.burstPosition.x == 320)
        s += " " + std::to_string(int(v.burstPosition.y));
    else
        s += v.hasTickBurst ? " ?" : " -";
    s += v.hasGlow ? " g" : " .";
    return s;
}

TEST(StageValuesTable, HoldsEveryStageScreenOnceWithItsValues) {
    std::set<std::string> names;
    for (const StageValues& row : allStageValues()) EXPECT_TRUE(names.insert(row.screen).second) << row.screen;
    EXPECT_EQ(allStageValues().size(), std::size(kScreens) + 1) << "21 stage screens and the dress-up screen";

    for (const Expected& e : kScreens) {
        SCOPED_TRACE(e.screen);
        const StageValues& v = stageValues(e.screen);
        EXPECT_STREQ(v.screen, e.screen);
        EXPECT_EQ(v.patient, e.patient);
        EXPECT_EQ(v.stage, e.stage);
        EXPECT_EQ(v.nextStage, e.stage + 1);
        EXPECT_EQ(describe(v), e.values);
        // Only Trixie's screens have two lips, the idle mouth and a home button that answers hidden.
        EXPECT_EQ(v.trixieLips, e.patient == 1);
        EXPECT_EQ(v.homeOnlyWhileVisible, e.patient != 1);
        EXPECT_EQ(v.hasHappyReaction, e.patient != 1);
    }

    const StageValues& dress = stageValues("DressupScene");
    EXPECT_EQ(dress.stage, 4);
    EXPECT_EQ(dress.patient, 0) << "the selected patient";
    EXPECT_EQ(dress.ticksNeeded, 4);
}

TEST(StageValuesTable, SingleAndTwoPieceFiguresAndEyeWhites) {
    const std::set<std::string> single = {"CleaningScene",       "CheckupScene",       "TreatmentScene",
                                          "MonkeyCleaningScene", "MonkeyCheckupScene", "MonkeyTreatmentScene",
                                          "PoneyTreatmentScene"};
    for (const StageValues& v : allStageValues())
        EXPECT_EQ(v.shape == FigureShape::SinglePiece, single.count(v.screen) == 1) << v.screen;

    struct Whites {
        const char* screen;
        int patient;
        float scale;
    };
    for (Whites w : {Whites{"MonkeyCheckupScene", 4, 1.1f}, Whites{"DressupScene", 4, 1.0f},
                     Whites{"GirafeCleaningScene", 2, 1.1f}, Whites{"DressupScene", 6, 1.1f},
                     Whites{"LionCleaningScene", 3, 1.0f}, Whites{"CleaningScene", 1, 1.0f}}) {
        EXPECT_FLOAT_EQ(eyeWhitesFor(stageValues(w.screen), w.patient).scale, w.scale) << w.screen << " " << w.patient;
    }
    EXPECT_STREQ(patientEyeWhites(1).picture, "character/eyeballs/eyeback.jpg");
    EXPECT_STREQ(patientEyeWhites(7).picture, "character/eyeballs/sammy_eyes white area.jpg");
}

TEST(StageValuesTable, AnUnknownScreenGetsANeutralRow) {
    const StageValues& v = stageValues("NoSuchScene");
    EXPECT_STREQ(v.screen, "");
    EXPECT_EQ(v.nextStage, 0);
}

// The variant of a voice with two files: r = rand() as single precision x 2^-31, n = the integer
// part of r x 99, variant n mod 2 + 1.
TEST(PatientVoice, TheVariantFollowsTheRandomDraw) {
    struct Case {
        int randValue, variant;
    };
    // Midpoints of n = 0, 1, 2, 3 and 98, and the largest draw (n = 99 after rounding to float).
    for (Case c : {Case{0, 1}, Case{10845877, 1}, Case{32537631, 2}, Case{54229385, 1}, Case{75921139, 2},
                   Case{2136637030, 1}, Case{2147483647, 2}}) {
        EXPECT_EQ(voiceVariant(c.randValue), c.variant) << c.randValue;
    }
    EXPECT_EQ(voicePattern(2), "sounds/poneyhappysound%d.mp3");
    EXPECT_EQ(voicePattern(1), "sounds/elf_general sound.mp3");
    EXPECT_EQ(voiceFile(3), "sounds/Lion_Selection.mp3");
    EXPECT_EQ(voicePattern(8), "");
}

}  // namespace
