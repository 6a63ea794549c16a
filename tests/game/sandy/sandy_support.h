// Sandy's stage screens played as a child plays them, step by step through the recording hands
// (so a whole visit can be replayed through the command line): the spiders, the hammer, the
// pliers and the tissue of her first aid; the cotton, plasters and capsule of her checkup; the ice
// pack and the head bandage of her treatment. Points are read from the screens' nodes as they are
// on the screen at that moment (the checkup's layer may be zoomed).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/sprite.h"
#include "patients/sandy/TurtleCheckupScene.h"
#include "patients/sandy/TurtleCleaningScene.h"
#include "patients/sandy/TurtleTreatmentScene.h"
#include "test_stagekit_support.h"

namespace sandytest {

using engine::Vec2;

// Where the pliers' tip sits from the finger: the finger goes to the target minus this.
inline constexpr Vec2 kPliersTip{-35, 40};

class SandyTest : public stagetest::StageTest {
protected:
    // A place in the recorded script where scripts/sandy-shots.sh takes a screenshot
    // (docs/screens/sandy/NAME.png); a comment line to the script driver.
    void shotHere(const std::string& name) { hands.script += "# shot " + name + "\n"; }

    // A drag of a tool from its panel to a point (down, one move), without letting go.
    void pickAndMove(const std::string& panelFile, Vec2 to) {
        engine::Node* p = panel(panelFile);
        ASSERT_NE(p, nullptr) << panelFile;
        down(centre(p));
        move(to);
    }

    // --- first aid ---

    void tapAwaySpiders(TurtleCleaningScene* s) {
        for (int tries = 0; s->spidersLeft() > 0 && tries < 50; ++tries) {
            tap(centre(s->spiders().insects().front()));
        }
        ASSERT_EQ(s->spidersLeft(), 0u);
        wait(2.6);  // the tray rises and the three panels slide in
    }
    void breakBucket(TurtleCleaningScene* s) {
        pickAndMove("cleaningscene/turtle/hammer_panel.png", {200, 400});
        shotHere("first-aid-hammer-in-hand");
        move({267, 674.75775f});
        up({267, 674.75775f});
        for (int blow = 0; blow < 3; ++blow) {
            tap(centre(s->strikingHammer()));
            wait(1.1);
        }
    }
    // The first splinter still in Sandy's skin (not the tray's copy), or null.
    engine::Node* splinterOnSandy() const {
        for (engine::Node* n : nodes("cleaningscene/turtle/wood piece_turtle.png"))
            if (n->isVisible() && n->getParent()->sourceFile() != "cleaningscene/tray.png") return n;
        return nullptr;
    }
    // One splinter from Sandy to the tray: the pliers' tip on the splinter, then on the tray.
    void carrySplinter(engine::Node* splinter) {
        ASSERT_NE(splinter, nullptr);
        pickAndMove("cleaningscene/turtle/plucker_golden_panel.png", onScreen(splinter) - kPliersTip);
        wait(1.0);  // the tray slides in to 0.1 W
        if (!splinterShot_) shotHere("first-aid-pliers-with-a-splinter");
        splinterShot_ = true;
        Vec2 onTray = onScreen(node("cleaningscene/tray.png")) - kPliersTip;
        move(onTray);
        up(onTray);
        wait(1.1);  // the tray goes back out and is emptied
    }
    void wipeNose() {
        engine::Node* drop = node("cleaningscene/nosey_drop.png");
        ASSERT_NE(drop, nullptr);
        pickAndMove("cleaningscene/turtle/panel_tissuebox.png", onScreen(drop));
        wait(2.8);  // four shakes, a rest, off to the right and back to the box
        up(onScreen(drop));
    }
    void doFirstAid(TurtleCleaningScene* s) {
        ASSERT_NE(s, nullptr);
        shotHere("first-aid-start");
        tapAwaySpiders(s);
        shotHere("first-aid-tools-in");
        breakBucket(s);
        for (int i = 0; i < 3; ++i) carrySplinter(splinterOnSandy());
        wipeNose();
        wait(1.1);
        shotHere("first-aid-ticks");
    }

    bool splinterShot_ = false;

    // --- checkup ---

    // The cotton over each wound for 85 moves (the layer zooms in first).
    void cleanWounds() {
        down(centre(panel("checkupscene/turtle/cotton_panel.png")));
        wait(1.0);  // the zoom to 1.05
        for (int w = 0; w < 3; ++w) {
            engine::Node* wound = node("cleaningscene/wound.png", size_t(w));
            ASSERT_NE(wound, nullptr);
            Vec2 at = centre(wound);
            for (int i = 0; i < 85; ++i) {
                move(at + Vec2{float(i % 3), 0});
                if (w == 1 && i == 40) shotHere("checkup-cotton-in-hand-zoomed");
            }
        }
        up({320, 480});
        wait(1.0);  // the zoom back to 1.0
    }
    void coverCuts() {
        for (int c = 0; c < 3; ++c) {
            engine::Node* cut = node("cleaningscene/cut.png", size_t(c));
            ASSERT_NE(cut, nullptr);
            pickAndMove("checkupscene/turtle/turtle_bandage_panel.png", onScreen(cut));
            up(onScreen(cut));
            wait(0.6);
        }
    }
    void feedCapsule(TurtleCheckupScene* s) {
        Vec2 lips = onScreen(s->patientFigure().pieces().lips);
        pickAndMove("checkupscene/turtle/capsule bottle_panel.png", lips);
        up(lips);
        wait(1.3);  // three chews
    }
    void doCheckup(TurtleCheckupScene* s) {
        ASSERT_NE(s, nullptr);
        shotHere("checkup-start");
        cleanWounds();
        coverCuts();
        feedCapsule(s);
        wait(1.1);
        shotHere("checkup-ticks");
    }

    // --- treatment ---

    Vec2 headWound() const { return onScreen(node("treatmentscene/turtle/turtle head wound.png")); }
    void coolSwelling() {
        pickAndMove("treatmentscene/turtle/icepack_panel.png", {330, 300});
        shotHere("treatment-ice-pack-in-hand");
        move(headWound());
        wait(1.2);
        shotHere("treatment-ice-pack-on-the-wound");
        up(headWound());
        wait(1.4);
    }
    void bandageHead() {
        pickAndMove("treatmentscene/turtle/headbandage_panel.png", headWound());
        up(headWound());
    }
    void doTreatment(TurtleTreatmentScene* s) {
        ASSERT_NE(s, nullptr);
        shotHere("treatment-start");
        coolSwelling();
        bandageHead();
        wait(1.1);
        shotHere("treatment-ticks");
    }
};

}  // namespace sandytest
