// Sammy's treatment: the two builds chosen by the ear-game flag, the torch's five seconds of light
// on the ear (kept when the torch leaves), the spray and the cotton ball only after the ear game,
// the ticks, the more-apps button under the bar and the flag on leaving.
#include "test_sammy_support.h"

using namespace sammytest;

namespace {

class PandaTreatmentTest : public SammyTest {};

TEST_F(PandaTreatmentTest, BeforeTheEarGameOnlyTheTorchWorksAndTheOtherPanelsShowTheHand) {
    auto* screen = openTreatment();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SelectionScene::characterseleted, 7);
    EXPECT_TRUE(node(kGermsInEar)->isVisible());
    for (Node* panel : {node(kSprayPanel), cottonPanel()}) {
        tap(centre(panel));
        EXPECT_TRUE(panel->isVisible()) << panel->getName() << " stays on the tray";
        EXPECT_EQ(node(kHandHint)->getOpacity(), 255) << panel;
        wait(2.1);
        EXPECT_EQ(node(kHandHint)->getOpacity(), 0) << panel;
    }
    EXPECT_EQ(screen->stageFrame().tickCount(), 0);
}

TEST_F(PandaTreatmentTest, FiveSecondsOfLightOnTheEarInAllOpenTheEarGameOnce) {
    auto* screen = openTreatment();
    holdTorchOnEar(2.0);
    EXPECT_TRUE(screen->torchOnEar());
    EXPECT_NEAR(screen->earFill(), 0.4f, 0.01f);
    EXPECT_TRUE(node(kBarFrame)->isVisible());
    EXPECT_FALSE(node(kMoreApps)->isVisible()) << "the bar takes the top strip";
    move({500, 500});  // off the ear: the fill waits
    wait(1.0);
    EXPECT_NEAR(screen->earFill(), 0.4f, 0.01f);
    up({500, 500});
    EXPECT_FALSE(node(kBarFrame)->isVisible());
    EXPECT_TRUE(node(kMoreApps)->isVisible());
    EXPECT_NEAR(screen->earFill(), 0.4f, 0.01f);

    holdTorchOnEar(2.9);
    EXPECT_EQ(shownScene(), "PandaTreatmentScene");
    mark();
    wait(0.2);
    EXPECT_EQ(count(stagetest::sceneLine("EarGermsMiniGame")), 1);
    wait(2.0);
    EXPECT_EQ(count(stagetest::sceneLine("EarGermsMiniGame")), 1) << "started once";
    EXPECT_EQ(shownScene(), "EarGermsMiniGame");
}

TEST_F(PandaTreatmentTest, AfterTheWonEarGameTheTorchTickFliesAndTwoMoreTicksBringNext) {
    PandaTreatmentScene::flagearminigame = false;
    auto* screen = openTreatment();
    EXPECT_FALSE(node(kGermsInEar)->isVisible());
    EXPECT_EQ(screen->stageFrame().tickCount(), 1);
    wait(1.1);

    // The torch still picks up but does nothing.
    holdTorchOnEar(6.0);
    EXPECT_FALSE(screen->torchOnEar());
    EXPECT_FALSE(node(kBarFrame)->isVisible()) << "its tick is marked";
    up({320, 480});

    // The cotton ball ticks on the move that covers the ear, not on the release.
    down(centre(cottonPanel()));
    mark();
    move(onScreen(node(kCottonInEar)));
    EXPECT_TRUE(node(kCottonInEar)->isVisible());
    EXPECT_EQ(count(stagetest::sound("sounds/grinch_aa.mp3")), 0);
    wait(0.3);
    EXPECT_EQ(count(stagetest::sound("sounds/grinch_aa.mp3")), 1);
    EXPECT_EQ(screen->stageFrame().tickCount(), 2);
    up({320, 480});
    EXPECT_EQ(node("cleaningscene/nextbtn.png")->getOpacity(), 0);

    spray(PandaTreatmentScene::kSpraySteps);
    wait(1.1);
    EXPECT_EQ(node("cleaningscene/nextbtn.png")->getOpacity(), 255) << "the third tick";
}

TEST_F(PandaTreatmentTest, TheSprayCompletesOnlyOnTheReleaseAfterItsTargetIsUsedUp) {
    PandaTreatmentScene::flagearminigame = false;
    auto* screen = openTreatment();
    spray(100);
    EXPECT_NEAR(screen->sprayProgress(), 100.0f / 255, 1e-4);
    EXPECT_EQ(screen->stageFrame().tickCount(), 1) << "let go early: nothing";

    down(centre(node(kSprayPanel)));
    EXPECT_TRUE(node(kBarFrame)->isVisible());
    EXPECT_NEAR(node(kBarFrame)->getChildren().front()->getScaleY(), 100.0f / 255, 1e-4) << "the progress shows again";
    for (int i = 0; i < 200; ++i) move({i % 2 ? 300.0f : 340.0f, 480});
    EXPECT_EQ(screen->stageFrame().tickCount(), 1) << "used up, not yet let go";
    up({320, 480});
    EXPECT_EQ(screen->stageFrame().tickCount(), 2);

    // Picked again after its tick: mist and sound, no bar, nothing counted.
    mark();
    down(centre(node(kSprayPanel)));
    EXPECT_EQ(count(stagetest::sound("sounds/shower.mp3")), 1);
    EXPECT_FALSE(node(kBarFrame)->isVisible());
    for (int i = 0; i < 10; ++i) move({i % 2 ? 300.0f : 340.0f, 480});
    up({320, 480});
    EXPECT_EQ(screen->stageFrame().tickCount(), 2);
}

// Next and home set the flag again, so a later visit starts with the ear game; Back keeps it.
TEST_F(PandaTreatmentTest, LeavingByNextOrHomeResetsTheEarGameAndBackKeepsIt) {
    struct Case {
        const char* way;
        const char* screen;
        bool flagAfter;
    };
    for (Case c : {Case{"next", "StoryDialogueScene", true}, Case{"home", "MenuScene", true},
                   Case{"back", "StoryDialogueScene", false}}) {
        PandaTreatmentScene::flagearminigame = false;
        openTreatment();
        if (std::string(c.way) == "next") {
            spray(PandaTreatmentScene::kSpraySteps);
            down(centre(cottonPanel()));
            move(onScreen(node(kCottonInEar)));
            up({320, 480});
            wait(1.5);
            tap(centre(node("cleaningscene/nextbtn.png")));
            EXPECT_EQ(StoryDialogueScene::SCENETAG, 4);
        } else if (std::string(c.way) == "home") {
            mark();
            tap(centre(node("dressupscene/homebtn.png")));
            EXPECT_EQ(count(stagetest::kRating), 1);
        } else {
            driver->back();
        }
        wait(1.2);
        EXPECT_EQ(shownScene(), c.screen) << c.way;
        EXPECT_EQ(PandaTreatmentScene::flagearminigame, c.flagAfter) << c.way;
    }
}

TEST_F(PandaTreatmentTest, TheMoreAppsButtonOpensTheDeveloperPageOnlyWhileTheBarIsHidden) {
    openTreatment();
    Vec2 button = centre(node(kMoreApps));
    mark();
    tap(button);
    EXPECT_EQ(count("\"args\":[\"Ingame_Moreapps_Btn\"]"), 1);
    EXPECT_EQ(count("\"method\":\"openUrl\""), 1);

    down(centre(node(kTorchPanel)));  // the bar shows
    mark();
    up(button);
    tap(button);
    EXPECT_EQ(count("\"method\":\"openUrl\""), 1) << "a tap after the release is live again";
}

}  // namespace
