// Sammy's whole visit by hand from a fresh install: rewarded videos until his price, the unlock,
// his story, first aid, checkup, treatment with the ear game, the dress-up and its star; then the
// same input through the game's command line reaches the same screens and the same star.
#include <cstdlib>

#include "engine/settings.h"
#include "test_hands.h"
#include "test_sammy_support.h"

using namespace sammytest;

namespace {

// The spiders dangle where rand() says: the generator starts as in a fresh process (seed 1), so
// the taps written down here find them again in the command-line replay.
class SammyVisitTest : public SammyTest {
protected:
    void SetUp() override {
        std::srand(1);
        SammyTest::SetUp();
    }
};

TEST_F(SammyVisitTest, SammysWholeVisitFromAFreshInstallEndsWithOneStarAndReplaysByScript) {
    wait(3.2);  // the splash hands over to the menu
    unlockAndOpenStory(7);
    ASSERT_EQ(stars(), 0) << "four videos, then six stars spent";

    play("PandaCleaningScene");
    doFirstAid();
    pressNext();
    wait(1.1);
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 2);
    play("PandaCheckupScene");
    doCheckup();
    pressNext();
    wait(1.1);
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 3);
    play("PandaTreatmentScene");
    doTreatment();
    pressNext();
    wait(1.1);
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 4);
    EXPECT_TRUE(PandaTreatmentScene::flagearminigame) << "a later visit plays the ear game again";
    dressUpAndFinish();
    EXPECT_EQ(stars(), 1);

    const std::vector<std::string> road = {"SelectionScene",      "StoryDialogueScene", "PandaCleaningScene",
                                           "StoryDialogueScene",  "PandaCheckupScene",  "StoryDialogueScene",
                                           "PandaTreatmentScene", "EarGermsMiniGame",   "PandaTreatmentScene",
                                           "StoryDialogueScene",  "DressupScene"};
    std::vector<std::string> scenes = gametest::scenesIn(driver->traceLines());
    ASSERT_GE(scenes.size(), road.size() + 1);
    EXPECT_EQ(std::vector<std::string>(scenes.end() - long(road.size()), scenes.end()), road);

    bool ok = false;
    std::vector<std::string> replay = gametest::runScriptThroughBinary(hands.script, "sammy-visit", ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(gametest::scenesIn(replay), scenes);
    int starWrites = 0;
    for (const std::string& line : replay)
        if (line.find("\"type\":\"settings\",\"key\":\"stars\",\"value\":1}") != std::string::npos) ++starWrites;
    EXPECT_GE(starWrites, 1) << "the dress-up's star, stored";
}

}  // namespace
