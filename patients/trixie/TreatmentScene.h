// Trixie's treatment (patient 1, stage 3): an injection in her shoulder makes her sleepy; the
// x-ray window then finds the broken bone and opens the bone game board (four bone pieces into
// the arm, then the bandage roller wraps it while the finger holds it), which ends with a
// bandage on her arm; the oxygen mask wakes her. Three ticks bring the next button, which leads
// to the dress-up stage through the story screen with a rotate-and-zoom.
#pragma once
#include <vector>

#include "stagekit/CloseUpBoard.h"
#include "stagekit/SlidingTray.h"
#include "stagekit/StageScene.h"

namespace engine {
class ProgressTimer;
}
class XraySkeleton;

class TreatmentScene : public stagekit::StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<TreatmentScene>("TreatmentScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;

    // This screen's tick also comes back to full opacity (the syringe's pick-up hides it).
    void showtooltick(engine::Sprite* tick);

    // The treatments, as the touch handlers and their timers call them.
    void applyinjection();
    void endinjectionscene();
    void closeeyes();
    void applyboneonbody();
    void applyboneonarm(engine::Sprite* piece);
    void StartBoneMiniGame();
    void ShowBonesTray();
    void ShowTrayBandige();
    void BandigeMiniGameCompleted();
    void ShowCatPlaster();
    void xraysceneended();
    void applymask();
    void MaskSceneCompleted();

    // State the tests read.
    int busyFlag() const { return frame.busy; }
    bool injectionReady() const { return injectionReady_; }
    bool boneFound() const { return boneFound_; }
    bool rollerPhase() const { return rollerPhase_; }
    bool maskReady() const { return maskReady_; }
    bool maskApplied() const { return maskApplied_; }
    size_t trayPiecesLeft() const { return trayPieces_.size(); }
    engine::Sprite* board() const { return board_.board; }
    engine::Sprite* wrappingRoller() const { return wrappingRoller_; }
    const std::vector<engine::ProgressTimer*>& bandageStrips() const { return strips_; }
    XraySkeleton* viewer() const { return viewer_; }

private:
    std::vector<stagekit::Row> rowsBelowViewer();
    std::vector<stagekit::Row> rowsAboveViewer();
    void toolRows();
    void takeSyringe();
    void buildBoard();
    void boardTouchDown(engine::Vec2 touch, engine::Vec2 onBoard);
    void boardTouchMove(engine::Vec2 touch, engine::Vec2 onBoard);
    void boardTouchUp();
    void startSyringePanelPulse();
    void setWrapping(bool running);
    engine::Vec2 trayHome(int tag) const;

    engine::Sprite* body_ = nullptr;
    engine::Sprite* wince_ = nullptr;
    engine::Sprite* armBandage_ = nullptr;
    // Injection.
    stagekit::Tool syringe_;
    engine::Sprite* plunger_ = nullptr;
    engine::Sprite* medicine_ = nullptr;
    engine::Sprite* needleTip_ = nullptr;
    engine::Sprite* injectionSpot_ = nullptr;
    // X-ray: the x-ray tool is its panel; the window follows the finger.
    stagekit::Tool xray_;
    XraySkeleton* viewer_ = nullptr;
    // Oxygen mask.
    stagekit::Tool mask_;
    engine::Sprite* faceMask_ = nullptr;
    engine::Sprite* maskHitBox_ = nullptr;
    // The bone game board and its pieces.
    stagekit::CloseUpBoard board_;
    stagekit::SlidingTray boneTray_;
    engine::Sprite* armSkeleton_ = nullptr;
    engine::ProgressTimer* armSkin_ = nullptr;
    engine::Sprite* xraySweep_ = nullptr;
    engine::Sprite* boneOutline_ = nullptr;
    engine::Sprite* roller_ = nullptr;
    engine::Sprite* wrappingRoller_ = nullptr;
    std::vector<engine::Sprite*> trayPieces_;  // pieces still on the tray
    std::vector<engine::Sprite*> bigPieces_;   // in the arm, by tag 1..4
    std::vector<engine::ProgressTimer*> strips_;

    bool injectionReady_ = true;  // false during the injection's 1 s effect
    bool boneFound_ = false;
    bool rollerPhase_ = true;  // until the roller lies on its start point
    bool maskReady_ = false;   // true once the bandage is on the arm; false while the mask acts
    bool maskApplied_ = false;
};
