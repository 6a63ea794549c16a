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

class DressupVisitTest : public TrixieTest {
protected:
    void tapPicture(const std::string& file) {
        Node* n = node(file);
        ASSERT_NE(n, nullptr) << file;
        tap(centre(n));
    }
    // The story screen's play button, and the stage screen it opens.
    void play(const char* expected) {
        ASSERT_EQ(shownScene(), "StoryDialogueScene");
        tapPicture("storydialogue/play.png");
        driver->frame();
        ASSERT_EQ(shownScene(), expected);
        wait(2.0);  // the panels pop in
    }
    // Trixie's first aid: the dust wiped off, five thorns pulled and dropped on the tray, the
    // rashes creamed and three plasters on her cuts.
    void doFirstAid() {
        Vec2 dust = centre(node("cleaningscene/dust.png"));
        down(centre(panel("cleaningscene/pugdog/towel_dirt_panel.png")));
        for (int i = 0; i < 255; ++i) move(dust + Vec2(i % 2 ? 120.0f : -120.0f, 0));
        up(dust);
        driver->frames(2);
        const Vec2 tipFromFinger{-25, 73};
        for (int i = 0; i < 5; ++i) {
            down(centre(panel("cleaningscene/turtle/plucker_golden_panel.png")));
            move(onScreen(node("cleaningscene/kanta.png", size_t(i))) - tipFromFinger);
            wait(1.0);  // the tray slides in
            Vec2 tray = centre(node("cleaningscene/tray.png")) - tipFromFinger;
            move(tray);
            up(tray);
            wait(1.1);
        }
        const Vec2 nozzleFromFinger{-65, 68.5f};
        down(centre(panel("cleaningscene/trixie/rash cream_panel.png")));
        for (int i = 0; i < 5; ++i)
            move(onScreen(node("cleaningscene/trixie_wound_new.png", size_t(i))) - nozzleFromFinger);
        up({320, 480});
        wait(1.1);
        for (int i = 0; i < 3; ++i) {
            Vec2 cut = onScreen(node("cleaningscene/cut.png", size_t(i)));
            down(centre(panel("cleaningscene/bandich.png")));
            move(cut);
            up(cut);
            driver->frames(2);
        }
    }
};

std::string tapLine(Vec2 p) { return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n"; }

TEST_F(DressupVisitTest, TrixiesWholeVisitEndsWithAStarOnTheBadge) {
    wait(3.2);  // the splash hands over to the menu
    tapPicture("mainscene/playbtn.png");
    driver->frame();
    tapPicture("selectionscene/1.png");  // locked on a fresh install: unlock her with one star
    wait(0.7);
    tapPicture("selectionscene/characterunlock/unlock_btn.png");
    wait(0.5);
    tapPicture("selectionscene/1.png");
    wait(1.6);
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
