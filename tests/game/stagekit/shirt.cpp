// The shirt-to-basket piece on a bare test screen: the shirt refuses the finger until the basket
// is in, follows the finger turned and small, snaps back to its rest place when let go outside
// the basket, and drops in over the basket's front, after which the basket leaves and the screen
// hears of it once.
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "stagekit/ShirtToBasket.h"
#include "stagekit/StageFrame.h"
#include "test_stagekit_support.h"

using engine::Sprite;
using engine::Vec2;
using namespace stagekit;

namespace {

// Screen that passes touches straight to the basket piece. The shirt is a child of the scaled
// body, so its getPosition() is in body space, while touches arrive in screen coordinates.
class ShirtScreen : public engine::Layer {
public:
    static engine::Scene* scene() { return engine::makeScene<ShirtScreen>("ShirtScreen"); }
    void init() {
        body = Sprite::create("dressupscene/character/2/2.png");
        body->setPosition(319.632f, 326.03552f);
        body->setScale(0.9f);
        addChild(body, 0);
        shirt = Sprite::create("cleaningscene/lola/dirty shirt_pony.png");
        shirt->setPosition(179.65326f, 166.67482f);
        body->addChild(shirt, 2);
        auto onLayer = [this](const char* file, Vec2 p, int z) {
            Sprite* s = Sprite::create(file);
            s->setPosition(p);
            addChild(s, z);
            return s;
        };
        // Back, inner shirt and front sit at z 1, 2 and 3, so the dropped shirt shows between the
        // basket's two halves. They start far off the left edge.
        back = onLayer("cleaningscene/luna/basket_02.png", {-792.9746f, 265.58612f}, 1);
        inside = onLayer("cleaningscene/luna/shirt dirty_in basket.png", {-796.92554f, 212.70444f}, 2);
        inside->setVisible(false);
        front = onLayer("cleaningscene/luna/basket_01.png", {-792.9746f, 265.58612f}, 3);
        hand = onLayer("cleaningscene/lola/toyhand.png", {299.61353f, 408.1059f}, 3);
        hand->setAnchorPoint({0, 1});
        hand->setVisible(false);
        hand->runAction(basketHintLoop());
        // The rest point and rest z differ from the values the shirt was built with (179.65,
        // 166.67 and z 2), so a snap back can be told from a shirt that never moved.
        basket.attach({.shirt = shirt,
                       .basketBack = back,
                       .shirtInBasket = inside,
                       .basketFront = front,
                       .hand = hand,
                       .restPoint = {175.7023f, 144.79274f},
                       .restZ = 0},
                      &frame, [this] { ++drops; });
        setTouchEnabled(true);
    }
    void ccTouchesBegan(const engine::Touches& t) override { basket.pick(t[0]->getLocation()); }
    void ccTouchesMoved(const engine::Touches& t) override { basket.drag(t[0]->getLocation()); }
    // The release passes no point, so its outcome can rest only on what earlier picks and drags
    // left behind.
    void ccTouchesEnded(const engine::Touches&) override { basket.release(); }

    StageFrame frame;
    ShirtToBasket basket;
    Sprite *body = nullptr, *shirt = nullptr, *back = nullptr, *inside = nullptr, *front = nullptr, *hand = nullptr;
    int drops = 0;
};

class ShirtTest : public stagetest::StageTest {
protected:
    ShirtScreen* s = nullptr;
    Vec2 shirtOnScreen() const { return onScreen(s->shirt); }
    void SetUp() override {
        StageTest::SetUp();
        s = open<ShirtScreen>(ShirtScreen::scene());
        // A fatal failure here makes gtest skip the test body, so the tests can use s unchecked.
        ASSERT_NE(s, nullptr);
    }
};

TEST_F(ShirtTest, TheShirtStaysOnUntilTheBasketIsInAndThenFollowsTheFingerAndSnapsBack) {
    Vec2 onLuna = shirtOnScreen();
    down(onLuna);
    // Tag 0 means the shirt is not held, 1 that it is.
    EXPECT_EQ(s->shirt->getTag(), 0);
    up(onLuna);

    s->basket.BucketMovesIn();
    EXPECT_TRUE(s->hand->isVisible());
    EXPECT_EQ(count(stagetest::sound("sounds/tool_comes in-1.mp3")), 1);
    wait(0.55);
    EXPECT_EQ(s->back->getPosition(), Vec2(92.97458f, 265.58612f));
    EXPECT_EQ(s->front->getPosition(), Vec2(92.97458f, 265.58612f));
    // The inner shirt has its own target: it starts 3.95 left of the basket's x and ends 3.95
    // right of it.
    EXPECT_EQ(s->inside->getPosition(), Vec2(96.92551f, 212.70444f));

    mark();
    down(onLuna);
    EXPECT_EQ(s->shirt->getTag(), 1);
    EXPECT_FLOAT_EQ(s->shirt->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(s->shirt->getRotation(), 60);
    EXPECT_EQ(s->shirt->getLocalZOrder(), 3);
    EXPECT_EQ(count(stagetest::sound("sounds/tool_pick_up.mp3")), 1);
    move({420, 600});
    Vec2 there = shirtOnScreen();
    // The drag has to convert the finger's point into body space; the tolerance absorbs rounding
    // on the way there and back.
    EXPECT_NEAR(there.x, 420, 0.01);
    EXPECT_NEAR(there.y, 600, 0.01);
    up({420, 600});
    EXPECT_EQ(s->shirt->getTag(), 0);
    // No frame is waited after the release, so the return must be immediate and not an animation.
    EXPECT_EQ(s->shirt->getPosition(), Vec2(175.7023f, 144.79274f));
    EXPECT_EQ(s->shirt->getLocalZOrder(), 0);
    EXPECT_FLOAT_EQ(s->shirt->getScale(), 1);
    EXPECT_FLOAT_EQ(s->shirt->getRotation(), 0);
    EXPECT_EQ(s->drops, 0);

    down(shirtOnScreen());  // it can be taken again
    EXPECT_EQ(s->shirt->getTag(), 1);
}

TEST_F(ShirtTest, OverTheBasketFrontTheShirtDropsInAndTheBasketLeaves) {
    s->basket.BucketMovesIn();
    wait(0.55);
    down(shirtOnScreen());
    mark();
    move({300, 400});
    EXPECT_EQ(s->drops, 0);
    // Almost the front's centre (92.97, 265.59). The drop comes during the move, with the finger
    // still down.
    move({92, 265});
    EXPECT_EQ(s->drops, 1);
    EXPECT_EQ(count(stagetest::sound("sounds/trash.mp3")), 1);
    // The arrival's sound came before mark(), so the one counted here belongs to the drop.
    EXPECT_EQ(count(stagetest::sound("sounds/tool_comes in-1.mp3")), 1);
    EXPECT_FALSE(s->shirt->isVisible());
    EXPECT_FALSE(s->hand->isVisible());
    EXPECT_TRUE(s->inside->isVisible());
    // The fall starts near y 350 and ends at 212.70; the tolerance allows for a little of it
    // having already run.
    EXPECT_NEAR(s->inside->getPositionY(), 350, 8);
    move({95, 270});  // the shirt is in: no second drop
    EXPECT_EQ(s->drops, 1);
    wait(0.9);
    EXPECT_EQ(s->back->getPosition(), Vec2(92.97458f, 265.58612f));  // waits 1 s before leaving
    // Now 1.1 s after the drop: the 1 s wait is over and the basket is on its way out.
    wait(0.2);
    EXPECT_FLOAT_EQ(s->inside->getPositionY(), 212.70444f);  // fell in, now leaving with the basket
    EXPECT_LT(s->back->getPositionX(), 92);
    wait(0.5);
    EXPECT_EQ(s->back->getPosition(), Vec2(-792.9746f, 265.58612f));
    EXPECT_EQ(s->front->getPosition(), Vec2(-792.9746f, 265.58612f));
    EXPECT_EQ(s->inside->getPosition(), Vec2(-796.92554f, 212.70444f));
    // Lifting the finger after a drop must not bring the shirt back as a miss does.
    up({95, 270});
    EXPECT_FALSE(s->shirt->isVisible());
}

TEST_F(ShirtTest, TheHintHandCurvesToTheBasketAndJumpsBack) {
    wait(0.5);
    Vec2 mid = s->hand->getPosition();
    EXPECT_LT(mid.x, 299);
    EXPECT_GT(mid.y, 408);  // the curve bulges upwards
    // At 1.02 s in all, a new pass has just begun, so x may be up to 12 from the start.
    wait(0.52);
    EXPECT_NEAR(s->hand->getPositionX(), 299.61353f, 12);  // jumped back and set off again
}

}  // namespace
