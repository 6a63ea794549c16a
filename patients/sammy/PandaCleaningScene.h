// Sammy's first aid (patient 7, stage 1): back from the woods, five spiders dangle and crawl over
// him, and the child taps them away first. Then the tray and three tool panels slide in: the
// plucker pulls the three splinters and drops each on a small tray that slides in from the left,
// the shaver buzzes off the three matted tufts of fur, and the cream tube dabs cream on the five
// bee stings. The germs in his ear wobble throughout (the treatment deals with them). Three ticks
// bring the next button, which leads to the checkup through the story screen.
#pragma once
#include <vector>

#include "stagekit/RubAway.h"
#include "stagekit/SlidingTray.h"
#include "stagekit/StageScene.h"
#include "stagekit/TapAwayInsects.h"

namespace engine {
class ParticleSystem;
}

class PandaCleaningScene : public stagekit::StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<PandaCleaningScene>("PandaCleaningScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The tasks, as the touch handlers call them.
    void shave(engine::Vec2 blade);
    void applycream(engine::Vec2 point, int number);

    // State the tests read.
    const stagekit::TapAwayInsects& spiders() const { return spiders_; }
    int thornsRemoved() const { return thorns_.count(); }
    int tuftsShaved() const { return tuftsShaved_; }
    float creamProgress() const { return creamProgress_; }
    engine::Sprite* currentTuft() const { return currentTuft_; }
    engine::ParticleSystem* furParticle() const { return fur_; }

    static constexpr int kThorns = 3, kTufts = 3, kStings = 5;
    static constexpr int kShaveStep = 3;  // a tuft's strength (its arrow's opacity) lost per move

private:
    std::vector<stagekit::Row> layoutRows();
    void toolRows();
    void spidersGone();
    void carryRules();
    void pluckerLetGo();
    void shaverLetGo();
    void creamLetGo();
    void makeFurParticle();

    stagekit::TapAwayInsects spiders_;
    stagekit::Tool plucker_, shaver_, tube_;
    engine::Sprite* moreApps_ = nullptr;
    engine::Sprite* tray_ = nullptr;
    engine::ParticleSystem* fur_ = nullptr;
    stagekit::SlidingTray thornTray_;
    stagekit::CarryToTray thorns_;  // the splinters, the plucker with one in its tip, the tray's copy
    std::vector<engine::Sprite*> thornArrows_;
    stagekit::RubAway tufts_;  // each tuft's arrow (tag 1) counts down its strength
    std::vector<engine::Sprite*> stings_, stingArrows_;
    std::vector<engine::Sprite*> creamDabs_;

    engine::Sprite* currentTuft_ = nullptr;  // the tuft under the blade; the fur flies while set
    int tuftsShaved_ = 0;                    // reset when the shaver ticks
    float creamProgress_ = 0;
};
