// Rubbing away on a bare screen: two overlapping patches inside a scaled parent and a tuft whose
// arrow counts down; a step per move however far, the parent's space, every patch or only the
// first per move, the steps' call-backs and the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "stagekit/RubAway.h"
#include "test_stagekit_support.h"

using engine::Sprite;
using engine::Vec2;
using namespace stagekit;

namespace {

class RubScreen : public engine::Layer {
public:
    static engine::Scene* scene() { return engine::makeScene<RubScreen>("RubScreen"); }
    void init() {
        body = box({400, 400}, {320, 480}, this);
        body->setScale(0.5f);                   // patch boxes are in the body's space: 100 x 100 shows as 50 x 50
        a = box({100, 100}, {200, 200}, body);  // screen (320, 480)
        b = box({100, 100}, {240, 200}, body);  // screen (340, 480): overlaps a
        arrow = box({10, 10}, {0, 0}, this);
    }
    static Sprite* box(engine::Size size, Vec2 at, engine::Node* parent) {
        Sprite* s = Sprite::createBlank(size, {0, 0, 0});
        s->setPosition(at);
        parent->addChild(s, 0);
        return s;
    }
    Sprite *body = nullptr, *a = nullptr, *b = nullptr, *arrow = nullptr;
};

class RubAwayTest : public stagetest::StageTest {
protected:
    RubScreen* s = nullptr;
    RubAway rub;
    std::vector<std::string> log;
    void SetUp() override {
        StageTest::SetUp();
        s = open<RubScreen>(RubScreen::scene());
        ASSERT_NE(s, nullptr);
        rub.items = {s->a, s->b};
        rub.stepped = [this](int i) { log.push_back("step " + std::to_string(i)); };
        rub.cleared = [this](int i) { log.push_back("clear " + std::to_string(i)); };
        rub.done = [this] { log.push_back("done"); };
    }
};

}  // namespace

TEST_F(RubAwayTest, EachMoveLowersEveryPatchUnderThePoint) {
    rub.step = 100;
    EXPECT_EQ(rub.rub({330, 480}), 2) << "both patches lie under the point";
    EXPECT_EQ(s->a->getOpacity(), 155);
    EXPECT_EQ(s->b->getOpacity(), 155);
    EXPECT_EQ(rub.rub({300, 480}), 1) << "only a: b starts at 320 on the screen";
    EXPECT_EQ(rub.rub({400, 480}), 0) << "outside both (the body's scale counts)";
    rub.rub({300, 480});
    EXPECT_EQ(s->a->getOpacity(), 0) << "the last step stops at 0";
    EXPECT_EQ(rub.rub({300, 480}), 0) << "a clear patch takes no more steps";
    EXPECT_EQ(log, (std::vector<std::string>{"step 0", "step 1", "step 0", "step 0", "clear 0"}));
    rub.rub({350, 480});
    rub.rub({350, 480});
    EXPECT_TRUE(rub.allClear());
    EXPECT_EQ(log.back(), "done");
    EXPECT_EQ(rub.steps(), 6);
}

TEST_F(RubAwayTest, OnePerMoveAndAFaderOtherThanTheItem) {
    rub.onePerMove = true;
    rub.faders = {s->arrow, nullptr};  // the first patch's arrow counts down; b fades itself
    rub.step = 3;
    rub.rub({330, 480});
    EXPECT_EQ(s->arrow->getOpacity(), 252);
    EXPECT_EQ(s->a->getOpacity(), 255) << "the item keeps its opacity";
    EXPECT_EQ(s->b->getOpacity(), 255) << "one per move: the first only";
    for (int i = 0; i < 84; ++i) rub.rub({330, 480});
    EXPECT_TRUE(rub.clear(0)) << "85 moves of 3";
    rub.rub({330, 480});
    EXPECT_EQ(s->b->getOpacity(), 252) << "with a clear, the next patch under the point takes the move";
}
