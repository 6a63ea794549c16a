// Each arcade game played from the main menu to its win through the driver's input, one hit at a
// time: the win comes with exactly the game's number of hits (car racing: after 40 s without a
// crash), stores exactly one star and plays the win sound once. The same play, written down as a
// script, wins again in a fresh process of the game binary with the same --seed.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "test_minigames_players.h"
#include "test_minigames_support.h"

using namespace minitest;

namespace {

struct Game {
    const char* name;
    const char* scene;
    int card;       // the mini-game menu's button tag
    int hits;       // good hits to the win (0: car racing's 40 s)
    uint32_t seed;  // the host's random source
    const char* winSound;
    std::function<std::unique_ptr<Player>(engine::Node*)> player;
};

const Game kGames[] = {
    {"catch fruits", "FruitsMiniGame", 1, 25, 1, kWinSound,
     [](engine::Node* s) { return std::make_unique<FruitsPlayer>(static_cast<FruitsMiniGame*>(s)); }},
    {"whack pets", "HammerMiniGame", 2, 20, 2, kWinSound,
     [](engine::Node* s) { return std::make_unique<HammerPlayer>(static_cast<HammerMiniGame*>(s)); }},
    {"pop balloons", "PopBaloonMiniGame", 3, 40, 3, "popbaloonminigame/tool_comes in-1.mp3",
     [](engine::Node* s) { return std::make_unique<BalloonPlayer>(static_cast<PopBaloonMiniGame*>(s)); }},
    {"car racing", "CarRacingMiniGame", 4, 0, 4, kWinSound,
     [](engine::Node* s) { return std::make_unique<CarPlayer>(static_cast<CarRacingMiniGame*>(s)); }},
};

int occurrences(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

class PlayTest : public MiniGameTest {
protected:
    // From a fresh start (rand() as in a new process) to the game's screen, written down.
    ArcadeMiniGame* enter(const Game& g, ScriptedPlay& play) {
        play.frames(192);
        play.tap(centre(node("mainscene/minigamesbtn.png")));
        play.frames(1);
        play.tap(centre(node("minigamesdialogue/" + std::to_string(g.card) + ".png")));
        return screen<ArcadeMiniGame>();
    }
    std::string runBinary(const std::string& script, uint32_t seed) {
        const std::string base = settingsPath + ".replay";
        const std::string scriptFile = base + ".script", traceFile = base + ".trace", settings = base + ".settings";
        std::ofstream(scriptFile) << script;
        std::filesystem::remove(settings);
        const std::string cmd = std::string(VETLUMO_BINARY) + " --headless --script '" + scriptFile + "' --settings '" +
                                settings + "' --trace '" + traceFile + "' --seed " + std::to_string(seed) +
                                " >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream in(traceFile);
        std::stringstream trace;
        trace << in.rdbuf();
        if (std::getenv("VETLUMO_KEEP_PLAY_SCRIPTS")) {
            std::ofstream(std::filesystem::temp_directory_path() /
                          (std::string("vetlumo-play-") + std::to_string(seed) + ".txt"))
                << script;
        }
        for (const auto& f : {scriptFile, traceFile, settings}) std::filesystem::remove(f);
        return trace.str();
    }
};

}  // namespace

TEST_F(PlayTest, EachGameIsWonByPlayingItAndAddsExactlyOneStarAlsoWhenTheScriptIsReplayed) {
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.name);
        std::srand(1);  // the game never seeds rand(): a new process starts from seed 1
        driver.reset();
        std::filesystem::remove(settingsPath);
        driver = std::make_unique<headless::Driver>(headless::Options{.settingsPath = settingsPath, .seed = g.seed});
        driver->boot();
        mark();
        ScriptedPlay play(*driver);
        ArcadeMiniGame* game = enter(g, play);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(driver->runningSceneName(), g.scene);
        const uint64_t built = driver->frameNumber();

        std::unique_ptr<Player> player = g.player(game);
        int crashes = 0;
        while (game->gameRunning() && driver->frameNumber() - built < 60 * 120) {
            const int horns = count(sound("carracingminigame/crashcrash.mp3"));
            player->step(play);
            crashes += count(sound("carracingminigame/crashcrash.mp3")) - horns;
        }
        ASSERT_FALSE(game->gameRunning()) << "not won in two minutes";
        const double seconds = double(driver->frameNumber() - built) / 60;
        if (g.hits > 0) {
            EXPECT_EQ(player->hits, g.hits);
            EXPECT_EQ(player->penalties, 0);
            EXPECT_FLOAT_EQ(game->bar()->getPercentage(), 100);
        } else {
            EXPECT_EQ(crashes, 0);
            EXPECT_NEAR(seconds, 40, 0.05);
        }
        play.frames(60 * 4);  // the dialog, the star flight and its landing
        EXPECT_EQ(count(sound(g.winSound)), 1);
        EXPECT_EQ(count(kStarsWrite), 1);
        EXPECT_EQ(stars(), 3);
        EXPECT_TRUE(game->isTouchEnabled());

        // The same commands in a new process of the game, with the same seed for the host.
        const std::string trace = runBinary(play.script(), g.seed);
        EXPECT_EQ(occurrences(trace, sceneLine(g.scene)), 1);
        EXPECT_EQ(occurrences(trace, sound(g.winSound)), 1);
        EXPECT_EQ(occurrences(trace, kStarsWrite), 1);
        EXPECT_EQ(occurrences(trace, kStarsWrite + ",\"value\":3"), 1);
    }
}
