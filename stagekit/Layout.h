// Layout tables of the stage screens: rows of (picture, position, parent, z, initial state) built
// in order by one helper, so a screen's build reads like its table and a wrong row is easy to
// spot. Rows name their parent by the id of an earlier row; positions may be given in the
// parent's own space, as fractions of a picture's size, or as screen points converted into the
// parent's space when the row is built. A row bound to a member of the screen (`bind`) writes its
// sprite there as it is built, so a screen names each node once; ids are needed only for parents
// and the frame's own rows. The built sprites are owned by the scene graph; Layout only remembers
// them by id. A row naming an unknown parent and a lookup of an unknown id log once and are
// counted (`misses`): a test builds every routed screen and expects the count not to move.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Action;
class Node;
class Sprite;
}  // namespace engine

namespace stagekit {

// Where a row's sprite goes: `point`, plus fractions of its own content size and of its parent's
// content size. With `screen` set, `point` is a screen point converted into the parent's space at
// build time (so the parent's current transform counts: build a body at scale 1, scale it later).
struct Place {
    engine::Vec2 point;
    engine::Vec2 ofOwnSize{0, 0};
    engine::Vec2 ofParentSize{0, 0};
    bool screen = false;
};
// A point in the parent's own space.
inline Place at(float x, float y) { return {{x, y}}; }
// A screen point, converted into the parent's space.
inline Place screenPoint(float x, float y) { return {{x, y}, {0, 0}, {0, 0}, true}; }
inline Place screenPoint(engine::Vec2 p) { return screenPoint(p.x, p.y); }

// The initial state of a row's sprite.
struct Look {
    bool hidden = false;
    int opacity = 255;
    std::optional<float> scale;   // both axes
    std::optional<float> scaleX;  // after `scale`
    std::optional<float> scaleY;
    std::optional<engine::Vec2> anchor;  // sprites default to (0.5, 0.5)
    bool flipX = false, flipY = false;
    float rotation = 0;
    int tag = 0;
    // Run on the sprite once it is built (a pulse, a hint's loop); null = none.
    std::function<engine::Action*()> action;
};

struct Row {
    std::string id;       // how the screen finds the sprite; "" = not needed later
    std::string picture;  // "%d" is replaced by the patient number; "" = a blank sprite of `blank`
    Place place;
    std::string parent;  // id of an earlier row; "" = the screen layer
    int z = 0;
    Look look = {};
    engine::Size blank = {};
    engine::Color3B blankColour = {};
    engine::Sprite** into = nullptr;                   // the screen's member that takes the sprite
    std::vector<engine::Sprite*>* intoList = nullptr;  // or the screen's list it is appended to
};

// The row with its sprite written into `member` (or appended to `list`) when it is built.
inline Row bind(engine::Sprite*& member, Row row) {
    row.into = &member;
    return row;
}
inline Row bind(std::vector<engine::Sprite*>& list, Row row) {
    row.intoList = &list;
    return row;
}

// "%d" in a picture pattern replaced by the number.
std::string withNumber(const std::string& pattern, int number);
// The id of the `i`th row of a numbered list: numbered("rash", 2) is "rash2".
inline std::string numbered(const std::string& prefix, int i) { return prefix + std::to_string(i); }

class Layout {
public:
    // Builds every row in order; rows without a parent go on `layer`. A row naming an unknown parent
    // goes on the layer and logs once.
    void build(engine::Node* layer, const std::vector<Row>& rows, int patient);
    // The sprite built for `id`; an unknown id logs and gives nullptr.
    engine::Sprite* get(const std::string& id) const;
    engine::Sprite* operator[](const std::string& id) const { return get(id); }
    // Whether a row with that id was built.
    bool has(const std::string& id) const { return nodes_.count(id) != 0; }
    // The sprites of ids prefix0 .. prefix(count-1) (lists such as "rash0".."rash4").
    std::vector<engine::Sprite*> list(const std::string& prefix, int count) const;
    // Unknown parents and unknown ids met by every layout since the process started.
    static int misses() { return misses_; }

private:
    static inline int misses_ = 0;
    std::map<std::string, engine::Sprite*> nodes_;
};

// Pulsing forever: scale to `low` in `half` s, back to 1 in `half` s (hint arrows, buttons).
engine::Action* pulse(float low = 0.8f, double half = 0.5);
// Pulsing forever between two scales: to `low` in `down` s, back to `high` in `back` s.
engine::Action* pulseScales(float low, float high, double down = 0.5, double back = 0.5);
// A hint arrow's look: hidden, pulsing between `low` and `high` once shown.
Look hiddenPulsing(float low = 0.8f, float high = 1.0f, double down = 0.5, double back = 0.5);
// The runny nose of a patient with a cold (id "noseDrop"): built at scale 0, every 5 s it swells
// to 0.2 and back, 0.1 s each, until a tissue wipes it.
Row noseDropRow(Place place, const std::string& parent, int z);

}  // namespace stagekit
