// The per-screen values table (see StageValues.h): one row per stage screen and the dress-up
// screen, in patient order. Columns not named in a row keep the defaults of StageValues.
#include "stagekit/StageValues.h"

#include "core/Patients.h"
#include "engine/log.h"

// The file is tables read as rows: kept one row to a few lines.
// clang-format off
namespace stagekit {

namespace {

constexpr auto Burst = TickBurst::Burst, HappyReaction = TickBurst::HappyReaction, NoBurst = TickBurst::None;
constexpr auto TouchUp = NextOn::TouchUp;
constexpr auto NoTransition = NextTransition::None, SlideInRight = NextTransition::SlideInRight,
               RotoZoom = NextTransition::RotoZoom;
constexpr auto SinglePiece = FigureShape::SinglePiece;

// Talking steps as x and y scale: kTalk90 keeps the width and presses the height to 0.9, and
// kTalkRest is the unscaled shape the rows pair it with.
constexpr ScaleStep kTalk90{1.0f, 0.9f}, kTalk95{1.0f, 0.95f}, kTalk105{1.0f, 1.05f}, kTalkRest{1.0f, 1.0f};
// Max's first aid pair: both steps are larger than the unscaled shape, and neither returns to 1.
constexpr ScaleStep kMaxTalk1{1.1f, 1.05f}, kMaxTalk2{1.1f, 1.1f};

// Trixie's three screens share one figure: single piece, two lips, no happy reaction.
StageValues trixie(const char* screen, int stage, int ticks, NextTransition transition, bool talks) {
    // Named fields must stand in the order StageValues declares them, and a field left out takes
    // its default there. Patient 1 is below the range beginStage writes, so these screens do not
    // set the selection themselves. `talks` switches the talking loop and the idle mouth loop
    // together.
    return {.screen = screen, .patient = 1, .stage = stage,
            .ticksNeeded = ticks, .burstOnTick = Burst, .nextOn = TouchUp, .nextTransition = transition,
            .nextStage = stage + 1, .nextGoesDark = false,
            .homeRating = true, .homeStopsEffects = false, .homeButtonSound = false, .homeOnlyWhileVisible = false,
            .shape = SinglePiece, .hasTalkingLoop = talks, .talkFirst = kTalk90, .talkSecond = kTalkRest,
            .showLipsBeforeTalking = false, .eyeReturnSeconds = 0.5f,
            .trixieLips = true, .hasIdleMouthLoop = talks, .hasHappyReaction = false};
}

std::vector<StageValues> buildTable() {
    std::vector<StageValues> t;
    // Trixie (1)
    t.push_back(trixie("CleaningScene", 1, 4, NoTransition, true));
    t.push_back(trixie("CheckupScene", 2, 4, NoTransition, true));
    // The last stage before dress-up: stage 3 gives nextStage 4. With `talks` false, both mouth
    // loops are off on this screen.
    t.push_back(trixie("TreatmentScene", 3, 3, RotoZoom, false));
    // Luna (2)
    t.push_back({.screen = "GirafeCleaningScene", .patient = 2, .stage = 1, .ticksNeeded = 3, .burstOnTick = NoBurst,
                 .nextTransition = SlideInRight, .nextStage = 2, .nextGoesDark = true, .homeRating = false,
                 .hasTickBurst = false, .hasGlow = true});
    // The eye ratios 12.7 and 10 replace the default 30 and 20 on Luna's checkup and treatment
    // rows; her first aid row keeps the defaults. eyeRatiosFor repeats the same pair for the
    // dress-up screen, so a change for Luna belongs in all three places.
    t.push_back({.screen = "GirafeCheckupScene", .patient = 2, .stage = 2, .ticksNeeded = 3, .burstOnTick = Burst,
                 .nextTransition = SlideInRight, .nextStage = 3, .nextGoesDark = true, .hasGlow = true,
                 .eyeRX = 12.7f, .eyeRY = 10});
    t.push_back({.screen = "GirafeTreatmentScene", .patient = 2, .stage = 3, .ticksNeeded = 3, .burstOnTick = Burst,
                 .nextTransition = RotoZoom, .nextStage = 4, .nextGoesDark = true, .hasGlow = true,
                 .eyeRX = 12.7f, .eyeRY = 10});
    // Buddy (3): ticks call the happy reaction, whose voice restarts the burst.
    for (auto [screen, stage, ticks] : {std::tuple{"LionCleaningScene", 1, 3}, std::tuple{"LionCheckupScene", 2, 4},
                                        std::tuple{"LionTreatmentScene", 3, 3}}) {
        // The transition and target follow from the stage: stage 1 slides in to stage 2, and stage
        // 3 zooms to stage 4. `screen` stays a plain pointer, which is enough because it points to
        // a string literal that lives as long as the program.
        t.push_back({.screen = screen, .patient = 3, .stage = stage, .ticksNeeded = ticks,
                     .burstOnTick = HappyReaction, .nextTransition = stage == 3 ? RotoZoom : SlideInRight,
                     .nextStage = stage + 1, .homeButtonSound = false, .burstPosition = {320, 320}, .hasGlow = true,
                     .hasTalkingLoop = true, .talkFirst = kTalk95, .talkSecond = kTalkRest,
                     .voiceRestartsBurst = true});
    }
    // Max (4): single-piece figure; the voice restarts the burst.
    t.push_back({.screen = "MonkeyCleaningScene", .patient = 4, .stage = 1, .ticksNeeded = 4, .burstOnTick = NoBurst,
                 .nextTransition = SlideInRight, .nextStage = 2, .homeStopsEffects = false,
                 .burstPosition = {320, 320}, .hasGlow = true, .shape = SinglePiece, .hasTalkingLoop = true,
                 .talkFirst = kMaxTalk1, .talkSecond = kMaxTalk2, .voiceRestartsBurst = true, .eyeWhitesScale = 1.1f});
    // Max's first aid row stands apart from this loop because it needs four ticks and has its own
    // talking steps; these two need three and stretch the height to 1.05 before resting. The eye
    // whites scale of 1.1 is the same on all three.
    for (auto [screen, stage] : {std::pair{"MonkeyCheckupScene", 2}, std::pair{"MonkeyTreatmentScene", 3}}) {
        t.push_back({.screen = screen, .patient = 4, .stage = stage, .ticksNeeded = 3, .burstOnTick = NoBurst,
                     .nextTransition = stage == 3 ? RotoZoom : SlideInRight, .nextStage = stage + 1,
                     .homeStopsEffects = false, .burstPosition = {320, 320}, .hasGlow = true, .shape = SinglePiece,
                     .hasTalkingLoop = true, .talkFirst = kTalk105, .talkSecond = kTalkRest,
                     .voiceRestartsBurst = true, .eyeWhitesScale = 1.1f});
    }
    // Sandy (5)
    for (auto [screen, stage, ticks] : {std::tuple{"TurtleCleaningScene", 1, 3}, std::tuple{"TurtleCheckupScene", 2, 3},
                                        std::tuple{"TurtleTreatmentScene", 3, 2}}) {
        // The two varying counts come from the list above: first aid and checkup need three ticks,
        // treatment two.
        t.push_back({.screen = screen, .patient = 5, .stage = stage, .ticksNeeded = ticks, .burstOnTick = NoBurst,
                     .nextTransition = stage == 3 ? RotoZoom : SlideInRight, .nextStage = stage + 1,
                     .nextGoesDark = true, .homeButtonSound = false, .burstPosition = {320, 425},
                     .hasTalkingLoop = true, .talkFirst = kTalk90, .talkSecond = kTalkRest});
    }
    // Lola (6)
    for (auto [screen, stage] : {std::pair{"PoneyCleaningScene", 1}, std::pair{"PoneyCheckupScene", 2}}) {
        // These two rows have no tick burst at all, unlike Lola's treatment row, so they also
        // leave burstPosition at its default.
        t.push_back({.screen = screen, .patient = 6, .stage = stage, .ticksNeeded = 3, .burstOnTick = NoBurst,
                     .nextTransition = SlideInRight, .nextStage = stage + 1, .nextGoesDark = true,
                     .hasTickBurst = false, .eyeRX = 15, .eyeRY = 20});
    }
    // Ticks do not restart the burst here, but the voice does: PlayCatSound calls restartBurst
    // before playing. With eye-follow off, the eye ratios need no values of their own.
    t.push_back({.screen = "PoneyTreatmentScene", .patient = 6, .stage = 3, .ticksNeeded = 3, .burstOnTick = NoBurst,
                 .nextTransition = RotoZoom, .nextStage = 4, .nextGoesDark = true, .burstPosition = {320, 425},
                 .shape = SinglePiece, .hasEyeFollow = false, .voiceRestartsBurst = true});
    // Sammy (7)
    t.push_back({.screen = "PandaCleaningScene", .patient = 7, .stage = 1, .ticksNeeded = 3, .burstOnTick = NoBurst,
                 .nextTransition = SlideInRight, .nextStage = 2, .nextGoesDark = true, .hasTickBurst = false});
    // The one Sammy row with a talking loop; the other two keep the default of none, so they name
    // no talking steps.
    t.push_back({.screen = "PandaCheckupScene", .patient = 7, .stage = 2, .ticksNeeded = 3, .burstOnTick = NoBurst,
                 .nextTransition = SlideInRight, .nextStage = 3, .nextGoesDark = true, .hasTalkingLoop = true,
                 .talkFirst = kTalk90, .talkSecond = kTalkRest});
    // The only row that logs the tick count.
    t.push_back({.screen = "PandaTreatmentScene", .patient = 7, .stage = 3, .ticksNeeded = 3, .burstOnTick = NoBurst,
                 .nextTransition = RotoZoom, .nextStage = 4, .nextGoesDark = true, .homeStopsEffects = false,
                 .homeButtonSound = false, .hasTickBurst = false, .logsTickCount = true, .hasEyeFollow = false});
    // The dress-up screen (any patient): four category ticks; its next button finishes the visit.
    t.push_back({.screen = "DressupScene", .patient = 0, .stage = 4, .ticksNeeded = 4, .burstOnTick = Burst,
                 .nextTransition = NoTransition, .nextStage = 0, .nextGoesDark = true, .homeStopsEffects = false,
                 .homeButtonSound = false, .burstPosition = {320, 320}});
    return t;
}

}  // namespace

const std::vector<StageValues>& allStageValues() {
    // Built on the first call and never changed afterwards, so references to its rows stay valid
    // for the rest of the program. StageScene relies on this when it keeps the address of its row
    // in values_.
    static const std::vector<StageValues> table = buildTable();
    return table;
}

const StageValues& stageValues(const std::string& screen) {
    // Compares the text, not the pointers, and is case-sensitive. The first match wins, so a
    // second row with the same name would never be reached.
    for (const StageValues& row : allStageValues())
        if (screen == row.screen) return row;
    // The screen name is part of the key, so each unknown name gets its own message.
    engine::logOnce("stagevalues:" + screen, "no stage values for screen %s", screen.c_str());
    // Static because a reference to it is returned and kept. Its patient and stage are both 0, so
    // beginStage leaves the selected patient as it was.
    static const StageValues neutral{};
    return neutral;
}

EyeWhites patientEyeWhites(int patient) {
    const gamestate::Patient* p = gamestate::patient(patient);
    // A number with no patient falls back to patient 1, whose entry must therefore exist, as the
    // next line dereferences it.
    if (!p) p = gamestate::patient(1);
    return {p->eyeWhites, p->eyeWhitesScale};
}

EyeWhites eyeWhitesFor(const StageValues& values, int patient) {
    EyeWhites whites = patientEyeWhites(patient);
    // Only the scale is replaced; the picture remains the patient's. Max's rows give 1.1, while a
    // row left at 0 keeps the patient's scale.
    if (values.eyeWhitesScale > 0) whites.scale = values.eyeWhitesScale;
    return whites;
}

engine::Vec2 eyeRatiosFor(const StageValues& values, int patient) {
    // The dress-up row serves every patient and so cannot hold Luna's ratios itself. Patient 2 at
    // stage 4 gets 12.7 and 10; any other patient there gets the row's default 30 and 20.
    if (values.stage == 4 && patient == 2) return {12.7f, 10};  // Luna on the dress-up screen
    return {values.eyeRX, values.eyeRY};
}

}  // namespace stagekit
// clang-format on
