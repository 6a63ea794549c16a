// Stage routing as data: which screen the story screen opens for (patient, stage), and the
// analytics event it sends first. One row per cell; a cell whose screen is not built yet is
// simply absent (the story screen's play button then does nothing). Adding a cell is one row in
// StageRouting.cpp, plus the include of its screen's header there.
#pragma once

namespace engine {
class Scene;
}

struct StageRoute {
    int patient;                // 1..7
    int stage;                  // 1 first aid, 2 checkup, 3 treatment, 4 dress-up
    const char* event;          // e.g. "Trixie_FirstAid_Scene"
    engine::Scene* (*scene)();  // e.g. &CleaningScene::scene
};

// The row for (patient, stage), or nullptr when the cell is not in the table.
const StageRoute* findStageRoute(int patient, int stage);

// Every row, for checks over the whole table.
const StageRoute* stageRoutesBegin();
const StageRoute* stageRoutesEnd();
