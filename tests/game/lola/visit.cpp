// Lola's whole visit from a fresh install: rewarded videos until her price is paid, the unlock,
// her first aid, checkup and treatment, the dress-up and its star; the same input, written out as
// a script, plays the same visit through the game's command line.
#include "tests/game/test_lola_support.h"

#include "core/GameState.h"

using namespace lolatest;

namespace {

using gametest::scenesIn;

class LolaVisitTest : public LolaTest {};

TEST_F(LolaVisitTest, LolasVisitPlaysFromAFreshInstallToTheDressupStarAndAgainFromItsScript) {
    wait(3.2);  // the splash hands over to the menu
    unlockAndOpenStory(6);
    const int starsAfterUnlock = stars();

    play("PoneyCleaningScene");
    doFirstAid(layerOf<PoneyCleaningScene>());
    pressNext();
    wait(1.1);
    ASSERT_EQ(gamestate::SCENETAG, 2);

    play("PoneyCheckupScene");
    doCheckup(layerOf<PoneyCheckupScene>());
    pressNext();
    wait(1.1);
    ASSERT_EQ(gamestate::SCENETAG, 3);

    play("PoneyTreatmentScene");
    doTreatment(layerOf<PoneyTreatmentScene>());
    pressNext();
    wait(1.1);  // the rotate-and-zoom
    ASSERT_EQ(gamestate::SCENETAG, 4);

    dressUpAndFinish();
    EXPECT_EQ(stars(), starsAfterUnlock + 1) << "the visit's star";

    const std::vector<std::string> scenes = scenesIn(driver->traceLines());
    const std::vector<std::string> road = {"StoryDialogueScene", "PoneyCleaningScene", "StoryDialogueScene",
                                           "PoneyCheckupScene",  "StoryDialogueScene", "PoneyTreatmentScene",
                                           "StoryDialogueScene", "DressupScene"};
    std::vector<std::string> tail = scenes;
    while (!tail.empty() && tail.front() != "PoneyCleaningScene") tail.erase(tail.begin());
    ASSERT_FALSE(tail.empty());
    tail.insert(tail.begin(), "StoryDialogueScene");
    ASSERT_GE(tail.size(), road.size());
    EXPECT_EQ(std::vector<std::string>(tail.begin(), tail.begin() + long(road.size())), road);

    bool ok = false;
    const std::vector<std::string> replay = gametest::runScriptThroughBinary(hands.script, "lola-visit", ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(scenesIn(replay), scenes);
    int starWrites = 0;
    for (const std::string& line : replay)
        if (line.find("\"key\":\"stars\",\"value\":" + std::to_string(starsAfterUnlock + 1)) != std::string::npos)
            ++starWrites;
    EXPECT_EQ(starWrites, 1) << "the replay stores the same star";
}

}  // namespace
