// The sliding tray and the carry onto it on a bare screen: a "patient" node holding three items,
// an open and a closed plucker, a tray resting off the left edge with a picture on it. Taking
// (one item per move, the tray comes in), dropping (the count, the cap, the empty-drop rule, the
// tray going back), letting go with an item still held, and the tray that keeps its item.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "stagekit/SlidingTray.h"
#include "test_stagekit_support.h"

using engine::Sprite;
using engine::Vec2;
using namespace stagekit;

namespace {

class TrayScreen : public engine::Layer {
public:
    static engine::Scene* scene() { return engine::makeScene<TrayScreen>("TrayScreen"); }
    void init() {
        patient = box({300, 300}, {300, 500}, this);
        patient->setScale(0.5f);  // items are placed in the patient's own space
        // Items 0 and 1 overlap around screen (300, 500); item 2 at screen (350, 550).
        for (Vec2 at : {Vec2{150, 150}, Vec2{160, 160}, Vec2{250, 250}}) items.push_back(box({40, 40}, at, patient));
        for (int i = 0; i < 3; ++i) arrows.push_back(box({10, 10}, {0, 0}, this));
        open = box({20, 20}, {100, 100}, this);
        closed = box({20, 20}, {100, 100}, this);
        closed->setVisible(false);
        tray.tray = box({200, 100}, {-100, 300}, this);
        onTray = box({20, 20}, {150, 50}, tray.tray);
        onTray->setVisible(false);
        tray.restHere();
        tray.shown = {100, 300};
        tray.seconds = 0.5;

        carry.items = items;
        carry.arrows = arrows;
        carry.open = open;
        carry.closed = closed;
        carry.onTray = onTray;
        carry.tray = &tray;
        carry.needed = 2;
        carry.taken = [this](int i) { takenLog.push_back(i); };
        carry.dropped = [this] { ++drops; };
    }
    static Sprite* box(engine::Size size, Vec2 at, engine::Node* parent) {
        Sprite* s = Sprite::createBlank(size, {0, 0, 0});
        s->setPosition(at);
        parent->addChild(s, 0);
        return s;
    }
    Sprite* patient = nullptr;
    Sprite *open = nullptr, *closed = nullptr, *onTray = nullptr;
    std::vector<Sprite*> items, arrows;
    SlidingTray tray;
    CarryToTray carry;
    std::vector<int> takenLog;
    int drops = 0;
};

class TraysTest : public stagetest::StageTest {
protected:
    TrayScreen* s = nullptr;
    void SetUp() override {
        StageTest::SetUp();
        s = open<TrayScreen>(TrayScreen::scene());
        ASSERT_NE(s, nullptr);
    }
    const Vec2 kOnItems{300, 500};
    const Vec2 kOverTray{-10, 300};  // inside the resting tray's box, which reaches x 0
};

}  // namespace

TEST_F(TraysTest, TakeOnePerMoveThenDropAndTheTrayGoesBack) {
    s->carry.carry(kOnItems);
    EXPECT_EQ(s->takenLog, std::vector<int>{0}) << "one item per move, the first in order";
    EXPECT_FALSE(s->items[0]->isVisible());
    EXPECT_TRUE(s->items[1]->isVisible());
    EXPECT_EQ(s->arrows[0]->getOpacity(), 0);
    EXPECT_FALSE(s->open->isVisible());
    EXPECT_TRUE(s->closed->isVisible());
    EXPECT_TRUE(s->carry.holding());
    wait(0.55);
    EXPECT_EQ(s->tray.tray->getPosition(), s->tray.shown) << "the tray came in";

    s->carry.carry(s->tray.tray->getPosition());
    EXPECT_EQ(s->carry.count(), 1);
    EXPECT_EQ(s->drops, 1);
    EXPECT_TRUE(s->onTray->isVisible());
    EXPECT_TRUE(s->open->isVisible());
    EXPECT_FALSE(s->closed->isVisible());
    s->carry.carry(kOnItems);
    EXPECT_EQ(s->takenLog.size(), 1u) << "nothing is taken while an item lies on the tray";
    wait(0.55);
    EXPECT_EQ(s->tray.tray->getPosition(), s->tray.rest);
    EXPECT_FALSE(s->onTray->isVisible()) << "the tray is empty again at rest";
    s->carry.carry(kOnItems);
    EXPECT_EQ(s->takenLog, (std::vector<int>{0, 1}));
}

// Empty drops: refused by default; with dropNeedsItem off they count, and the count stops at
// `needed` however often it is reached.
TEST_F(TraysTest, EmptyDropsAndTheCap) {
    EXPECT_FALSE(s->carry.drop(kOverTray));
    EXPECT_EQ(s->carry.count(), 0);
    s->carry.dropNeedsItem = false;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(s->carry.drop(kOverTray)) << i;
        wait(0.55);  // back at rest, empty
    }
    EXPECT_EQ(s->carry.count(), 2);
    EXPECT_TRUE(s->carry.done());
    EXPECT_EQ(s->drops, 4);
}

TEST_F(TraysTest, LettingGoPutsTheHeldItemBack) {
    s->carry.carry({350, 550});
    ASSERT_FALSE(s->items[2]->isVisible());
    s->carry.letGo();
    EXPECT_TRUE(s->items[2]->isVisible());
    EXPECT_FALSE(s->closed->isVisible());
    EXPECT_FALSE(s->carry.holding());
    EXPECT_FALSE(s->carry.drop(kOverTray)) << "nothing held any more";
}

// A tray that keeps its item: the next take clears it, and drops go on the picture's own box.
TEST_F(TraysTest, ATrayThatKeepsItsItemUntilTheNextTake) {
    s->carry.waitsForEmptyTray = false;
    s->carry.dropTarget = s->onTray;
    s->carry.carry(kOnItems);
    s->carry.drop(kOverTray);
    EXPECT_EQ(s->carry.count(), 0) << "the tray's box is not the target";
    wait(0.55);
    s->carry.carry(s->tray.tray->convertToWorldSpace(s->onTray->getPosition()));
    EXPECT_EQ(s->carry.count(), 1);
    wait(0.55);
    EXPECT_TRUE(s->onTray->isVisible()) << "kept at rest";
    s->carry.carry(kOnItems);
    EXPECT_FALSE(s->onTray->isVisible()) << "the next take clears it";
}

// An open plucker whose closed picture is its child fades out instead of hiding while it holds.
TEST_F(TraysTest, AnOpenPluckerShownByOpacityKeepsItsClosedChildShown) {
    s->closed->removeFromParent();
    s->closed = TrayScreen::box({20, 20}, {10, 10}, s->open);
    s->closed->setVisible(false);
    s->carry.closed = s->closed;
    s->carry.openByOpacity = true;
    s->carry.carry(kOnItems);
    EXPECT_TRUE(s->open->isVisible());
    EXPECT_EQ(s->open->getOpacity(), 0);
    EXPECT_TRUE(s->closed->isVisible());
    s->carry.carry(kOnItems);
    EXPECT_EQ(s->takenLog.size(), 1u) << "nothing more while it holds one";
    wait(0.55);
    EXPECT_TRUE(s->carry.drop({50, 300}));  // over the tray, now in
    EXPECT_EQ(s->open->getOpacity(), 255);
    EXPECT_FALSE(s->closed->isVisible());
}
