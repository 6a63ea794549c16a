// Shared fixture of Lola's screen tests and her visit test: her three stage screens opened
// straight away, and the child's moves that finish each of them (swat every insect, drop the
// shirt, pluck and shake, cut, carry leaves; shower, stethoscope, plasters; drops, germs, fruit).
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "app/SelectionScene.h"
#include "engine/actions.h"
#include "engine/sprite.h"
#include "patients/lola/PoneyCheckupScene.h"
#include "patients/lola/PoneyCleaningScene.h"
#include "patients/lola/PoneyTreatmentScene.h"
#include "tests/game/test_stagekit_support.h"

namespace lolatest {

using engine::Node;
using engine::Sprite;
using engine::Vec2;

inline Vec2 world(const Node* n) {
    return n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
}

class LolaTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        // The insects, germs and wishes draw from rand(): start it as a fresh game process does, so
        // a recorded visit replays through the command line onto the same insects.
        std::srand(1);
        StageTest::SetUp();
        SelectionScene::characterseleted = 6;
    }

    // With VETLUMO_LOLA_SHOTS=DIR set, the recorded script takes a picture here, once per name
    // (scripts/lola-shots.sh plays it through the game with offscreen GL).
    void shot(const std::string& name) {
        const char* dir = std::getenv("VETLUMO_LOLA_SHOTS");
        if (!dir || !*dir || !shots_.insert(name).second) return;
        hands.script += "shot " + std::string(dir) + "/" + name + ".png\n";
    }
    std::set<std::string> shots_;

    PoneyCleaningScene* openCleaning() { return open<PoneyCleaningScene>(PoneyCleaningScene::scene()); }

    PoneyCheckupScene* openCheckup() { return open<PoneyCheckupScene>(PoneyCheckupScene::scene()); }

    PoneyTreatmentScene* openTreatment() { return open<PoneyTreatmentScene>(PoneyTreatmentScene::scene()); }

    // --- first aid ---

    // Taps every insect where it is now, one tap each.
    void swatAllInsects(PoneyCleaningScene* s) {
        for (int guard = 0; guard < 20 && s->insectsLeft() > 0; ++guard) tap(centre(s->insects().insects().front()));
    }
    // The basket is in: the shirt is dragged over its front and let go.
    void dropShirt(PoneyCleaningScene* s) {
        wait(0.6);
        down(centre(s->shirt()));
        move(centre(s->shirt()) + Vec2{-60, 0});
        shot("first-aid-shirt-in-hand");
        move(centre(s->basketFront()));
        up(centre(s->basketFront()));
        wait(2.2);  // the tray and the three panels come in
    }
    // Each thorn: the plucker from its panel, its tip (77 above the finger) onto the thorn, let go,
    // and a shake.
    void pluckAllThorns(PoneyCleaningScene* s) {
        while (!s->thorns().empty()) {
            Vec2 thorn = world(s->thorns().front());
            down(world(s->pluckerPanel()));
            move(thorn - Vec2{0, 77});
            up(thorn - Vec2{0, 77});
            shot("first-aid-thorn-pulled-shake");
            hands.accel(0, 0.8, 0);
            wait(0.6);
        }
    }
    // The finger point that puts the scissors' cut point on a screen point.
    Vec2 scissorsFingerFor(PoneyCleaningScene* s, Vec2 target) {
        Vec2 cut = s->scissors().tool->convertToWorldSpace(s->cutPoint()->getPosition());
        return target - (cut - s->scissors().tool->getPosition());
    }
    void cutAllTufts(PoneyCleaningScene* s) {
        down(world(s->scissors().panel));
        for (Sprite* tuft : s->tufts()) {
            move(scissorsFingerFor(s, world(tuft)));
            shot("first-aid-scissors-snip");
        }
        up(world(s->scissors().panel));
        wait(1.3);
    }
    // The finger point that puts the gloves' fingers (the leaf they hold) on a screen point.
    Vec2 glovesFingerFor(PoneyCleaningScene* s, Vec2 target) {
        Vec2 fingers = s->leafInGloves()->getParent()->convertToWorldSpace(s->leafInGloves()->getPosition());
        return target - (fingers - s->gloves().tool->getPosition());
    }
    void carryAllLeaves(PoneyCleaningScene* s) {
        for (Sprite* leaf : s->leaves()) {
            down(world(s->gloves().panel));
            move(glovesFingerFor(s, world(leaf)));
            wait(0.6);  // the leaf tray slides out
            shot("first-aid-gloves-leaf");
            Vec2 drop = glovesFingerFor(s, world(s->leafInTray()));
            move(drop);
            up(drop);
            wait(0.6);
        }
    }
    void doFirstAid(PoneyCleaningScene* s) {
        shot("first-aid-start");
        swatAllInsects(s);
        dropShirt(s);
        shot("first-aid-tools-in");
        pluckAllThorns(s);
        cutAllTufts(s);
        carryAllLeaves(s);
        wait(1.2);  // the next button fades in
        shot("first-aid-ticks");
    }
    // --- checkup ---

    // Scrubs (the spray lands 50 left and 25 below the finger) over each spot until it is gone.
    void washAllMud(PoneyCheckupScene* s) {
        down(world(s->shower().panel));
        for (int guard = 0; guard < 80 && s->mudLeft() > 0; ++guard) {
            const Sprite* dirty = nullptr;
            for (const Sprite* m : s->mudSpots())
                if (!dirty && m->getOpacity() > 0) dirty = m;
            Vec2 spot = world(dirty);
            move(spot + Vec2{50, 25} + Vec2{guard % 2 ? 3.0f : -3.0f, 0});
            if (guard == 10) shot("checkup-shower");
        }
        up({320, 600});
    }
    // The finger that puts the chest piece on the heart mark.
    Vec2 stethoscopeFingerFor(PoneyCheckupScene* s) {
        const Sprite* tool = s->stethoscope().tool;
        Vec2 chest = tool->convertToWorldSpace(s->chestPiece()->getPosition());
        return world(s->stethoscopeMark()) - (chest - tool->getPosition());
    }
    // Holds the stethoscope on the blinking mark until the heart is heard, then lets go.
    void listenToHeart(PoneyCheckupScene* s) {
        down(world(s->stethoscope().panel));
        move(stethoscopeFingerFor(s) + Vec2{0, -80});
        shot("checkup-stethoscope");
        for (int guard = 0; guard < 120 && s->stethoscopeFree(); ++guard) move(stethoscopeFingerFor(s));
        shot("checkup-heartbeat");
        up(stethoscopeFingerFor(s));
        wait(3.1);
    }
    // One plaster per cut, each released right over it.
    void coverAllCuts(PoneyCheckupScene* s) {
        for (Sprite* cut : s->cuts()) {
            down(world(s->plaster().panel));
            move(world(cut));
            shot("checkup-plaster");
            up(world(cut));
            wait(0.6);
        }
    }
    // --- treatment ---

    // The dropper from the bottle onto the eye the arrow points at, then the drop's 3 s.
    void giveDrop(PoneyTreatmentScene* s) {
        down(world(s->bottle()));
        move(s->eyeTarget() + Vec2{-40, -120});
        shot("treatment-dropper");
        move(s->eyeTarget());
        wait(1.2);
        shot("treatment-drop");
        up(s->eyeTarget());
        wait(3.1);
    }
    // The magnifier held over the mane arrow opens the close-up.
    void openCloseUp(PoneyTreatmentScene* s) {
        down(world(s->magnifierPanel()));
        move(s->maneTarget() + Vec2{40, -150});
        shot("treatment-magnifier");
        move(s->maneTarget());
        up(s->maneTarget());
        wait(0.3);
    }
    // Whether a germ stands clear of the mane hair, where a tap reaches it.
    static bool clearOfHair(PoneyTreatmentScene* s, const Sprite* germ) {
        return !s->maneHair()->boundingBox().containsPoint(germ->getPosition());
    }
    // Taps each germ as soon as it has jumped out of the hair.
    void tapAllGerms(PoneyTreatmentScene* s) {
        for (int guard = 0; guard < 3000 && !s->germs().empty(); ++guard) {
            const Sprite* clear = nullptr;
            for (const Sprite* g : s->germs())
                if (clearOfHair(s, g)) clear = g;
            if (clear) {
                shot("treatment-close-up");
                tap(world(clear));
            } else
                frames(1);
        }
        wait(1.1);  // the close-up shuts half a second after the last germ, in 0.5 s
    }
    // The basket brings the tray and a wish; the wished fruit goes to the mouth.
    void feedWishedFruit(PoneyTreatmentScene* s) {
        tap(world(s->basketPanel()));
        wait(1.3);  // the thought pops up half a second later and grows in 0.7 s
        ASSERT_GE(s->wishedFruit(), 1);
        Sprite* fruit = s->trayFruits()[size_t(s->wishedFruit() - 1)];
        down(world(fruit));
        move(world(fruit) + Vec2{120, 0});
        shot("treatment-fruit-wish");
        move(world(s->lips()));
        up(world(s->lips()));
        wait(1.1);
    }
    void doTreatment(PoneyTreatmentScene* s) {
        shot("treatment-start");
        giveDrop(s);
        giveDrop(s);
        openCloseUp(s);
        tapAllGerms(s);
        wait(1.7);
        feedWishedFruit(s);
        wait(1.2);
        shot("treatment-ticks");
    }

    void doCheckup(PoneyCheckupScene* s) {
        shot("checkup-start");
        washAllMud(s);
        listenToHeart(s);
        coverAllCuts(s);
        wait(1.2);
        shot("checkup-ticks");
    }
};

}  // namespace lolatest
