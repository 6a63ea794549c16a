// The dropper over two eyes, on a bare test screen: the fixed order of the eyes whichever the
// child aims at, the drop (red eye fading, medicine level, 3 s), the let-go back into the bottle,
// a tap on the dropper during a drop, the bottle that no longer opens after two drops, and the
// done step once.
#include <gtest/gtest.h>

#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "stagekit/EyeDropper.h"
#include "test_stagekit_support.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// These two points serve as both the places of the red eyes and the spots where a drop is
// accepted, so the tests can compare the dropper's resting place with them exactly.
const Vec2 kFirstEye{311.519f, 727.768f};
const Vec2 kSecondEye{416.370f, 725.741f};
const Vec2 kHome{130.763f, 118.63f};

// A layer that hands its first touch point to the dropper code. Its sprites are direct children at
// scale 1 or 0.9, so the coordinates used by the tests are the same as those given at placement.
class DropperScreen : public engine::Layer {
public:
    static engine::Scene* scene() { return engine::makeScene<DropperScreen>("DropperScreen"); }
    void init() {
        auto add = [this](const char* file, Vec2 at) {
            Sprite* s = Sprite::create(file);
            s->setPosition(at);
            addChild(s, 1);
            return s;
        };
        leftRed = add("treatmentscene/RedEye_Sarah_Left.png", kFirstEye);
        rightRed = add("treatmentscene/RedEye_Sarah_Right.png", kSecondEye);
        eyelids = add("character/eyes/3.png", {360, 727});
        bottle = add("treatmentscene/syrup bottle.png", {132.789f, 96.335f});
        bottle->setScale(0.9f);
        only = add("treatmentscene/syrup bottle_only.png", {130.763f, 96.335f});
        only->setVisible(false);
        dropper = add("treatmentscene/dropper_empty.png", kHome);
        dropper->setVisible(false);
        arrow = add("cleaningscene/arrow_icon.png", {0, 0});
        arrow->setVisible(false);
        // Each eye entry holds the arrow's place, the point to reach and the red sprite to fade,
        // and the order of the entries is the order of treatment. The arrow sits about 100 units
        // below its eye, so the two points must not be mixed up. The bottle is shown at 0.95 after
        // a drop or a release, and a release then settles at 0.9.
        drops.attach(
            {.screen = this,
             .bottle = bottle,
             .bottleOnly = only,
             .dropper = dropper,
             .arrow = arrow,
             .eyelids = eyelids,
             .eyes = {{{{266.259f, 627.204f}, kFirstEye, leftRed}, {{375.061f, 627.204f}, kSecondEye, rightRed}}},
             .home = kHome,
             .releaseScale = 0.95f,
             .restScale = 0.9f,
             .afterDropScale = 0.95f,
             .done = [this] { ++dones; }});
        setTouchEnabled(true);
    }
    void ccTouchesBegan(const engine::Touches& t) override { drops.touchDown(t[0]->getLocation()); }
    void ccTouchesMoved(const engine::Touches& t) override { drops.touchMove(t[0]->getLocation()); }
    void ccTouchesEnded(const engine::Touches&) override { drops.touchUp(); }

    stagekit::EyeDropper drops;
    Sprite *leftRed = nullptr, *rightRed = nullptr, *eyelids = nullptr, *bottle = nullptr, *only = nullptr,
           *dropper = nullptr, *arrow = nullptr;
    int dones = 0;
};

class EyeDropperTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        s = open<DropperScreen>(DropperScreen::scene());
        ASSERT_NE(s, nullptr);
    }
    // Out of the bottle, over `eye`, and let go there.
    void dropAt(Vec2 eye) {
        // The move starts the drop, so the touch up arrives while the drop is already running.
        // About 3 s of it are still ahead when this returns.
        down(centre(s->bottle));
        move(eye);
        up(eye);
    }
    DropperScreen* s = nullptr;
};

TEST_F(EyeDropperTest, TheEyesAreTreatedInTheirOrderWhicheverTheChildAimsAt) {
    // Taking the dropper out swaps the full bottle for the bottle alone and hides the eyelids, so
    // the eyes stay open under the dropper. All of this happens in the touch down itself.
    down(centre(s->bottle));
    EXPECT_TRUE(s->dropper->isVisible());
    EXPECT_TRUE(s->only->isVisible());
    EXPECT_FALSE(s->bottle->isVisible());
    EXPECT_FALSE(s->eyelids->isVisible());
    EXPECT_TRUE(s->arrow->isVisible());
    EXPECT_EQ(s->arrow->getPosition(), (Vec2{266.259f, 627.204f}));
    move(kSecondEye);  // the second eye first: nothing
    // Over the wrong eye the dropper remains free and its tag stays 1; both change, to not free
    // and 0, in the very move that reaches the right eye.
    EXPECT_TRUE(s->drops.isFree());
    EXPECT_EQ(s->dropper->getTag(), 1);
    mark();
    move(kFirstEye);
    EXPECT_FALSE(s->drops.isFree());
    EXPECT_EQ(s->dropper->getTag(), 0);
    EXPECT_EQ(s->dropper->getPosition(), kFirstEye);
    EXPECT_EQ(heard("sounds/bubleblow.mp3"), 1);
    up(kFirstEye);
    wait(1.0);
    // One second in, the level reads about 25. A steady rise from 0 to 100 over 3 s would read 33
    // here, so the filling is not that simple ramp.
    EXPECT_NEAR(s->drops.level()->getPercentage(), 25, 1.5);
    EXPECT_GT(s->leftRed->getOpacity(), 0);
    // Now 3.05 s after the drop began, just past its 3 s. The red has gone from the treated eye
    // alone, the sound has been heard a second time, and the dropper is hidden and home.
    wait(2.05);
    EXPECT_EQ(s->leftRed->getOpacity(), 0);
    EXPECT_EQ(s->rightRed->getOpacity(), 255);
    EXPECT_EQ(heard("sounds/bubleblow.mp3"), 2);
    EXPECT_EQ(s->drops.dropsGiven(), 1);
    EXPECT_FLOAT_EQ(s->drops.level()->getPercentage(), 100);
    EXPECT_FALSE(s->dropper->isVisible());
    EXPECT_EQ(s->dropper->getPosition(), kHome);
    EXPECT_TRUE(s->bottle->isVisible());
    EXPECT_FLOAT_EQ(s->bottle->getScale(), 0.95f);
    EXPECT_TRUE(s->eyelids->isVisible());
    // One treated eye is not the whole task: the done step waits for the second drop.
    EXPECT_EQ(s->dones, 0);

    down(centre(s->bottle));
    // The next pick moves both the arrow and the target to the second entry, and the first eye no
    // longer accepts anything.
    EXPECT_EQ(s->arrow->getPosition(), (Vec2{375.061f, 627.204f}));
    EXPECT_EQ(s->drops.target(), kSecondEye);
    move(kFirstEye);  // the treated eye again: nothing
    EXPECT_TRUE(s->drops.isFree());
    move(kSecondEye);
    up(kSecondEye);
    wait(3.05);
    EXPECT_EQ(s->rightRed->getOpacity(), 0);
    EXPECT_EQ(s->drops.dropsGiven(), 2);
    EXPECT_EQ(s->dones, 1);

    // After two drops the bottle stays shut.
    down(centre(s->bottle));
    // The touch on the bottle is ignored entirely, leaving it shown and the done count at 1.
    EXPECT_FALSE(s->dropper->isVisible());
    EXPECT_TRUE(s->bottle->isVisible());
    EXPECT_EQ(s->dones, 1);
}

TEST_F(EyeDropperTest, LetGoBeforeTheEyeItGoesBackIntoTheBottle) {
    down(centre(s->bottle));
    move({300, 400});
    up({300, 400});
    EXPECT_FALSE(s->dropper->isVisible());
    EXPECT_FALSE(s->only->isVisible());
    EXPECT_TRUE(s->bottle->isVisible());
    EXPECT_FALSE(s->arrow->isVisible());
    EXPECT_TRUE(s->eyelids->isVisible());
    EXPECT_NEAR(s->bottle->getScale(), 0.95f, 0.01f);  // one frame into the bounce
    // The bounce starts from the release scale, 0.95, and has settled exactly at the rest scale,
    // 0.9, after about a second. No drop was counted, so the first eye is still next.
    wait(1.05);
    EXPECT_FLOAT_EQ(s->bottle->getScale(), 0.9f);
    EXPECT_EQ(s->dropper->getPosition(), kHome);
    EXPECT_EQ(s->drops.dropsGiven(), 0);
}

TEST_F(EyeDropperTest, ATapOnTheDropperDuringADropPutsItAwayButTheDropCounts) {
    dropAt(kFirstEye);
    wait(1.0);
    // The dropper is hanging at the first eye with tag 0. Touching it sets the tag back to 1, but
    // the drop still holds it: it is not free, so the move that follows cannot drag it away.
    down(centre(s->dropper));
    EXPECT_EQ(s->dropper->getTag(), 1);
    move({500, 500});  // not free: it does not follow
    EXPECT_EQ(s->dropper->getPosition(), kFirstEye);
    up({500, 500});
    EXPECT_FALSE(s->dropper->isVisible());
    EXPECT_TRUE(s->bottle->isVisible());
    // With the second already waited this makes 3.05 s. Hiding the dropper has not cancelled the
    // drop: it is still counted at its normal end, and that end is also what frees the dropper and
    // sends it home.
    wait(2.05);
    EXPECT_EQ(s->drops.dropsGiven(), 1);
    EXPECT_TRUE(s->drops.isFree());
    EXPECT_EQ(s->dropper->getPosition(), kHome);
}

}  // namespace
