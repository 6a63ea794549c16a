// What Lola's first aid and checkup share: the background, the banner and her two-piece figure
// (body, head on the neck point, face pieces, the red eyes) as layout rows, the places of her mud
// spots and cuts (dirt in the first aid, tasks in the checkup), and the more-apps button that
// pulses beside home. Her treatment shows her as one picture and has its own rows.
#pragma once
#include <string>
#include <vector>

#include "engine/math.h"
#include "stagekit/Layout.h"
#include "stagekit/StageValues.h"

namespace engine {
class Sprite;
}

namespace lola {

// The background, the banner, then the body at (316.416, 361.387) with the head at its neck point
// (207.035, 181.586) and the face on the head (eyelids over the red eyes). Binds the body and head
// into the given members.
std::vector<stagekit::Row> standingRows(const stagekit::StageValues& values, engine::Sprite*& body,
                                        engine::Sprite*& head);

// A place on Lola: the parent's row id (body or head), the point in it, mirroring and turn.
struct Spot {
    const char* parent;
    engine::Vec2 at;
    bool flipX = false, flipY = false;
    float rotation = 0;
};
extern const Spot kMudSpots[3];  // "cleaningscene/tools_sarah/tools sarah_mud.png"
extern const Spot kCutSpots[3];  // "cleaningscene/cut.png"
// A row of `picture` at a spot, with the spot's mirroring and turn.
stagekit::Row spotRow(const std::string& id, const std::string& picture, const Spot& spot, int z,
                      stagekit::Look look = {});
// "prefix" followed by the number: ids of listed rows ("thorn0".."thorn2").
std::string numbered(const char* prefix, int i);

}  // namespace lola
