// Shared fixture of Sammy's screen tests: the stage-test driver with the ear-game flag at its
// launch value, his screens opened straight away, and the steps a child takes on them (the torch
// held on his ear, the spray over him, the cotton ball into his ear, the ear germs squashed).
#pragma once
#include "engine/sprite.h"
#include "patients/sammy/EarGermsMiniGame.h"
#include "patients/sammy/PandaCheckupScene.h"
#include "patients/sammy/PandaCleaningScene.h"
#include "patients/sammy/PandaTreatmentScene.h"
#include "test_stagekit_support.h"

namespace sammytest {

using engine::Node;
using engine::Vec2;

inline const char* const kTorchPanel = "treatmentscene/panda/earminigame/torch_panel.png";
inline const char* const kSprayPanel = "treatmentscene/panda/perfume_panel.png";
inline const char* const kCottonPanel = "treatmentscene/panda/earminigame/cotton_panel.png";
inline const char* const kGermsInEar = "treatmentscene/panda/earminigame/germs in ear.png";
inline const char* const kCottonInEar = "treatmentscene/panda/earminigame/cotton_in ear.png";
inline const char* const kHandHint = "cleaningscene/lola/toyhand.png";
inline const char* const kTick = "cleaningscene/turtle/tick icon.png";
inline const char* const kMoreApps = "mainscene/moreapps.png";
inline const char* const kBarFrame = "cleaningscene/bar/1.png";
inline const char* const kGerm = "treatmentscene/panda/earminigame/germ/1.png";

class SammyTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        PandaTreatmentScene::flagearminigame = true;
        EarGermsMiniGame::barlayer = nullptr;
    }
    void TearDown() override {
        PandaTreatmentScene::flagearminigame = true;
        StageTest::TearDown();
    }

    PandaCleaningScene* openCleaning() { return open<PandaCleaningScene>(PandaCleaningScene::scene()); }
    PandaCheckupScene* openCheckup() { return open<PandaCheckupScene>(PandaCheckupScene::scene()); }
    PandaTreatmentScene* openTreatment() { return open<PandaTreatmentScene>(PandaTreatmentScene::scene()); }
    EarGermsMiniGame* openEarGame() { return open<EarGermsMiniGame>(EarGermsMiniGame::scene()); }

    // The cotton ball and its panel share one picture: the ball comes first in drawing order.
    Node* cottonPanel() const { return node(kCottonPanel, 1); }

    // The screen point that puts the held torch's light spot on the germs in the ear: the torch
    // follows the finger, so the finger goes where the ear is less the spot's offset in the torch.
    Vec2 torchOnEarPoint() const {
        const Node* torch = node("treatmentscene/panda/earminigame/torch_On.png");
        const Node* spot = torch->getChildren().front();
        Vec2 spotFromAnchor = torch->convertToWorldSpace(spot->getPosition()) -
                              torch->convertToWorldSpace({torch->getAnchorPoint().x * torch->getContentSize().width,
                                                          torch->getAnchorPoint().y * torch->getContentSize().height});
        return onScreen(node(kGermsInEar)) - spotFromAnchor;
    }
    // Picks the torch and holds its light on the ear for `seconds` (finger still down).
    void holdTorchOnEar(double seconds) {
        down(centre(node(kTorchPanel)));
        move(torchOnEarPoint());
        wait(seconds);
    }
    // Sprays back and forth over Sammy `moves` times with the spray picked up, then lets go.
    void spray(int moves) {
        down(centre(node(kSprayPanel)));
        for (int i = 0; i < moves; ++i) move({i % 2 ? 300.0f : 340.0f, 480});
        up({340, 480});
    }
    // The first aid's spiders tapped away one by one where each is now; the panels slide in.
    void swatSpiders(PandaCleaningScene* screen) {
        while (screen->spiders().left() > 0) {
            size_t before = screen->spiders().left();
            tap(onScreen(screen->spiders().insects().front()));
            ASSERT_EQ(screen->spiders().left(), before - 1);
        }
        wait(2.6);
    }
    // A finger point that puts a tool's working point (finger + offset) on a node's anchor.
    Vec2 workOn(const Node* target, Vec2 offset) const { return onScreen(target) - offset; }

    // --- Sammy's whole visit, played by hand (every step a script line) ---

    // First aid: the spiders, then the three splinters to the tray, the three tufts and the five stings.
    void doFirstAid() {
        auto* s = layerOf<PandaCleaningScene>();
        ASSERT_NE(s, nullptr);
        swatSpiders(s);
        const Vec2 tip{-35, 40}, blade{-25, 75}, nozzle{-43, 75};
        down(centre(panel("cleaningscene/turtle/plucker_golden_panel.png")));
        for (int i = 0; i < 3; ++i) {
            move(workOn(node("cleaningscene/turtle/wood piece_turtle.png", size_t(i)), tip));
            wait(1.1);
            move(workOn(node("cleaningscene/tray.png"), tip));
            wait(1.1);
        }
        up({320, 480});
        down(centre(panel("cleaningscene/panda/shaver_panel.png")));
        for (auto [file, i] : {std::pair{"cleaningscene/panda/Hair Panda_1.png", 0},
                               {"cleaningscene/panda/Hair Panda_2.png", 0},
                               {"cleaningscene/panda/Hair Panda_1.png", 1}}) {
            Vec2 p = workOn(node(file, size_t(i)), blade);
            for (int m = 0; m < 85; ++m) move(p + Vec2{float(m % 2), 0});
        }
        up({320, 480});
        down(centre(panel("cleaningscene/panda/skin tube_panel.png")));
        for (int i = 0; i < 5; ++i) move(workOn(node("cleaningscene/panda/bees_wound.png", size_t(i)), nozzle));
        up({320, 480});
    }
    // Checkup: the thermometer, the stethoscope (moved over the blinking mark until it is seen),
    // the pulse clip; each reading waited out.
    void doCheckup() {
        down(centre(panel("checkupscene/panda/thermo_panel.png")));
        move(onScreen(node("checkupscene/panda/thermometer 2_in mouth.png")));
        up({320, 480});
        wait(3.2);
        down(centre(panel("checkupscene/panda/stetho_panel.png")));
        const Node* st = node("checkupscene/stethoscope.png");
        Vec2 anchor{st->getAnchorPoint().x * st->getContentSize().width,
                    st->getAnchorPoint().y * st->getContentSize().height};
        Vec2 onMark =
            onScreen(node("cleaningscene/bandich_mark.png", 0)) - (st->getChildren().front()->getPosition() - anchor);
        for (int i = 0; i < 60 && layerOf<PandaCheckupScene>()->stethoscopeReady(); ++i) move(onMark);
        up({320, 480});
        wait(3.2);
        down(centre(panel("checkupscene/panda/pulse checker_panel.png")));
        move(onScreen(node("cleaningscene/bandich_mark.png", 1)) + Vec2{0, -50});
        up({320, 480});
        wait(5.2);
    }
    // Treatment: five seconds of torch light on the ear, the ear game by hand, then the spray and
    // the cotton ball on the rebuilt screen.
    void doTreatment() {
        holdTorchOnEar(5.1);
        up({320, 480});
        wait(1.1);
        ASSERT_EQ(shownScene(), "EarGermsMiniGame");
        squashGermsByHand();
        wait(1.2);
        ASSERT_EQ(shownScene(), "PandaTreatmentScene");
        spray(PandaTreatmentScene::kSpraySteps);
        down(centre(cottonPanel()));
        move(onScreen(node(kCottonInEar)));
        up({320, 480});
    }
    // Each germ as a child finds it: the finger held where the germ is until the beam has drifted
    // over it, then a tap on the germ.
    void squashGermsByHand() {
        auto* game = layerOf<EarGermsMiniGame>();
        ASSERT_NE(game, nullptr);
        while (layerOf<EarGermsMiniGame>() && !game->germs().empty()) {
            Vec2 g = onScreen(game->germs().front());
            down(g);
            wait(4.0);
            up(g);
            size_t before = game->germs().size();
            tap(g);
            if (before == 1) break;  // the last squash leaves the screen
            ASSERT_EQ(game->germs().size(), before - 1);
        }
    }

    // The ear game's germs squashed one by one, each by moving the beam onto it first.
    void squashGerms(int count) {
        for (int i = 0; i < count; ++i) {
            auto* game = layerOf<EarGermsMiniGame>();
            ASSERT_NE(game, nullptr);
            ASSERT_FALSE(game->germs().empty());
            Vec2 g = onScreen(game->germs().front());
            game->beam()->setPosition(g);
            tap(g);
        }
    }
};

}  // namespace sammytest
