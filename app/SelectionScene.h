// Patient selection: the seven patients (locked ones wear a price badge), the star balance with
// its plus button, the unlock dialogue (rebuilt on each open), the earn-more popup, home and Back.
// Tapping an unlocked patient opens its visit at stage 1; the rewarded video grants a star with
// the star flight. Owns `characterseleted`, the patient being treated.
#pragma once
#include <vector>

#include "core/GameState.h"
#include "engine/scene.h"
#include "host/ALX.h"

namespace engine {
class Sprite;
class LabelBMFont;
}  // namespace engine

class SelectionScene : public engine::Layer, public ALXAdLoadDelegate {
public:
    // The patient being treated (1..7); 0 while the mini games are played from here.
    static inline int& characterseleted = gamestate::characterseleted;

    static engine::Scene* scene() { return engine::makeScene<SelectionScene>("SelectionScene"); }
    ~SelectionScene() override;
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;
    void keyBackClicked() override;

    void ShowCharacterUnlock(int patient);
    void unlockcharacter(int patient);
    void PlayAnimalSound();
    void LoadLevel();

    // Rewarded video (the host bridge calls these on the rendering thread).
    void didLoadAd(const char* text) override;
    void didFailToLoadAdWithError(int code) override;
    void didWatchedFullVideo() override;
    void Unlockitem();
    void StartStarMovBackAnimation();
    void StarsMoveBackAnimCompleted();

private:
    void buildPatients();
    void buildPanels();
    bool unlockDialogOpen() const;
    bool earnPopupOpen() const;
    void openEarnMorePopup(const char* picture);
    void shrinkUnlockDialog(double seconds);
    void touchPatients(engine::Vec2 p);
    void touchUnlockButton(engine::Vec2 p);
    void startVisit(engine::Vec2 p);
    void leave(engine::Scene* next);  // replaces this screen; a pending LoadLevel then does nothing

    std::vector<engine::Sprite*> patients_;  // in patient order, tag = patient number
    bool patientTapGate_ = true;
    bool visitLoading_ = false;  // a visit is on its way: patient taps are ignored
    int visitPatient_ = 0;       // the patient the pending LoadLevel opens
    bool leaving_ = false;       // this screen has asked to be replaced

    engine::Sprite* home_ = nullptr;
    engine::Sprite* starDisplay_ = nullptr;
    engine::Sprite* plus_ = nullptr;
    engine::LabelBMFont* starCount_ = nullptr;
    engine::Sprite* earnDimmer_ = nullptr;
    engine::Sprite* earnPopup_ = nullptr;
    engine::Sprite* playMiniGames_ = nullptr;
    engine::Sprite* earnClose_ = nullptr;
    engine::Sprite* flightDimmer_ = nullptr;

    // The current unlock dialogue (none until a locked patient is tapped).
    engine::Sprite* unlockDialog_ = nullptr;
    engine::Sprite* unlockDimmer_ = nullptr;
    engine::Sprite* unlockButton_ = nullptr;
    engine::Sprite* unlockClose_ = nullptr;
};
