// Shared fixture of Max's screen tests, visit test and shots: his three screens opened straight
// away, and a child's steps on each (carry an insect to the tray, rub the dust, wipe the nose,
// treat a burn; ...), played through the recording hands so any sequence can be replayed as a
// script. Pieces are found by their layout ids (MaxStage::piece).
#pragma once
#include <string>

#include "engine/sprite.h"
#include "patients/max/MonkeyCheckupScene.h"
#include "patients/max/MonkeyCleaningScene.h"
#include "tests/game/test_stagekit_support.h"

namespace maxtest {

using engine::Vec2;

inline const Vec2 kTipOffset{-25, 73};         // the insect plucker's jaws from the finger
inline const Vec2 kBottleDropOffset{36.11f, 81.814f};  // the bottle's dropping point from the finger
inline const Vec2 kListeningOffset{0, 7};  // the finger above the stethoscope's listening point

class MaxTest : public stagetest::StageTest {
protected:
    MonkeyCleaningScene* openCleaning() { return cleaning = openStage<MonkeyCleaningScene>(1, 4); }

    Vec2 at(const std::string& id) const { return onScreen(screenPiece(id)); }
    engine::Sprite* screenPiece(const std::string& id) const {
        auto* s = layerOf<MaxStage>();
        return s ? s->piece(id) : nullptr;
    }

    // --- first aid ---

    // Picks the plucker, grabs insect i, waits for the tray, drops it there and lets go; the tray
    // slides out again.
    void carryInsect(int i) {
        down(at("pluckerPanel"));
        move(at("insect" + std::to_string(i)) - kTipOffset);
        wait(1.0);
        dropOnTray();
        up(at("pluckerPanel"));
        wait(1.1);
    }
    void dropOnTray() { move(Vec2{64, 359.418f} - kTipOffset); }
    // Strokes over the dust, one opacity step per move.
    void rubDust(int strokes) {
        down(at("towelPanel"));
        Vec2 dust = at("dust");
        for (int i = 0; i < strokes; ++i) move(dust + Vec2{i % 2 ? 6.0f : -6.0f, 0});
        up(dust);
    }
    void wipeNose() {
        down(at("tissuePanel"));
        move(at("noseDrop"));
        up(at("noseDrop"));
        wait(1.6);
    }
    void treatBurn(const std::string& burnId) {
        down(at("bottlePanel"));
        move(at(burnId) - kBottleDropOffset);
        up(at(burnId));
        wait(2.1);
    }
    void doFirstAid() {
        for (int i = 0; i < 3; ++i) carryInsect(i);
        rubDust(255);
        wipeNose();
        for (int i = 0; i < 3; ++i) treatBurn("burn" + std::to_string(i));
    }

    // --- checkup ---

    MonkeyCheckupScene* openCheckup() { return checkup = openStage<MonkeyCheckupScene>(2, 4); }
    // The dropper out of the bottle onto the eye the arrow shows, and the drop's 3 s.
    void giveDrop() {
        down(at("syrupPanel"));
        move(checkup->eyeTarget());
        up(checkup->eyeTarget());
        wait(3.1);
    }
    // The stethoscope's listening point (just below the finger) on the mark in the shown half of
    // its blink, and the heartbeat's 3 s.
    void listen() {
        down(at("stethoPanel"));
        wait(0.3);
        move(at("listeningMark") + kListeningOffset);
        up(at("listeningMark"));
        wait(3.1);
    }
    // The wire clipped on at the pulse mark, and the monitor's 5 s.
    void checkPulse() {
        down(at("pulsePanel"));
        move(at("pulseMark"));
        up(at("pulseMark"));
        wait(5.1);
    }
    void doCheckup() {
        giveDrop();
        giveDrop();
        listen();
        checkPulse();
    }

    MonkeyCleaningScene* cleaning = nullptr;
    MonkeyCheckupScene* checkup = nullptr;
};

}  // namespace maxtest
