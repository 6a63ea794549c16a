// Trixie's first aid (patient 1, stage 1): wipe the dust with the towel, pull the five thorns
// with the pliers and drop each on the tray that slides in, cream the five rashes (only after the
// pliers' tick) and cover the three cuts with plasters. Each tool earns a tick; the fourth brings
// the next button, which leads to the checkup through the story screen. Figure and frame come
// from the stage kit; this file holds the layout table, the tools and their tasks.
#pragma once
#include <vector>

#include "stagekit/Plasters.h"
#include "stagekit/RubAway.h"
#include "stagekit/SlidingTray.h"
#include "stagekit/StageScene.h"

namespace engine {
class ParticleSystem;
}

class CleaningScene : public stagekit::StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<CleaningScene>("CleaningScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The tasks, as the touch handlers call them.
    void cleanwoud(engine::Vec2 nozzle);
    void ShowCreamParticle(engine::Node* splash);
    void ShowCreamTick();

    // State the tests read.
    int dustCount() const { return dust_.steps(); }
    int thornsRemoved() const { return thorns_.count(); }
    int plastersPlaced() const { return plastersPlaced_; }
    int creamCount() const { return creamCount_; }
    bool creamUnlocked() const { return creamUnlocked_; }
    int busyFlag() const { return frame.busy; }
    size_t rashesLeft() const { return rashes_.size(); }

private:
    std::vector<stagekit::Row> layoutRows();
    void toolRows();
    void pullThorn(engine::Vec2 touch);
    void setUpThorns();
    engine::Vec2 bodyToScreen(engine::Vec2 p) const;
    engine::Vec2 screenToBody(engine::Vec2 p) const;

    stagekit::Tool towel_, tube_, pliers_, plaster_;
    engine::Sprite* body_ = nullptr;
    stagekit::RubAway dust_;  // the one dust picture over her
    stagekit::Plasters plasters_;
    engine::Sprite* closedPliers_ = nullptr;
    stagekit::SlidingTray thornTray_;
    stagekit::CarryToTray thorns_;  // the thorns on her, the pliers and the thorn on the tray
    engine::Sprite* thornOnTray_ = nullptr;
    engine::Sprite* handHint_ = nullptr;
    engine::ParticleSystem* creamSparkle_ = nullptr;
    std::vector<engine::Sprite*> towelArrows_;
    std::vector<engine::Sprite*> rashes_;          // rashes not yet creamed
    std::vector<engine::Sprite*> rashArrows_;      // all five arrows
    std::vector<engine::Sprite*> rashArrowsLeft_;  // the arrows of the rashes not yet creamed

    int plastersPlaced_ = 0;  // reset when the plaster tick shows
    int creamCount_ = 0;      // 153 per creamed rash: the bar fills as the rashes go
    bool creamUnlocked_ = false;
};
