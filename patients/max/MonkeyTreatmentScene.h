// Max's treatment (patient 4, stage 3): the oxygen mask on his mouth (he breathes with it for 5 s),
// a capsule he chews, and the snake plucker that pulls the three snakes off him one at a time and
// drops each on a tray that slides in from the left edge (the plucker stays in hand after a drop;
// the tick comes once the tray has slid out after the third). Three ticks bring the next button,
// which leads to the dress-up stage through the story screen. Figure and frame come from the stage
// kit; this file holds the layout table, the tools and their tasks.
#pragma once
#include <vector>

#include "patients/max/MaxStage.h"
#include "stagekit/ChewedCapsule.h"
#include "stagekit/SlidingTray.h"

class MonkeyTreatmentScene : public MaxStage {
public:
    static engine::Scene* scene() { return engine::makeScene<MonkeyTreatmentScene>("MonkeyTreatmentScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The tasks, as the touch handlers and their timers call them.
    // The capsule's steps (its eating and CapsuleSceneCompleted) are the stage kit's chewed capsule's.
    void applymask();
    void MaskSceneCompleted();
    void RemoveSnacks();
    void DropSnack();
    void TrayMoveCompleted();
    void PluckerMoveCompleted();

    // State the tests read.
    bool maskUsable() const { return maskUsable_; }
    bool maskApplied() const { return maskApplied_; }
    bool capsuleUsable() const { return capsule_.usable(); }
    bool pluckerFree() const { return pluckerFree_; }
    bool chewing() const { return capsule_.chewingNow(); }
    size_t snakesLeft() const { return snakes_.size(); }
    engine::Sprite* snakeInPlucker() const { return snakeInPlucker_; }
    engine::Sprite* snakeOnTray() const { return snakeOnTray_; }
    engine::Vec2 gripPoint() const;

private:
    void toolRows();
    std::vector<stagekit::Row> layoutRows();
    void capsuleRows();
    void pluckerGoesHome();
    void removeSnakeOnTray();
    engine::Sprite* carriedSnakePicture(int number, engine::Vec2 at) const;

    // Oxygen mask.
    stagekit::Tool mask_;
    engine::Sprite* faceMask_ = nullptr;
    engine::Sprite* contactArea_ = nullptr;
    // Capsule.
    stagekit::ChewedCapsule capsule_;
    engine::Sprite* capsulePanel_ = nullptr;
    engine::Sprite* capsulePicture_ = nullptr;
    engine::Sprite* capsuleTick_ = nullptr;
    engine::Sprite* mouthArrow_ = nullptr;
    // Snake plucker and tray.
    stagekit::Tool plucker_;
    engine::Sprite* grip_ = nullptr;
    stagekit::SlidingTray tray_;
    engine::Sprite* snakeInPlucker_ = nullptr;  // replaced at each grab
    engine::Sprite* snakeOnTray_ = nullptr;     // null while the tray is empty
    std::vector<engine::Sprite*> snakes_;       // still on Max, in the order snake 1, 2, 3

    bool maskUsable_ = true;
    bool maskApplied_ = false;
    bool pluckerFree_ = true;
};
