// The stage routing table (see StageRouting.h). Event names follow the pattern patient name,
// "_", FirstAid / Checkup / Treatment / Dressup, "_Scene". Rows are listed by patient, then stage.
#include "app/StageRouting.h"

#include <vector>

// Stage screens: add the header of each screen that gets a row below.
#include "dressup/DressupScene.h"
#include "patients/buddy/LionCheckupScene.h"
#include "patients/buddy/LionCleaningScene.h"
#include "patients/buddy/LionTreatmentScene.h"
#include "patients/lola/PoneyCheckupScene.h"
#include "patients/lola/PoneyCleaningScene.h"
#include "patients/lola/PoneyTreatmentScene.h"
#include "patients/luna/GirafeCheckupScene.h"
#include "patients/luna/GirafeCleaningScene.h"
#include "patients/luna/GirafeTreatmentScene.h"
#include "patients/max/MonkeyCheckupScene.h"
#include "patients/max/MonkeyCleaningScene.h"
#include "patients/max/MonkeyTreatmentScene.h"
#include "patients/sammy/PandaCheckupScene.h"
#include "patients/sammy/PandaCleaningScene.h"
#include "patients/sammy/PandaTreatmentScene.h"
#include "patients/sandy/TurtleCheckupScene.h"
#include "patients/sandy/TurtleCleaningScene.h"
#include "patients/sandy/TurtleTreatmentScene.h"
#include "patients/trixie/CheckupScene.h"
#include "patients/trixie/CleaningScene.h"
#include "patients/trixie/TreatmentScene.h"

namespace {

// One row for each pair of patient (1 to 7) and stage (1 to 4), 28 in all. A row holds the scene
// function, not a scene, so nothing is built until a caller uses the pointer. The dress-up rows
// share one function; only the patient number and event name tell them apart. As a vector the
// table is filled during static initialisation, so other files' static initialisers must not
// depend on it.
const std::vector<StageRoute> kRoutes = {
    {1, 1, "Trixie_FirstAid_Scene", &CleaningScene::scene},
    {1, 2, "Trixie_Checkup_Scene", &CheckupScene::scene},
    {1, 3, "Trixie_Treatment_Scene", &TreatmentScene::scene},
    {1, 4, "Trixie_Dressup_Scene", &DressupScene::scene},
    {2, 1, "Luna_FirstAid_Scene", &GirafeCleaningScene::scene},
    {2, 2, "Luna_Checkup_Scene", &GirafeCheckupScene::scene},
    {2, 3, "Luna_Treatment_Scene", &GirafeTreatmentScene::scene},
    {2, 4, "Luna_Dressup_Scene", &DressupScene::scene},
    {3, 1, "Buddy_FirstAid_Scene", &LionCleaningScene::scene},
    {3, 2, "Buddy_Checkup_Scene", &LionCheckupScene::scene},
    {3, 3, "Buddy_Treatment_Scene", &LionTreatmentScene::scene},
    {3, 4, "Buddy_Dressup_Scene", &DressupScene::scene},
    {4, 1, "Max_FirstAid_Scene", &MonkeyCleaningScene::scene},
    {4, 2, "Max_Checkup_Scene", &MonkeyCheckupScene::scene},
    {4, 3, "Max_Treatment_Scene", &MonkeyTreatmentScene::scene},
    {4, 4, "Max_Dressup_Scene", &DressupScene::scene},
    {5, 1, "Sandy_FirstAid_Scene", &TurtleCleaningScene::scene},
    {5, 2, "Sandy_Checkup_Scene", &TurtleCheckupScene::scene},
    {5, 3, "Sandy_Treatment_Scene", &TurtleTreatmentScene::scene},
    {5, 4, "Sandy_Dressup_Scene", &DressupScene::scene},
    {6, 1, "Lola_FirstAid_Scene", &PoneyCleaningScene::scene},
    {6, 2, "Lola_Checkup_Scene", &PoneyCheckupScene::scene},
    {6, 3, "Lola_Treatment_Scene", &PoneyTreatmentScene::scene},
    {6, 4, "Lola_Dressup_Scene", &DressupScene::scene},
    {7, 1, "Sammy_FirstAid_Scene", &PandaCleaningScene::scene},
    {7, 2, "Sammy_Checkup_Scene", &PandaCheckupScene::scene},
    {7, 3, "Sammy_Treatment_Scene", &PandaTreatmentScene::scene},
    {7, 4, "Sammy_Dressup_Scene", &DressupScene::scene},
};

}  // namespace

// Scans from the top and returns the first match: (5, 3) passes 18 rows and stops at
// Sandy_Treatment_Scene. A second row for the same pair would never be found. Pairs outside the
// table, such as patient 0 or stage 5, give nullptr, so callers have to check.
const StageRoute* findStageRoute(int patient, int stage) {
    // The loop variable must stay a reference, because its address is returned; a copy would be
    // gone after the call.
    for (const StageRoute& route : kRoutes)
        if (route.patient == patient && route.stage == stage) return &route;
    return nullptr;
}

const StageRoute* stageRoutesBegin() { return kRoutes.data(); }
// One past the last row, so it must not be dereferenced. End minus begin is the row count, and a
// row added to the table is included without a change here. The table is const, so both pointers
// stay valid while the program runs.
const StageRoute* stageRoutesEnd() { return kRoutes.data() + kRoutes.size(); }
