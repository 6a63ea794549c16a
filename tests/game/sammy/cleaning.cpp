// Sammy's first aid: the spiders first (one swat per touch, in list order), then the panels; the
// plucker's splinters to the tray (empty drops count; a splinter let go in the tip goes back), the
// shaver's 85 moves per tuft with the fur in the tuft's colour, the cream on five stings; the
// ticks on the releases and the next button to the checkup.
#include <algorithm>

#include "engine/particle_system.h"
#include "engine/plist.h"
#include "test_sammy_support.h"

using namespace sammytest;

namespace {

const char* const kPluckerPanel = "cleaningscene/turtle/plucker_golden_panel.png";
const char* const kShaverPanel = "cleaningscene/panda/shaver_panel.png";
const char* const kCreamPanel = "cleaningscene/panda/skin tube_panel.png";
const char* const kThorn = "cleaningscene/turtle/wood piece_turtle.png";  // three on Sammy, then the tray's
const char* const kSting = "cleaningscene/panda/bees_wound.png";
const Vec2 kTip{-35, 40}, kBlade{-25, 75}, kNozzle{-43, 75};

class PandaCleaningTest : public SammyTest {
protected:
    PandaCleaningScene* openWithTools() {
        auto* s = openCleaning();
        swatSpiders(s);
        return s;
    }
    Node* thorn(int i) const { return node(kThorn, size_t(i)); }
    Node* thornTray() const { return node("cleaningscene/tray.png"); }
    // The plucker's tip over the thorn tray where it now is.
    Vec2 overTray() const { return onScreen(thornTray()) - kTip; }
    void pullToTray(int i) {
        move(workOn(thorn(i), kTip));
        wait(1.1);  // the tray slides in
        move(overTray());
        wait(1.1);  // it slides out and empties
    }
    void shaveTuft(Node* tuft, int moves) {
        Vec2 p = workOn(tuft, kBlade);
        for (int i = 0; i < moves; ++i) move(p + Vec2{float(i % 2), 0});
    }
};

TEST_F(PandaCleaningTest, TheSpidersGoFirstOnePerTouchThenThePanelsSlideIn) {
    auto* s = openCleaning();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(SelectionScene::characterseleted, 7);
    EXPECT_EQ(s->spiders().left(), 5u);
    EXPECT_TRUE(node(kGermsInEar)->isVisible());
    EXPECT_GT(onScreen(node(kPluckerPanel)).x, 640) << "off the right edge";

    // Two spiders under one touch: only the one earlier in the list goes.
    Node* first = s->spiders().insects()[0];
    Node* second = s->spiders().insects()[1];
    second->setPosition(first->getPosition());
    tap(onScreen(first));
    EXPECT_EQ(s->spiders().left(), 4u);
    EXPECT_EQ(s->spiders().insects()[0], second);

    mark();
    swatSpiders(s);
    EXPECT_EQ(count(stagetest::kStopAll), 1) << "the buzz stops";
    EXPECT_EQ(count(stagetest::sound("sounds/tool_comes in-1.mp3")), 4);
    EXPECT_NEAR(onScreen(node(kPluckerPanel)).x, 105.02295f, 0.01f);
    EXPECT_NEAR(onScreen(node(kShaverPanel)).x, 319.67035f, 0.01f);
    EXPECT_NEAR(onScreen(node(kCreamPanel)).x, 517.90344f, 0.01f);
    EXPECT_NEAR(node("cleaningscene/turtle/tray.png")->getPositionY(),
                0.5f * node("cleaningscene/turtle/tray.png")->getContentSize().height, 0.01f);
}

// Three drops tick on the release, real or empty; past three still ticks (it once never came).
TEST_F(PandaCleaningTest, ThePluckerTicksOnTheReleaseAfterThreeDropsOrMore) {
    struct Case {
        const char* what;
        int pulled, emptyDrops;
    };
    for (Case c :
         {Case{"three splinters", 3, 0}, Case{"two and an empty drop", 2, 1}, Case{"four empty drops", 0, 4}}) {
        auto* s = openWithTools();
        down(centre(node(kPluckerPanel)));
        for (int i = 0; i < c.pulled; ++i) pullToTray(i);
        for (int i = 0; i < c.emptyDrops; ++i) {
            move(overTray());
            wait(1.1);
        }
        EXPECT_EQ(s->thornsRemoved(), std::min(3, c.pulled + c.emptyDrops)) << c.what << ": counted up to three";
        EXPECT_FALSE(node(kTick)->isVisible()) << c.what << ": not before the release";
        up({320, 480});
        EXPECT_TRUE(node(kTick)->isVisible()) << c.what;
        EXPECT_EQ(s->thornsRemoved(), 0) << c.what;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(thorn(i)->isVisible(), i >= c.pulled) << c.what << " splinter " << i;
    }
}

TEST_F(PandaCleaningTest, ASplinterLetGoInTheTipGoesBackAndNoSecondWhileTheTrayShowsOne) {
    auto* s = openWithTools();
    down(centre(node(kPluckerPanel)));
    move(workOn(thorn(0), kTip));
    EXPECT_FALSE(thorn(0)->isVisible());
    up({320, 480});
    EXPECT_TRUE(thorn(0)->isVisible()) << "back in Sammy";
    EXPECT_FALSE(node("cleaningscene/turtle/wood_plucker2.png")->isVisible());

    down(centre(node(kPluckerPanel)));
    pullToTray(0);
    move(workOn(thorn(1), kTip));
    move(overTray());  // a drop shows the tray's splinter for about a second
    move(workOn(thorn(2), kTip));
    EXPECT_TRUE(thorn(2)->isVisible()) << "not while the tray shows the last one";
    wait(1.1);
    move(workOn(thorn(2), kTip));
    EXPECT_FALSE(thorn(2)->isVisible());
    EXPECT_EQ(s->thornsRemoved(), 2);
}

TEST_F(PandaCleaningTest, EachTuftTakes85MovesWithFurOfItsColourAndTheShaverTicksOnRelease) {
    auto* s = openWithTools();
    mark();
    down(centre(node(kShaverPanel)));
    EXPECT_EQ(count(stagetest::sound("sounds/level 1_shaver.mp3")), 1);
    struct Case {
        const char* tuft;
        size_t index;
        float colour;  // white fur off the white tuft
    };
    int shaved = 0;
    for (Case c :
         {Case{"cleaningscene/panda/Hair Panda_1.png", 0, 0}, Case{"cleaningscene/panda/Hair Panda_2.png", 0, 1},
          Case{"cleaningscene/panda/Hair Panda_1.png", 1, 0}}) {
        Node* tuft = node(c.tuft, c.index);
        move({600, 900});  // off every tuft: the fur stops
        EXPECT_EQ(s->currentTuft(), nullptr);
        shaveTuft(tuft, 84);
        EXPECT_EQ(s->tuftsShaved(), shaved) << c.tuft << ": one move short";
        EXPECT_TRUE(s->furParticle()->isVisible());
        EXPECT_FLOAT_EQ(s->furParticle()->getConfig().startColor.r, c.colour) << c.tuft;
        shaveTuft(tuft, 1);
        EXPECT_EQ(s->tuftsShaved(), ++shaved) << c.tuft;
        wait(0.6);
        EXPECT_LT(onScreen(tuft).y, 0) << c.tuft << " falls off the screen";
    }
    EXPECT_FALSE(node(kTick, 1)->isVisible());
    mark();
    up({320, 480});
    EXPECT_EQ(count(stagetest::kStopAll), 1);
    EXPECT_TRUE(node(kTick, 1)->isVisible());
}

// The fur keeps the colour of the tuft it started on until the blade leaves the tuft it is on.
TEST_F(PandaCleaningTest, TheFurKeepsItsFirstColourWhenTheBladeGoesStraightOntoAnotherTuft) {
    auto* s = openWithTools();
    down(centre(node(kShaverPanel)));
    Node* black = node("cleaningscene/panda/Hair Panda_1.png", 0);
    Node* white = node("cleaningscene/panda/Hair Panda_2.png");
    shaveTuft(black, 10);
    shaveTuft(white, 10);  // straight across: no move off a tuft in between
    EXPECT_EQ(s->currentTuft(), white);
    EXPECT_FLOAT_EQ(s->furParticle()->getConfig().startColor.r, 0) << "still the black tuft's fur";
    move({600, 900});
    shaveTuft(white, 1);
    EXPECT_FLOAT_EQ(s->furParticle()->getConfig().startColor.r, 1) << "the white tuft's own fur";
    EXPECT_EQ(s->tuftsShaved(), 0);
}

TEST_F(PandaCleaningTest, FiveStingsOfCreamTickOnTheReleaseAndTheNextButtonLeadsToTheCheckup) {
    auto* s = openWithTools();
    down(centre(node(kCreamPanel)));
    for (int i = 0; i < 5; ++i) move(workOn(node(kSting, size_t(i)), kNozzle));
    EXPECT_NEAR(s->creamProgress(), 1.0f, 1e-5);
    EXPECT_EQ(nodes("cleaningscene/panda/rash cream_ splash.png").size(), 5u);
    EXPECT_FALSE(node(kTick, 2)->isVisible());
    up({320, 480});
    EXPECT_TRUE(node(kTick, 2)->isVisible());

    // The other two tasks, then next.
    down(centre(node(kPluckerPanel)));
    for (int i = 0; i < 3; ++i) pullToTray(i);
    up({320, 480});
    down(centre(node(kShaverPanel)));
    for (auto [file, i] : {std::pair{"cleaningscene/panda/Hair Panda_1.png", 0},
                           {"cleaningscene/panda/Hair Panda_2.png", 0},
                           {"cleaningscene/panda/Hair Panda_1.png", 1}})
        shaveTuft(node(file, size_t(i)), 85);
    up({320, 480});
    wait(1.5);
    tap(centre(node("cleaningscene/nextbtn.png")));
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 2);
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
}

}  // namespace
