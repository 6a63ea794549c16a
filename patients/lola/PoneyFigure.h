// What Lola's first aid and checkup share: her two-piece figure (body, head on the neck point,
// face pieces, the red eyes) as layout rows, and the more-apps button that pulses beside home.
// Her treatment shows her as one picture and has its own rows.
#pragma once
#include <vector>

#include "engine/math.h"
#include "stagekit/Layout.h"
#include "stagekit/StageValues.h"

namespace engine {
class Sprite;
}

namespace lola {

// Body at (316.416, 361.387), the head at its neck point (207.035, 181.586), the face on the head
// (eyelids over the red eyes). Binds the body and head into the given members.
std::vector<stagekit::Row> twoPieceRows(const stagekit::StageValues& values, engine::Sprite*& body,
                                        engine::Sprite*& head);

// The more-apps button at (175.724, 798), pulsing forever (wait 2 s, 0.9 in 0.5 s, back in 0.5 s).
stagekit::Row moreAppsRow(engine::Sprite*& member);
// A touch on the shown button: "Ingame_Moreapps_Btn", the click, the developer page. Returns
// whether it was hit.
bool touchMoreApps(engine::Sprite* button, engine::Vec2 touch);

}  // namespace lola
