// Screenshots of the dress-up screen for every patient, before and after dressing in all four
// categories, on offscreen GL: each worn item shows where it hangs (inside its own box the
// picture changes), and the finish brings the great-job dialog over the dressed patient.
// Set VETLUMO_SHOT_DIR to keep the pictures (dressup-<patient>-<step>.png) for a look.
#include <string>

#include "app/SelectionScene.h"
#include "app/StoryDialogueScene.h"
#include "dressup/DressupScene.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "shot_support.h"

namespace {

using dressup::Category;
using engine::Rect;
using engine::Vec2;
using shots::centreOf;
using shots::changedShare;
using shots::screenBox;

class DressupShotTest : public shots::ShotTest {
protected:
    DressupShotTest() : ShotTest("vl_dressup_shots") {}

    DressupScene* openFor(int patient) {
        SelectionScene::characterseleted = patient;
        StoryDialogueScene::SCENETAG = 4;
        engine::Director::instance().replaceScene(DressupScene::scene());
        driver->frame();
        engine::Scene* s = engine::Director::instance().getShownScene();
        return s && !s->getChildren().empty() ? dynamic_cast<DressupScene*>(s->getChildren().front()) : nullptr;
    }
};

TEST_F(DressupShotTest, EveryPatientShowsAllFourItemsWhereTheyHang) {
    int hiddenItems = 0;  // items wholly under the head; every other item is checked as seen
    for (int patient = 1; patient <= 7; ++patient) {
        SCOPED_TRACE("patient " + std::to_string(patient));
        DressupScene* s = openFor(patient);
        ASSERT_NE(s, nullptr);
        const std::string prefix = "dressup-" + std::to_string(patient);
        engine::Image plain = shot(prefix + "-1-plain.png");

        // One category open: its board covers the screen under the dimmer.
        tap(centreOf(s->categoryButton(dressup::kHats)));
        driver->wait(0.7);
        engine::Image grid = shot(prefix + "-2-hats-grid.png");
        EXPECT_GT(changedShare(plain, grid, {100, 300, 440, 400}), 0.5f) << "the grid over the patient";

        const int items[dressup::kCategoryCount] = {2, 3, 4, 5};  // shirts, hats, neckbands, glasses
        tap(centreOf(s->thumbnail(dressup::kHats, items[dressup::kHats])));
        driver->wait(0.3);
        for (Category c : {dressup::kShirts, dressup::kBands, dressup::kGlasses}) {
            tap(centreOf(s->categoryButton(c)));
            driver->wait(0.7);
            tap(centreOf(s->thumbnail(c, items[c])));
            driver->wait(0.3);
        }
        driver->wait(1.2);  // the head is upright again, the burst is over, the next button is in
        engine::Image dressed = shot(prefix + "-3-dressed.png");
        for (Category c : {dressup::kShirts, dressup::kHats, dressup::kBands, dressup::kGlasses}) {
            SCOPED_TRACE(s->worn(c)->sourceFile());
            // Shirts and neckbands hang below the head (drawn over them): only their part beside
            // the head shows. Lola's neckband lies wholly under her head.
            bool onHead = s->worn(c)->getParent() == s->head();
            float share = changedShare(plain, dressed, screenBox(s->worn(c)), onHead ? Rect{} : screenBox(s->head()));
            const bool knownHidden = patient == 6 && c == dressup::kBands;  // Lola's neckband, under her head
            if (knownHidden) {
                EXPECT_LT(share, 0) << "listed as hidden under the head, yet part of it shows";
                ++hiddenItems;
            } else {
                EXPECT_GT(share, 0.2f) << "an item that should show is out of view or unchanged";
            }
        }
        EXPECT_GT(changedShare(plain, dressed, screenBox(s->nextButton())), 0.2f) << "the next button";

        tap(centreOf(s->nextButton()));
        driver->wait(1.0);
        engine::Image finished = shot(prefix + "-4-great-job.png");
        EXPECT_GT(changedShare(dressed, finished, screenBox(s->greatJobDialog())), 0.5f) << "the great-job dialog";
    }
    EXPECT_EQ(hiddenItems, 1) << "of the 28 items, exactly the one listed is hidden";
}

}  // namespace
