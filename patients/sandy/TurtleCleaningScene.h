// Sandy's first aid (patient 5, stage 1): she arrives with a bucket stuck on her head, spiders on
// and around her, three splinters and a runny nose. First the spiders are tapped away; then the
// hammer, pliers and tissue panels slide in: the hammer breaks the bucket in three taps of the
// striking hammer, the pliers carry the splinters to the tray that slides in from the left, the
// tissue wipes her nose (pliers and tissue only once the bucket is off). Three ticks bring the
// next button, which leads to the checkup through the story screen.
#pragma once
#include <vector>

#include "stagekit/SlidingTray.h"
#include "stagekit/StageScene.h"
#include "stagekit/TapAwayInsects.h"

class TurtleCleaningScene : public stagekit::StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<TurtleCleaningScene>("TurtleCleaningScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The steps, as the touch handlers and actions call them.
    void killSpiders(engine::Vec2 touch);
    void SpidersGone();
    void ApplyHammer();
    void StrikeBucket();
    void PlayHammerSound();
    void HammerSceneCompleted();
    void removkanta(engine::Vec2 tip);
    void dropkanta(engine::Vec2 tip);
    void wipeNose();
    void tissuecameback();

    // State the tests read.
    size_t spidersLeft() const { return spiders_.left(); }
    const stagekit::TapAwayInsects& spiders() const { return spiders_; }
    int blowCount() const { return blowCount_; }
    bool hammerArmed() const { return hammerArmed_; }
    bool hammerDone() const { return hammerDone_; }
    int splintersRemoved() const { return splinters_.count(); }
    engine::Sprite* bucket() const { return bucket_; }
    engine::Sprite* strikingHammer() const { return strikingHammer_; }

private:
    std::vector<stagekit::Row> layoutRows();
    void toolRows();
    void splinterSteps();
    void showHammerHint();

    stagekit::Tool hammer_, pliers_, tissue_;
    stagekit::TapAwayInsects spiders_;
    engine::Sprite* head_ = nullptr;
    engine::Sprite* tray_ = nullptr;
    engine::Sprite* bucket_ = nullptr;
    engine::Sprite *strikingHammer_ = nullptr, *strikeArrow_ = nullptr;
    engine::Sprite *bucketHint_ = nullptr, *hammerHint_ = nullptr;
    stagekit::SlidingTray splinterTray_;
    stagekit::CarryToTray splinters_;  // the pliers carry the three splinters to the tray
    std::vector<engine::Sprite*> splinterArrows_;
    engine::Sprite* emptyTissueBox_ = nullptr;
    engine::Sprite* noseDrop_ = nullptr;

    int blowCount_ = 0;         // hammer blows on the bucket, 0..3
    bool hammerArmed_ = false;  // the striking hammer waits for a tap
    bool hammerDone_ = false;   // the bucket is off: the pliers and the tissue may be taken
};
