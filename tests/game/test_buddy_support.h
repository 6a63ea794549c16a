// Buddy's screen tests: the stage fixture with his three screens' tasks played as a child plays
// them (through the recording hands, so a visit can be replayed by script), and shot lines for
// the replay when VETLUMO_SHOT_DIR is set.
#pragma once
#include <cstdlib>
#include <string>

#include "engine/sprite.h"
#include "patients/buddy/LionCheckupScene.h"
#include "patients/buddy/LionCleaningScene.h"
#include "patients/buddy/LionTreatmentScene.h"
#include "test_stagekit_support.h"

namespace buddytest {

using engine::Node;
using engine::Vec2;

class BuddyTest : public stagetest::StageTest {
protected:
    // A "shot" line for the replay through the binary (which draws with GL); nothing without the
    // environment variable.
    void shot(const std::string& name) {
        if (const char* dir = std::getenv("VETLUMO_SHOT_DIR"))
            hands.script += "shot " + std::string(dir) + "/buddy-" + name + ".png\n";
    }

    // --- first aid ---
    // The shower over every mud spot until none is left (one washing step per move).
    void washAll(LionCleaningScene* s) {
        down(centre(s->shower().panel));
        for (int guard = 0; s->mudLeft() > 0 && guard < 200; ++guard) {
            const engine::Sprite* spot = s->firstMudLeft();
            Vec2 p = onScreen(spot) + Vec2{50, 25} + Vec2{float(guard % 2), 0};
            move(p);
        }
        up(onScreen(s->shower().panel));
    }
    // The plucker's jaw over the first insect left, let go, and a shake.
    void pluckAndShake(LionCleaningScene* s) {
        const engine::Sprite* insect = s->insects().desc().items.front();
        down(centre(s->insects().desc().panel));
        move(onScreen(insect) - Vec2{0, 77});
        up(onScreen(insect) - Vec2{0, 77});
        hands.accel(0, 1.5, 0);
        wait(0.6);
    }
    void wipeNose(LionCleaningScene* s) {
        down(centre(s->tissue().panel));
        Vec2 drop = onScreen(s->noseDrop());
        move(drop);
        up(drop);
        wait(1.6);
    }
    void doFirstAid(LionCleaningScene* s) {
        washAll(s);
        wait(1.5);
        for (int i = 0; i < 3; ++i) pluckAndShake(s);
        wait(1.5);
        wipeNose(s);
        wait(1.5);
    }

    // --- checkup ---
    // The stethoscope's listening point on the mark, moving until the mark's visible half counts.
    void listen(LionCheckupScene* s) {
        down(centre(s->stethoscope().tool.panel));
        Vec2 onMark = onScreen(s->stethoscope().mark) + Vec2{0, 7};
        for (int i = 0; i < 40 && s->stethoscope().ready(); ++i) {
            move(onMark + Vec2{float(i % 2), 0});
            frames(3);
        }
        up(onMark);
    }
    void measure(LionCheckupScene* s) {
        down(centre(s->thermometer().tool.panel));
        Vec2 mouth = onScreen(s->thermometer().inMouth);
        move(mouth);
        up(mouth);
    }
    void coolForehead(LionCheckupScene* s) {
        down(centre(s->towel().panel));
        Vec2 forehead = onScreen(s->towelOnForehead());
        move(forehead);
        up(forehead);
    }
    void feedCapsule(LionCheckupScene* s) {
        down(centre(s->capsule().desc().panel));
        Vec2 mouth = onScreen(s->mouth());
        move(mouth);
        up(mouth);
    }
    void doCheckup(LionCheckupScene* s) {
        listen(s);
        wait(3.2);
        measure(s);
        wait(3.2);
        coolForehead(s);
        wait(3.2);
        feedCapsule(s);
        wait(2.5);
    }

    // --- treatment ---
    void dropInEye(LionTreatmentScene* s, Vec2 eye) {
        down(centre(s->dropper().desc().bottle));
        move(eye);
        up(eye);
    }
    void dropBothEyes(LionTreatmentScene* s) {
        for (const stagekit::DropEye& eye : s->dropper().desc().eyes) {
            dropInEye(s, eye.target);
            wait(3.1);
        }
    }
    // The finger that puts the dryer's nozzle on the middle of the wet fur.
    static Vec2 overTheFur(LionTreatmentScene* s) { return centre(s->wetFur()) + Vec2{65, -60}; }
    void dryFur(LionTreatmentScene* s, double seconds) {
        down(centre(s->dryer().panel));
        move(overTheFur(s));
        wait(seconds);
        up(overTheFur(s));
    }
    // The finger that puts the needle's tip on a screen point.
    static Vec2 tipOn(LionTreatmentScene* s, Vec2 target) {
        const engine::Sprite* needle = s->needle();
        engine::Size size = needle->getContentSize();
        Vec2 anchor{size.width * needle->getAnchorPoint().x, size.height * needle->getAnchorPoint().y};
        return target - (s->needleTip()->getPosition() - anchor);
    }
    void placeNeedle(LionTreatmentScene* s) {
        down(centre(s->dripPanel()));
        Vec2 p = tipOn(s, onScreen(s->needleSpot()));
        move(p);
        up(p);
    }
    void connectDrip(LionTreatmentScene* s) {
        down(onScreen(s->needle()) - Vec2{0, 10});
        Vec2 p = tipOn(s, onScreen(s->connection()));
        move(p);
        up(p);
    }
    void doTreatment(LionTreatmentScene* s) {
        dropBothEyes(s);
        dryFur(s, 10.2);
        wait(1.5);
        placeNeedle(s);
        wait(2.6);
        connectDrip(s);
        wait(7.0);
    }
};

}  // namespace buddytest
