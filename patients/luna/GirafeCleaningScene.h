// Luna's first aid (patient 2, stage 1), in three phases. Five bees buzz around her: the child
// taps them away. Then the laundry basket slides in and the hand shows the drag: the dirty shirt
// goes into the basket, which brings the tray with three tools for any order: the gloves pick the
// four candies off her onto a small tray, the tissue wipes the three mud patches, and the
// toothbrush at her open mouth opens the close-up of her teeth, where brushing removes the
// chocolate. Each tool ticks once; the third tick brings the next button.
#pragma once
#include <vector>

#include "stagekit/CloseUpBoard.h"
#include "stagekit/RubAway.h"
#include "stagekit/ShirtToBasket.h"
#include "stagekit/SlidingTray.h"
#include "stagekit/StageScene.h"
#include "stagekit/TapAwayInsects.h"

namespace engine {
class ParticleSystem;
}

class GirafeCleaningScene : public stagekit::StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<GirafeCleaningScene>("GirafeCleaningScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The screen's own steps.
    void killmakhi(engine::Vec2 point) { bees_.swat(point); }
    void BucketMovesIn() { basket_.BucketMovesIn(); }
    void BrushMiniGameCompleted();

    // State the tests read.
    const stagekit::TapAwayInsects& bees() const { return bees_; }
    const stagekit::ShirtToBasket& basket() const { return basket_; }
    int candiesDelivered() const { return candies_.count(); }
    int mudCleaned() const { return mudCleaned_; }
    float wipeProgress() const { return wipeProgress_; }
    bool overlayOpen() const { return teeth_.isOpen(); }
    engine::Sprite* teethOverlay() const { return teeth_.board; }
    engine::Sprite* chocolate() const { return chocolate_; }

private:
    void toolRows();
    std::vector<stagekit::Row> layoutRows();
    void buildBees();
    void bringTools();
    void pressMoreApps(engine::Vec2 p);
    void setUpCandies();
    void setUpMudAndTeeth();
    void brush();
    void openTeeth();

    stagekit::TapAwayInsects bees_;
    stagekit::ShirtToBasket basket_;
    stagekit::Tool gloves_, tissue_, brush_;
    engine::Sprite* head_ = nullptr;
    engine::Sprite* shirt_ = nullptr;
    engine::Sprite* basketBack_ = nullptr;
    engine::Sprite* shirtInBasket_ = nullptr;
    engine::Sprite* basketFront_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    stagekit::CarryToTray candies_;  // the gloves carry the candies onto the small tray
    stagekit::SlidingTray candyTray_;
    std::vector<engine::Sprite*> candiesOnLuna_;
    engine::Sprite* tray_ = nullptr;
    engine::Sprite* closedGlove_ = nullptr;
    engine::Sprite* heldCandy_ = nullptr;
    engine::Sprite* trayCandy_ = nullptr;
    engine::Sprite* emptyTissueBox_ = nullptr;
    stagekit::RubAway mud_;  // the tissue on the three patches
    std::vector<engine::Sprite*> mudArrows_;
    engine::Vec2 tissueAt_;
    engine::ParticleSystem* starBurst_ = nullptr;
    engine::Sprite* bristles_ = nullptr;
    stagekit::CloseUpBoard teeth_;  // the close-up of her teeth
    engine::Sprite* chocolate_ = nullptr;
    engine::Sprite* moreApps_ = nullptr;

    float beeProgress_ = 0;  // +0.2 per bee
    int carried_ = 1;        // the number of the candy in the gloves
    int mudCleaned_ = 0;
    float wipeProgress_ = 0;
};
