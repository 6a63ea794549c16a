// Max's first aid (patient 4, stage 1): the plucker carries three insects to a tray that slides in
// from the left edge, the towel rubs the dust off him, the tissue wipes his runny nose and the
// acid-burn bottle puts a drop on each of his three burns. Three snakes wriggle around him for
// show. Each tool earns a tick; the fourth brings the next button, which leads to the checkup
// through the story screen. Figure and frame come from the stage kit; this file holds the layout
// table, the tools and their tasks.
#pragma once
#include <vector>

#include "patients/max/MaxStage.h"
#include "stagekit/RubAway.h"
#include "stagekit/SlidingTray.h"

class MonkeyCleaningScene : public MaxStage {
public:
    static engine::Scene* scene() { return engine::makeScene<MonkeyCleaningScene>("MonkeyCleaningScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The tasks, as the touch handlers and their timers call them.
    // The plucker's tip takes an insect / drops it on the tray (the tray hides it once at rest).
    void removkanta();
    void dropkanta();
    void cleandust();
    void AcidWoundCleaningCompleted();
    void tissuecameback();

    // State the tests read.
    int insectsRemoved() const { return insects_.count(); }
    int dustCount() const { return dust_.steps(); }
    size_t burnsLeft() const { return burns_.size(); }
    bool bottleUsable() const { return bottleUsable_; }
    engine::Vec2 pluckerTip() const;
    engine::Vec2 bottleDropPoint() const;

private:
    void toolRows();
    std::vector<stagekit::Row> layoutRows();
    void wipeNose();
    void treatBurnUnderBottle();
    void pluckerPutAway();
    void towelPutAway();

    // Each tool is tried on its own on every touch: Max's screens keep no busy flag.
    stagekit::Tool plucker_, towel_, tissue_, bottle_;
    // Plucker and insects.
    void carryRows();
    void dustRows();
    stagekit::SlidingTray tray_;
    stagekit::CarryToTray insects_;  // the insects, the open and closed plucker, the insect on the tray
    engine::Sprite* heldInsect_ = nullptr;
    // Dust, nose, burns.
    stagekit::RubAway dust_;
    engine::Sprite* dustPicture_ = nullptr;
    std::vector<engine::Sprite*> dustArrows_;
    engine::Sprite* emptyBox_ = nullptr;
    engine::Sprite* noseDrop_ = nullptr;
    engine::Sprite* bottleDrop_ = nullptr;
    engine::Sprite* creamSplash_ = nullptr;
    std::vector<engine::Sprite*> burns_, burnArrows_;  // burns not yet treated, with their arrows
    std::vector<engine::Sprite*> allBurnArrows_;

    bool bottleUsable_ = true;
};
