// Max's whole visit by script from a fresh install: rewarded videos until the stars pay his price,
// the unlock, his first aid, checkup and treatment, the dress-up and its star. The same input,
// written out as a script, then plays the same visit through the game's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/test_max_support.h"

using namespace maxtest;

namespace {

using gametest::scenesIn;

class MaxVisitTest : public MaxTest {};

TEST_F(MaxVisitTest, MaxsVisitPlaysFromSelectionToTheDressupStarAndAgainFromItsScript) {
    wait(3.2);  // the splash hands over to the menu
    unlockAndOpenStory(4);
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 1);

    play("MonkeyCleaningScene");
    cleaning = layerOf<MonkeyCleaningScene>();
    doFirstAid();
    pressNext();
    wait(1.1);  // the slide from the right
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 2);

    play("MonkeyCheckupScene");
    checkup = layerOf<MonkeyCheckupScene>();
    doCheckup();
    pressNext();
    wait(1.1);
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 3);

    play("MonkeyTreatmentScene");
    treatment = layerOf<MonkeyTreatmentScene>();
    doTreatment();
    pressNext();
    wait(1.1);  // the rotate-and-zoom
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 4);

    const int starsBefore = stars();
    mark();
    dressUpAndFinish();
    EXPECT_EQ(stars(), starsBefore + 1);
    EXPECT_EQ(count("\"type\":\"settings\",\"key\":\"stars\""), 1);

    const std::vector<std::string> scenes = scenesIn(driver->traceLines());
    const std::vector<std::string> road = {"SelectionScene",       "StoryDialogueScene", "MonkeyCleaningScene",
                                           "StoryDialogueScene",   "MonkeyCheckupScene", "StoryDialogueScene",
                                           "MonkeyTreatmentScene", "StoryDialogueScene", "DressupScene"};
    ASSERT_GE(scenes.size(), road.size());
    EXPECT_EQ(std::vector<std::string>(scenes.end() - long(road.size()), scenes.end()), road);

    // The same visit from a script file through the game's command line, to the same star write.
    bool ok = false;
    const std::vector<std::string> replay = gametest::runScriptThroughBinary(hands.script, "max-visit", ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(scenesIn(replay), scenes);
    int starWrites = 0;
    for (const std::string& line : replay)
        if (line.find("\"type\":\"settings\",\"key\":\"stars\",\"value\":" + std::to_string(stars())) != std::string::npos)
            ++starWrites;
    EXPECT_EQ(starWrites, 1) << "the visit's star, stored as in-process";
}

}  // namespace
