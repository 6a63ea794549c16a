// A phase of insects that the child taps away before the tools come in: spiders dangling on
// their threads from above the top edge, crawlers walking a loop on the patient with frame-animated
// legs, flyers hopping between random points with flapping wings. Every touch down swats at most
// one (the first in list order whose box, in its parent's space, holds the touch) with the smoke
// puff and the swat sound. The buzzing loop plays from the build; when the last insect is gone all
// sound effects stop and the screen's done call-back runs (once).
// Not here: what the screen does next (tools sliding in, a basket), its happy reaction.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace stagekit {

enum class InsectKind {
    Dangling,  // `moveSpidertorandomPoint`: drops on its thread from above the top edge and climbs back
    Crawling,  // walks its `walk` loop forever from `start`
    Flying,    // `movetorandompoint`: turns towards a random point and flies there, forever
};

// One step of a crawler's walk loop.
struct WalkStep {
    enum Kind { MoveTo, RotateBy, RotateTo } kind = MoveTo;
    engine::Vec2 to;    // MoveTo: the point in the crawler's parent space
    float degrees = 0;  // RotateBy / RotateTo
    double seconds = 0;
};

// A frame animation looping forever: frames 1..frames of `pattern` ("%d"), `delay` s each.
struct FrameLoop {
    int frames = 0;  // 0 = no animation
    std::string pattern;
    float delay = 0.1f;
    bool restore = false;
};

struct InsectRow {
    InsectKind kind = InsectKind::Flying;
    // A picture file, or, with `sheet` set, the name of the first frame in that sheet.
    std::string picture;
    std::string sheet;   // frames property list loaded into the frame cache; "" = a plain picture
    FrameLoop legs;      // legs or wings
    std::string thread;  // dangling: drawn from the insect's centre upwards (anchor (0.5, 0), z -1)
    // Dangling and flying insects move in screen points: leave the parent to the layer for them.
    engine::Node* parent = nullptr;  // nullptr = the screen layer
    int z = 2;
    float scale = 1;
    float rotation = 0;
    engine::Vec2 start;          // crawling: the first point of the walk (parent space)
    std::vector<WalkStep> walk;  // crawling
};

struct TapAwayDesc {
    std::vector<InsectRow> insects;  // list order: the order of the hit test
    // Where the puff appears: at the touch, or at the swatted insect's position.
    bool puffAtInsect = false;
    std::string loopSound = "sounds/fly_loop.mp3";
    std::string swatSound = "sounds/level 2_bee killing sound.mp3";
    std::string puffTexture = "cleaningscene/texture.png";
    int puffZ = 2;
    std::function<void(int left)> onSwat;  // after each swat, with the number still alive
    std::function<void()> done;            // the last one is gone; all effects have stopped
};

class TapAwayInsects {
public:
    // Creates the insects in list order and the stopped smoke puff on `layer` (at the screen's
    // centre), sets them moving, and starts the loop sound.
    void build(engine::Node* layer, TapAwayDesc desc);
    // The swat of a touch down (`killSpiders`, `killmakhi`, `killInsects`): the first insect under
    // the touch is removed from the screen and the list. Returns whether one was hit.
    bool swat(engine::Vec2 touch);

    size_t left() const { return insects_.size(); }
    bool finished() const { return built_ && insects_.empty(); }
    const std::vector<engine::Sprite*>& insects() const { return insects_; }
    engine::ParticleSystem* puff() const { return puff_; }

private:
    engine::Sprite* makeInsect(engine::Node* layer, const InsectRow& row);

    TapAwayDesc desc_;
    std::vector<engine::Sprite*> insects_;
    engine::ParticleSystem* puff_ = nullptr;
    bool built_ = false;
};

// --- the moves, each drawing r = rand() as single precision times 2^-31 ---

// Above the top edge: (0.175 W + r x 0.7 W, H + 100).
engine::Vec2 getrandomStartpoint();
// The low point of a dangle: only its y is used, 0.7 W + r x 0.15 W (448 to 544 points).
engine::Vec2 getrandomEndpoint();
// A flight target: (0.125 W + r1 x 0.75 W, 0.25 H + r2 x 0.5 H).
engine::Vec2 getrandompoint();
// One dangle: placed at a new start, its actions stop; down to the low point in 1 + r x 1.5 s,
// back up in 2 + r x 3 s, then again. Draws: start x, low y, first and second duration.
void moveSpidertorandomPoint(engine::Node* spider);
// One flight leg: towards a new target, mirrored when atan2(dx, dy) of (position - target) is
// negative; turn to that angle in 0.5 s, fly there in 0.5 s, then again; alongside a small pulse
// (scale 0.95 in 0.2 s, back to 1 in 0.2 s).
void movetorandompoint(engine::Sprite* flyer);

// --- the spiders shared by the spider screens ---

// "cleaningscene/panda/spiders/spider.png" on its thread, on the screen layer.
InsectRow danglingSpider(int z);
// The two spiders crawling on a body, frames "Insects_spider_animation000%d.png" 1..4 of
// "cleaningscene/panda/spiders/spideranimation.plist" at 0.25 s, scale 0.8: the first from
// (61.431503, 63.458466) turned -45 up, across and back; the second from (71.26207, 449.78937)
// to the right and back, turning round at each end.
std::vector<InsectRow> crawlingSpiders(engine::Node* body, int z);

}  // namespace stagekit
