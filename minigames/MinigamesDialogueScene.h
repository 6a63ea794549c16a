// The mini-game menu: four game cards (catch fruits, whack pets, pop balloons, car racing), the
// home button and the star badge. Home and Back lead back to where the menu was opened from
// (patient selection when `flagselection` is set, else the main menu). A rewarded video watched
// while the menu is up earns a star, stored at once, shown by the star flight afterwards.
#pragma once
#include <vector>

#include "engine/scene.h"
#include "host/ALX.h"

namespace engine {
class Sprite;
class LabelBMFont;
}  // namespace engine

class MinigamesDialogueScene : public engine::Layer, public ALXAdLoadDelegate {
public:
    // The menu was opened from patient selection's offer to earn more stars.
    static bool flagselection;

    static engine::Scene* scene() { return engine::makeScene<MinigamesDialogueScene>("MinigamesDialogueScene"); }
    ~MinigamesDialogueScene() override;
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void keyBackClicked() override;

    // Rewarded video (the host bridge calls these on the rendering thread).
    void didLoadAd(const char* text) override;
    void didFailToLoadAdWithError(int code) override;
    void didWatchedFullVideo() override;
    void Unlockitem();
    void StartStarMovBackAnimation();
    void StarsMoveBackAnimCompleted();

private:
    void leave();

    std::vector<engine::Sprite*> buttons_;  // tags 1..5: the four games, then home
    engine::Sprite* dimmer_ = nullptr;
    engine::Sprite* badge_ = nullptr;
    engine::LabelBMFont* count_ = nullptr;
};
