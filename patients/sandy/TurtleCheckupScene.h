// Sandy's checkup (patient 5, stage 2): cotton wool cleans her three wounds while the whole screen
// zooms in slowly, plasters cover the three cuts on her head (each plaster made on the release
// that covers a cut), and a capsule is chewed in her open mouth. Three ticks bring the next
// button, which leads to the treatment through the story screen.
// While the screen layer is zoomed, every touch is taken into the layer's space first, so hit
// tests, the tool under the finger and the boxes of the patient agree whatever the zoom.
#pragma once
#include <vector>

#include "stagekit/ChewedCapsule.h"
#include "stagekit/Plasters.h"
#include "stagekit/RubAway.h"
#include "stagekit/StageScene.h"

namespace engine {
class ParticleSystem;
}

class TurtleCheckupScene : public stagekit::StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<TurtleCheckupScene>("TurtleCheckupScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The steps, as the touch handlers and actions call them.
    void zoomTo(float scale);
    void cleanwoud();

    // State the tests read.
    int cottonCount() const;  // opacity taken off the wounds, 0..765
    int plastersPlaced() const { return plastersPlaced_; }
    bool capsuleAllowed() const { return capsule_.usable(); }

private:
    std::vector<stagekit::Row> layoutRows();
    void toolRows();
    void pieceSteps();
    // A screen point in the layer's own space (the layer may be zoomed).
    engine::Vec2 toLayer(engine::Vec2 screen) const { return convertToNodeSpace(screen); }
    engine::Vec2 onScreen(const engine::Node* n) const;

    stagekit::Tool cotton_, plaster_;
    stagekit::RubAway wounds_;  // under the cotton, the last wound tried first
    stagekit::Plasters plasters_;
    stagekit::ChewedCapsule capsule_;
    engine::Sprite *capsulePanel_ = nullptr, *capsuleTick_ = nullptr, *capsuleSprite_ = nullptr;
    engine::Sprite* openMouth_ = nullptr;
    engine::Sprite* mouthArrow_ = nullptr;
    engine::ParticleSystem* sparkle_ = nullptr;
    std::vector<engine::Sprite*> woundArrows_;

    int plastersPlaced_ = 0;  // reset when the third plaster ticks
};
