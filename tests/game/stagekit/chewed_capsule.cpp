// The capsule fed to the mouth, on a bare test screen: eating it (settling below the mouth,
// shrinking, the chewing swap), the completion after the pattern's time even when every action
// of the lips is stopped during the chewing (a happy reaction does that), the let-go that puts
// it back, and the panel that gives nothing once the capsule is eaten or while the screen says no.
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "stagekit/ChewedCapsule.h"
#include "test_stagekit_support.h"

using engine::Sprite;
using engine::Vec2;

namespace {

// A layer that wires the food to six hand-placed sprites and forwards its first touch point to it.
// The lips, the second lips and the arrow are children of the head, so their positions are in the
// head's space, while the panel and the capsule use the layer's. The sprites and switches are
// public, and the tests read and set them directly.
class CapsuleScreen : public engine::Layer {
public:
    static engine::Scene* scene() { return engine::makeScene<CapsuleScreen>("CapsuleScreen"); }
    void init() {
        auto add = [this](const char* file, Vec2 at, engine::Node* parent = nullptr) {
            Sprite* s = Sprite::create(file);
            s->setPosition(at);
            (parent ? parent : this)->addChild(s, 1);
            return s;
        };
        head = add("dressupscene/character/3/1.png", {320, 560});
        mouth = add("character/lips/3/1.png", {213, 178}, head);
        flu = add("character/lips/3/4.png", {213, 178}, head);
        // The two lip sprites share one spot and take turns: this one starts hidden, a pick shows
        // it in place of the mouth, and completion or a let-go swaps them back.
        flu->setVisible(false);
        panel = add("checkupscene/smalldog/capsule bottle_panel.png", {553.893f, 82.483f});
        capsule = add("treatmentscene/tools adam_capsule big.png", {553.893f, 82.483f});
        capsule->setVisible(false);
        arrow = add("cleaningscene/arrow_icon.png", {218, 168}, head);
        arrow->setVisible(false);
        // The home given here differs from where the capsule was first placed (529.967 against
        // 553.893 in x), so a capsule found at home has really been put back, not just left alone.
        // The two lambdas capture this screen and read or change its members when called, so a
        // test can flip the permission after attaching.
        food.attach({.screen = this,
                     .panel = panel,
                     .capsule = capsule,
                     .arrow = arrow,
                     .mouth = mouth,
                     .otherMouth = flu,
                     .home = {529.967f, 90.385f},
                     .mayPick = [this] { return open; },
                     .done = [this] { ++dones; }});
        setTouchEnabled(true);
    }
    void ccTouchesBegan(const engine::Touches& t) override { food.touchDown(t[0]->getLocation()); }
    void ccTouchesMoved(const engine::Touches& t) override { food.touchMove(t[0]->getLocation()); }
    void ccTouchesEnded(const engine::Touches&) override { food.touchUp(); }

    // The mouth's position is expressed in its parent's space, so the conversion is asked of the
    // head, not of the mouth.
    Vec2 mouthOnScreen() const { return head->convertToWorldSpace(mouth->getPosition()); }

    stagekit::ChewedCapsule food;
    Sprite *head = nullptr, *mouth = nullptr, *flu = nullptr, *panel = nullptr, *capsule = nullptr, *arrow = nullptr;
    bool open = true;
    // A count rather than a flag, so that a completion running twice would show.
    int dones = 0;
};

class ChewedCapsuleTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        s = open<CapsuleScreen>(CapsuleScreen::scene());
        ASSERT_NE(s, nullptr);
    }
    // One whole gesture from the panel to the mouth. The bite happens on the second move, so the
    // closing touch up lets go of a capsule already eaten, and the chewing is still running when
    // this returns. Callers wait for the completion themselves.
    void feed() {
        down(centre(s->panel));
        move({400, 300});
        move(s->mouthOnScreen());
        up(s->mouthOnScreen());
    }
    CapsuleScreen* s = nullptr;
};

TEST(ChewPattern, LastsItsWaitsAndItsHold) {
    // The length is one interval for each dot plus the hold; the letters add nothing. The first
    // pattern has 6 dots: 6 x 0.17 + 1.0 = 2.02. The second has 8, counting the leading one: 8 x
    // 0.125 + 0 = 1.0. An empty pattern lasts just its hold, 1.2.
    struct Case {
        stagekit::ChewPattern p;
        double seconds;
    } cases[] = {{{"s.h.s.h.s.h.s", 0.17, 1.0}, 2.02}, {{".s.h.s.h.s.h.s.h", 0.125, 0}, 1.0}, {{"", 0.17, 1.2}, 1.2}};
    for (const Case& c : cases) EXPECT_NEAR(c.p.seconds(), c.seconds, 1e-9) << c.p.frames;
}

TEST_F(ChewedCapsuleTest, TheMouthEatsItChewsAndCompletesAfterThePattern) {
    down(centre(s->panel));
    EXPECT_TRUE(s->capsule->isVisible());
    EXPECT_FALSE(s->panel->isVisible());
    EXPECT_TRUE(s->flu->isVisible());
    EXPECT_FALSE(s->mouth->isVisible());
    EXPECT_TRUE(s->arrow->isVisible());
    mark();
    // Reaching the mouth is enough to be eaten, with the finger still down: the checks that follow
    // run before any touch up and before any time passes.
    move(s->mouthOnScreen());
    EXPECT_FALSE(s->food.usable());
    EXPECT_TRUE(s->food.chewingNow());
    EXPECT_EQ(s->capsule->getTag(), 0);
    EXPECT_FALSE(s->arrow->isVisible());
    EXPECT_EQ(heard("sounds/level 5_kid eating sound.mp3"), 1);
    // The capsule snaps to 15 units below the mouth within the same call, so its position is
    // checked without a wait.
    Vec2 onMouth = s->mouthOnScreen() - Vec2{0, 15};
    EXPECT_NEAR(s->capsule->getPositionX(), onMouth.x, 0.01);
    EXPECT_NEAR(s->capsule->getPositionY(), onMouth.y, 0.01);
    up(s->mouthOnScreen());
    EXPECT_FALSE(s->panel->isVisible());  // the let-go of an eaten capsule changes nothing
    wait(0.25);                           // between the first and the second 0.17 s step
    EXPECT_FALSE(s->mouth->isVisible());
    EXPECT_TRUE(s->flu->isVisible());
    // Now 1.30 s after the bite: the shrinking is over, but the chewing is not, so the completion
    // must not have run yet. This keeps the two durations apart.
    wait(1.05);
    EXPECT_NEAR(s->capsule->getScale(), 0, 1e-6);
    EXPECT_EQ(s->dones, 0);
    wait(0.75);  // 2.05 s after the bite
    EXPECT_EQ(s->dones, 1);
    EXPECT_TRUE(s->mouth->isVisible());
    EXPECT_FALSE(s->flu->isVisible());
    EXPECT_TRUE(s->panel->isVisible());
    EXPECT_FALSE(s->food.chewingNow());
}

TEST_F(ChewedCapsuleTest, StoppingTheLipsDuringTheChewingDoesNotLoseTheTask) {
    feed();
    wait(0.5);
    // Both lip sprites are stopped, 0.5 s into the chewing, so whatever they were running is gone.
    // The completion and the final swap still have to come, which means they cannot hang on an
    // action of either sprite.
    s->mouth->stopAllActions();  // what the happy reaction does to the lips
    s->flu->stopAllActions();
    // This brings the time to 2.2 s after the bite, past the point where an undisturbed chewing
    // has completed.
    wait(1.7);
    EXPECT_EQ(s->dones, 1);
    EXPECT_TRUE(s->mouth->isVisible());
    EXPECT_FALSE(s->flu->isVisible());
}

TEST_F(ChewedCapsuleTest, LetGoElsewhereItGoesBackAndTheMouthReturns) {
    down(centre(s->panel));
    move({300, 400});
    up({300, 400});
    EXPECT_FALSE(s->capsule->isVisible());
    // The return is immediate and exact: no time passes after the touch up, and the position is
    // compared without a tolerance.
    EXPECT_EQ(s->capsule->getPosition(), (Vec2{529.967f, 90.385f}));
    EXPECT_TRUE(s->panel->isVisible());
    EXPECT_TRUE(s->mouth->isVisible());
    EXPECT_FALSE(s->flu->isVisible());
    EXPECT_FALSE(s->arrow->isVisible());
    EXPECT_TRUE(s->food.usable());
    feed();  // and it can still be eaten
    wait(2.1);
    EXPECT_EQ(s->dones, 1);
}

TEST_F(ChewedCapsuleTest, ThePanelGivesNothingOnceEatenOrWhileTheScreenSaysNo) {
    s->open = false;
    down(centre(s->panel));
    EXPECT_FALSE(s->capsule->isVisible());
    // Ends the refused touch before permission is given back, so the feeding below starts from a
    // fresh touch down.
    up(centre(s->panel));
    s->open = true;
    feed();
    wait(2.1);
    ASSERT_EQ(s->dones, 1);
    // Counting starts afresh here, since the accepted pick above belongs to the first feeding. A
    // pick-up sound after this point would mean that the eaten capsule had been handed out again.
    mark();
    down(centre(s->panel));
    move(s->mouthOnScreen());
    up(s->mouthOnScreen());
    // Long enough for a second chewing to finish, so a wrongly accepted gesture would have raised
    // the count to 2 by now.
    wait(2.1);
    EXPECT_EQ(s->dones, 1);
    EXPECT_EQ(heard("sounds/tool_pick_up.mp3"), 0);
    EXPECT_TRUE(s->panel->isVisible());
}

}  // namespace
