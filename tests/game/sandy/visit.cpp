// Sandy's whole visit from a fresh install: a rewarded video for the third star, her unlock, her
// first aid, checkup and treatment, the dress-up and its star; then the same input replayed from a
// script through the game's command line reaches the same screens and stores the same star.
#include <cstdlib>
#include <string>
#include <vector>

#include "sandy/sandy_support.h"

using namespace sandytest;

namespace {

class SandyVisitTest : public SandyTest {};

TEST_F(SandyVisitTest, FromAFreshInstallToTheDressupStar) {
    // The spiders drop at points drawn from rand(), which a fresh game process never seeds: start
    // from the same state here, so the replay's spiders hang where this run tapped them.
    std::srand(1);
    wait(3.2);  // the splash hands over to the menu
    unlockAndOpenStory(5);
    ASSERT_EQ(stars(), 0);  // 2 + 1 from the video, 3 paid

    play("TurtleCleaningScene");
    doFirstAid(layerOf<TurtleCleaningScene>());
    pressNext();
    wait(1.1);  // the slide from the right
    play("TurtleCheckupScene");
    doCheckup(layerOf<TurtleCheckupScene>());
    pressNext();
    wait(1.1);
    play("TurtleTreatmentScene");
    doTreatment(layerOf<TurtleTreatmentScene>());
    pressNext();
    wait(1.1);  // the rotate-and-zoom
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 4);
    dressUpAndFinish();
    EXPECT_EQ(stars(), 1);

    const std::vector<std::string> road = {"SelectionScene",       "StoryDialogueScene", "TurtleCleaningScene",
                                           "StoryDialogueScene",   "TurtleCheckupScene", "StoryDialogueScene",
                                           "TurtleTreatmentScene", "StoryDialogueScene", "DressupScene"};
    const std::vector<std::string> scenes = gametest::scenesIn(driver->traceLines());
    ASSERT_GE(scenes.size(), road.size());
    EXPECT_EQ(std::vector<std::string>(scenes.end() - long(road.size()), scenes.end()), road);
    for (const char* event :
         {"Sandy_FirstAid_Scene", "Sandy_Checkup_Scene", "Sandy_Treatment_Scene", "Sandy_Dressup_Scene"})
        EXPECT_EQ(count(std::string("\"args\":[\"") + event + "\"]"), 1) << event;
    const std::string starWrite = "\"type\":\"settings\",\"key\":\"stars\",\"value\":1}";
    EXPECT_EQ(count(starWrite), 1);

    bool ok = false;
    const std::vector<std::string> replay = gametest::runScriptThroughBinary(hands.script, "sandy-visit", ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(gametest::scenesIn(replay), scenes);
    int replayedStars = 0;
    for (const std::string& line : replay) replayedStars += line.find(starWrite) != std::string::npos;
    EXPECT_EQ(replayedStars, 1);
}

}  // namespace
