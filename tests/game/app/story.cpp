// The story screen: the visit-start event only at stage 1, the quit dialogue and its texts, the
// Back key's step back, pressed buttons, and stage routing over whatever rows the table holds.
#include "app/StageRouting.h"
#include "core/GameState.h"
#include "engine/director.h"
#include "host/HostPort.h"
#include "test_app_support.h"

using namespace apptest;

namespace {

// These paths double as node names: node() and tapNode() look a sprite up by its picture file, so
// a renamed picture has to be changed here too.
const char* kPlay = "storydialogue/play.png";
const char* kClose = "storydialogue/close.png";
const char* kYes = "storydialogue/yes_button.png";
const char* kNo = "storydialogue/no_button.png";
const char* kQuit = "storydialogue/quit dialogue_bg.png";
const char* kDoctor = "storydialogue/vetlumo_for story dialogues.png";

// Tests reach the story in two ways: bootToMenu() once and then openStory() for each row, or
// bootToStory() for a single patient and stage.
class StoryTest : public AppTest {
protected:
    // Rebuilds the story screen for a patient and stage on the running driver.
    void openStory(int patient, int stage) {
        // Patient and stage are statics that select the pictures, so both are set before scene()
        // builds the screen. The mark comes before the switch as well, so that what the new screen
        // sends while opening is counted, and what earlier rows sent is not.
        SelectionScene::characterseleted = patient;
        StoryDialogueScene::SCENETAG = stage;
        mark();
        engine::Director::instance().replaceScene(StoryDialogueScene::scene());
        driver->frame();
    }
    // Searches every host call of the run, not just those since mark(), and keeps the arguments of
    // the last match. Without such a call the list is empty.
    std::vector<std::string> ratingArgs() {
        std::vector<std::string> args;
        for (const auto& call : driver->host().calls())
            if (call.method == "ShowRatingDialogue") args = call.args;
        return args;
    }
};

}  // namespace

TEST_F(StoryTest, OnlyStageOneSendsTheVisitStartEventOfItsPatient) {
    bootToMenu();
    for (const gamestate::Patient& p : gamestate::kPatients) {
        for (int stage = 1; stage <= 4; ++stage) {
            SCOPED_TRACE(std::string(p.name) + " stage " + std::to_string(stage));
            openStory(p.number, stage);
            ASSERT_EQ(driver->runningSceneName(), "StoryDialogueScene");
            // The bare prefix also catches an event sent for the wrong patient; the next check
            // then pins the name. At stage 1 both counts are 1, at stages 2 to 4 both are 0.
            EXPECT_EQ(count("SelectionScreen_"), stage == 1 ? 1 : 0);
            EXPECT_EQ(count(event(std::string("SelectionScreen_") + p.name + "Load")), stage == 1 ? 1 : 0);
            std::string picture = "storydialogue/" + std::to_string(p.number) + "/" + std::to_string(stage) + ".png";
            EXPECT_NE(node(picture), nullptr);
            EXPECT_NE(node("storydialogue/text" + std::to_string(stage) + ".png"), nullptr);
            EXPECT_EQ(node(kDoctor)->isVisible(), stage != 4);
        }
    }
}

TEST_F(StoryTest, QuitDialogueOpensClosesAndYesRatesWithTheStoryTextsThenGoesToTheMenu) {
    auto& d = bootToStory(2, 3);
    engine::Node* quit = node(kQuit);
    engine::Node* dimmer = node("dressupscene/blackbg.png");
    // Hidden: its buttons cannot be hit where they will show.
    engine::Vec2 yesAt{318.052f - 543 / 2.0f + 388.536f, 459.833f - 330 / 2.0f + 95.55f};
    // The sums give x = 318.052 - 271.5 + 388.536 = 435.088 and y = 459.833 - 165 + 95.55 =
    // 390.383.
    d.tap(yesAt.x, yesAt.y);
    EXPECT_EQ(count("\"type\":\"sound\""), 0);
    EXPECT_EQ(count(hostCall("ShowRatingDialogue")), 0);

    tapNode(kClose);
    // The scale is compared with exactly 1, so the opening must have finished before the check.
    d.wait(0.7);
    EXPECT_EQ(quit->getScale(), 1);
    EXPECT_TRUE(dimmer->isVisible());
    tapNode(kNo);
    d.wait(0.3);
    EXPECT_EQ(quit->getScale(), 0);
    EXPECT_FALSE(dimmer->isVisible());

    tapNode(kClose);
    d.wait(0.7);
    // Marked after the dialogue is open again, so the click of the close button stays out of the
    // count and the one button sound below belongs to yes.
    mark();
    tapNode(kYes);
    EXPECT_EQ(ratingArgs(),
              (std::vector<std::string>{"Rate Vetlumo",
                                        "If you enjoy using Vetlumo, would you mind taking a moment to rate it? It "
                                        "would not take more than a minute.\n\nThanks for your support!",
                                        "RATE", "REMIND ME LATER"}));
    // Checked with no wait after the tap: the menu has to be there at once, and a fade would show
    // up as a running transition.
    EXPECT_EQ(d.runningSceneName(), "MenuScene");
    EXPECT_FALSE(engine::Director::instance().isTransitionRunning());
    EXPECT_EQ(count(sound("sounds/btnsound.mp3")), 1);
}

TEST_F(StoryTest, BackStepsOneStageBackOrToSelectionFromStageOne) {
    // The first two rows lead to the selection screen and the next three step back one stage. In
    // {0, 3} the patient has no routes, and {2, 5} and {4, 0} lie outside stages 1 to 4.
    const struct { int patient, stage; } rows[] = {{1, 1}, {7, 1}, {1, 2}, {7, 3}, {3, 4}, {0, 3}, {2, 5}, {4, 0}};
    bootToMenu();
    for (const auto& row : rows) {
        SCOPED_TRACE("patient " + std::to_string(row.patient) + " stage " + std::to_string(row.stage));
        openStory(row.patient, row.stage);
        mark();
        driver->back();
        driver->frame();
        EXPECT_EQ(count("_Scene\"]"), 0);  // no routing event
        EXPECT_FALSE(engine::Director::instance().isTransitionRunning());
        const bool stepBack = row.stage >= 2 && row.stage <= 4;
        // The expectation follows the table: stage 4 looks up the route of stage 3. For {0, 3} the
        // lookup of patient 0 at stage 2 gives null, so that row expects no change.
        const StageRoute* before = stepBack ? findStageRoute(row.patient, row.stage - 1) : nullptr;
        if (row.stage == 1) {
            EXPECT_EQ(driver->runningSceneName(), "SelectionScene");
            EXPECT_EQ(StoryDialogueScene::SCENETAG, 1);
        } else if (before) {
            // Back from stage 3 opens the screen that the stage 2 route leads to, not the stage 2
            // story, and the stage number has already dropped to 2.
            EXPECT_NE(driver->runningSceneName(), "StoryDialogueScene");
            EXPECT_EQ(StoryDialogueScene::SCENETAG, row.stage - 1);
        } else {  // a cell outside the table, or a stage or patient out of range
            EXPECT_EQ(driver->runningSceneName(), "StoryDialogueScene");
            EXPECT_EQ(StoryDialogueScene::SCENETAG, row.stage);
        }
        // Holds for every row: Back may change the stage but leaves the chosen patient alone.
        EXPECT_EQ(SelectionScene::characterseleted, row.patient);
    }
}

TEST_F(StoryTest, AButtonPressedAndReleasedOutsideStaysAtNinetyPercent) {
    auto& d = bootToStory(1, 1);
    tapNode(kClose);
    d.wait(0.7);  // the quit dialogue is open, so yes and no can be pressed too
    for (const char* file : {kPlay, kClose, kYes, kNo}) {
        SCOPED_TRACE(file);
        engine::Node* button = node(file);
        engine::Vec2 c = centre(button);
        mark();
        // Only the press is sent here, so both the shrink to 0.9 and the click sound must come
        // from touching down, not from letting go.
        d.down(c.x, c.y);
        EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
        EXPECT_EQ(count(sound("sounds/btnsound.mp3")), 1);
        d.up(320, 940);  // on nothing
        // Gives a scale-back action time to show itself; the button must still be at 0.9
        // afterwards.
        d.wait(0.3);
        EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
        EXPECT_EQ(d.runningSceneName(), "StoryDialogueScene");
    }
}

TEST_F(StoryTest, PlayOnACellOutsideTheTableOnlyRestoresTheButton) {
    const struct { int patient, stage; } rows[] = {{9, 1}, {0, 2}, {1, 5}, {1, 0}};
    bootToMenu();
    for (const auto& row : rows) {
        SCOPED_TRACE("patient " + std::to_string(row.patient) + " stage " + std::to_string(row.stage));
        // Guards the premise of the test: if a route is ever added for one of these cells, the
        // test stops here instead of failing on the checks below.
        ASSERT_EQ(findStageRoute(row.patient, row.stage), nullptr);
        openStory(row.patient, row.stage);
        mark();
        tapNode(kPlay);
        driver->frame();
        // A release on the button brings it back to full size, unlike a release outside, which
        // leaves it at 0.9.
        EXPECT_EQ(node(kPlay)->getScale(), 1);
        EXPECT_EQ(count("\"type\":\"host\""), 0);
        EXPECT_EQ(driver->runningSceneName(), "StoryDialogueScene");
    }
}

// Every row of the routing table: its event follows the naming pattern and is sent once, before
// exactly one new screen; dress-up fades in through black, the other stages switch at once.
TEST_F(StoryTest, EveryRoutingRowSendsItsEventThenOpensOneScreen) {
    // The empty first entry lets the stage number serve as the index, so stage 4 gives "Dressup".
    // The range assertion in the loop must stay ahead of the lookup.
    const char* stageWords[] = {"", "FirstAid", "Checkup", "Treatment", "Dressup"};
    for (const StageRoute* route = stageRoutesBegin(); route != stageRoutesEnd(); ++route) {
        SCOPED_TRACE(route->event);
        const gamestate::Patient* p = gamestate::patient(route->patient);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(route->stage >= 1 && route->stage <= 4);
        EXPECT_EQ(std::string(route->event), std::string(p->name) + "_" + stageWords[route->stage] + "_Scene");
        // Compares addresses, not contents: if two rows shared a patient and stage, the lookup
        // could return only one of them and the other would fail here.
        EXPECT_EQ(findStageRoute(route->patient, route->stage), route) << "duplicate cell";

        bootToStory(route->patient, route->stage);
        mark();
        tapNode(kPlay);
        driver->frame();
        EXPECT_EQ(count(event(route->event)), 1);
        EXPECT_EQ(count("\"type\":\"scene\""), 1);
        // Counting alone would not show the order, so the positions in the trace are compared: the
        // event has to precede the scene line.
        EXPECT_LT(firstIndex(event(route->event)), firstIndex("\"type\":\"scene\""));
        EXPECT_NE(driver->runningSceneName(), "StoryDialogueScene");
        // Only one frame has passed since the tap, so the dress-up fade is still running, while a
        // direct switch has nothing left to run.
        EXPECT_EQ(engine::Director::instance().isTransitionRunning(), route->stage == 4);
    }
}
