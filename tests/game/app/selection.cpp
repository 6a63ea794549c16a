// Patient selection: the unlock rules on a fresh install and at the price edges, the dialogue and
// popup gates, the plus button, the rewarded-video star and its flight, the ad receiver, and the
// mended faults (no double payment, the visit opens the patient tapped, the star is kept when
// the screen is left, a successor screen keeps its registration).
#include <filesystem>
#include <limits>

#include "engine/director.h"
#include "host/AdManager.h"
#include "host/HostPort.h"
#include "test_app_support.h"

using namespace apptest;

namespace {

const char* kUnlockButton = "selectionscene/characterunlock/unlock_btn.png";
const char* kUnlockDialog = "selectionscene/characterunlock/bg.png";
const char* kDimmer = "selectionscene/characterunlock/black_bg.png";  // [0] earn-more, [1] unlock dialogue
const char* kEarnMore = "selectionscene/earnmorestars/bg.png";
const char* kNotEnough = "selectionscene/earnmorestars/bg2.png";
const char* kStarDisplay = "selectionscene/total stars_hud_bg.png";
const char* kFlightDimmer = "dressupscene/blackbg.png";

std::string patientFile(int n) { return "selectionscene/" + std::to_string(n) + ".png"; }

class SelectionTest : public AppTest {
protected:
    engine::Node* patient(int n) { return node(patientFile(n)); }  // the grid sprite comes first
    bool locked(int n) { return patient(n)->getChildByTag(1)->isVisible(); }
    bool handShown(int n) { return patient(n)->getChildByTag(2)->isVisible(); }
    std::string starLabel() { return labelOf(node(kStarDisplay)); }
    void tapPatient(int n) { tapNode(patientFile(n)); }
    // Opens the unlock dialogue of a locked patient and waits for its bounce to end.
    void openUnlock(int n) {
        tapPatient(n);
        driver->wait(0.7);
    }
    void unlock(int n) {
        openUnlock(n);
        tapNode(kUnlockButton);
        driver->wait(0.5);
    }
    int settingsWrites(const std::string& key) { return count("\"key\":\"" + key + "\""); }
};

}  // namespace

TEST_F(SelectionTest, FreshInstallShowsTwoStarsAndEveryPatientLocked) {
    bootToSelection();
    EXPECT_EQ(starLabel(), "2");
    for (int n = 1; n <= 7; ++n) {
        EXPECT_TRUE(locked(n)) << n;
        EXPECT_FALSE(handShown(n)) << n;
    }
}

TEST_F(SelectionTest, UnlockSpendsThePriceOnlyWhenTheBalanceCoversIt) {
    const struct {
        const char* name;
        int stars;  // -1: never written
        int patient;
        bool unlocks;
        int balanceAfter;
    } rows[] = {
        {"fresh install, Buddy for 2", -1, 3, true, 0},   {"fresh install, Trixie for 1", -1, 1, true, 1},
        {"balance equal to Luna's price", 5, 2, true, 0}, {"one below Luna's price", 4, 2, false, 4},
        {"one below Sammy's price", 5, 7, false, 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        driver.reset();
        std::filesystem::remove(settingsPath);
        auto& d = bootToSelection(row.stars);
        openUnlock(row.patient);
        mark();
        tapNode(kUnlockButton);
        d.wait(0.5);
        EXPECT_EQ(settingsWrites("characterlock" + std::to_string(row.patient)), row.unlocks ? 1 : 0);
        EXPECT_EQ(settingsWrites("stars"), row.unlocks ? 1 : 0);
        EXPECT_EQ(engine::SettingsStore::instance().getIntegerForKey("stars", 2), row.balanceAfter);
        EXPECT_EQ(starLabel(), std::to_string(row.balanceAfter));
        EXPECT_EQ(locked(row.patient), !row.unlocks);
        EXPECT_EQ(handShown(row.patient), row.unlocks);
        EXPECT_EQ(node(kUnlockDialog)->getScale(), 0);
        engine::Node* popup = node(kNotEnough);
        if (row.unlocks) {
            // The price is stored first: a process killed in between never gets a free patient.
            EXPECT_LT(firstIndex(kStarsKeyWrite), firstIndex("\"key\":\"characterlock"));
            EXPECT_EQ(popup, nullptr);
            EXPECT_EQ(count("congratulations ***********"), 1);
        } else {
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->getScale(), 1);
            EXPECT_TRUE(node(kDimmer, 0)->isVisible());
            EXPECT_EQ(count("you do not have enough stars ***********"), 1);
        }
        EXPECT_EQ(d.runningSceneName(), "SelectionScene");
    }
}

TEST_F(SelectionTest, AfterBuddyOnAFreshInstallTrixieEndsInTheNotEnoughPopupAndSpendsNothing) {
    auto& d = bootToSelection();
    unlock(3);
    EXPECT_EQ(starLabel(), "0");
    mark();
    unlock(1);
    EXPECT_EQ(settingsWrites("stars"), 0);
    EXPECT_EQ(settingsWrites("characterlock1"), 0);
    EXPECT_TRUE(locked(1));
    ASSERT_NE(node(kNotEnough), nullptr);
    EXPECT_EQ(node(kNotEnough)->getScale(), 1);
    EXPECT_EQ(count(sound("sounds/tool_comes in-1.mp3")), 2);  // the dialogue, then the popup
    EXPECT_EQ(d.runningSceneName(), "SelectionScene");
}

TEST_F(SelectionTest, UnlockingShowsThePulsingHandAndOnlyASecondTapStartsTheVisit) {
    auto& d = bootToSelection();
    unlock(3);
    d.wait(2);
    EXPECT_EQ(d.runningSceneName(), "SelectionScene");
    EXPECT_TRUE(handShown(3));
    EXPECT_GT(patient(3)->getChildByTag(2)->getNumberOfRunningActions(), 0);

    mark();
    SelectionScene::characterseleted = 5;
    StoryDialogueScene::SCENETAG = 4;
    engine::Vec2 c = centre(patient(3));
    d.down(c.x, c.y);
    EXPECT_GT(patient(3)->getScale(), 1.1f);  // jumped to 1.2, shrinking back over 0.1 s
    d.up(c.x, c.y);
    EXPECT_EQ(count(sound("sounds/Lion_Selection.mp3")), 1);
    d.wait(0.6);
    EXPECT_EQ(d.runningSceneName(), "StoryDialogueScene");
    EXPECT_EQ(SelectionScene::characterseleted, 3);
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 1);
    EXPECT_EQ(count(event("SelectionScreen_BuddyLoad")), 1);
    EXPECT_EQ(count("loaded level from touch ended *******"), 1);
}

TEST_F(SelectionTest, PatientTapsDoNothingWhileADialogueIsOpenOrStillShrinking) {
    auto& d = bootToSelection(10);
    unlock(3);  // Buddy is playable from here on

    // The unlock dialogue is open: neither a locked nor an unlocked patient reacts.
    openUnlock(2);
    mark();
    tapPatient(1);
    d.tap(470, 800);  // Buddy, away from the dialogue's close button that covers his middle
    EXPECT_EQ(SelectionScene::characterseleted, 2);
    EXPECT_EQ(count("show unlock dialogue"), 0);
    EXPECT_EQ(count("\"type\":\"sound\""), 0);

    // Closed but still shrinking.
    tapNode("selectionscene/characterunlock/close_btn.png");
    ASSERT_GT(node(kUnlockDialog)->getScale(), 0);
    mark();
    tapPatient(4);
    EXPECT_EQ(count("show unlock dialogue"), 0);
    d.wait(0.3);
    tapPatient(4);  // closed now: the gate is open again
    EXPECT_EQ(count("show unlock dialogue"), 1);
    tapNode("selectionscene/characterunlock/close_btn.png");
    d.wait(0.3);

    // The earn-more popup is open: the unlocked patient neither jumps nor starts its visit.
    tapNode("selectionscene/plus_btn.png");
    d.wait(0.3);
    mark();
    d.tap(470, 800);  // Buddy, away from the popup's close button
    d.wait(0.6);
    EXPECT_EQ(count(sound("sounds/Lion_Selection.mp3")), 0);
    EXPECT_EQ(count("\"type\":\"sound\""), 0);
    EXPECT_EQ(d.runningSceneName(), "SelectionScene");
}

TEST_F(SelectionTest, PlusButtonOverTheUnlockDialogueSwapsItForTheEarnMorePopup) {
    // After the opening bounce, and in the middle of it (the bounce must not reopen it).
    for (double openFor : {0.7, 0.1}) {
        SCOPED_TRACE(openFor);
        auto& d = bootToSelection();
        tapPatient(2);
        d.wait(openFor);
        mark();
        tapNode("selectionscene/plus_btn.png");
        d.wait(0.7);
        EXPECT_EQ(node(kUnlockDialog)->getScale(), 0);
        EXPECT_FALSE(node(kDimmer, 1)->isVisible());
        ASSERT_NE(node(kEarnMore), nullptr);
        EXPECT_EQ(node(kEarnMore)->getScale(), 1);
        EXPECT_TRUE(node(kDimmer, 0)->isVisible());
        EXPECT_EQ(count(sound("sounds/birthday_candle pick up.mp3")), 1);
        EXPECT_EQ(count(sound("sounds/tool_comes in-1.mp3")), 1);
        // Its close button opens the patient gate again.
        tapNode("selectionscene/characterunlock/close_btn.png", 1);
        d.wait(0.3);
        EXPECT_EQ(node(kEarnMore)->getScale(), 0);
        mark();
        tapPatient(4);
        EXPECT_EQ(count("show unlock dialogue"), 1);
    }
}

TEST_F(SelectionTest, RewardedVideoStoresTheStarAtOnceAndRaisesTheLabelOnlyAfterTheFlight) {
    auto& d = bootToSelection();
    mark();
    d.video();
    d.frame();
    EXPECT_EQ(count(starsWrite(3)), 1);  // fresh install: 2 + 1, stored when the video is reported
    d.wait(1.6);                         // touch is off from 1 s after the report
    EXPECT_TRUE(node(kFlightDimmer)->isVisible());
    tapNode("dressupscene/homebtn.png");
    EXPECT_EQ(count(hostCall("ShowRatingDialogue")), 0);
    d.wait(1.9);  // 3.6 s after the report: still in flight
    EXPECT_EQ(starLabel(), "2");
    d.wait(0.2);
    EXPECT_EQ(starLabel(), "3");
    EXPECT_EQ(count(sound("sounds/task complete task.mp3")), 1);
    EXPECT_EQ(count(kStarsKeyWrite), 1);  // the flight stores nothing more
    d.wait(1.1);
    EXPECT_FALSE(node(kFlightDimmer)->isVisible());
    tapNode("dressupscene/homebtn.png");  // touch is back on
    EXPECT_EQ(count(hostCall("ShowRatingDialogue")), 1);
}

TEST_F(SelectionTest, AVideoReportedAfterLeavingSelectionAddsNothing) {
    auto& d = bootToSelection();
    d.back();
    d.frame();
    ASSERT_EQ(d.runningSceneName(), "MenuScene");
    mark();
    d.video();
    d.wait(5);
    EXPECT_EQ(count("calling cpp from java here"), 1);
    EXPECT_EQ(count(kStarsKeyWrite), 0);
}

TEST_F(SelectionTest, LeavingDuringTheFlightDelayKeepsTheWatchedStar) {
    auto& d = bootToSelection();
    mark();
    d.video();
    d.frame();
    d.back();  // within the first second, before the flight has started
    d.frame();
    ASSERT_EQ(d.runningSceneName(), "MenuScene");
    EXPECT_EQ(count(starsWrite(3)), 1);
    tapNode("mainscene/playbtn.png");
    d.frame();
    EXPECT_EQ(starLabel(), "3");
}

TEST_F(SelectionTest, ASelectionBuiltOverAnotherKeepsTheAdRegistration) {
    auto& d = bootToSelection();
    engine::Director::instance().replaceScene(SelectionScene::scene());
    d.frames(2);  // the new screen is built before the old one goes
    mark();
    d.video();
    d.frame();
    EXPECT_EQ(count(starsWrite(3)), 1);
}

TEST_F(SelectionTest, UnlockButtonPaysOnceForADoubleTapOrATapDuringTheBounce) {
    const struct {
        const char* name;
        double openFor;
        int taps;
    } rows[] = {{"double tap while it shrinks", 0.7, 2}, {"tap during the opening bounce", 0.25, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        driver.reset();
        std::filesystem::remove(settingsPath);
        auto& d = bootToSelection(10);
        tapPatient(2);
        d.wait(row.openFor);
        mark();
        for (int i = 0; i < row.taps; ++i) tapNode(kUnlockButton);
        d.wait(1);
        EXPECT_EQ(count(kStarsKeyWrite), 1);
        EXPECT_EQ(engine::SettingsStore::instance().getIntegerForKey("stars", 2), 5);
        EXPECT_EQ(node(kUnlockDialog)->getScale(), 0);
        EXPECT_EQ(starLabel(), "5");
    }
}

TEST_F(SelectionTest, TheVisitOpensThePatientTappedFirstWhateverIsTappedBeforeItLoads) {
    const struct {
        const char* name;
        bool trixieUnlocked;
    } rows[] = {{"then a locked patient", false}, {"then another unlocked patient", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        driver.reset();
        std::filesystem::remove(settingsPath);
        auto& d = bootToSelection(row.trixieUnlocked ? 3 : 2);
        unlock(3);
        if (row.trixieUnlocked) unlock(1);
        mark();
        tapPatient(3);
        tapPatient(1);
        d.wait(0.6);
        EXPECT_EQ(d.runningSceneName(), "StoryDialogueScene");
        EXPECT_EQ(SelectionScene::characterseleted, 3);
        EXPECT_EQ(count(event("SelectionScreen_BuddyLoad")), 1);
        EXPECT_EQ(count(event("SelectionScreen_TrixieLoad")), 0);
        EXPECT_EQ(count("show unlock dialogue"), 0);
        EXPECT_EQ(count(sound("sounds/cat.mp3")), 0);
    }
}

TEST_F(SelectionTest, ProgressSurvivesARestart) {
    bootToSelection();
    unlock(3);
    driver.reset();
    bootToSelection();
    EXPECT_FALSE(locked(3));
    EXPECT_TRUE(locked(1));
    EXPECT_EQ(starLabel(), "0");
}

TEST_F(SelectionTest, HomeAsksForARatingAndFadesToTheMenuWhileBackGoesStraightThere) {
    auto& d = bootToSelection();
    mark();
    tapNode("dressupscene/homebtn.png");
    ASSERT_EQ(count(hostCall("ShowRatingDialogue")), 1);
    auto* am = AdManager::getinstance();
    std::vector<std::string> args;
    for (const auto& call : d.host().calls())
        if (call.method == "ShowRatingDialogue") args = call.args;
    EXPECT_EQ(args, (std::vector<std::string>{am->ratingTitle, am->ratingMessage, am->ratingRateLabel,
                                              am->ratingLaterLabel}));
    EXPECT_EQ(engine::Director::instance().isTransitionRunning(), true);
    d.wait(1.1);
    EXPECT_EQ(d.runningSceneName(), "MenuScene");

    tapNode("mainscene/playbtn.png");
    d.frame();
    mark();
    d.back();
    d.frame();
    EXPECT_EQ(d.runningSceneName(), "MenuScene");
    EXPECT_FALSE(engine::Director::instance().isTransitionRunning());
    EXPECT_EQ(count(hostCall("ShowRatingDialogue")), 0);
}

TEST_F(SelectionTest, PlayMiniGamesOpensTheMiniGameMenuWhichLeadsBackHereOnce) {
    auto& d = bootToSelection();
    tapNode("selectionscene/plus_btn.png");
    d.wait(0.3);
    mark();
    // The button reacts when the finger comes up on it.
    engine::Vec2 c = centre(node("selectionscene/earnmorestars/Play MiniGames_btn.png"));
    d.down(c.x, c.y);
    EXPECT_EQ(d.runningSceneName(), "SelectionScene");
    d.up(c.x, c.y);
    d.frame();
    EXPECT_TRUE(MinigamesDialogueScene::flagselection);
    EXPECT_EQ(SelectionScene::characterseleted, 0);
    EXPECT_EQ(count(sound("sounds/birthday_candle pick up.mp3")), 1);
    ASSERT_EQ(d.runningSceneName(), "MinigamesDialogueScene");
    d.back();
    d.frame();
    EXPECT_EQ(d.runningSceneName(), "SelectionScene");
    d.back();
    d.frame();
    tapNode("mainscene/minigamesbtn.png");
    d.frame();
    d.back();
    d.frame();
    EXPECT_EQ(d.runningSceneName(), "MenuScene");
}

TEST_F(SelectionTest, HomeWhileAVisitIsLoadingStillEndsOnTheMenu) {
    auto& d = bootToSelection();
    unlock(3);
    d.wait(2);
    mark();
    tapPatient(3);
    d.frames(3);  // the visit is due 0.5 s after the tap
    tapNode("dressupscene/homebtn.png");
    d.wait(2);
    EXPECT_EQ(d.runningSceneName(), "MenuScene");
    EXPECT_EQ(count("\"type\":\"scene\""), 1);
    EXPECT_EQ(count(event("SelectionScreen_BuddyLoad")), 0);
}

TEST_F(SelectionTest, AVideoOnABalanceAtTheTopOfTheRangeKeepsIt) {
    constexpr int kTop = std::numeric_limits<int>::max();
    auto& d = bootToSelection(kTop);
    d.video();
    d.wait(4);
    EXPECT_EQ(engine::SettingsStore::instance().getIntegerForKey("stars", 2), kTop);
    EXPECT_EQ(starLabel(), std::to_string(kTop));
}
