// The ear germs mini game of Sammy's treatment: the inside of his ear in the dark, where only a
// 161 x 161 window of light around the torch beam is drawn. The beam drifts after the finger;
// six germs hide at places chosen once (no two within 100 points of each other), and a tap on a
// germ inside the beam squashes it and fills the bar above the game by one sixth. The last squash
// clears the treatment's mini-game flag and goes back to a newly built treatment screen. No
// timer, no buttons; the Back key is ignored.
#pragma once
#include <vector>

#include "engine/clipping_layer.h"
#include "engine/math.h"
#include "stagekit/GermGame.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine
class MiniGameBarLayer;

class EarGermsMiniGame : public engine::ClippingRectLayer {
public:
    // The bar layer of the running game: set by the factory, emptied when the game is won.
    static MiniGameBarLayer* barlayer;

    // A new screen: this game's layer, then a new bar layer above it.
    static engine::Scene* scene();
    void init();
    // A game replaced before it is won leaves no pointer to its bar behind.
    ~EarGermsMiniGame() override;

    void update(float dt) override;
    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // Six germ positions by rejection sampling over the standard generator.
    std::vector<engine::Vec2> getrandompoint();
    // Squashes at most one germ under the point inside the beam; the last one wins the game.
    void KillGerms(engine::Vec2 point);

    // State the tests read.
    engine::Sprite* beam() const { return beam_; }
    const std::vector<engine::Vec2>& germPositions() const { return positions_; }
    const std::vector<engine::Sprite*>& germs() const { return germs_.germs(); }
    float kills() const { return germs_.barValue(); }
    bool following() const { return following_; }
    engine::Vec2 target() const { return target_; }

    static constexpr int kGerms = 6;
    static constexpr float kWindow = 161;   // the light window's side
    static constexpr float kGermBox = 100;  // germ boxes closer than this clash

protected:
    void updateClipRect() override;

private:
    MiniGameBarLayer* bar_ = nullptr;  // this game's bar layer (what `barlayer` pointed to)
    engine::Sprite* beam_ = nullptr;
    stagekit::GermGame germs_;  // the live germs in creation order, the squash and the bar value
    std::vector<engine::Vec2> positions_;
    engine::Vec2 target_{0, 0};
    bool following_ = false;
};
