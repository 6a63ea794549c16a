// Trixie's whole visit by script: from the main menu through patient selection, the story screen
// and her first aid, checkup and treatment to the story screen of the dress-up stage. The same
// input, written out as a script, then plays the same visit through the game's command line.
#include <string>
#include <vector>

#include "test_trixie_checkup_support.h"

using engine::Node;
using engine::Vec2;
using namespace trixietest;

namespace {

using gametest::scenesIn;

class VisitTest : public TrixieTest {};

TEST_F(VisitTest, TrixiesVisitPlaysFromSelectionToTheDressupStoryAndAgainFromItsScript) {
    wait(3.2);  // the splash hands over to the menu
    unlockTrixieAndOpenHerStory();
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 1);

    play("CleaningScene");
    doFirstAid();
    pressNext();
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 2);

    play("CheckupScene");
    doCheckup();
    pressNext();
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 3);

    play("TreatmentScene");
    doTreatment();
    pressNext();
    wait(1.1);  // the rotate-and-zoom
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 4);
    EXPECT_FALSE(node("storydialogue/vetlumo_for story dialogues.png")->isVisible()) << "the dress-up story";

    const std::vector<std::string> scenes = scenesIn(driver->traceLines());
    const std::vector<std::string> road = {"SelectionScene",     "StoryDialogueScene", "CleaningScene",
                                           "StoryDialogueScene", "CheckupScene",       "StoryDialogueScene",
                                           "TreatmentScene",     "StoryDialogueScene"};
    ASSERT_GE(scenes.size(), road.size());
    EXPECT_EQ(std::vector<std::string>(scenes.end() - long(road.size()), scenes.end()), road);

    // The same visit from a script file through the game's command line.
    bool ok = false;
    const std::vector<std::string> replay = gametest::runScriptThroughBinary(hands.script, "trixie-visit", ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(scenesIn(replay), scenes);
}

}  // namespace
