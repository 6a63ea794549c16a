// Trixie's first aid played through the script driver: the towel, pliers, cream and plasters to
// the next button and the checkup's story, and the cases where the screen is easy to get wrong
// (the cream's lock, a thorn kept in the pliers, the dust's 255 steps, one plaster per release,
// the next button's fade, Back in the middle of a tool, empty drops at the left edge).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "patients/trixie/CleaningScene.h"
#include "test_stagekit_support.h"

using engine::Node;
using engine::Vec2;

namespace {

const char* const kThorn = "cleaningscene/kanta.png";
const char* const kRash = "cleaningscene/trixie_wound_new.png";
const char* const kCut = "cleaningscene/cut.png";
const char* const kArrow = "cleaningscene/arrow_icon.png";
const char* const kTowelPanel = "cleaningscene/pugdog/towel_dirt_panel.png";
const char* const kPliersPanel = "cleaningscene/turtle/plucker_golden_panel.png";
const char* const kCreamPanel = "cleaningscene/trixie/rash cream_panel.png";
const char* const kTube = "cleaningscene/trixie/rash cream_open.png";
const char* const kOpenPliers = "cleaningscene/tools adam_plie open.png";
const char* const kClosedPliers = "cleaningscene/tools adam_plie close.png";
const char* const kPlaster = "cleaningscene/bandich.png";  // the held plaster and its panel
const char* const kTray = "cleaningscene/tray.png";
const char* const kNext = "cleaningscene/nextbtn.png";

// The pliers grip at the finger plus (-25, 73), the cream's nozzle at the finger plus (-65, 68.5).
Vec2 fingerForTip(Vec2 tip) { return tip - Vec2(-25, 73); }
Vec2 fingerForNozzle(Vec2 nozzle) { return nozzle - Vec2(-65, 68.5f); }

class CleaningTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        screen = open<CleaningScene>(CleaningScene::scene());
        ASSERT_NE(screen, nullptr);
        wait(2.0);  // the four panels have popped in
    }

    Node* thorn(int i) const { return node(kThorn, size_t(i)); }  // the thorn on the tray is the sixth
    Node* thornOnTray() const { return node(kThorn, 5); }
    Node* rash(int i) const { return node(kRash, size_t(i)); }
    Node* cut(int i) const { return node(kCut, size_t(i)); }
    // A tool's panel: the node of that picture carrying the tick.
    Node* panel(const char* file) const {
        for (Node* n : nodes(file))
            if (!n->getChildren().empty()) return n;
        return nullptr;
    }
    Node* tick(const char* file) const { return panel(file)->getChildren().front(); }
    // The hint arrow placed on a rash or thorn (same parent, same point).
    Node* arrowOn(const Node* target) const {
        for (Node* a : nodes(kArrow))
            if (a->getParent() == target->getParent() && a->getPosition() == target->getPosition()) return a;
        return nullptr;
    }

    // The towel over the dust for `moves` move events, alternating far apart.
    void wipe(int moves) {
        Vec2 c = centre(node("cleaningscene/dust.png"));
        down(centre(node(kTowelPanel)));
        for (int i = 0; i < moves; ++i) move(c + Vec2(i % 2 ? 120.0f : -120.0f, 0));
        up(c);
        driver->frames(2);
    }
    // Picks the pliers, pulls thorn i, waits for the tray, drops the thorn on it and lets go.
    void pullAndDrop(int i) {
        down(centre(node(kPliersPanel)));
        move(fingerForTip(onScreen(thorn(i))));
        wait(1.0);  // the tray slides in
        move(fingerForTip(centre(node(kTray))));
        up(fingerForTip(centre(node(kTray))));
        wait(1.1);  // the tray leaves and empties
    }
    void pullAllThorns() {
        for (int i = 0; i < 5; ++i) pullAndDrop(i);
    }
    // One stroke of the cream over the given rashes, then `after` seconds (the tube glides home
    // in 1 s, and its panel comes back with the tick check after the same 1 s).
    void cream(const std::vector<int>& rashes, double after = 1.1) {
        down(centre(node(kCreamPanel)));
        for (int i : rashes) move(fingerForNozzle(onScreen(rash(i))));
        up({320, 480});
        wait(after);
    }
    // The plaster dropped at a screen point.
    void plasterAt(Vec2 p) {
        down(centre(panel(kPlaster)));
        move(p);
        up(p);
        driver->frames(2);
    }

    CleaningScene* screen = nullptr;
};

TEST_F(CleaningTest, FourToolsTickAndTheNextButtonLeadsToTheCheckupStory) {
    wipe(255);
    EXPECT_EQ(tick(kTowelPanel)->getTag(), 1);
    auto* burst = dynamic_cast<engine::ParticleSystem*>(node("dressupscene/particle_texture.plist"));
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isActive()) << "a tick restarts the pink burst";

    pullAllThorns();
    EXPECT_EQ(tick(kPliersPanel)->getTag(), 1);
    EXPECT_TRUE(screen->creamUnlocked());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(thorn(i)->isVisible()) << i;

    cream({0, 1, 2, 3, 4}, 0.5);
    EXPECT_EQ(tick(kCreamPanel)->getTag(), 0) << "the cream's tick waits for its panel";
    wait(0.6);
    EXPECT_EQ(tick(kCreamPanel)->getTag(), 1);
    EXPECT_EQ(screen->rashesLeft(), 0u);

    mark();
    plasterAt(onScreen(cut(0)));
    plasterAt(onScreen(cut(1)));
    EXPECT_EQ(node(kNext)->getOpacity(), 0) << "three ticks are not enough";
    plasterAt(onScreen(cut(2)));
    EXPECT_EQ(tick(kPlaster)->getTag(), 1);
    EXPECT_EQ(screen->plastersPlaced(), 0) << "the count restarts with the plaster's tick";
    EXPECT_EQ(count(stagetest::sound("sounds/level complete.mp3")), 1);

    // Halfway through the fade the button is not live yet.
    wait(0.5);
    Vec2 next = onScreen(node(kNext));
    EXPECT_GT(node(kNext)->getOpacity(), 0);
    EXPECT_LT(node(kNext)->getOpacity(), 255);
    tap(next);
    driver->frame();
    EXPECT_EQ(shownScene(), "CleaningScene");
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 1);

    wait(0.6);
    EXPECT_EQ(node(kNext)->getOpacity(), 255);
    mark();
    tap(next);
    driver->frame();
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 2);
    EXPECT_EQ(count(stagetest::sound("sounds/btnsound.mp3")), 1);
    EXPECT_NE(node("storydialogue/1/2.png"), nullptr) << "the story shows the checkup's dialogue";
}

TEST_F(CleaningTest, TheCreamWaitsForThePliersTickAndPointsTheHandAtThem) {
    Node* hand = node("selectionscene/hand.png");
    mark();
    tap(centre(node(kCreamPanel)));
    driver->frame();
    EXPECT_TRUE(hand->isVisible());
    EXPECT_FALSE(node(kTube)->isVisible());
    EXPECT_TRUE(node(kCreamPanel)->isVisible());
    EXPECT_EQ(screen->busyFlag(), 0);
    EXPECT_EQ(count(stagetest::sound("sounds/tool_pick_up.mp3")), 0);
    wait(2.1);
    EXPECT_FALSE(hand->isVisible());

    pullAllThorns();
    mark();
    down(centre(node(kCreamPanel)));
    EXPECT_TRUE(node(kTube)->isVisible());
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(count(stagetest::sound("sounds/creamtube_swab.mp3")), 1);
    up(centre(node(kCreamPanel)));
}

TEST_F(CleaningTest, AThornStaysInTheClosedPliersWhenTheFingerLifts) {
    Node* open = node(kOpenPliers);
    Node* closed = node(kClosedPliers);
    down(centre(node(kPliersPanel)));
    move(fingerForTip(onScreen(thorn(2))));
    EXPECT_FALSE(thorn(2)->isVisible());
    EXPECT_EQ(arrowOn(thorn(2))->getOpacity(), 0);
    EXPECT_FALSE(open->isVisible());
    EXPECT_TRUE(closed->isVisible());
    up(fingerForTip(onScreen(thorn(2))));
    driver->frames(2);

    EXPECT_TRUE(closed->isVisible()) << "the thorn is still in the pliers";
    EXPECT_EQ(screen->busyFlag(), 1);
    EXPECT_FALSE(node(kPliersPanel)->isVisible());
    tap(centre(node(kTowelPanel)));
    EXPECT_FALSE(node("cleaningscene/towel.png")->isVisible()) << "no other tool while a thorn is held";
    EXPECT_EQ(screen->busyFlag(), 1);

    // The next touch carries the pliers on to the tray.
    wait(1.0);
    Vec2 onTray = fingerForTip(centre(node(kTray)));
    down({300, 300});
    move(onTray);
    EXPECT_TRUE(thornOnTray()->isVisible());
    EXPECT_TRUE(open->isVisible());
    EXPECT_FALSE(closed->isVisible());
    EXPECT_EQ(screen->thornsRemoved(), 1);
    EXPECT_FLOAT_EQ(node("cleaningscene/bar/2.png")->getScaleY(), 1.0f / 5);
    up(onTray);
    driver->frames(2);
    EXPECT_EQ(open->getOpacity(), 0);
    EXPECT_TRUE(node(kPliersPanel)->isVisible());
    EXPECT_EQ(screen->busyFlag(), 0);
    EXPECT_EQ(tick(kPliersPanel)->getTag(), 0);
}

// Creaming in any order hides exactly the arrow of each creamed rash.
TEST_F(CleaningTest, EachCreamedRashLosesItsOwnArrow) {
    pullAllThorns();
    const std::vector<std::vector<int>> strokes = {{3}, {0, 4}, {2}};
    std::vector<bool> creamed(5, false);
    for (const auto& stroke : strokes) {
        cream(stroke);
        for (int i : stroke) creamed[size_t(i)] = true;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(arrowOn(rash(i))->getOpacity(), creamed[size_t(i)] ? 0 : 255) << "rash " << i;
            EXPECT_EQ(rash(i)->getOpacity(), creamed[size_t(i)] ? 0 : 255) << "rash " << i;
        }
    }
    EXPECT_EQ(screen->rashesLeft(), 1u);
    wait(1.0);
    EXPECT_EQ(tick(kCreamPanel)->getTag(), 0) << "one rash is left";
    // The bar rises with the creamed rashes: four of five.
    down(centre(node(kCreamPanel)));
    EXPECT_NEAR(node("cleaningscene/bar/2.png")->getScaleY(), 4.0f / 5, 1e-6);
    move(fingerForNozzle(onScreen(rash(1))));
    up({320, 480});
    wait(2.1);
    EXPECT_EQ(tick(kCreamPanel)->getTag(), 1);
}

// One opacity step per move event over the dust, whatever the distance moved.
TEST_F(CleaningTest, TheDustNeedsExactly255TowelMoves) {
    Node* dust = node("cleaningscene/dust.png");
    wipe(254);
    EXPECT_EQ(dust->getOpacity(), 1);
    EXPECT_EQ(screen->dustCount(), 254);
    EXPECT_EQ(tick(kTowelPanel)->getTag(), 0);

    // Moves outside the dust do nothing; one more inside clears it.
    down(centre(node(kTowelPanel)));
    EXPECT_FLOAT_EQ(node("cleaningscene/bar/2.png")->getScaleY(), 254.0f / 255);
    move({600, 100});
    EXPECT_EQ(dust->getOpacity(), 1);
    move(centre(dust));
    move(centre(dust) + Vec2(0.5f, 0));
    EXPECT_EQ(dust->getOpacity(), 0);
    EXPECT_EQ(screen->dustCount(), 255);
    up(centre(dust));
    EXPECT_EQ(tick(kTowelPanel)->getTag(), 1);
}

TEST_F(CleaningTest, TheTowelShutsTrixiesEyesUntilTheFingerLifts) {
    Node* lids = node("character/eyes/1.png");
    down(centre(node(kTowelPanel)));
    EXPECT_EQ(lids->getOpacity(), 255);
    wait(4.0);  // longer than a blink
    EXPECT_EQ(lids->getOpacity(), 255);
    up({320, 480});
    EXPECT_EQ(lids->getOpacity(), 0);
    int most = 0;
    for (int f = 0; f < 240; ++f, driver->frame()) most = std::max(most, int(lids->getOpacity()));
    EXPECT_EQ(most, 255) << "the blink loop goes on";
}

// Two cuts under one plaster: only the first in list order is covered on that release.
TEST_F(CleaningTest, OnePlasterCoversOneCutPerRelease) {
    // Bring the second cut next to the first so that one plaster lies over both.
    Node* first = cut(0);
    Node* second = cut(1);
    second->setPosition(first->getPosition() + Vec2(20, 0));
    mark();
    plasterAt(onScreen(first) + Vec2(10, 0));
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(screen->plastersPlaced(), 1);
    EXPECT_EQ(nodes("cleaningscene/bandichsmall.png").size(), 1u);
    EXPECT_EQ(count(stagetest::sound("sounds/sunny plast.mp3")), 1);

    plasterAt(onScreen(first) + Vec2(10, 0));
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(screen->plastersPlaced(), 2);
    // A small plaster is mirrored exactly when its cut is not.
    auto smalls = nodes("cleaningscene/bandichsmall.png");
    ASSERT_EQ(smalls.size(), 2u);
    EXPECT_TRUE(dynamic_cast<engine::Sprite*>(smalls[0])->isFlipX());
    EXPECT_FALSE(dynamic_cast<engine::Sprite*>(smalls[1])->isFlipX());

    // A release away from every cut places nothing.
    plasterAt({600, 300});
    EXPECT_EQ(screen->plastersPlaced(), 2);
}

// Back leaves at once for the story of the same stage, whatever the tool is doing; a tool's
// looping sound does not follow the child onto the story screen.
TEST_F(CleaningTest, BackInTheMiddleOfAToolLeavesForTheSameStory) {
    enum class Doing { Wiping, ThornInPliers, PlasterBlinking };
    const std::pair<Doing, const char*> cases[] = {{Doing::Wiping, "towel wiping"},
                                                   {Doing::ThornInPliers, "thorn in the pliers, tray sliding"},
                                                   {Doing::PlasterBlinking, "plaster blinking its marks"}};
    for (auto [doing, what] : cases) {
        SCOPED_TRACE(what);
        StoryDialogueScene::SCENETAG = 1;
        screen = open<CleaningScene>(CleaningScene::scene());
        wait(2.0);
        switch (doing) {
            case Doing::Wiping:
                down(centre(node(kTowelPanel)));
                move(centre(node("cleaningscene/dust.png")));
                break;
            case Doing::ThornInPliers:
                down(centre(node(kPliersPanel)));
                move(fingerForTip(onScreen(thorn(0))));
                up({300, 300});
                break;
            case Doing::PlasterBlinking:
                down(centre(panel(kPlaster)));
                move({300, 400});
                break;
        }
        ASSERT_EQ(shownScene(), "CleaningScene");
        ASSERT_EQ(screen->busyFlag(), 1);
        mark();
        driver->back();
        EXPECT_EQ(shownScene(), "StoryDialogueScene");
        if (doing == Doing::Wiping) {
            EXPECT_EQ(count(stagetest::kStopAll), 1) << "the towel's looping sound stops on the way out";
        }
        EXPECT_EQ(StoryDialogueScene::SCENETAG, 1);
        EXPECT_NE(node("storydialogue/1/1.png"), nullptr);
        up({300, 300});
        wait(1.5);  // nothing of the old screen runs on
        EXPECT_EQ(shownScene(), "StoryDialogueScene");
    }
}

// Empty drops with the grip left of the screen edge count (the resting tray lies there), but the
// count stops at five: the pliers' tick still comes and the cream unlocks.
TEST_F(CleaningTest, EmptyDropsAtTheLeftEdgeStopCountingAtFive) {
    const Vec2 edge = fingerForTip({-15, 360});
    down(centre(node(kPliersPanel)));
    for (int i = 0; i < 7; ++i) {
        move(edge + Vec2(float(i % 2), 0));
        EXPECT_TRUE(thornOnTray()->isVisible()) << "drop " << i;
        wait(1.1);
    }
    EXPECT_EQ(screen->thornsRemoved(), 5);
    up(edge);
    EXPECT_EQ(tick(kPliersPanel)->getTag(), 1) << "five counted: the early tick";
    EXPECT_TRUE(screen->creamUnlocked());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(thorn(i)->isVisible()) << "thorn " << i << " is still in";

    // Pulling the rest afterwards keeps the count at five.
    wait(0.1);
    pullAndDrop(0);
    EXPECT_FALSE(thorn(0)->isVisible());
    EXPECT_EQ(screen->thornsRemoved(), 5);
}

TEST_F(CleaningTest, TrixiesMouthMovesOnlyWhileTheFingerIsDown) {
    auto lips = nodes("character/lips/1/1.png");  // talking lips, then still lips
    ASSERT_EQ(lips.size(), 2u);
    down({600, 500});  // no tool there
    EXPECT_TRUE(lips[0]->isVisible());
    EXPECT_FALSE(lips[1]->isVisible());
    up({600, 500});
    EXPECT_FALSE(lips[0]->isVisible());
    EXPECT_TRUE(lips[1]->isVisible());
    EXPECT_EQ(lips[0]->getNumberOfRunningActions(), 1) << "the idle mouth loop restarts on the hidden lips";
}

// The first aid from a fresh install, by a script of the command-line driver: menu, Trixie's
// unlock, her story, the four tools and the next button back to the story at stage 2.
class CleaningScriptTest : public stagetest::StageTest {};

TEST_F(CleaningScriptTest, TheWholeFirstAidPlaysByScript) {
    const std::string script =
        "# Trixie's first aid from a fresh start: menu, Trixie, story, then all four tools\n"
        "wait 3.2\n"
        "tap 545.8 319.9          # menu: play\n"
        "frames 1\n"
        "wait 1.0\n"
        "tap 263.9 665.2          # Trixie is locked on a fresh install: her unlock dialogue opens\n"
        "wait 0.7\n"
        "tap 320.3 362.8          # unlock with one of the two starting stars\n"
        "wait 0.5\n"
        "tap 263.9 665.2          # Trixie: her story screen\n"
        "wait 1.6\n"
        "tap 590.6 803.0          # story: play\n"
        "wait 2.0                 # the panels pop in\n"
        "# towel over the dust\n"
        "drag 98 88 320 400 480\n"
        "wait 0.5\n"
        "# cream before the pliers: only the hand hint\n"
        "tap 449.8 82.1\n"
        "wait 0.3\n"
        "# pliers: five thorns, each pulled then dropped on the tray\n"
        "drag 280.9 98.3 431.6 230.3 10\n"
        "wait 1.0\n"
        "drag 200 250 125 287 5\n"
        "wait 1.2\n"
        "drag 280.9 98.3 350.4 339.97 10\n"
        "wait 1.0\n"
        "drag 200 250 125 287 5\n"
        "wait 1.2\n"
        "drag 280.9 98.3 250.8 449.6 10\n"
        "wait 1.0\n"
        "drag 200 250 125 287 5\n"
        "wait 1.2\n"
        "drag 280.9 98.3 371.8 639.6 10\n"
        "wait 1.0\n"
        "drag 200 250 125 287 5\n"
        "wait 1.2\n"
        "drag 280.9 98.3 183.9 653.4 10\n"
        "wait 1.0\n"
        "drag 200 250 125 287 5\n"
        "wait 1.2\n"
        "# cream: one stroke over the five rashes (the nozzle sits up and left of the finger)\n"
        "down 449.8 82.1\n"
        "move 471.6 217.9\n"
        "move 392.3 329.5\n"
        "move 290.8 438.7\n"
        "move 411.8 627.2\n"
        "move 225.8 640.5\n"
        "up 225.8 640.5\n"
        "wait 2.2\n"
        "# plasters: three cuts\n"
        "drag 558.5 99.3 247.0 307.0 10\n"
        "wait 0.2\n"
        "drag 558.5 99.3 416.6 499.5 10\n"
        "wait 0.2\n"
        "drag 558.5 99.3 292.8 664.6 10\n"
        "wait 2.5\n"
        "tap 581.9 798            # next\n"
        "frames 2\n";
    std::string error;
    ASSERT_EQ(driver->runScript(script, error), 0) << error;
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 2);
    std::vector<std::string> scenes;
    for (const std::string& line : driver->traceLines())
        if (line.find("\"type\":\"scene\"") != std::string::npos) scenes.push_back(line);
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_NE(scenes[scenes.size() - 2].find("CleaningScene"), std::string::npos);
    EXPECT_EQ(count("\"args\":[\"Trixie_FirstAid_Scene\"]"), 1);
    EXPECT_EQ(count(stagetest::sound("sounds/level complete.mp3")), 1);
    EXPECT_NE(node("storydialogue/1/2.png"), nullptr);
}

}  // namespace
