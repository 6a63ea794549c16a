// Buddy's checkup (patient 3, stage 2): listen to his heart with the stethoscope, take his
// temperature with the thermometer in his mouth, cool his red forehead with the wet towel (the
// temperature falls, the redness fades) and feed him a capsule, which he chews. Each tool earns a
// tick with the happy reaction; the fourth brings the next button, which leads to the treatment
// through the story screen. The thermometer and the towel share one temperature column.
#pragma once
#include <vector>

#include "patients/buddy/LionStage.h"
#include "stagekit/CheckupTools.h"
#include "stagekit/ChewedCapsule.h"

class LionCheckupScene : public LionStage {
public:
    static engine::Scene* scene() { return engine::makeScene<LionCheckupScene>("LionCheckupScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The towel's steps (the stethoscope's and the thermometer's are the checkup tools').
    void ApplyColdTowel();
    void ColdTowelActionCompleted();
    void CapsuleSceneCompleted() { capsule_.CapsuleSceneCompleted(); }

    // State the tests read.
    const stagekit::Stethoscope& stethoscope() const { return stethoscope_; }
    const stagekit::Thermometer& thermometer() const { return thermometer_; }
    const stagekit::Tool& towel() const { return towel_; }
    const stagekit::ChewedCapsule& capsule() const { return capsule_; }
    bool towelUsable() const { return towelUsable_; }
    engine::Sprite* redForehead() const { return redForehead_; }
    engine::Sprite* towelOnForehead() const { return towelOnForehead_; }
    engine::Sprite* column() const { return column_; }

private:
    std::vector<stagekit::Row> layoutRows();
    void toolRows();

    stagekit::Stethoscope stethoscope_;
    stagekit::Thermometer thermometer_;
    stagekit::Tool towel_;
    stagekit::ChewedCapsule capsule_;
    engine::Sprite* scale_ = nullptr;   // the temperature scale and its column, shared by the
    engine::Sprite* column_ = nullptr;  // thermometer and the towel
    engine::Sprite* towelOnForehead_ = nullptr;
    engine::Sprite* foreheadArrow_ = nullptr;
    engine::Sprite* capsulePanel_ = nullptr;
    engine::Sprite* capsuleTick_ = nullptr;
    engine::Sprite* capsuleSprite_ = nullptr;
    engine::Sprite* capsuleArrow_ = nullptr;
    bool towelUsable_ = true;  // false while the towel cools the forehead
};
