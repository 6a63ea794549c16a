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
