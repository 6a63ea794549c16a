// Trixie's whole visit ends with a star: from a fresh install (two stars, one spent on Trixie)
// through her first aid, checkup and treatment, then the dress-up stage played by a script of the
// command-line driver: the story's play button fades into the wardrobe, four categories dressed,
// the next button, the flight, and the great-job dialog closed. One star is stored at the finish
// and shown on the badge once the star has landed.
#include <string>
#include <vector>

#include "dressup/DressupScene.h"
#include "engine/label.h"
#include "engine/settings.h"
#include "test_trixie_checkup_support.h"

using engine::Node;
using engine::Vec2;
using namespace trixietest;

namespace {

class DressupVisitTest : public TrixieTest {};

std::string tapLine(Vec2 p) { return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n"; }

TEST_F(DressupVisitTest, TrixiesWholeVisitEndsWithAStarOnTheBadge) {
    wait(3.2);  // the splash hands over to the menu
    unlockTrixieAndOpenHerStory();
    ASSERT_EQ(engine::SettingsStore::instance().getIntegerForKey("stars", -1), 1);

    play("CleaningScene");
    doFirstAid();
    pressNext();
    play("CheckupScene");
    doCheckup();
    pressNext();
    play("TreatmentScene");
    doTreatment();
    pressNext();
    wait(1.1);  // the rotate-and-zoom
    ASSERT_EQ(shownScene(), "StoryDialogueScene");
    ASSERT_EQ(StoryDialogueScene::SCENETAG, 4);

    // The dress-up stage by script, at the layout's points.
    mark();
    std::string script = "tap 590.627 802.989   # story: play\nwait 0.6   # the fade through black\n";
    std::string error;
    ASSERT_EQ(driver->runScript(script, error), 0) << error;
    auto* screen = layerOf<DressupScene>();
    ASSERT_NE(screen, nullptr);
    script.clear();
    for (dressup::Category c : {dressup::kShirts, dressup::kHats, dressup::kBands, dressup::kGlasses}) {
        script += tapLine(centre(screen->categoryButton(c))) + "wait 0.7\n";
        // An open grid stands full size over the whole screen: its slots are screen points.
        script += tapLine(dressup::kThumbnailSlots[2]) + "wait 0.3\n";
    }
    script += "wait 1.1\n" + tapLine(centre(screen->nextButton()));
    script += "wait 2\n";
    ASSERT_EQ(driver->runScript(script, error), 0) << error;
    EXPECT_EQ(screen->starNumber()->getString(), "1") << "the star is still flying";
    EXPECT_EQ(engine::SettingsStore::instance().getIntegerForKey("stars", -1), 2) << "stored at the tap";
    ASSERT_EQ(driver->runScript("wait 2\n" + tapLine(centre(screen->thanksButton())) + "wait 0.3\n", error), 0)
        << error;

    EXPECT_EQ(shownScene(), "DressupScene");
    EXPECT_EQ(screen->starNumber()->getString(), "2");
    EXPECT_EQ(screen->greatJobDialog()->getScale(), 0);
    EXPECT_EQ(count("\"args\":[\"Trixie_Dressup_Scene\"]"), 1);
    EXPECT_EQ(count("\"type\":\"settings\",\"key\":\"stars\",\"value\":2}"), 1);
    EXPECT_EQ(count("\"type\":\"settings\",\"key\":\"stars\""), 1) << "one visit, one star";
    for (dressup::Category c : {dressup::kShirts, dressup::kHats, dressup::kBands, dressup::kGlasses})
        EXPECT_EQ(screen->tick(c)->getTag(), 1);
}

}  // namespace
