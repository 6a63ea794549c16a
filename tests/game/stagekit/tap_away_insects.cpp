// The tap-away insect phase on a bare screen: one swat per touch in list order, hit boxes in the
// parent's space, the puff at the touch or at the insect, the loop sound and the done step once,
// and the three kinds of move (dangling spiders, crawlers on their walk, flyers) with their frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "stagekit/TapAwayInsects.h"
#include "test_stagekit_support.h"

using engine::Sprite;
using engine::Vec2;
using namespace stagekit;

namespace {

using RowsOnBody = std::function<std::vector<InsectRow>(engine::Node* body)>;

// A layer with a body sprite (moved and scaled, so its space differs from the screen's) and the
// phase built from the rows; every touch down swats.
class InsectScreen : public engine::Layer {
public:
    static inline RowsOnBody rows;
    static inline bool puffAtInsect = false;
    static engine::Scene* scene() { return engine::makeScene<InsectScreen>("InsectScreen"); }

    void init() {
        body = Sprite::create("dressupscene/character/5/2.png");
        body->setPosition(300, 300);
        body->setScale(1.5f);
        addChild(body, 0);
        phase.build(this, {.insects = rows(body),
                           .puffAtInsect = puffAtInsect,
                           .onSwat = [this](int left) { swatsSeen.push_back(left); },
                           .done =
                               [this] {
                                   ++doneCalls;
                                   engine::Audio::instance().playEffect("sounds/tool_comes in-1.mp3");
                               }});
        setTouchEnabled(true);
    }
    void ccTouchesBegan(const engine::Touches& t) override { phase.swat(t[0]->getLocation()); }

    Sprite* body = nullptr;
    TapAwayInsects phase;
    std::vector<int> swatsSeen;
    int doneCalls = 0;
};

// A crawler standing still at `p` (no walk).
InsectRow still(Vec2 p, engine::Node* parent = nullptr) {
    return {.kind = InsectKind::Crawling,
            .picture = "cleaningscene/panda/spiders/spider.png",
            .parent = parent,
            .start = p};
}

class TapAwayTest : public stagetest::StageTest {
protected:
    InsectScreen* openWith(RowsOnBody rows, bool puffAtInsect = false) {
        InsectScreen::rows = std::move(rows);
        InsectScreen::puffAtInsect = puffAtInsect;
        return open<InsectScreen>(InsectScreen::scene());
    }
    std::string frameName(const Sprite* s) const {
        return s->getSpriteFrame() ? s->getSpriteFrame()->getName() : std::string();
    }
};

TEST_F(TapAwayTest, OneSwatPerTouchFirstInListOrderWithThePuffWhereTheRowSays) {
    struct Case {
        bool puffAtInsect;
        Vec2 tap;
        Vec2 puff;
    };
    const Vec2 at{200, 500};
    for (const Case& c : {Case{false, {210, 505}, {210, 505}}, Case{true, {210, 505}, at}}) {
        SCOPED_TRACE(c.puffAtInsect ? "puff at the insect" : "puff at the touch");
        InsectScreen* s = openWith(
            [&](engine::Node*) {
                return std::vector{still(at), still(at), still({500, 200})};
            },
            c.puffAtInsect);
        ASSERT_NE(s, nullptr);
        Sprite* first = s->phase.insects()[0];
        Sprite* second = s->phase.insects()[1];

        tap({20, 900});  // empty space
        EXPECT_EQ(s->phase.left(), 3u);
        EXPECT_EQ(count(stagetest::sound("sounds/level 2_bee killing sound.mp3")), 0);

        mark();
        tap(c.tap);
        ASSERT_EQ(s->phase.left(), 2u);
        EXPECT_EQ(s->phase.insects()[0], second);
        EXPECT_NE(s->phase.insects()[0], first);
        EXPECT_EQ(count(stagetest::sound("sounds/level 2_bee killing sound.mp3")), 1);
        EXPECT_NEAR(s->phase.puff()->getPositionX(), c.puff.x, 0.01);
        EXPECT_NEAR(s->phase.puff()->getPositionY(), c.puff.y, 0.01);
        EXPECT_TRUE(s->phase.puff()->isActive());
        EXPECT_EQ(s->swatsSeen, std::vector<int>{2});
        EXPECT_EQ(s->doneCalls, 0);
    }
}

TEST_F(TapAwayTest, HitBoxesAreTestedInTheInsectsParentSpace) {
    const Vec2 local{60, 60};
    InsectScreen* s = openWith([&](engine::Node* body) { return std::vector{still(local, body)}; });
    ASSERT_NE(s, nullptr);
    Vec2 onScreen = s->body->convertToWorldSpace(local);
    ASSERT_GT((onScreen - local).length(), 100.0f);  // the body's space is not the screen's

    tap(local);
    EXPECT_EQ(s->phase.left(), 1u);
    tap(onScreen);
    EXPECT_EQ(s->phase.left(), 0u);
}

TEST_F(TapAwayTest, LoopSoundFromTheBuildAndTheLastSwatStopsEffectsBeforeDoneOnce) {
    mark();
    InsectScreen* s = openWith([](engine::Node*) { return std::vector{still({100, 100}), still({500, 500})}; });
    ASSERT_NE(s, nullptr);
    // The loop started during the build, before open()'s mark: look at the whole trace.
    bool looping = false;
    for (const std::string& l : driver->traceLines())
        looping |= l.find(stagetest::sound("sounds/fly_loop.mp3")) != std::string::npos &&
                   l.find("\"loop\":true") != std::string::npos;
    EXPECT_TRUE(looping);

    tap({100, 100});
    EXPECT_EQ(count(stagetest::kStopAll), 0);
    EXPECT_FALSE(s->phase.finished());
    tap({500, 500});
    EXPECT_TRUE(s->phase.finished());
    EXPECT_EQ(s->doneCalls, 1);
    // The done step's own sound comes after the stop, so it is heard.
    const auto& lines = driver->traceLines();
    size_t stop = lines.size(), tool = lines.size();
    for (size_t i = mark_; i < lines.size(); ++i) {
        if (lines[i].find(stagetest::kStopAll) != std::string::npos && stop == lines.size()) stop = i;
        if (lines[i].find(stagetest::sound("sounds/tool_comes in-1.mp3")) != std::string::npos) tool = i;
    }
    ASSERT_LT(stop, lines.size());
    ASSERT_LT(tool, lines.size());
    EXPECT_LT(stop, tool);

    tap({500, 500});
    tap({100, 100});
    EXPECT_EQ(s->doneCalls, 1);
    EXPECT_EQ(s->swatsSeen, (std::vector<int>{1, 0}));
}

TEST_F(TapAwayTest, DanglingSpidersDropOnTheirThreadsToTheirLowPointAndClimbBack) {
    InsectScreen* s = openWith([](engine::Node*) {
        return std::vector{danglingSpider(2), danglingSpider(2), danglingSpider(2)};
    });
    ASSERT_NE(s, nullptr);
    std::vector<Sprite*> spiders = s->phase.insects();
    for (Sprite* sp : spiders) {
        ASSERT_EQ(sp->getChildrenCount(), 1u);
        const engine::Node* thread = sp->getChildren().front();
        EXPECT_EQ(thread->getLocalZOrder(), -1);
        EXPECT_EQ(thread->getAnchorPoint().y, 0.0f);
        EXPECT_NEAR(thread->getPositionX(), 0.5f * sp->getContentSize().width, 0.01);
    }
    // Over 40 s each spider takes several dangles: x stays in its band and holds during a
    // dangle, y stays between the lowest low point and the start above the top edge, and every
    // spider reaches its low point.
    std::vector<float> lowest(spiders.size(), 2000);
    std::vector<float> lastX(spiders.size(), -1);
    int xChanges = 0;
    for (int f = 0; f < 40 * 60; ++f) {
        driver->frame();
        for (size_t i = 0; i < spiders.size(); ++i) {
            Vec2 p = spiders[i]->getPosition();
            EXPECT_GE(p.x, 0.175f * 640 - 0.01f);
            EXPECT_LE(p.x, 0.875f * 640 + 0.01f);
            EXPECT_GE(p.y, 448 - 0.01f);
            EXPECT_LE(p.y, 1060 + 0.01f);
            if (lastX[i] >= 0 && p.x != lastX[i]) {
                ++xChanges;
                EXPECT_NEAR(p.y, 1060, 0.01);  // a new x only at the start of a dangle
            }
            lastX[i] = p.x;
            lowest[i] = std::min(lowest[i], p.y);
        }
    }
    for (float low : lowest) EXPECT_LE(low, 544 + 0.01f);
    EXPECT_GE(xChanges, 3 * 4);  // a dangle takes at most 7.5 s
}

TEST_F(TapAwayTest, CrawlersWalkTheirLoopWithFrameAnimatedLegs) {
    InsectScreen* s = openWith([](engine::Node* body) { return crawlingSpiders(body, 5); });
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->phase.left(), 2u);
    Sprite* low = s->phase.insects()[0];
    Sprite* high = s->phase.insects()[1];
    EXPECT_EQ(low->getParent(), s->body);
    EXPECT_EQ(low->getLocalZOrder(), 5);
    EXPECT_FLOAT_EQ(low->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(low->getRotation(), -45);
    EXPECT_EQ(frameName(low), "Insects_spider_animation0001.png");

    struct Sample {
        double t;
        Sprite* spider;
        Vec2 at;
    };
    // Times from the screen's first frame, in order; one frame of slack.
    const std::vector<Sample> samples = {
        {4.5, low, {200.39229f, 170.35527f}},  {5.3, high, {216.99763f, 454.8567f}},
        {9.3, low, {224.41133f, 52.591232f}},  {10.3, high, {71.26207f, 449.78937f}},
        {14.3, low, {61.431503f, 63.458466f}},
    };
    std::vector<std::string> framesSeen;
    double now = 0;
    for (const Sample& smp : samples) {
        while (now < smp.t) {
            driver->frame();
            now += 1.0 / 60;
            std::string name = frameName(low);
            if (framesSeen.empty() || framesSeen.back() != name) framesSeen.push_back(name);
        }
        SCOPED_TRACE(smp.t);
        EXPECT_NEAR(smp.spider->getPositionX(), smp.at.x, 2.5);
        EXPECT_NEAR(smp.spider->getPositionY(), smp.at.y, 2.5);
    }
    // One whole loop of 14.8 s brings the low spider back to its start, turned -45 again.
    while (now < 14.8 + 0.05) {
        driver->frame();
        now += 1.0 / 60;
    }
    EXPECT_NEAR(std::fmod(low->getRotation() + 720, 360.0), 315, 0.5);
    // The legs run through the four frames, 0.25 s each, again and again.
    ASSERT_GE(framesSeen.size(), 40u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(framesSeen[i], "Insects_spider_animation000" + std::to_string(i + 1) + ".png");
    EXPECT_EQ(framesSeen[4], "Insects_spider_animation0001.png");

    // A swat on the moving crawler, at its box on the screen, takes it.
    tap(stagetest::StageTest::centre(high));
    EXPECT_EQ(s->phase.left(), 1u);
    EXPECT_EQ(s->phase.insects()[0], low);
}

TEST_F(TapAwayTest, FlyersHopBetweenRandomPointsInTheirFieldFacingTheirWay) {
    InsectRow bee{.kind = InsectKind::Flying,
                  .picture = "black bee_f1.png",
                  .sheet = "cleaningscene/luna/blackbeeanimation.plist",
                  .legs = {.frames = 2, .pattern = "black bee_f%d.png", .delay = 0.1f, .restore = true}};
    InsectScreen* s = openWith([&](engine::Node*) { return std::vector{bee, bee, bee, bee, bee}; });
    ASSERT_NE(s, nullptr);
    std::vector<Sprite*> bees = s->phase.insects();
    int flips = 0, flapChanges = 0;
    std::string lastFrame = frameName(bees[0]);
    // Each leg takes 1 s (turn 0.5 s, fly 0.5 s); in the second half of a leg the turn is done.
    for (int f = 1; f <= 20 * 60; ++f) {
        driver->frame();
        if (frameName(bees[0]) != lastFrame) ++flapChanges;
        lastFrame = frameName(bees[0]);
        if (f % 60 != 45) continue;
        for (Sprite* b : bees) {
            Vec2 p = b->getPosition();
            EXPECT_GE(p.x, 80 - 0.01f);
            EXPECT_LE(p.x, 560 + 0.01f);
            EXPECT_GE(p.y, 240 - 0.01f);
            EXPECT_LE(p.y, 720 + 0.01f);
            float facing = std::remainder(b->getRotation(), 360.0f);  // the leg's angle, -180..180
            EXPECT_EQ(b->isFlipX(), facing < 0) << "rotation " << b->getRotation();
            flips += b->isFlipX() ? 1 : 0;
        }
    }
    EXPECT_GT(flips, 0);  // both ways occur over 100 legs
    EXPECT_LT(flips, 5 * 20);
    EXPECT_GE(flapChanges, 100);  // two frames at 0.1 s: a change about every 6 frames
}

}  // namespace
