// Trixie's whole visit by script: from the main menu through patient selection, the story screen
// and her first aid, checkup and treatment to the story screen of the dress-up stage. The same
// input, written out as a script, then plays the same visit through the game's command line.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_trixie_checkup_support.h"

using engine::Node;
using engine::Vec2;
using namespace trixietest;

namespace {

std::vector<std::string> scenesIn(const std::vector<std::string>& trace) {
    std::vector<std::string> out;
    const std::string key = "\"type\":\"scene\",\"name\":\"";
    for (const std::string& line : trace) {
        auto at = line.find(key);
        if (at == std::string::npos) continue;
        at += key.size();
        out.push_back(line.substr(at, line.find('"', at) - at));
    }
    return out;
}

class VisitTest : public TrixieTest {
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
        frames(1);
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
        frames(2);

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
            frames(2);
        }
    }
};

TEST_F(VisitTest, TrixiesVisitPlaysFromSelectionToTheDressupStoryAndAgainFromItsScript) {
    wait(3.2);  // the splash hands over to the menu
    tapPicture("mainscene/playbtn.png");
    frames(1);
    ASSERT_EQ(shownScene(), "SelectionScene");
    // A fresh install: Trixie is unlocked with one of the two starting stars first.
    tapPicture("selectionscene/1.png");
    wait(0.7);
    tapPicture("selectionscene/characterunlock/unlock_btn.png");
    wait(0.5);
    tapPicture("selectionscene/1.png");
    wait(1.6);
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
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("vetlumo-trixie-visit-" + std::to_string(::getpid()));
    const std::string scriptFile = base.string() + ".script", traceFile = base.string() + ".trace",
                      settings = base.string() + ".settings";
    std::ofstream(scriptFile) << script;
    // To watch it in the window: VETLUMO_VISIT_SCRIPT=FILE, then `vetlumo --script FILE`.
    if (const char* keep = std::getenv("VETLUMO_VISIT_SCRIPT")) std::ofstream(keep) << script;
    const std::string cmd = std::string(VETLUMO_BINARY) + " --headless --script '" + scriptFile + "' --settings '" +
                            settings + "' --trace '" + traceFile + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(traceFile);
    std::vector<std::string> replay;
    for (std::string line; std::getline(in, line);) replay.push_back(line);
    EXPECT_EQ(scenesIn(replay), scenes);
    for (const auto& f : {scriptFile, traceFile, settings}) std::filesystem::remove(f);
}

}  // namespace
