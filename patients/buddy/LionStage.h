// What Buddy's three stage screens share: his figure as layout rows (the two-piece lion with
// his face, red eyes, tail, flu mouth, red forehead and wet fur), the frame rows around it, the
// endless random tail wag, the ambient glow and the swap between his mouth and the flu mouth.
// Each screen derives from it and adds its own tools, rows and steps.
#pragma once
#include <vector>

#include "stagekit/StageScene.h"

namespace engine {
class Action;
}

class LionStage : public stagekit::StageScene {
public:
    // The tail wags by 15 degrees one way or the other every 3 s, for as long as the screen lives.
    void RotateTail();

    engine::Sprite* body() const { return body_; }
    engine::Sprite* head() const { return head_; }
    engine::Sprite* mouth() const { return mouth_; }
    engine::Sprite* fluMouth() const { return fluMouth_; }
    engine::Sprite* tail() const { return tail_; }

protected:
    // Background, banner strip and tray.
    static std::vector<stagekit::Row> frameRows();
    // The figure (the red forehead only where the screen has it); binds the pieces below.
    std::vector<stagekit::Row> figureRows(bool redForehead);
    // Home and next buttons and the progress bar.
    static std::vector<stagekit::Row> buttonRows();
    // After buildStage: the ambient glow and the tail wag.
    void startLion();
    // The flu mouth shown over the hidden mouth, or the mouth back.
    void showFluMouth(bool flu) const;

    engine::Sprite* body_ = nullptr;
    engine::Sprite* head_ = nullptr;
    engine::Sprite* mouth_ = nullptr;
    engine::Sprite* fluMouth_ = nullptr;
    engine::Sprite* tail_ = nullptr;
    engine::Sprite* redRight_ = nullptr;
    engine::Sprite* redLeft_ = nullptr;
    engine::Sprite* redForehead_ = nullptr;
    engine::Sprite* wetFur_ = nullptr;
};
