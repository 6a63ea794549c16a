// Buddy's whole visit by script from a fresh install: the unlock (two stars, the starting
// balance), his first aid, checkup and treatment, the dress-up and its star; then the same input
// through the game's command line reaching the same screens and the same star write. With
// VETLUMO_SHOT_DIR set, the replay also draws the shots of every screen (start, tool in hand,
// every tick shown).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_buddy_support.h"

using engine::Vec2;
using namespace buddytest;

namespace {

using gametest::scenesIn;

class BuddyVisitTest : public BuddyTest {};

TEST_F(BuddyVisitTest, BuddysVisitPlaysFromAFreshInstallToTheDressupStarAndAgainFromItsScript) {
    wait(3.2);
    unlockAndOpenStory(3);
    EXPECT_EQ(SelectionScene::characterseleted, 3);

    play("LionCleaningScene");
    auto* cleaning = layerOf<LionCleaningScene>();
    ASSERT_NE(cleaning, nullptr);
    shot("cleaning-start");
    down(centre(cleaning->shower().panel));
    move(onScreen(cleaning->firstMudLeft()) + Vec2{50, 25});
    shot("cleaning-shower");
    up({320, 480});
    doFirstAid(cleaning);
    shot("cleaning-ticks");
    pressNext();
    wait(1.1);
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 2);

    play("LionCheckupScene");
    auto* checkup = layerOf<LionCheckupScene>();
    ASSERT_NE(checkup, nullptr);
    shot("checkup-start");
    down(centre(checkup->towel().panel));
    move({330, 520});
    shot("checkup-towel");
    up({330, 520});
    wait(1.1);
    doCheckup(checkup);
    wait(1.2);  // the capsule's tick lands
    shot("checkup-ticks");
    pressNext();
    wait(1.1);
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 3);

    play("LionTreatmentScene");
    auto* treatment = layerOf<LionTreatmentScene>();
    ASSERT_NE(treatment, nullptr);
    shot("treatment-start");
    down(centre(treatment->dropper().desc().bottle));
    move({290, 640});
    shot("treatment-dropper");
    up({290, 640});
    wait(1.1);
    placeNeedle(treatment);
    wait(2.6);
    shot("treatment-closeup");
    down(onScreen(treatment->needle()) - Vec2{0, 10});
    move(tipOn(treatment, onScreen(treatment->connection())) + Vec2{60, 0});
    shot("treatment-needle");
    connectDrip(treatment);
    wait(7.0);
    dropBothEyes(treatment);
    down(centre(treatment->dryer().panel));
    move(overTheFur(treatment));
    wait(5.0);
    shot("treatment-dryer");
    wait(5.2);
    up(overTheFur(treatment));
    wait(1.5);
    shot("treatment-ticks");
    pressNext();
    wait(1.1);
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 4);

    const int before = stars();
    dressUpAndFinish();
    EXPECT_EQ(stars(), before + 1);

    const std::vector<std::string> scenes = scenesIn(driver->traceLines());
    bool ok = false;
    const std::vector<std::string> replay = gametest::runScriptThroughBinary(hands.script, "buddy-visit", ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(scenesIn(replay), scenes);
    const std::string starWrite = "\"key\":\"stars\",\"value\":" + std::to_string(before + 1);
    int writes = 0;
    for (const std::string& line : replay) writes += line.find(starWrite) != std::string::npos;
    EXPECT_EQ(writes, 1) << "the dress-up star stored once by the replay too";
}

}  // namespace
