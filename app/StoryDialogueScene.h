// The story screen between the stages of a visit: the patient with its speech bubble and the
// stage title; play opens the stage (StageRouting), close offers to quit to the main menu, Back
// steps one stage back. Owns `SCENETAG`, the stage the screen introduces and opens next.
#pragma once
#include "core/GameState.h"
#include "engine/scene.h"

namespace engine {
class Sprite;
}

class StoryDialogueScene : public engine::Layer {
public:
    // The stage this screen introduces and opens next (1..4).
    static inline int& SCENETAG = gamestate::SCENETAG;

    static engine::Scene* scene() { return engine::makeScene<StoryDialogueScene>("StoryDialogueScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;
    void keyBackClicked() override;

    void ShowQuitDilogue(bool show);

private:
    void openStage();

    engine::Sprite* play_ = nullptr;
    engine::Sprite* close_ = nullptr;
    engine::Sprite* dialogue_ = nullptr;
    engine::Sprite* title_ = nullptr;
    engine::Sprite* dimmer_ = nullptr;
    engine::Sprite* quit_ = nullptr;
    engine::Sprite* yes_ = nullptr;
    engine::Sprite* no_ = nullptr;
};
