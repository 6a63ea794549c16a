// The dress-up screen, the last stage of every visit: the selected patient stands in the middle,
// four category buttons open wardrobe grids of six items (shirts, hats, neckbands, glasses), and
// choosing an item dresses the patient and ticks its category. The fourth tick brings the next
// button, which ends the visit: the great-job dialog, one star stored at once and flown into the
// star badge, then the end-of-visit buttons (camera and paint, next patient, home).
// The figure's blink, eye-follow and happy face, the tick flight, the burst, home and Back come
// from the stage kit; the painting canvas, stickers and the photo (dressup/Paint*, StickerStrip,
// PhotoBooth) sit on top of this screen: its touch steps call into them.
#pragma once
#include <string>
#include <vector>

#include "dressup/DressupTables.h"
#include "dressup/Painting.h"
#include "stagekit/StageScene.h"

namespace engine {
class LabelBMFont;
class ParticleSystem;
class Sprite;
}  // namespace engine

class DressupScene : public stagekit::StageScene {
public:
    // The store page listing the maker's games, opened by the more-apps buttons (a setting: the
    // game may replace it; the stage screens with a more-apps button use the same one).
    static inline std::string developerPageAddress = "https://play.example.com/store/apps/developer?id=Tovrel";

    static engine::Scene* scene() { return engine::makeScene<DressupScene>("DressupScene"); }
    void init();

    void ccTouchesBegan(const engine::Touches& touches) override;
    void ccTouchesMoved(const engine::Touches& touches) override;
    void ccTouchesEnded(const engine::Touches& touches) override;
    void update(float dt) override;

    // Putting on item n (1..6) of a category.
    void createshirt(int n) { putOn(dressup::kShirts, n); }
    void createhat(int n) { putOn(dressup::kHats, n); }
    void createband(int n) { putOn(dressup::kBands, n); }
    void createglass(int n) { putOn(dressup::kGlasses, n); }
    // The patient's reactions.
    void BabyGetshappy() override;
    void PlayCatSound() override;
    void rotatehead();
    void RotateTail();
    // The star flight of the reward.
    void StartStarMovBackAnimation();
    void StarsMoveBackAnimCompleted();

    // State the tests read.
    engine::Sprite* worn(dressup::Category c) const { return worn_[c]; }
    engine::Sprite* grid(dressup::Category c) const { return grids_[c]; }
    engine::Sprite* gridClose(dressup::Category c) const { return gridCloses_[c]; }
    engine::Sprite* thumbnail(dressup::Category c, int n) const { return thumbnails_[c][n - 1]; }  // n = 1..6
    engine::Sprite* categoryButton(dressup::Category c) const { return buttons_[c]; }
    engine::Sprite* tick(dressup::Category c) const { return ticks_[c]; }
    engine::Sprite* body() const { return body_; }
    engine::Sprite* head() const { return head_; }
    engine::Sprite* tail() const { return tail_; }
    engine::Sprite* dimmer() const { return dimmer_; }
    engine::Sprite* nextButton() const { return frame.next(); }
    engine::Sprite* homeButton() const { return frame.home(); }
    engine::Sprite* cameraButton() const { return camera_; }
    engine::Sprite* paintButton() const { return paint_; }
    engine::Sprite* nextPatientButton() const { return nextPatient_; }
    engine::Sprite* moreAppsButton() const { return moreApps_; }
    engine::ParticleSystem* sparkle() const { return sparkle_; }
    engine::Sprite* starBadge() const { return badge_; }
    engine::Sprite* greatJobDialog() const { return dialog_; }
    engine::Sprite* thanksButton() const { return thanks_; }
    engine::Sprite* dialogCloseButton() const { return dialogClose_; }
    engine::LabelBMFont* starNumber() const { return starNumber_; }
    int tickCount() const { return frame.tickCount(); }
    float headSwingAngle() const { return headAngle_; }

    // Painting (canvas, stickers, photo)
    void setbrushcolor(int pencil, int shade) { painting_.setbrushcolor(pencil, shade); }
    engine::Color3B generateRandomColor() { return painting_.generateRandomColor(); }
    void PaintCanvas(const engine::Touch& touch) { painting_.PaintCanvas(touch); }
    void SelectPencilShades(int pencil) { painting_.SelectPencilShades(pencil); }
    void ClearCavas() { painting_.ClearCavas(); }
    void takeScreenshot() { painting_.takeScreenshot(); }
    dressup::Painting& painting() { return painting_; }

private:
    void buildPainting();
    dressup::Painting painting_;

private:
    void buildLayout();
    std::vector<stagekit::Row> figureRows() const;
    std::vector<stagekit::Row> wardrobeRows() const;
    std::vector<stagekit::Row> endOfVisitRows() const;
    std::vector<stagekit::Row> rewardRows() const;
    void pickUpNodes();
    void buildEffects();

    // Touch-down steps of the wardrobe and the end of the visit.
    bool dialogOpen() const;
    void touchGreatJobDialog(engine::Vec2 p);
    void closeGreatJobDialog();
    void touchNextButton(engine::Vec2 p);
    bool onOpenGridClose(engine::Vec2 p) const;
    void finishWardrobe();
    void touchNextPatientButton(engine::Vec2 p);
    void nextPatient();
    void touchHomeButton(engine::Vec2 p);
    void touchMoreAppsButton(engine::Vec2 p);
    void moreApps();
    void touchGrids(engine::Vec2 p);
    void touchCategoryButtons(engine::Vec2 p);

    void chooseItem(dressup::Category c, int n);
    void putOn(dressup::Category c, int n);
    void openGrid(dressup::Category c);
    void closeGrid(dressup::Category c);
    engine::Vec2 headPoint(const stagekit::Place& place) const;
    int swingSign();  // +1 or -1 from one draw of rand()

    engine::Sprite* body_ = nullptr;
    engine::Sprite* head_ = nullptr;
    engine::Sprite* tail_ = nullptr;
    engine::Sprite* dimmer_ = nullptr;
    engine::Sprite* worn_[dressup::kCategoryCount] = {};
    engine::Sprite* grids_[dressup::kCategoryCount] = {};
    engine::Sprite* gridCloses_[dressup::kCategoryCount] = {};
    engine::Sprite* buttons_[dressup::kCategoryCount] = {};
    engine::Sprite* ticks_[dressup::kCategoryCount] = {};
    engine::Sprite* thumbnails_[dressup::kCategoryCount][dressup::kItemsPerCategory] = {};

    engine::Sprite* camera_ = nullptr;
    engine::Sprite* paint_ = nullptr;
    engine::Sprite* nextPatient_ = nullptr;
    engine::Sprite* moreApps_ = nullptr;
    engine::Sprite* watermark_ = nullptr;
    engine::Sprite* flash_ = nullptr;
    engine::Sprite* pivot_ = nullptr;
    engine::Sprite* circlingPoint_ = nullptr;
    engine::ParticleSystem* sparkle_ = nullptr;

    engine::Sprite* badge_ = nullptr;
    engine::LabelBMFont* starNumber_ = nullptr;
    engine::Sprite* dialog_ = nullptr;
    engine::Sprite* thanks_ = nullptr;
    engine::Sprite* dialogClose_ = nullptr;

    float headAngle_ = 10;  // the last head swing, +10 or -10 degrees
};
