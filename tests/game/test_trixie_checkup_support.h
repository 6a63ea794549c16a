// Shared steps of the tests of Trixie's checkup and treatment (and of her whole visit): the
// pictures the tests look for, and each examination or treatment played through the script
// driver the way a child would do it (pick the tool from its panel, move it over its spot, wait
// for its effect). Positions come from the screen's nodes, so the steps follow the layout.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/sprite.h"
#include "patients/trixie/CheckupScene.h"
#include "patients/trixie/TreatmentScene.h"
#include "patients/trixie/XraySkeleton.h"
#include "test_stagekit_support.h"

namespace trixietest {

using engine::Node;
using engine::Vec2;

inline const char* const kBody = "character/1.png";
inline const char* const kLips = "character/lips/1/1.png";  // the talking lips come first
inline const char* const kMark = "cleaningscene/bandich_mark.png";
inline const char* const kNext = "cleaningscene/nextbtn.png";
inline const char* const kXrayTool = "checkupscene/xray.png";
inline const char* const kXrayWindow = "checkupscene/xraywindow.png";
// Checkup.
inline const char* const kStethoPanel = "checkupscene/panda/stetho_panel.png";
inline const char* const kStethoscope = "checkupscene/stethoscope.png";
inline const char* const kHeart = "checkupscene/heart.png";
inline const char* const kThermoPanel = "checkupscene/panda/thermo_panel.png";
inline const char* const kThermometer = "checkupscene/thermometer.png";
inline const char* const kPulsePanel = "checkupscene/panda/pulse checker_panel.png";
inline const char* const kWire = "checkupscene/pulsecheckwire.png";
inline const char* const kMonitor = "checkupscene/pulsemonitor.png";
inline const Vec2 kMouthPoint{244.9102f, 466.15894f};
// Treatment.
inline const char* const kSyringePanel = "treatmentscene/trixie/injection_panel.png";
inline const char* const kSyringe = "treatmentscene/injection/1.png";
inline const char* const kMedicine = "treatmentscene/injection/2.png";
inline const char* const kMaskPanel = "treatmentscene/trixie/mask_panel.png";
inline const char* const kMask = "treatmentscene/trixie/oxygen_full.png";  // the face mask, then the held one
inline const char* const kArmBandage = "treatmentscene/trixie/bandageminigame/trixie bandage_on arm.png";
inline const char* const kRoller = "treatmentscene/trixie/bandageminigame/trixie_bandage roller.png";
inline const Vec2 kBoneSpot{0.200475f * 640, 0.340987f * 960};
inline std::string trayPiece(int n) {
    return "treatmentscene/trixie/boneminigame/bone piece " + std::to_string(n) + "_tray.png";
}
inline std::string bigPiece(int n) {
    return "treatmentscene/trixie/boneminigame/bone piece " + std::to_string(n) + "_big.png";
}

class TrixieTest : public stagetest::StageTest {
protected:
    // --- the whole visit ---

    // From the main menu on a fresh install: play, unlock Trixie with one of the two starting
    // stars, and open her story screen.
    void unlockTrixieAndOpenHerStory() { unlockAndOpenStory(1); }

    // Trixie's first aid: the dust wiped off, five thorns pulled and dropped on the tray, the
    // rashes creamed and three plasters on her cuts.
    void doFirstAid() {
        Vec2 dust = centre(node("cleaningscene/dust.png"));
        down(centre(panel("cleaningscene/pugdog/towel_dirt_panel.png")));
        for (int i = 0; i < 255; ++i) move(dust + Vec2(i % 2 ? 120.0f : -120.0f, 0));
        up(dust);
        frames(2);

        const Vec2 tipFromFinger{-25, 73};
        for (int i = 0; i < 5; ++i) {
            down(centre(panel("cleaningscene/turtle/plucker_golden_panel.png")));
            move(onScreen(node("cleaningscene/kanta.png", size_t(i))) - tipFromFinger);
            wait(1.0);  // the tray slides in
            Vec2 tray = centre(node("cleaningscene/tray.png")) - tipFromFinger;
            move(tray);
            up(tray);
            wait(1.1);
        }

        const Vec2 nozzleFromFinger{-65, 68.5f};
        down(centre(panel("cleaningscene/trixie/rash cream_panel.png")));
        for (int i = 0; i < 5; ++i)
            move(onScreen(node("cleaningscene/trixie_wound_new.png", size_t(i))) - nozzleFromFinger);
        up({320, 480});
        wait(1.1);

        for (int i = 0; i < 3; ++i) {
            Vec2 cut = onScreen(node("cleaningscene/cut.png", size_t(i)));
            down(centre(panel("cleaningscene/bandich.png")));
            move(cut);
            up(cut);
            frames(2);
        }
    }

    // --- checkup ---

    // Picks the stethoscope and holds its chest piece over the blinking heart spot until the
    // heart beats (the spot only counts while it shows); the finger stays down.
    void startHeartbeat() {
        auto* screen = layerOf<CheckupScene>();
        ASSERT_NE(screen, nullptr);
        Node* spot = childOf(kMark, kBody);
        down(centre(panel(kStethoPanel)));
        Vec2 target = onScreen(spot);
        move(target);
        Node* chest = node(kStethoscope)->getChildren().front();
        Vec2 chestBelowFinger = onScreen(chest) - target;
        for (int i = 0; i < 60 && screen->stethoscopeReady(); ++i) move(target - chestBelowFinger);
        ASSERT_FALSE(screen->stethoscopeReady()) << "the heartbeat never started";
    }
    void listenToHeart() {
        startHeartbeat();
        wait(3.1);
        up({320, 700});
    }
    void takeTemperature() {
        down(centre(panel(kThermoPanel)));
        move(kMouthPoint);
        wait(3.1);
        up({320, 700});
    }
    void measurePulse() {
        down(centre(panel(kPulsePanel)));
        move(onScreen(childOf(kMark, "")));  // the arm spot
        wait(5.1);
        up({320, 700});
    }
    // The x-ray window over the target circle, then the window's 2 s of blinking.
    void findHurtSpot() {
        down(centre(node(kXrayTool)));
        move(XraySkeleton::_circle->getPosition() - Vec2(20, 20));
        wait(2.1);
        up({320, 700});
    }
    void doCheckup() {
        listenToHeart();
        takeTemperature();
        measurePulse();
        findHurtSpot();
    }

    // --- treatment ---

    // The syringe's needle tip over the injection spot; waits for the injection and her sleep.
    void giveInjection() {
        Node* spot = childOf(kMark, "");
        down(centre(panel(kSyringePanel)));
        Vec2 finger{400, 600};
        move(finger);
        Vec2 tipFromFinger = onScreen(childOf(kMark, kSyringe)) - finger;
        move(onScreen(spot) - tipFromFinger);
        up({320, 700});
        wait(1.6);
    }
    // The x-ray window over the bone spot; the board opens 2 s later and its tray comes after the
    // skin's wipe and the sweep (about 6 s).
    void findBone() {
        down(centre(node(kXrayTool)));
        move(kBoneSpot - Vec2(20, 20));
        up({320, 700});
        wait(8.5);
    }
    void placePiece(int n) {
        Vec2 at = onScreen(node(bigPiece(n)));
        down(onScreen(node(trayPiece(n))));
        move(at);
        up(at);
    }
    // All four pieces in; the skin returns and the roller comes in (about 5 s).
    void placePieces() {
        for (int n = 1; n <= 4; ++n) placePiece(n);
        wait(5.0);
    }
    // The roller laid on its ghost at the top of the arm.
    void layRoller() {
        auto* screen = layerOf<TreatmentScene>();
        down(onScreen(node(kRoller)));
        move(onScreen(screen->wrappingRoller()));
        up({320, 700});
    }
    // Holds the wrapping roller for `seconds`.
    void wrapFor(double seconds) {
        auto* screen = layerOf<TreatmentScene>();
        Vec2 at = onScreen(screen->wrappingRoller());
        down(at);
        move(at);
        wait(seconds);
        up(at);
    }
    // The mask's hit box over her lips; five breaths.
    void putOnMask() {
        down(centre(panel(kMaskPanel)));
        Vec2 finger{400, 600};
        move(finger);
        Node* held = node(kMask, 1);
        Vec2 boxFromFinger = onScreen(held->getChildren().front()) - finger;
        move(onScreen(node(kLips)) - boxFromFinger);
        wait(5.1);
        up({320, 700});
    }
    void doTreatment() {
        giveInjection();
        findBone();
        placePieces();
        layRoller();
        wrapFor(8.5);
        wait(0.5);
        putOnMask();
    }
};

}  // namespace trixietest
