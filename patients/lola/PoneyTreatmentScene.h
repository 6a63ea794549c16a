// Lola's treatment (patient 6, stage 3), with Lola as one whole picture: eye drops from the syrup
// bottle's dropper over her left, then her right eye; the magnifier over her mane opens the
// close-up in which eight germs jump out of the hair to be tapped away (the bar counts them); the
// fruit basket brings a tray of three fruits down while she wishes one in a thought bubble, and
// the wished fruit dragged to her mouth is chewed. Three ticks bring the next button, which leads
// to the dress-up story.
#pragma once
#include <vector>

#include "stagekit/ChewedCapsule.h"
#include "stagekit/CloseUpBoard.h"
#include "stagekit/EyeDropper.h"
#include "stagekit/GermGame.h"
#include "stagekit/SlidingTray.h"
#include "stagekit/StageScene.h"

class PoneyTreatmentScene : public stagekit::StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<PoneyTreatmentScene>("PoneyTreatmentScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // The happy reaction restarts the tick burst first.
    void BabyGetshappy() override;

    // Close-up.
    static engine::Vec2 getrandomStartPoint();
    static engine::Vec2 getrandomEndPoint();
    static engine::Vec2 getSmallrandomStartPoint();
    static engine::Vec2 getSmallrandomEndPoint();
    void movetoRandomPoint(engine::Node* germ);
    void moveSmalltoRandomPoint(engine::Node* germ);
    void KillGerms(engine::Vec2 p);
    void GermsMiniGameCompleted();
    void PlayGermsJumpSound();
    // Fruit.
    void ShowRandomThinking();
    void CookieEated();

    // State the tests read.
    int dropsGiven() const { return drops_.dropsGiven(); }
    bool dropInProgress() const { return !drops_.isFree(); }
    engine::Vec2 eyeTarget() const { return drops_.target(); }
    engine::Vec2 maneTarget() const { return maneTarget_; }
    bool magnifierEnabled() const { return magnifierEnabled_; }
    int germsHit() const { return germsHit_; }
    bool wishPending() const { return wishPending_; }
    int wishedFruit() const { return wishedFruit_; }
    engine::Sprite* draggedFruit() const { return draggedFruit_; }
    const std::vector<engine::Sprite*>& germs() const { return germs_.germs(); }
    const std::vector<engine::Sprite*>& trayFruits() const { return trayFruits_; }
    engine::Sprite* bottle() const { return bottle_; }
    engine::Sprite* dropper() const { return dropper_; }
    engine::Sprite* magnifier() const { return magnifier_; }
    engine::Sprite* magnifierPanel() const { return magnifierPanel_; }
    engine::Sprite* closeUp() const { return closeUp_.board; }
    engine::Sprite* maneHair() const { return maneHair_; }
    engine::Sprite* basketPanel() const { return basketPanel_; }
    engine::Sprite* fruitTray() const { return fruitTray_.tray; }
    engine::Sprite* okButton() const { return okButton_; }
    engine::Sprite* bubble() const { return bubble_; }
    engine::Sprite* wishPicture() const { return wishPicture_; }
    engine::Sprite* lips() const { return lips_; }
    engine::Sprite* eyeDropTick() const { return eyeDropTick_; }
    engine::Sprite* magnifierTick() const { return magnifierTick_; }
    engine::Sprite* basketTick() const { return basketTick_; }

private:
    std::vector<stagekit::Row> layoutRows();
    void attachPieces();
    void startGerms();
    // Touch down, step by step.
    bool touchMagnifierPanel(engine::Vec2 p);
    void touchTrayFruits(engine::Vec2 p);
    void touchBasketPanel(engine::Vec2 p);
    void touchOkButton(engine::Vec2 p);
    // Touch move, step by step.
    void dragMagnifier(engine::Vec2 p);
    void dragFruit(engine::Vec2 p);
    void openCloseUp();
    void feedRightFruit();
    void refuseFruit();
    bool closeUpClosed() const { return closeUp_.shut(); }

    stagekit::EyeDropper drops_;       // the dropper over the left, then the right eye
    stagekit::CloseUpBoard closeUp_;   // the mane close-up ...
    stagekit::GermGame germs_;         // ... and its germs
    stagekit::SlidingTray fruitTray_;  // the fruit tray, down from above the top edge
    stagekit::ChewedCapsule chewing_;  // the wished fruit chewed
    engine::Sprite* lola_ = nullptr;
    engine::Sprite* lips_ = nullptr;
    engine::Sprite* openLips_ = nullptr;
    engine::Sprite* eyelids_ = nullptr;
    engine::Sprite* redEyeRight_ = nullptr;
    engine::Sprite* redEyeLeft_ = nullptr;
    engine::Sprite* bottle_ = nullptr;
    engine::Sprite* eyeDropTick_ = nullptr;
    engine::Sprite* bottleOnly_ = nullptr;
    engine::Sprite* dropper_ = nullptr;
    engine::Sprite* eyeArrow_ = nullptr;
    engine::Sprite* maneArrow_ = nullptr;
    engine::Sprite* magnifier_ = nullptr;
    engine::Sprite* magnifierPanel_ = nullptr;
    engine::Sprite* magnifierTick_ = nullptr;
    engine::Sprite* backdrop_ = nullptr;
    engine::Sprite* maneHair_ = nullptr;
    engine::Sprite* basketPanel_ = nullptr;
    engine::Sprite* basketTick_ = nullptr;
    engine::Sprite* okButton_ = nullptr;
    engine::Sprite* bubble_ = nullptr;
    engine::Sprite* wishPicture_ = nullptr;
    engine::Sprite* draggedFruit_ = nullptr;
    engine::Node* thinkingDelay_ = nullptr;  // runs the pending ShowRandomThinking; a new tap cancels it
    std::vector<engine::Sprite*> bigGerms_, smallGerms_, trayFruits_;

    bool magnifierEnabled_ = true;
    engine::Vec2 maneTarget_;
    int germsHit_ = 0;
    bool wishPending_ = false;
    int wishedFruit_ = 0;
    int draggedFruitNumber_ = 0;
};
