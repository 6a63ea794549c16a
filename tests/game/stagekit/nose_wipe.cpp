// The tissue on a runny nose, on a bare screen with the drop inside a moved parent: nothing
// happens while the drop is hidden or outside the tissue's box; over it the drop goes, the nose is
// blown, and the tissue flies off 1.2 s after it snapped on (or after the wipe and 1.2 s more),
// then comes back through the screen's step.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "stagekit/Layout.h"
#include "stagekit/NoseWipe.h"
#include "test_stagekit_support.h"

using engine::Sprite;
using engine::Vec2;

namespace {

class NoseScreen : public engine::Layer {
public:
    static engine::Scene* scene() { return engine::makeScene<NoseScreen>("NoseScreen"); }
    void init() {
        head = Sprite::createBlank({200, 200}, {0, 0, 0});
        head->setPosition({300, 500});
        addChild(head, 0);
        drop = Sprite::createBlank({10, 10}, {0, 0, 0});
        drop->setPosition({50, 60});  // on the screen: (250, 460), the head's box starting at (200, 400)
        head->addChild(drop, 1);
        tissue = Sprite::createBlank({80, 80}, {0, 0, 0});
        tissue->setPosition({100, 100});
        addChild(tissue, 2);
    }
    Sprite *head = nullptr, *drop = nullptr, *tissue = nullptr;
};

class NoseWipeTest : public stagetest::StageTest {};

TEST_F(NoseWipeTest, TheTissueWipesOnlyAShownDropInItsBoxAndFliesOffAtItsTime) {
    const struct {
        const char* name;
        stagekit::NoseWipe how;
        double fliesAt;  // seconds after the snap
    } rows[] = {{"flying as the wipe ends", {}, 1.2}, {"flying after the wipe", {.fliesAfterTheWipe = true}, 2.4}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto* s = open<NoseScreen>(NoseScreen::scene());
        int back = 0;
        EXPECT_FALSE(stagekit::wipeNose(s->tissue, s->drop, r.how, [&] { ++back; })) << "the drop is not under it";
        s->tissue->setPosition({260, 470});
        s->drop->setVisible(false);
        EXPECT_FALSE(stagekit::wipeNose(s->tissue, s->drop, r.how, [&] { ++back; })) << "a hidden drop";
        s->drop->setVisible(true);
        mark();
        ASSERT_TRUE(stagekit::wipeNose(s->tissue, s->drop, r.how, [&] { ++back; }));
        EXPECT_EQ(s->tissue->getPosition(), Vec2(250, 460)) << "snapped onto the drop";
        EXPECT_FALSE(s->drop->isVisible());
        EXPECT_EQ(heard("sounds/tissue_blow_nose.mp3"), 1);
        wait(r.fliesAt - 0.05);
        EXPECT_LE(s->tissue->getPositionX(), 270.5f) << "not flying yet (at most a stroke of 20 away)";
        wait(0.4);
        EXPECT_NEAR(s->tissue->getPositionX(), 650, 0.5) << "flown 400 points to the right";
        EXPECT_EQ(back, 1);
    }
}

}  // namespace
