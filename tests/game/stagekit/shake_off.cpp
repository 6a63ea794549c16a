// The plucker whose item is thrown off by a shake, on a bare test screen with three items: the
// pick-up, the grab under the jaw, the shake threshold (only y above 0.5 while armed), the
// let-go while holding (nothing changes), the plain let-go, and the done step after the last
// item only.
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "stagekit/ShakeOff.h"
#include "test_stagekit_support.h"

using engine::Sprite;
using engine::Vec2;

namespace {

class ShakeScreen : public engine::Layer {
public:
    static engine::Scene* scene() { return engine::makeScene<ShakeScreen>("ShakeScreen"); }
    void init() {
        auto add = [this](const char* file, Vec2 at, engine::Node* parent = nullptr) {
            Sprite* s = Sprite::create(file);
            s->setPosition(at);
            (parent ? parent : this)->addChild(s, 1);
            return s;
        };
        body = add("dressupscene/character/3/2.png", {320, 330});
        panel = add("cleaningscene/lola/nail plucker_panel.png", {100, 68});
        plucker = add("cleaningscene/lola/tools sarah_glass plucker A.png", {100, 68});
        plucker->setVisible(false);
        Size s = plucker->getContentSize();
        // The closed tool is a child of the plucker, placed at half its size and so at its middle.
        // It moves with the plucker, yet has its own visible flag.
        closed = add("cleaningscene/lola/tools sarah_glass plucker B.png", {s.width / 2, s.height / 2}, plucker);
        closed->setVisible(false);
        inClosed = add("cleaningscene/tools_sarah/lion_insect for plucker.png", {13, 148}, closed);
        for (Vec2 at : {Vec2{95, 200}, Vec2{280, 125}, Vec2{200, 60}}) {
            // An item and its arrow share an index and a place on the body. The arrows start
            // hidden and show when the plucker is picked up.
            items.push_back(add("cleaningscene/tools_sarah/lion_insect for plucker.png", at, body));
            arrows.push_back(add("cleaningscene/arrow_icon.png", at, body));
            arrows.back()->setVisible(false);
        }
        // The one item with a turn and a flip, so that copyTurn has something to carry over to the
        // picture in the closed tool.
        items[2]->setRotation(25);
        items[2]->setFlipX(true);
        prompt = add("cleaningscene/lola/tools sarah_device.png", {324, 360});
        prompt->setVisible(false);
        // The sprites must exist by now, as their pointers are handed over here. The list in the
        // tool's description shrinks as items are taken, while the screen's own items keeps all
        // three, so the two indexes drift apart after the first grab.
        shake.attach({.panel = panel,
                      .plucker = plucker,
                      .closed = closed,
                      .inClosed = inClosed,
                      .items = items,
                      .arrows = arrows,
                      .prompts = {prompt},
                      .copyTurn = true,
                      .picked = [this] { ++picks; },
                      .grabbed = [this] { ++grabs; },
                      .released = [this] { ++releases; },
                      .done = [this] { ++dones; }});
        setTouchEnabled(true);
        setAccelerometerEnabled(true);
    }
    void ccTouchesBegan(const engine::Touches& t) override { shake.touchDown(t[0]->getLocation()); }
    void ccTouchesMoved(const engine::Touches& t) override { shake.touchMove(t[0]->getLocation()); }
    // The place of the let-go is not passed on, so what a release does depends on the tool's state
    // alone.
    void ccTouchesEnded(const engine::Touches&) override { shake.touchUp(); }
    void didAccelerate(const engine::Acceleration& a) override { shake.accelerate(a); }

    // The finger point that puts the jaw on an item.
    Vec2 fingerOver(const Sprite* item) const { return body->convertToWorldSpace(item->getPosition()) - Vec2{0, 77}; }

    using Size = engine::Size;
    stagekit::ShakeOff shake;
    Sprite *body = nullptr, *panel = nullptr, *plucker = nullptr, *closed = nullptr, *inClosed = nullptr,
           *prompt = nullptr;
    std::vector<Sprite*> items, arrows;
    int picks = 0, grabs = 0, releases = 0, dones = 0;
};

class ShakeOffTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        s = open<ShakeScreen>(ShakeScreen::scene());
        ASSERT_NE(s, nullptr);
    }
    // Picks the plucker from its panel and takes the i-th item still on the patient; the finger
    // stays down.
    void grab(size_t i) {
        // The press on the panel picks the plucker up, and one move then brings the jaw onto the
        // item: the finger goes 77 points below it. The index is into the shrinking list, so 0
        // means the first item left.
        down(centre(s->panel));
        move(s->fingerOver(s->shake.desc().items[i]));
    }
    ShakeScreen* s = nullptr;
};

TEST_F(ShakeOffTest, GrabsTheItemUnderTheJawAndWaitsForAShake) {
    Sprite* item = s->items[2];
    Vec2 itemOnScreen = s->body->convertToWorldSpace(item->getPosition());
    grab(2);
    EXPECT_EQ(s->picks, 1);
    EXPECT_EQ(s->grabs, 1);
    EXPECT_TRUE(s->shake.armed());
    EXPECT_FALSE(s->shake.isFree());
    EXPECT_FALSE(item->isVisible());
    // The count falls at the grab, before the shake, so left() can reach 0 while the last item is
    // still held.
    EXPECT_EQ(s->shake.left(), 2);
    // While an item is held the plucker is made clear by its opacity, not by its visible flag, and
    // its child, the closed tool, stays shown.
    EXPECT_EQ(s->plucker->getOpacity(), 0);
    EXPECT_EQ(s->plucker->getTag(), 0);
    EXPECT_TRUE(s->closed->isVisible());
    EXPECT_TRUE(s->prompt->isVisible());
    EXPECT_NEAR(s->plucker->getPosition().x, itemOnScreen.x + 2, 0.01);
    EXPECT_NEAR(s->plucker->getPosition().y, itemOnScreen.y + 2.5, 0.01);
    EXPECT_FLOAT_EQ(s->inClosed->getRotation(), 25);
    EXPECT_TRUE(s->inClosed->isFlipX());
    for (Sprite* a : s->arrows) EXPECT_FALSE(a->isVisible());

    // Letting go while holding changes nothing; the panel does not give a second plucker.
    up(s->fingerOver(item));
    down(centre(s->panel));
    EXPECT_TRUE(s->shake.armed());
    EXPECT_FALSE(s->panel->isVisible());
    EXPECT_TRUE(s->closed->isVisible());
    EXPECT_EQ(s->releases, 0);
    EXPECT_EQ(s->picks, 1);
}

TEST_F(ShakeOffTest, OnlyASampleAboveHalfAGInYThrowsTheItemOff) {
    struct Case {
        // The limit is strict and signed: 0.5 itself does not throw, 0.500001 does, and -1.5 does
        // not although it is a stronger shake. The row with 2 in both x and z shows that those
        // axes do not count.
        double x, y, z;
        bool throws;
    } cases[] = {{0, 0.5, 0, false},  {0, -1, 0, false},      {2, 0, 2, false},
                 {0, -1.5, 0, false}, {0, 0.500001, 0, true}, {0, 1.5, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y);
        open<ShakeScreen>(ShakeScreen::scene());
        // Opening a new screen replaces the one SetUp made, so s must be fetched again before
        // grab() uses it.
        s = layerOf<ShakeScreen>();
        grab(0);
        up(s->fingerOver(s->items.front()));
        mark();
        hands.accel(c.x, c.y, c.z);
        // The tool is disarmed within the sample itself, but it is free and its panel back only
        // after the throw has played, hence the wait before the next checks.
        EXPECT_EQ(s->shake.armed(), !c.throws);
        EXPECT_EQ(heard("sounds/task complete task.mp3"), c.throws ? 1 : 0);
        wait(0.6);
        EXPECT_EQ(s->shake.isFree(), c.throws);
        EXPECT_EQ(s->panel->isVisible(), c.throws);
        EXPECT_EQ(s->prompt->isVisible(), !c.throws);
    }
}

TEST_F(ShakeOffTest, AShakeWithNothingHeldDoesNothing) {
    hands.accel(0, 1.5, 0);
    down(centre(s->panel));  // the plucker is in the hand, but holds nothing
    hands.accel(0, 1.5, 0);
    wait(0.6);
    EXPECT_EQ(count(stagetest::sound("sounds/task complete task.mp3")), 0);
    // Being free means that no item is held: it is true here even with the plucker out of its
    // panel and in the hand.
    EXPECT_TRUE(s->shake.isFree());
    EXPECT_TRUE(s->plucker->isVisible());
}

TEST_F(ShakeOffTest, EveryItemShakenOffEndsTheTaskOnceAndTheToolGoesHome) {
    for (size_t n = 0; n < 3; ++n) {
        grab(0);  // always the first that is left
        // The finger is lifted before the shake. The item stays held, so the throw must work
        // without a touch.
        up(centre(s->panel));
        hands.accel(0, 1.5, 0);
        wait(0.6);
        EXPECT_EQ(s->dones, n == 2 ? 1 : 0);
        EXPECT_TRUE(s->shake.isFree());
        EXPECT_FALSE(s->plucker->isVisible());
        // What the grab and the throw changed has to be put back each round: opacity, place and
        // the closed tool's position within the plucker. Otherwise the next pick-up would start
        // with a clear or shifted tool.
        EXPECT_EQ(s->plucker->getOpacity(), 255);
        EXPECT_EQ(s->plucker->getPosition(), (Vec2{115.2f, 109.859f}));
        EXPECT_FALSE(s->closed->isVisible());
        engine::Size size = s->plucker->getContentSize();
        EXPECT_EQ(s->closed->getPosition(), (Vec2{size.width / 2, size.height / 2}));
    }
    EXPECT_EQ(s->shake.left(), 0);
    // With nothing left, one more shake must not report the end a second time.
    hands.accel(0, 1.5, 0);
    wait(0.6);
    EXPECT_EQ(s->dones, 1);
}

TEST_F(ShakeOffTest, LettingGoWithoutAnItemParksThePluckerAndShowsThePanel) {
    down(centre(s->panel));
    EXPECT_TRUE(s->arrows[1]->isVisible());
    move({600, 900});
    up({600, 900});
    EXPECT_EQ(s->releases, 1);
    EXPECT_FALSE(s->plucker->isVisible());
    EXPECT_TRUE(s->panel->isVisible());
    // The parking place is the tool's own, not the (100, 68) at which init() put the plucker.
    EXPECT_EQ(s->plucker->getPosition(), (Vec2{115.2f, 109.859f}));
    EXPECT_EQ(s->plucker->getLocalZOrder(), 1);
    for (Sprite* a : s->arrows) EXPECT_FALSE(a->isVisible());
    // A let-go with an empty jaw costs no item.
    EXPECT_EQ(s->shake.left(), 3);
}

}  // namespace
