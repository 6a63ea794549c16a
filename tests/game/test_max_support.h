// Shared fixture of Max's screen tests, visit test and shots: his three screens opened straight
// away, and a child's steps on each (carry an insect to the tray, rub the dust, wipe the nose,
// treat a burn; ...), played through the recording hands so any sequence can be replayed as a
// script. Pieces are found by their layout ids (MaxStage::piece).
#pragma once
#include <string>

#include "engine/sprite.h"
#include "patients/max/MonkeyCheckupScene.h"
#include "patients/max/MonkeyCleaningScene.h"
#include "patients/max/MonkeyTreatmentScene.h"
#include "tests/game/test_stagekit_support.h"

namespace maxtest {

using engine::Vec2;

inline const Vec2 kTipOffset{-25, 73};                 // the insect plucker's jaws from the finger
inline const Vec2 kBottleDropOffset{36.11f, 81.814f};  // the bottle's dropping point from the finger
inline const Vec2 kListeningOffset{0, 7};              // the finger above the stethoscope's listening point
// The snake plucker from the finger: its grip point, the snake it holds (snake 1, snakes 2 and 3).
inline const Vec2 kGripOffset{40.938f - 45, 169.702f - 95};
inline const Vec2 kSnake1InPlucker{46.890f - 45, 160.634f - 95}, kSnakeInPlucker{58.003f - 45, 170.854f - 95};
inline const Vec2 kTrayIn{0.3f * 350, 359.418f};  // the snake tray's centre once it is in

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

    // --- treatment ---

    MonkeyTreatmentScene* openTreatment() { return treatment = openStage<MonkeyTreatmentScene>(3, 4); }
    // The mask's contact area is at the finger: on his mouth he breathes with it for 5 s.
    void breathe() {
        down(at("maskPanel"));
        move(at("lips"));
        up(at("lips"));
        wait(5.1);
    }
    // The capsule into his mouth, and the chewing's 3 s.
    void feedCapsule() {
        down(at("capsulePanel"));
        move(at("lips"));
        up(at("lips"));
        wait(3.1);
    }
    // Takes the plucker (from its panel, or where it was left in hand) with its grip over snake n.
    void grabSnake(int n) {
        bool held = treatment->piece("plucker")->getTag() == 1;
        down(held ? onScreen(treatment->piece("plucker")) : at("pluckerPanel"));
        move(centre(screenPiece("snake" + std::to_string(n))) - kGripOffset);
    }
    // The snake in the plucker over the tray once it is in, and the release that drops it there.
    void dropSnakeOnTray(int n) {
        wait(0.5);
        Vec2 finger = kTrayIn - (n == 1 ? kSnake1InPlucker : kSnakeInPlucker);
        move(finger);
        up(finger);
    }
    void removeSnakes() {
        for (int n = 1; n <= 3; ++n) {
            grabSnake(n);
            dropSnakeOnTray(n);
            wait(0.6);  // the tray slides out
        }
    }
    void doTreatment() {
        breathe();
        feedCapsule();
        removeSnakes();
    }

    MonkeyCleaningScene* cleaning = nullptr;
    MonkeyCheckupScene* checkup = nullptr;
    MonkeyTreatmentScene* treatment = nullptr;
};

}  // namespace maxtest
