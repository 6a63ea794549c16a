// Lola's first aid (patient 6, stage 1): tap away the two spiders and five flies, drag the dirty
// shirt into the laundry basket (which brings the tool tray), then in any order pull the three
// thorns with the plucker (each pulled thorn is thrown off by shaking the device), cut the six
// hair tufts with the scissors and carry the four leaves to the little tray with the gloves. Each
// tool earns a tick; the third brings the next button, which leads to the checkup.
#pragma once
#include <vector>

#include "stagekit/ShirtToBasket.h"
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
    void PickGlasses(engine::Vec2 tip);
    void ShakeOffThorn();
    void RemoveGlasses();
    void CutTufts();
    void ScissorStartDragAgain();
    void PickLeaf();
    void DeliverLeaf();
    void ReturnLeaf();

    // State the tests read.
    size_t insectsLeft() const { return insects_.left(); }
    size_t thornsLeft() const { return thorns_.size(); }
    bool pluckerFree() const { return pluckerFree_; }
    bool shakeArmed() const { return shakeArmed_; }
    int tuftsCut() const { return tuftsCut_; }
    int leavesDelivered() const { return leavesDelivered_; }
    bool shirtInBasket() const { return shirt_.inBasket(); }
    const stagekit::TapAwayInsects& insects() const { return insects_; }
    const std::vector<engine::Sprite*>& thorns() const { return thorns_; }
    const std::vector<engine::Sprite*>& tufts() const { return tufts_; }
    const std::vector<engine::Sprite*>& leaves() const { return leaves_; }
    const stagekit::Tool& plucker() const { return plucker_; }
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

    stagekit::TapAwayInsects insects_;
    stagekit::ShirtToBasket shirt_;
    stagekit::Tool plucker_, scissors_, gloves_;

    engine::Sprite* body_ = nullptr;
    engine::Sprite* head_ = nullptr;
    engine::Sprite* shirtSprite_ = nullptr;
    engine::Sprite* basketBack_ = nullptr;
    engine::Sprite* shirtInBasket_ = nullptr;
    engine::Sprite* basketFront_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::Sprite* toolTray_ = nullptr;
    engine::Sprite* moreApps_ = nullptr;
    engine::Sprite* closedPlucker_ = nullptr;
    engine::Sprite* thornInPlucker_ = nullptr;
    engine::Sprite* device_ = nullptr;
    engine::Sprite* shakeText_ = nullptr;
    engine::Sprite* cutPoint_ = nullptr;
    engine::Sprite* closedGloves_ = nullptr;
    engine::Sprite* leafInGloves_ = nullptr;
    engine::Sprite* leafTray_ = nullptr;
    engine::Sprite* leafInTray_ = nullptr;
    engine::Sprite* currentLeaf_ = nullptr;
    std::vector<engine::Sprite*> thorns_, thornArrows_;
    std::vector<engine::Sprite*> tufts_, tuftArrows_;
    std::vector<engine::Sprite*> leaves_;

    bool pluckerFree_ = true;
    bool shakeArmed_ = false;
    int tuftsCut_ = 0;
    int leavesDelivered_ = 0;
};
