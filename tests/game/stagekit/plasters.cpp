// Plasters on a bare screen: three cuts on a scaled body (the last mirrored), their marks and a
// held plaster on the layer. Marks blink only on open cuts; a release over two cuts covers only
// the first; the made plaster sits on the cut, mirrored against it, and pops.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "stagekit/Plasters.h"
#include "test_stagekit_support.h"

using engine::Sprite;
using engine::Vec2;
using namespace stagekit;

namespace {

class PlasterScreen : public engine::Layer {
public:
    static engine::Scene* scene() { return engine::makeScene<PlasterScreen>("PlasterScreen"); }
    void init() {
        // At scale 0.5 about its centre, a body point (x, y) shows at (320 + (x - 200) / 2, 480 +
        // (y - 200) / 2): (100, 100) becomes (270, 430). A 20 x 20 cut shows as 10 x 10.
        body = box({400, 400}, {320, 480}, this);
        body->setScale(0.5f);
        // Cuts at screen (270, 430), (280, 440) and (400, 600).
        for (Vec2 at : {Vec2{100, 100}, Vec2{120, 120}, Vec2{360, 440}}) {
            plasters.cuts.push_back(box({20, 20}, at, body));
            plasters.marks.push_back(box({20, 20}, at, body));
        }
        plasters.cuts[2]->setFlipX(true);
        // The held plaster is a child of the layer, so its position is in screen points, unlike
        // the cuts'. It starts away from home, so a jump home can be told from never having moved.
        plasters.plaster = box({60, 60}, {0, 0}, this);
        plasters.home = {50, 50};
        plasters.covered = [this](int i) { coveredLog.push_back(i); };
    }
    static Sprite* box(engine::Size size, Vec2 at, engine::Node* parent) {
        Sprite* s = Sprite::createBlank(size, {0, 0, 0});
        s->setPosition(at);
        parent->addChild(s, 0);
        return s;
    }
    Sprite* body = nullptr;
    Plasters plasters;
    std::vector<int> coveredLog;
};

class PlastersTest : public stagetest::StageTest {
protected:
    PlasterScreen* s = nullptr;
    void SetUp() override {
        StageTest::SetUp();
        s = open<PlasterScreen>(PlasterScreen::scene());
        ASSERT_NE(s, nullptr);
    }
    size_t bodyChildren() const { return s->body->getChildren().size(); }
};

}  // namespace

TEST_F(PlastersTest, AReleaseOverTwoCutsCoversTheFirstOnly) {
    Plasters& p = s->plasters;
    p.blinkbandich();
    for (Sprite* m : p.marks) EXPECT_EQ(m->getNumberOfRunningActions(), 1u);
    p.hidebandichmark();
    size_t before = bodyChildren();
    p.plaster->setPosition({275, 435});  // over cuts 0 and 1
    // Cut 0 shows at x 265 to 275 and y 425 to 435, cut 1 at x 275 to 285 and y 435 to 445. They
    // meet at the release point, and the plaster's 60 x 60 box spans both, so the order in the
    // list decides.
    EXPECT_EQ(p.applybandich(), 0);
    EXPECT_EQ(s->coveredLog, std::vector<int>{0});
    EXPECT_FALSE(p.cuts[0]->isVisible());
    EXPECT_TRUE(p.cuts[1]->isVisible());
    EXPECT_EQ(p.marks[0]->getOpacity(), 0);
    EXPECT_EQ(p.plaster->getPosition(), p.home) << "the held plaster jumped home";
    ASSERT_EQ(bodyChildren(), before + 1);
    // The made plaster is added to the body after its six cuts and marks, so it is the last child.
    // Its position and scale are in the body's space and compare directly with the cut's.
    Sprite* made = dynamic_cast<Sprite*>(s->body->getChildren().back());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getPosition(), p.cuts[0]->getPosition());
    EXPECT_TRUE(made->isFlipX()) << "mirrored when the cut is not";
    wait(0.25);
    EXPECT_NEAR(made->getScale(), 1.3f, 0.02f) << "it pops";
    wait(0.3);
    EXPECT_NEAR(made->getScale(), 1.0f, 0.001f);
    EXPECT_EQ(count(stagetest::sound("sounds/sunny plast.mp3")), 1);

    p.blinkbandich();
    EXPECT_EQ(p.marks[0]->getNumberOfRunningActions(), 0u) << "a covered cut's mark stays still";
    EXPECT_EQ(p.marks[1]->getNumberOfRunningActions(), 1u);
}

TEST_F(PlastersTest, NothingOutsideAndAMirroredCut) {
    Plasters& p = s->plasters;
    p.plaster->setPosition({500, 800});
    EXPECT_EQ(p.applybandich(), -1);
    p.plaster->setPosition({400, 600});
    // The miss before it must leave the plaster usable: the same one now covers the mirrored cut.
    EXPECT_EQ(p.applybandich(), 2);
    Sprite* made = dynamic_cast<Sprite*>(s->body->getChildren().back());
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->isFlipX());
}

// An entrance chosen by the cut's mirroring (Lola's plasters turn one way or the other).
TEST_F(PlastersTest, AnEntranceMayDependOnTheCutsMirroring) {
    Plasters& p = s->plasters;
    // The argument is the cut's own mirroring, not that of the made plaster, which is the
    // opposite. Cut 2 is flipped, so its plaster turns by 90 degrees, and the one on cut 0 by -90.
    p.popFor = [](bool mirrored) { return engine::RotateBy::create(0.5, mirrored ? 90.0f : -90.0f); };
    for (int cut : {0, 2}) {
        SCOPED_TRACE(cut);
        p.plaster->setPosition(StageTest::onScreen(p.cuts[size_t(cut)]));
        EXPECT_EQ(p.applybandich(), cut);
        Sprite* made = dynamic_cast<Sprite*>(s->body->getChildren().back());
        ASSERT_NE(made, nullptr);
        // Outlasts the 0.5 s turn, so the final angle is read.
        wait(0.6);
        EXPECT_NEAR(made->getRotation(), cut == 2 ? 90.0f : -90.0f, 0.01f);
        EXPECT_NEAR(made->getScale(), 1.0f, 0.001f) << "no pop besides";
    }
}
