// The random player shared by the random-play tests: every screen the game has (with the patient
// and stage it runs for), and a seeded monkey that taps and drags between the pictures on the
// screen (so buttons, tools and targets get hit, not just empty space), with Back presses, shakes,
// background/foreground, rewarded videos and ad call-backs, a lost drawing context, extra fingers
// held down beside the first one and drags cancelled by the system mixed in.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "app/MenuScene.h"
#include "app/SelectionScene.h"
#include "app/SplashScene.h"
#include "app/StageRouting.h"
#include "app/StoryDialogueScene.h"
#include "core/GameState.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "minigames/CarRacingMiniGame.h"
#include "minigames/FruitsMiniGame.h"
#include "minigames/HammerMiniGame.h"
#include "minigames/MinigamesDialogueScene.h"
#include "minigames/PopBaloonMiniGame.h"
#include "patients/luna/GermsMiniGame.h"
#include "patients/luna/GirafeCheckupScene.h"
#include "patients/sammy/EarGermsMiniGame.h"
#include "platform/headless/driver.h"

namespace monkey {

struct Screen {
    std::string name;
    int patient;  // the selected patient while it runs (stage screens)
    int stage;
    engine::Scene* (*open)();
};

inline std::vector<Screen> everyScreen() {
    std::vector<Screen> screens = {
        {"SplashScene", 1, 1, &SplashScene::scene},
        {"MenuScene", 1, 1, &MenuScene::scene},
        {"SelectionScene", 1, 1, &SelectionScene::scene},
        {"MinigamesDialogueScene", 1, 1, &MinigamesDialogueScene::scene},
        {"FruitsMiniGame", 1, 1, &FruitsMiniGame::scene},
        {"HammerMiniGame", 1, 1, &HammerMiniGame::scene},
        {"PopBaloonMiniGame", 1, 1, &PopBaloonMiniGame::scene},
        {"CarRacingMiniGame", 1, 1, &CarRacingMiniGame::scene},
        {"EarGermsMiniGame", 7, 3, &EarGermsMiniGame::scene},
    };
    for (int p = 1; p <= gamestate::kPatientCount; ++p)
        for (int stage = 1; stage <= 4; ++stage)
            screens.push_back({"StoryDialogueScene", p, stage, &StoryDialogueScene::scene});
    for (const StageRoute* r = stageRoutesBegin(); r != stageRoutesEnd(); ++r)
        screens.push_back({r->event, r->patient, r->stage, r->scene});
    // In-stage mini games, opened by their stage screens rather than by the story screen, and
    // Luna's checkup as the won germs game builds it anew.
    screens.push_back({"GermsMiniGame", 2, 2, &GermsMiniGame::scene});
    screens.push_back({"GirafeCheckupSceneAfterGerms", 2, 2, +[] {
                           GirafeCheckupScene::FLAGMINIGAME2 = true;
                           return GirafeCheckupScene::scene();
                       }});
    return screens;
}

// "Trixie_FirstAid_Scene_1_1": unique per screen, usable as a test name.
inline std::string screenId(const Screen& s) {
    return s.name + "_" + std::to_string(s.patient) + "_" + std::to_string(s.stage);
}

// Sets the game state the screen expects and shows it (the driver must have booted).
inline void openScreen(headless::Driver& d, const Screen& screen) {
    SelectionScene::characterseleted = screen.patient;
    StoryDialogueScene::SCENETAG = screen.stage;
    MinigamesDialogueScene::flagselection = false;
    GirafeCheckupScene::FLAGMINIGAME2 = false;
    engine::Director::instance().replaceScene(screen.open());
    d.frames(2);
}

// Screen points of the visible pictures of the running screen (centres of their boxes).
inline void collectTargets(const engine::Node* n, std::vector<engine::Vec2>& out) {
    if (!n->isVisible()) return;
    const engine::Size s = n->getContentSize();
    if (s.width > 0 && s.height > 0 && s.width < 640 && s.height < 960) {
        const engine::Vec2 c = n->convertToWorldSpace({s.width / 2, s.height / 2});
        if (c.x >= 0 && c.x <= 640 && c.y >= 0 && c.y <= 960) out.push_back(c);
    }
    for (const engine::Node* child : n->getChildren()) collectTargets(child, out);
}

class Monkey {
public:
    Monkey(headless::Driver& d, unsigned seed) : d_(d), rng_(seed) {}

    // Plays up to `events` steps; stops early when the game asked to quit.
    void play(int events) {
        for (int i = 0; i < events; ++i) {
            step();
            if (d_.quitRequested()) return;
        }
    }

private:
    engine::Vec2 target() {
        std::vector<engine::Vec2> targets;
        if (engine::Scene* s = engine::Director::instance().getShownScene()) collectTargets(s, targets);
        if (targets.empty() || pick(5) == 0) return {float(pick(641)), float(pick(961))};
        engine::Vec2 p = targets[pick(int(targets.size()))];
        return {p.x + float(pick(21)) - 10, p.y + float(pick(21)) - 10};
    }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void step() {
        const int what = pick(100);
        if (what < 45) {
            const engine::Vec2 p = target();
            d_.tap(p.x, p.y);
        } else if (what < 85) {
            const engine::Vec2 a = target(), b = target();
            d_.drag(a.x, a.y, b.x, b.y, 5 + pick(30));
        } else if (what < 88) {
            d_.back();
        } else if (what < 91) {
            d_.accel(0.9 * (pick(3) - 1), 0.9 * (pick(3) - 1), -1);
        } else if (what < 93) {
            d_.video();
        } else if (what < 94) {
            d_.pause();
            d_.frames(3);
            d_.resume();
        } else if (what < 96) {
            extraFinger();
        } else if (what < 97) {
            cancelledDrag();
        } else if (what < 98) {
            if (pick(2))
                d_.adLoaded("monkey");
            else
                d_.adFailed(pick(5));
        } else if (what < 99) {
            engine::Director::instance().onContextLost();
        }
        d_.frames(1 + pick(40));
    }

    // A second (or third) finger put down beside the first, moved and lifted while the first drags.
    void extraFinger() {
        auto& input = engine::Director::instance().input();
        const engine::Vec2 a = target(), b = target(), c = target();
        const int id = 1 + pick(3);
        d_.down(a.x, a.y);
        input.pushTouch(engine::TouchPhase::Began, id, c);
        d_.move(b.x, b.y);
        input.pushTouch(engine::TouchPhase::Moved, id, {c.x + 5, c.y});
        d_.move(a.x, a.y);
        input.pushTouch(engine::TouchPhase::Ended, id, {c.x + 5, c.y});
        d_.up(b.x, b.y);
    }
    // A drag the system takes away (an incoming call): the touch ends as cancelled, not lifted.
    void cancelledDrag() {
        auto& input = engine::Director::instance().input();
        const engine::Vec2 a = target(), b = target();
        d_.down(a.x, a.y);
        d_.move(b.x, b.y);
        input.pushTouch(engine::TouchPhase::Cancelled, 0, b);
        d_.frames(1);
    }

    headless::Driver& d_;
    std::mt19937 rng_;
};

}  // namespace monkey
