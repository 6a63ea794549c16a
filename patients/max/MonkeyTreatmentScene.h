// Max's treatment (patient 4, stage 3): the oxygen mask on his mouth (he breathes with it for 5 s),
// a capsule he chews, and the snake plucker that pulls the three snakes off him one at a time and
// drops each on a tray that slides in from the left edge (the plucker stays in hand after a drop;
// the tick comes once the tray has slid out after the third). Three ticks bring the next button,
// which leads to the dress-up stage through the story screen. Figure and frame come from the stage
// kit; this file holds the layout table, the tools and their tasks.
#pragma once
#include <vector>

#include "patients/max/MaxStage.h"

class MonkeyTreatmentScene : public MaxStage {
public:
    static engine::Scene* scene() { return engine::makeScene<MonkeyTreatmentScene>("MonkeyTreatmentScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The tasks, as the touch handlers and their timers call them.
    void applymask();
    void MaskSceneCompleted();
    void CapsuleSceneCompleted();
    void RemoveSnacks();
    void DropSnack();
    void TrayMoveCompleted();
    void PluckerMoveCompleted();

    // State the tests read.
    bool maskUsable() const { return maskUsable_; }
    bool maskApplied() const { return maskApplied_; }
    bool capsuleUsable() const { return capsuleUsable_; }
    bool pluckerFree() const { return pluckerFree_; }
    bool chewing() const;  // the mouth's chewing mark
    size_t snakesLeft() const { return snakes_.size(); }
    engine::Sprite* snakeInPlucker() const { return snakeInPlucker_; }
    engine::Sprite* snakeOnTray() const { return snakeOnTray_; }
    engine::Vec2 gripPoint() const;

private:
    std::vector<stagekit::Row> layoutRows() const;
    void pickMask();
    void pickCapsule();
    void pickPlucker();
    void feedCapsule();
    void releaseMask();
    void releaseCapsule();
    void releasePlucker();
    void pluckerGoesHome();
    void slideTray(float x, bool thenCompleted);
    void removeSnakeOnTray();
    engine::Sprite* carriedSnakePicture(int number, engine::Vec2 at) const;

    engine::Sprite* eyelids_ = nullptr;
    // Oxygen mask.
    engine::Sprite* faceMask_ = nullptr;
    engine::Sprite* mask_ = nullptr;
    engine::Sprite* maskPanel_ = nullptr;
    engine::Sprite* maskTick_ = nullptr;
    engine::Sprite* contactArea_ = nullptr;
    // Capsule.
    engine::Sprite* capsulePanel_ = nullptr;
    engine::Sprite* capsule_ = nullptr;
    engine::Sprite* capsuleTick_ = nullptr;
    engine::Sprite* mouthArrow_ = nullptr;
    // Snake plucker and tray.
    engine::Sprite* pluckerPanel_ = nullptr;
    engine::Sprite* plucker_ = nullptr;
    engine::Sprite* pluckerTick_ = nullptr;
    engine::Sprite* grip_ = nullptr;
    engine::Sprite* tray_ = nullptr;
    engine::Sprite* snakeInPlucker_ = nullptr;  // replaced at each grab
    engine::Sprite* snakeOnTray_ = nullptr;     // null while the tray is empty
    std::vector<engine::Sprite*> snakes_;       // still on Max, in the order snake 1, 2, 3

    bool maskUsable_ = true;
    bool maskApplied_ = false;
    bool capsuleUsable_ = true;
    bool pluckerFree_ = true;
};
