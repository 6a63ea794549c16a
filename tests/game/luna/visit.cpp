// Luna's whole visit by script from a fresh install: stars from rewarded videos up to her price,
// the unlock, her first aid, her checkup with the germs game in her throat, her treatment and the
// dress-up, which stores one star. The same input, written out as a script, then plays the same
// visit through the game's command line, reaching the same screens and the same star.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StoryDialogueScene.h"
#include "test_luna_support.h"

using namespace lunatest;

namespace {

using gametest::linesWith;
using gametest::scenesIn;

const std::string kStarsWrite = "\"type\":\"settings\",\"key\":\"stars\"";

class LunaVisitTest : public LunaTest {};

TEST_F(LunaVisitTest, LunasVisitPlaysFromAFreshInstallToTheDressupStarAndAgainFromItsScript) {
    wait(3.2);  // the splash hands over to the menu
    unlockAndOpenStory(2);
    const int starsAfterUnlock = stars();

    play("GirafeCleaningScene");
    doFirstAid();
    pressNext();
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 2);
    wait(1.1);

    play("GirafeCheckupScene");
    playGermsGame();
    doCheckupTools();
    pressNext();
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 3);
    wait(1.1);

    play("GirafeTreatmentScene");
    doTreatment();
    pressNext();
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 4);
    wait(1.1);

    dressUpAndFinish();
    EXPECT_EQ(stars(), starsAfterUnlock + 1);

    const std::vector<std::string> scenes = scenesIn(driver->traceLines());
    const std::vector<std::string> road = {
        "StoryDialogueScene", "GirafeCleaningScene", "StoryDialogueScene",   "GirafeCheckupScene", "GermsMiniGame",
        "GirafeCheckupScene", "StoryDialogueScene",  "GirafeTreatmentScene", "StoryDialogueScene", "DressupScene"};
    std::vector<std::string> visit;
    for (auto it = std::find(scenes.begin(), scenes.end(), "GirafeCleaningScene"); it != scenes.end(); ++it)
        visit.push_back(*it);
    ASSERT_FALSE(visit.empty());
    visit.insert(visit.begin(), "StoryDialogueScene");
    EXPECT_EQ(visit, road);

    bool ok = false;
    const std::vector<std::string> replay = gametest::runScriptThroughBinary(hands.script, "luna-visit", ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(scenesIn(replay), scenes);
    EXPECT_EQ(linesWith(replay, kStarsWrite), linesWith(driver->traceLines(), kStarsWrite));
    EXPECT_EQ(linesWith(replay, kStarsWrite + ",\"value\":" + std::to_string(stars())), 1);
}

}  // namespace
