// Players for the four arcade games: each looks at the running game and plays it through the
// driver's input the way a careful child would (basket under the good items and away from poops,
// taps on pets and good balloons, lane changes away from oncoming cars), one hit at a time so that
// no two bar animations overlap. Every command they give is written down as a script line, so the
// same play can be run again by the game binary (`vetlumo --headless --script ... --seed N`).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "minigames/CarRacingMiniGame.h"
#include "minigames/FruitsMiniGame.h"
#include "minigames/HammerMiniGame.h"
#include "minigames/PopBaloonMiniGame.h"
#include "platform/headless/driver.h"

namespace minitest {

// Driver input that is also written down as script lines. Coordinates are rounded to what the
// script will carry, so the run in process and the replay see the very same numbers.
class ScriptedPlay {
public:
    explicit ScriptedPlay(headless::Driver& d) : d_(d) {}

    void frames(int n) {
        if (n <= 0) return;
        d_.frames(n);
        script_ += "frames " + std::to_string(n) + "\n";
    }
    void tap(engine::Vec2 p) { touch("tap", p); }
    void down(engine::Vec2 p) { touch("down", p); }
    void move(engine::Vec2 p) { touch("move", p); }
    void up(engine::Vec2 p) { touch("up", p); }
    void line(const std::string& command) { script_ += command + "\n"; }
    const std::string& script() const { return script_; }

private:
    void touch(const char* cmd, engine::Vec2 p) {
        char x[32], y[32];
        std::snprintf(x, sizeof x, "%.2f", double(p.x));
        std::snprintf(y, sizeof y, "%.2f", double(p.y));
        const float fx = float(std::strtod(x, nullptr)), fy = float(std::strtod(y, nullptr));
        const std::string c = cmd;
        if (c == "tap")
            d_.tap(fx, fy);
        else if (c == "down")
            d_.down(fx, fy);
        else if (c == "move")
            d_.move(fx, fy);
        else
            d_.up(fx, fy);
        script_ += c + " " + x + " " + y + "\n";
    }
    headless::Driver& d_;
    std::string script_;
};

// The box of a node on the screen.
inline engine::Rect screenBox(const engine::Node* n) {
    engine::Rect b = n->boundingBox();
    if (!n->getParent()) return b;
    engine::Vec2 lo = n->getParent()->convertToWorldSpace({b.minX(), b.minY()});
    engine::Vec2 hi = n->getParent()->convertToWorldSpace({b.maxX(), b.maxY()});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
inline engine::Vec2 screenCentre(const engine::Node* n) {
    engine::Rect b = screenBox(n);
    return {b.midX(), b.midY()};
}

// A player decides one step at a time; a step gives at least one frame.
struct Player {
    virtual ~Player() = default;
    virtual void step(ScriptedPlay& play) = 0;
    int hits = 0;       // good hits given
    int penalties = 0;  // bombs, poops, crashes taken
    int sinceHit = 1000;
};

// Catch fruits: the basket goes under the lowest good item that can still be caught, if no other
// item is near the catch points there; otherwise it waits far off to the side.
struct FruitsPlayer : Player {
    FruitsMiniGame* game;
    float basketX = 320;
    bool touching = false;
    explicit FruitsPlayer(FruitsMiniGame* g) : game(g) {}

    static constexpr float kCatchY = 240.4f;  // the middle catch point (the side ones are 20 higher)
    static constexpr float kPark = -600;

    bool nearPoints(const engine::Sprite* item, float bx) const {
        const engine::Rect b = item->boundingBox();
        return b.minY() < kCatchY + 20 + 40 && b.maxY() > kCatchY - 30 && b.maxX() > bx - 47.5f - 25 &&
               b.minX() < bx + 47.5f + 25;
    }
    void step(ScriptedPlay& play) override {
        const auto& items = game->fallingItems();
        float target = kPark;
        if (sinceHit >= 15) {
            const engine::Sprite* best = nullptr;
            for (const engine::Sprite* item : items) {
                if (item->getTag() == 4 || item->getPositionY() < kCatchY - 30) continue;
                if (best && best->getPositionY() <= item->getPositionY()) continue;
                bool clear = true;
                for (const engine::Sprite* other : items)
                    if (other != item && nearPoints(other, item->getPositionX())) clear = false;
                if (clear) best = item;
            }
            if (best) target = best->getPositionX();
        }
        // An item caught on a basket edge leaves the screen at once: remember the kinds now.
        std::vector<std::pair<const engine::Sprite*, int>> before;
        for (const engine::Sprite* item : items) before.emplace_back(item, item->getTag());
        if (!touching) {
            touching = true;
            play.down({basketX, 150});  // the basket follows a finger that is on the screen
        } else if (target != basketX) {
            basketX = target;
            play.move({target, 150});
        } else {
            play.frames(1);
        }
        ++sinceHit;
        for (const auto& [item, tag] : before) {
            if (std::find(items.begin(), items.end(), item) != items.end()) continue;
            ++(tag == 4 ? penalties : hits);
            sinceHit = 0;
        }
    }
};

// Whack pets: taps the first pet that the touch would reach first (no earlier pop-up under the
// same point).
struct HammerPlayer : Player {
    HammerMiniGame* game;
    explicit HammerPlayer(HammerMiniGame* g) : game(g) {}
    void step(ScriptedPlay& play) override {
        sinceHit += 1;
        if (sinceHit >= 15) {
            const auto& popups = game->popups();
            for (size_t i = 0; i < popups.size(); ++i) {
                if (popups[i]->getTag() == 5) continue;
                const engine::Vec2 p = screenCentre(popups[i]);
                bool first = true;
                for (size_t j = 0; j < i; ++j)
                    if (screenBox(popups[j]).containsPoint(p)) first = false;
                if (!first) continue;
                play.tap(p);
                ++hits;
                sinceHit = 0;
                return;
            }
        }
        play.frames(1);
    }
};

// Pop balloons: taps a good balloon on the screen (below the bar) that no later balloon covers.
struct BalloonPlayer : Player {
    PopBaloonMiniGame* game;
    explicit BalloonPlayer(PopBaloonMiniGame* g) : game(g) {}
    void step(ScriptedPlay& play) override {
        sinceHit += 1;
        if (sinceHit >= 15) {
            const auto& balloons = game->balloons();
            for (size_t i = 0; i < balloons.size(); ++i) {
                if (balloons[i]->getTag() == 4 || balloons[i]->getScale() < 1) continue;
                const engine::Vec2 p = screenCentre(balloons[i]);
                if (p.y < 60 || p.y > 740 || p.x < 20 || p.x > 620) continue;
                bool onTop = true;
                for (size_t j = i + 1; j < balloons.size(); ++j)
                    if (screenBox(balloons[j]).containsPoint(p)) onTop = false;
                if (!onTop) continue;
                play.tap(p);
                ++hits;
                sinceHit = 0;
                return;
            }
        }
        play.frames(1);
    }
};

// Car racing: leaves a lane when a live car comes down it, for a neighbouring lane with none.
struct CarPlayer : Player {
    CarRacingMiniGame* game;
    explicit CarPlayer(CarRacingMiniGame* g) : game(g) {}
    static constexpr float kLanes[3] = {161.38464f, 323.13287f, 484.8811f};

    bool danger(int lane) const {
        const engine::Rect mine = game->playerCar()->boundingBox();
        for (const engine::Sprite* car : game->oncomingCars()) {
            const engine::Rect b = car->boundingBox();
            if (std::fabs(car->getPositionX() - kLanes[lane]) > 1 || car->getOpacity() != 255) continue;
            if (b.minY() < mine.maxY() + 260 && b.maxY() > mine.minY() - 10) return true;
        }
        return false;
    }
    void step(ScriptedPlay& play) override {
        const float x = game->playerCar()->getPositionX();
        int lane = -1;
        for (int i = 0; i < 3; ++i)
            if (std::fabs(x - kLanes[i]) < 1) lane = i;
        if (lane >= 0 && game->canSteer() && danger(lane)) {
            for (int to : {lane - 1, lane + 1}) {
                if (to < 0 || to > 2 || danger(to)) continue;
                play.tap({to < lane ? x - 100 : x + 100, 450});
                return;
            }
        }
        play.frames(1);
    }
};

}  // namespace minitest
