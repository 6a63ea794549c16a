// Lola's first aid (patient 6, stage 1): tap away the two spiders and five flies, drag the dirty
// shirt into the laundry basket (which brings the tool tray), then in any order pull the three
// thorns with the plucker (each pulled thorn is thrown off by shaking the device), cut the six
// hair tufts with the scissors and carry the four leaves to the little tray with the gloves. Each
// tool earns a tick; the third brings the next button, which leads to the checkup.
#pragma once
#include <vector>

#include "stagekit/ShakeOff.h"
#include "stagekit/ShirtToBasket.h"
#include "stagekit/SlidingTray.h"
#include "stagekit/StageScene.h"
#include "stagekit/TapAwayInsects.h"

class PoneyCleaningScene : public stagekit::StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<PoneyCleaningScene>("PoneyCleaningScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;
    void didAccelerate(const engine::Acceleration& a) override;

    // The screen's own steps, as the handlers call them.
    void InsectsGone();
    void ShirtInBasket();
    void CutTufts();
    void ScissorStartDragAgain();

    // State the tests read.
    size_t insectsLeft() const { return insects_.left(); }
    size_t thornsLeft() const { return size_t(thorns_.left()); }
    bool pluckerFree() const { return thorns_.isFree(); }
    bool shakeArmed() const { return thorns_.armed(); }
    int tuftsCut() const { return tuftsCut_; }
    int leavesDelivered() const { return leaves_.count(); }
    bool shirtInBasket() const { return shirt_.inBasket(); }
    const stagekit::TapAwayInsects& insects() const { return insects_; }
    const std::vector<engine::Sprite*>& thorns() const { return thorns_.desc().items; }
    const std::vector<engine::Sprite*>& tufts() const { return tufts_; }
    const std::vector<engine::Sprite*>& leaves() const { return leaves_.items; }
    engine::Sprite* pluckerPanel() const { return pluckerPanel_; }
    engine::Sprite* plucker() const { return plucker_; }
    engine::Sprite* pluckerTick() const { return pluckerTick_; }
    const stagekit::Tool& scissors() const { return scissors_; }
    const stagekit::Tool& gloves() const { return gloves_; }
    engine::Sprite* cutPoint() const { return cutPoint_; }
    engine::Sprite* leafInGloves() const { return leafInGloves_; }
    engine::Sprite* leafInTray() const { return leafInTray_; }
    engine::Sprite* shirt() const { return shirtSprite_; }
    engine::Sprite* basketFront() const { return basketFront_; }

private:
    std::vector<stagekit::Row> layoutRows();
    void toolRows();
    void buildScissors();
    void buildInsects();
    void attachCarries();

    stagekit::TapAwayInsects insects_;
    stagekit::ShirtToBasket shirt_;
    stagekit::ShakeOff thorns_;  // the plucker and the thorns thrown off by a shake
    stagekit::Tool scissors_, gloves_;
    stagekit::CarryToTray leaves_;    // the gloves carry the leaves ...
    stagekit::SlidingTray leafTray_;  // ... to the little tray that slides in from the left

    engine::Sprite* body_ = nullptr;
    engine::Sprite* head_ = nullptr;
    engine::Sprite* shirtSprite_ = nullptr;
    engine::Sprite* basketBack_ = nullptr;
    engine::Sprite* shirtInBasket_ = nullptr;
    engine::Sprite* basketFront_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::Sprite* toolTray_ = nullptr;
    engine::Sprite* moreApps_ = nullptr;
    engine::Sprite* pluckerPanel_ = nullptr;
    engine::Sprite* pluckerTick_ = nullptr;
    engine::Sprite* plucker_ = nullptr;
    engine::Sprite* closedPlucker_ = nullptr;
    engine::Sprite* thornInPlucker_ = nullptr;
    engine::Sprite* device_ = nullptr;
    engine::Sprite* shakeText_ = nullptr;
    engine::Sprite* cutPoint_ = nullptr;
    engine::Sprite* closedGloves_ = nullptr;
    engine::Sprite* leafInGloves_ = nullptr;
    engine::Sprite* leafInTray_ = nullptr;
    std::vector<engine::Sprite*> thornList_, thornArrows_;
    std::vector<engine::Sprite*> tufts_, tuftArrows_;

    int tuftsCut_ = 0;
    int carriedLeaf_ = 0;  // the number of the leaf in the gloves
};
