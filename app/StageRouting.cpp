// The stage routing table (see StageRouting.h). Event names follow the pattern patient name,
// "_", FirstAid / Checkup / Treatment / Dressup, "_Scene". Rows are listed by patient, then stage.
#include "app/StageRouting.h"

#include <vector>

// Stage screens: add the header of each screen that gets a row below.

namespace {

const std::vector<StageRoute> kRoutes = {
    // {1, 1, "Trixie_FirstAid_Scene", &CleaningScene::scene},
};

}  // namespace

const StageRoute* findStageRoute(int patient, int stage) {
    for (const StageRoute& route : kRoutes)
        if (route.patient == patient && route.stage == stage) return &route;
    return nullptr;
}

const StageRoute* stageRoutesBegin() { return kRoutes.data(); }
const StageRoute* stageRoutesEnd() { return kRoutes.data() + kRoutes.size(); }
