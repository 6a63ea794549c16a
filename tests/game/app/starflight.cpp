// The shared star flight, row by row of its style table: the dimmer at start and after landing,
// the star's path and end state, touch switched back on, the badge number rewritten only at
// landing with the stored balance, and the landing sound.
#include "core/StarFlight.h"
#include "core/ScreenLayout.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "test_app_support.h"

using namespace apptest;

TEST_F(AppTest, EveryStarFlightStyleLandsAsItsRowSays) {
    const struct {
        const char* name;
        const starflight::Style& style;
    } rows[] = {{"selection", starflight::kSelection},  {"mini-game menu", starflight::kMinigameMenu},
                {"dress-up", starflight::kDressup},     {"catch fruits", starflight::kCatchFruits},
                {"whack pets", starflight::kWhackPets}, {"pop balloons", starflight::kPopBalloons},
                {"car racing", starflight::kCarRacing}};
    auto& d = boot();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Scene* scene = engine::Scene::create();
        scene->setName("FlightProbe");
        engine::Layer* screen = engine::Layer::create();
        scene->addChild(screen);
        engine::Sprite* dimmer = layout::sprite(screen, "dressupscene/blackbg.png", 320, 480, 2);
        dimmer->setVisible(false);
        engine::Sprite* badge = layout::sprite(screen, "selectionscene/total stars_hud_bg.png", 321.7f, 798, 5);
        engine::LabelBMFont* number = layout::label(badge, "2", layout::kScoreFont, 99.167f, 27.162f, 0.7f, 1);
        engine::Director::instance().replaceScene(scene);
        d.frame();

        engine::SettingsStore::instance().setIntegerForKey("stars", 7);
        screen->setTouchEnabled(false);
        mark();
        bool arrived = false;
        starflight::Nodes nodes{.screen = screen, .dimmer = dimmer, .badge = badge, .count = number};
        engine::Sprite* star = starflight::fly(row.style, nodes, [&arrived] { arrived = true; });
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->sourceFile(), row.style.picture);
        EXPECT_FLOAT_EQ(star->getScale(), 1.25f);
        EXPECT_EQ(dimmer->isVisible(), row.style.dimmerAtStart);

        d.wait(2.1);  // 0.7 s wait + 1.5 s flight, less a frame or two: still flying
        EXPECT_FALSE(arrived);
        EXPECT_EQ(number->getString(), "2");
        EXPECT_FALSE(screen->isTouchEnabled());
        d.wait(0.2);
        EXPECT_TRUE(arrived);
        EXPECT_EQ(number->getString(), "7");
        EXPECT_TRUE(screen->isTouchEnabled());
        EXPECT_FALSE(star->isVisible());
        EXPECT_FLOAT_EQ(star->getPositionX(), row.style.target.x);
        EXPECT_FLOAT_EQ(star->getPositionY(), row.style.target.y);
        EXPECT_FLOAT_EQ(star->getScale(), 0.5f);
        EXPECT_EQ(count(sound(row.style.landingSound)), 1);
        EXPECT_EQ(count(kStarsKeyWrite), 0);  // the flight never stores stars
        d.wait(1.1);
        EXPECT_EQ(dimmer->isVisible(), !row.style.hideDimmerAfterLanding);
        EXPECT_FLOAT_EQ(badge->getScale(), 1);
    }
}
