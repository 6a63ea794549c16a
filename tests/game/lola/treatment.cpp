// Lola's treatment: the eye drops in their order, the mane close-up with its germs and bar, the
// fruit wish (with the delayed thought a later tap replaces) and feeding, the ticks and the next
// button.
#include "tests/game/test_lola_support.h"

#include "core/GameState.h"

using namespace lolatest;
using stagetest::sound;

namespace {

class LolaTreatmentTest : public LolaTest {};

TEST_F(LolaTreatmentTest, TheWholeTreatmentTicksThreeToolsAndTheNextButtonLeadsToTheDressupStory) {
    PoneyTreatmentScene* s = openTreatment();
    ASSERT_TRUE(s);
    EXPECT_EQ(gamestate::characterseleted, 6);
    giveDrop(s);
    giveDrop(s);
    EXPECT_EQ(s->dropsGiven(), 2);
    EXPECT_EQ(s->eyeDropTick()->getTag(), 1);
    EXPECT_FLOAT_EQ(s->bottle()->getScale(), 1.05f) << "the bottle keeps its size";
    openCloseUp(s);
    EXPECT_FALSE(s->magnifierEnabled());
    EXPECT_FLOAT_EQ(s->closeUp()->getScale(), 1.0f);
    tapAllGerms(s);
    EXPECT_FLOAT_EQ(s->closeUp()->getScale(), 0.0f);
    EXPECT_EQ(s->magnifierTick()->getTag(), 1);
    wait(1.7);
    feedWishedFruit(s);
    EXPECT_EQ(s->basketTick()->getTag(), 1);
    pressNext();
    wait(1.1);
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
    EXPECT_EQ(gamestate::SCENETAG, 4);
}

// The first drop treats the left eye and the second the right, whichever eye the child aims at.
TEST_F(LolaTreatmentTest, TheDropsGoLeftThenRightAndTheBottleGivesNoThirdDropper) {
    PoneyTreatmentScene* s = openTreatment();
    const Vec2 left{264.90533f, 727.4309f}, right{465.9093f, 727.4309f};
    down(world(s->bottle()));
    EXPECT_EQ(s->eyeTarget(), left);
    move(right + Vec2{0, 200});  // aimed away from the left eye: nothing
    EXPECT_FALSE(s->dropInProgress());
    up(right + Vec2{0, 200});
    EXPECT_FALSE(s->dropper()->isVisible()) << "back in the bottle";
    EXPECT_TRUE(s->bottle()->isVisible());
    giveDrop(s);
    EXPECT_EQ(s->dropsGiven(), 1);
    down(world(s->bottle()));
    EXPECT_EQ(s->eyeTarget(), right);
    up(world(s->bottle()));
    giveDrop(s);
    EXPECT_EQ(s->dropsGiven(), 2);
    down(world(s->bottle()));
    EXPECT_FALSE(s->dropper()->isVisible()) << "two eyes done";
}

TEST_F(LolaTreatmentTest, NoGermIsHitWhileTheCloseUpIsClosedNorThroughTheHair) {
    PoneyTreatmentScene* s = openTreatment();
    for (int i = 0; i < 400; ++i) {
        for (const Sprite* g : s->germs()) tap(world(g));
        if (s->germsHit() > 0) break;
        frames(1);
    }
    EXPECT_EQ(s->germsHit(), 0) << "closed at scale 0";
    openCloseUp(s);
    mark();
    Vec2 hair = world(s->maneHair());
    for (int i = 0; i < 200; ++i) tap(hair);
    EXPECT_EQ(s->germsHit(), 0);
    EXPECT_EQ(s->germs().size(), 8u);
}

TEST_F(LolaTreatmentTest, TheBarIsFullAtTheEighthGermAndTheCloseUpShutsHalfASecondLater) {
    PoneyTreatmentScene* s = openTreatment();
    openCloseUp(s);
    Sprite* fill = s->stageFrame().barFill();
    EXPECT_TRUE(fill->isVisible());
    for (int guard = 0; guard < 3000 && s->germs().size() > 0; ++guard) {
        const Sprite* clear = nullptr;
        for (const Sprite* g : s->germs())
            if (clearOfHair(s, g)) clear = g;
        if (!clear) {
            frames(1);
            continue;
        }
        size_t before = s->germs().size();
        tap(world(clear));
        EXPECT_EQ(s->germs().size(), before - 1) << "one germ per tap";
        EXPECT_FLOAT_EQ(fill->getScaleY(), float(8 - s->germs().size()) * 0.125f);
    }
    EXPECT_FLOAT_EQ(fill->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(s->closeUp()->getScale(), 1.0f) << "not yet";
    wait(1.1);
    EXPECT_FLOAT_EQ(s->closeUp()->getScale(), 0.0f);
    EXPECT_FALSE(fill->isVisible());
    EXPECT_EQ(s->magnifierTick()->getTag(), 1);
    // The close-up never opens again; the magnifier can still be dragged.
    wait(1.0);
    openCloseUp(s);
    EXPECT_FLOAT_EQ(s->closeUp()->getScale(), 0.0f);
}

// Two taps on the basket within half a second give one thought, half a second after the second.
TEST_F(LolaTreatmentTest, ASecondBasketTapCancelsTheWaitingThought) {
    PoneyTreatmentScene* s = openTreatment();
    tap(world(s->basketPanel()));
    wait(0.3);
    mark();
    tap(world(s->basketPanel()));
    wait(0.4);
    EXPECT_EQ(count(sound("sounds/wish_bubble.mp3")), 0) << "the first thought was cancelled";
    wait(0.2);
    EXPECT_EQ(count(sound("sounds/wish_bubble.mp3")), 1);
    wait(1.0);
    EXPECT_EQ(count(sound("sounds/wish_bubble.mp3")), 1);
    EXPECT_TRUE(s->wishPicture()->isVisible());
    EXPECT_GE(s->wishedFruit(), 1);
    EXPECT_LE(s->wishedFruit(), 3);
}

TEST_F(LolaTreatmentTest, AFruitBeforeAnyWishOrTheWrongOneIsRefusedAndALetGoFruitVanishes) {
    PoneyTreatmentScene* s = openTreatment();
    tap(world(s->basketPanel()));
    wait(0.2);  // the tray is down, the wish not yet drawn
    struct Case {
        const char* name;
        bool wrongWish;  // else: before any wish
    };
    for (Case c : {Case{"before any wish", false}, Case{"the wrong fruit", true}}) {
        SCOPED_TRACE(c.name);
        if (c.wrongWish) wait(1.0);
        int fruit = c.wrongWish ? s->wishedFruit() % 3 + 1 : 1;
        mark();
        down(world(s->trayFruits()[size_t(fruit - 1)]));
        move(world(s->lips()));
        EXPECT_EQ(count(sound("sounds/wrongcookie.mp3")), 1);
        EXPECT_FALSE(s->draggedFruit()->isVisible());
        up(world(s->lips()));
        wait(0.7);
        EXPECT_EQ(s->basketTick()->getTag(), 0);
    }
    down(world(s->trayFruits()[0]));
    move({500, 500});
    up({500, 500});
    EXPECT_FALSE(s->draggedFruit()->isVisible());
    for (Sprite* f : s->trayFruits()) EXPECT_TRUE(f->isVisible()) << "the tray keeps its fruits";
}

}  // namespace
