// The germs game in Luna's throat, opened by her checkup when the magnifying glass has rested on
// her open mouth long enough: sixteen germs jump up from behind the lower throat at random times
// and a tap squashes a raised one; the bar fills by sixteenths. The lift of the finger after the
// last squash sets GirafeCheckupScene::FLAGMINIGAME2 and fades back to a newly built checkup.
// No buttons, no timer, and the Back key is never switched on.
#pragma once
#include <vector>

#include "engine/scene.h"
#include "stagekit/GermGame.h"
#include "stagekit/Layout.h"

class GermsMiniGame : public engine::Layer {
public:
    static engine::Scene* scene() { return engine::makeScene<GermsMiniGame>("GermsMiniGame"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // x = 0.1 W + r2 x 0.8 W, y = 0.6 H + r1 x 0.15 H (r1 drawn first).
    static engine::Vec2 getRandomPoint();
    void movetoRandomPoint(engine::Node* germ);
    void KillGerms(engine::Vec2 point) { germs_.KillGerms(point); }
    void PlayGermsJumpSound();

    // State the tests read.
    const stagekit::GermGame& germGame() const { return germs_; }
    engine::Sprite* throatBottom() const { return layout_["throatBottom"]; }
    engine::Sprite* barFill() const { return layout_["barFill"]; }

private:
    std::vector<stagekit::Row> layoutRows() const;

    stagekit::Layout layout_;
    stagekit::GermGame germs_;
    stagekit::GermJump jump_;
};
