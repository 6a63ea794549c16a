// The dress-up screen: every patient dressed in all four categories, choosing again in a ticked
// category and choosing the worn item, the next button's fade-in and the grid close button over
// it, the finish (one star stored at the tap, the flight, touch off until it lands, the badge's
// number after the flight, the end-of-visit buttons and the circling sparkle), the dialog that
// holds back the end-of-visit buttons, home, more apps, next patient and Back.
#include <cmath>

#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/settings.h"
#include "engine/transitions.h"
#include "test_dressup_support.h"

using namespace dressuptest;
using stagetest::sound;

namespace {

// ---------------------------------------------------------------------------------------------
// Every patient

TEST_F(DressupTest, EveryPatientIsDressedInAllFourCategoriesAndTheFourthTickBringsTheNextButton) {
    struct Case {
        int patient;
        float glassesScale;
        const char* voice;  // the file, or its prefix where the voice has two variants
        bool tail;
    };
    // clang-format off
    const Case cases[] = {
        {1, 1.1f, "sounds/cat.mp3", false},           {2, 1.0f, "sounds/poneyhappysound", false},
        {3, 0.85f, "sounds/Lion_Selection.mp3", true}, {4, 0.83f, "sounds/Monkey_Selection.mp3", false},
        {5, 1.1f, "sounds/grinch_aa.mp3", false},      {6, 1.0f, "sounds/poneyhappysound", false},
        {7, 1.0f, "sounds/grinch_aa.mp3", false},
    };
    // clang-format on
    for (const Case& k : cases) {
        SCOPED_TRACE("patient " + std::to_string(k.patient));
        // A fresh scene is opened for each patient. The check for null has to be an ASSERT,
        // because every later line of the pass reads through s.
        DressupScene* s = openFor(k.patient);
        ASSERT_NE(s, nullptr);
        const std::string p = std::to_string(k.patient);
        EXPECT_NE(node("dressupscene/character/" + p + "/2.png"), nullptr);
        EXPECT_EQ(s->tail()->isVisible(), k.tail);

        // Four different item numbers are worn, 2, 3, 4 and 5, so a picture that ended up in the
        // wrong category would show in the file names checked below.
        choose(kShirts, 2);
        choose(kHats, 3);
        choose(kBands, 4);
        EXPECT_EQ(s->nextButton()->getOpacity(), 0) << "three ticks are not enough";
        choose(kGlasses, 5);
        // The wait has to cover both animations: the head must be back at rotation 0 and the
        // button at opacity 255 for the checks further down.
        wait(1.2);  // the last head swing is over, the next button has faded in

        // Each item in its category's picture and parent: hats and glasses on the head, shirts
        // and neckbands on the screen over the body.
        EXPECT_EQ(s->worn(kShirts)->sourceFile(), "dressupscene/shirts/2.png");
        // Hats take their worn picture from the hatsboss folder, while the other three categories
        // use a folder with the category's plain name.
        EXPECT_EQ(s->worn(kHats)->sourceFile(), "dressupscene/hatsboss/3.png");
        EXPECT_EQ(s->worn(kBands)->sourceFile(), "dressupscene/bands/4.png");
        EXPECT_EQ(s->worn(kGlasses)->sourceFile(), "dressupscene/glasses/5.png");
        EXPECT_EQ(s->worn(kHats)->getParent(), s->head());
        EXPECT_EQ(s->worn(kGlasses)->getParent(), s->head());
        EXPECT_EQ(s->worn(kShirts)->getParent(), static_cast<Node*>(s));
        EXPECT_EQ(s->worn(kBands)->getParent(), static_cast<Node*>(s));
        // The items have different parents, so their own positions cannot be compared directly.
        // Box and point are both taken on the screen, and the item's point must fall inside the
        // head or the body.
        EXPECT_TRUE(screenBox(s->head()).containsPoint(onScreen(s->worn(kHats))));
        EXPECT_TRUE(screenBox(s->head()).containsPoint(onScreen(s->worn(kGlasses))));
        EXPECT_TRUE(screenBox(s->body()).containsPoint(onScreen(s->worn(kShirts))));
        EXPECT_TRUE(screenBox(s->body()).containsPoint(onScreen(s->worn(kBands))));
        for (Category c : {kShirts, kHats, kBands, kGlasses}) {
            // The search is by picture file, so a second copy of the same item left in the scene
            // would make this 2.
            EXPECT_EQ(nodes(s->worn(c)->sourceFile()).size(), 1u) << "one item per category";
            EXPECT_TRUE(s->worn(c)->isVisible());
            EXPECT_TRUE(s->tick(c)->isVisible());
            EXPECT_EQ(s->tick(c)->getTag(), 1);
            // The per-patient scale applies to glasses alone. Patient 3, for example, wears them
            // at 0.85 but shirts, hats and neckbands at 1.
            EXPECT_FLOAT_EQ(s->worn(c)->getScale(), c == kGlasses ? k.glassesScale : 1.0f);
        }
        EXPECT_NEAR(s->head()->getRotation(), 0, 1e-3);
        if (k.patient == 6) {  // Lola's head stands on her body's neck point
            // The neck point is given in the body's own coordinates. Converting it to world space
            // makes it comparable with the head's position, wherever the body stands.
            Vec2 neck = s->body()->convertToWorldSpace({207.03516f, 181.58551f});
            EXPECT_NEAR(s->head()->getPositionX(), neck.x, 1e-3);
            EXPECT_NEAR(s->head()->getPositionY(), neck.y, 1e-3);
        }

        EXPECT_EQ(s->nextButton()->getOpacity(), 255);
        // The level sound belongs to the fourth tick and plays once, while the tick sound below
        // plays for every one of the four choices.
        EXPECT_EQ(count(sound("sounds/level complete.mp3")), 1);
        EXPECT_EQ(count(kTickSound), 4);
        // The searched text has no closing quote after the file name, so a prefix matches both
        // variants of a voice. Patients 2 and 6 share a voice, as do 5 and 7, and each still
        // expects 4, so the count has to start anew with every openFor.
        EXPECT_EQ(count("\"op\":\"play\",\"file\":\"" + std::string(k.voice)), 4) << "one voice per item";
        EXPECT_EQ(s->tickCount(), 0) << "the counter starts again after the fourth tick";
    }
}

// ---------------------------------------------------------------------------------------------
// Choosing

TEST_F(DressupTest, ChoosingInATickedCategoryRedressesWithBurstAndJoyButNoTick) {
    DressupScene* s = openFor(1);
    choose(kShirts, 1);
    wait(1.2);
    ASSERT_EQ(s->tickCount(), 1);
    // Counting restarts here, so the first shirt's voice and tick sound are left out and the
    // counts below belong to the second choice alone.
    mark();

    // Opening the grid and tapping the thumbnail are separate steps here, so that the burst and
    // the face can be checked right at the tap, before more time passes.
    openCategory(kShirts);
    tap(centre(s->thumbnail(kShirts, 4)));
    engine::ParticleSystem* burst = s->stageFrame().tickBurst();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->isActive()) << "the burst restarts at the new shirt";
    EXPECT_NEAR(burst->getPositionX(), onScreen(s->worn(kShirts)).x, 1e-3);
    EXPECT_NEAR(burst->getPositionY(), onScreen(s->worn(kShirts)).y, 1e-3);
    EXPECT_TRUE(node("character/lips/1/2.png")->isVisible()) << "the happy face";
    wait(0.3);
    EXPECT_EQ(s->worn(kShirts)->sourceFile(), "dressupscene/shirts/4.png");
    EXPECT_EQ(nodes("dressupscene/shirts/1.png").size(), 0u) << "the old shirt is taken off";
    EXPECT_EQ(count(sound("sounds/cat.mp3")), 1);
    EXPECT_EQ(count(kTickSound), 0);
    EXPECT_EQ(s->tick(kShirts)->getNumberOfRunningActions(), 0) << "the tick does not fly again";
    EXPECT_EQ(s->tickCount(), 1);
    // Choosing closes the grid by itself: 0.3 s after the tap it is back at scale 0 and the dimmer
    // is gone, with no tap on the close button.
    EXPECT_EQ(s->grid(kShirts)->getScale(), 0);
    EXPECT_FALSE(s->dimmer()->isVisible());
}

TEST_F(DressupTest, ChoosingTheWornItemPutsItOnAgainFromScaleZero) {
    DressupScene* s = openFor(3);
    choose(kGlasses, 2);
    wait(1.0);
    ASSERT_FLOAT_EQ(s->worn(kGlasses)->getScale(), 0.85f);

    openCategory(kGlasses);
    tap(centre(s->thumbnail(kGlasses, 2)));
    // The old pair has the same picture as the new one, so a count of 1 shows that it was removed
    // and not merely covered.
    EXPECT_EQ(nodes("dressupscene/glasses/2.png").size(), 1u);
    // The limit is half of the resting scale, 0.425. Had the worn pair simply been left on, its
    // scale would still be 0.85 at this moment.
    EXPECT_LT(s->worn(kGlasses)->getScale(), 0.85f * 0.5f) << "the new pair grows from nothing";
    wait(0.3);
    EXPECT_FLOAT_EQ(s->worn(kGlasses)->getScale(), 0.85f);
    EXPECT_EQ(s->tickCount(), 1);
}

TEST_F(DressupTest, GridsOpenWithABounceUnderTheDimmerAndCloseByTheirButton) {
    DressupScene* s = openFor(5);
    tap(centre(s->categoryButton(kHats)));
    EXPECT_TRUE(s->dimmer()->isVisible());
    wait(0.3);
    // At 0.3 s the grid must be past 0.7 but may still be bouncing, so its exact scale is checked
    // only at 0.7 s, when it rests at 1.
    EXPECT_GT(s->grid(kHats)->getScale(), 0.7f);
    wait(0.4);
    EXPECT_FLOAT_EQ(s->grid(kHats)->getScale(), 1.0f);
    for (Category c : {kShirts, kBands, kGlasses}) EXPECT_EQ(s->grid(c)->getScale(), 0);

    tap(centre(s->gridClose(kHats)));
    wait(0.3);
    EXPECT_EQ(s->grid(kHats)->getScale(), 0);
    EXPECT_FALSE(s->dimmer()->isVisible());
    EXPECT_EQ(s->tickCount(), 0);
    EXPECT_FALSE(s->worn(kHats)->isVisible()) << "closing chooses nothing";

    // Closed again during the opening bounce, the grid stays closed.
    tap(centre(s->categoryButton(kHats)));
    // The grid is closed 0.3 s into its opening. The 0.8 s wait that follows reaches 1.1 s after
    // the opening tap, well past the 0.7 s at which a bounce left running would have brought the
    // grid back to scale 1.
    wait(0.3);
    tap(centre(s->gridClose(kHats)));
    wait(0.8);
    EXPECT_EQ(s->grid(kHats)->getScale(), 0);
}

// ---------------------------------------------------------------------------------------------
// The next button

TEST_F(DressupTest, TheNextButtonIgnoresTouchesUntilFullyFadedIn) {
    DressupScene* s = openFor(2);
    dressAll();
    wait(0.5);
    mark();
    // These two checks make sure the tap lands in the middle of the fade. At opacity 0 or 255 the
    // lines after it would test something else.
    ASSERT_GT(s->nextButton()->getOpacity(), 0);
    ASSERT_LT(s->nextButton()->getOpacity(), 255);
    tap(centre(s->nextButton()));
    EXPECT_EQ(count(kStarsWrite), 0);
    EXPECT_EQ(s->greatJobDialog()->getScale(), 0);
    // Together with the 0.5 s before, this makes 1.1 s, when the fade is over and the same tap is
    // accepted.
    wait(0.6);
    tap(centre(s->nextButton()));
    EXPECT_EQ(count(kStarsWrite), 1);
    EXPECT_EQ(s->nextButton()->getOpacity(), 0) << "pressed once, the button is gone for good";
}

TEST_F(DressupTest, AnOpenGridsCloseButtonWinsOverTheNextButtonUnderIt) {
    DressupScene* s = openFor(1);
    dressAll();
    // The next button must be fully faded in first. While it fades it ignores touches anyway, and
    // the close button would win without any contest.
    wait(1.1);
    openCategory(kBands);
    engine::Rect next = screenBox(s->nextButton()), close = screenBox(s->gridClose(kBands));
    ASSERT_TRUE(next.intersectsRect(close));
    // This is the middle of the area the two boxes share: the larger of the left edges and the
    // smaller of the right edges, halved, and the same for y. With boxes from 400 to 600 and from
    // 550 to 650, x would be (550 + 600) / 2 = 575.
    Vec2 both{(std::max(next.minX(), close.minX()) + std::min(next.maxX(), close.maxX())) / 2,
              (std::max(next.minY(), close.minY()) + std::min(next.maxY(), close.maxY())) / 2};
    mark();
    tap(both);
    wait(0.3);
    EXPECT_EQ(s->grid(kBands)->getScale(), 0);
    EXPECT_EQ(count(kStarsWrite), 0);
    // Pressing the button drops its opacity to 0, so 255 shows that the tap did not reach it.
    EXPECT_EQ(s->nextButton()->getOpacity(), 255);

    tap(both);  // with the grid closed the same point is the next button's
    EXPECT_EQ(count(kStarsWrite), 1);
}

// ---------------------------------------------------------------------------------------------
// The finish and the star

TEST_F(DressupTest, FinishingStoresOneStarAtOnceAndTheBadgeShowsItWhenTheStarLands) {
    DressupScene* s = openFor(1);
    // With nothing stored the badge starts at 2, which is why the finish stores 3.
    ASSERT_EQ(s->starNumber()->getString(), "2");
    dressAll();
    wait(1.1);
    mark();
    tap(centre(s->nextButton()));
    // Checked before any time passes: the star is stored by the tap itself, so leaving during the
    // flight cannot lose it.
    EXPECT_EQ(count("\"type\":\"settings\",\"key\":\"stars\",\"value\":3"), 1) << "no stored count: 2 + 1";
    EXPECT_EQ(count(kCheer), 1);
    EXPECT_TRUE(s->dimmer()->isVisible());
    EXPECT_FALSE(s->isTouchEnabled());

    wait(1.0);
    // The end-of-visit buttons: camera and paint up, categories down, next patient and the
    // sparkle instead of more apps.
    EXPECT_FLOAT_EQ(s->cameraButton()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(s->paintButton()->getScale(), 1.0f);
    for (Category c : {kShirts, kHats, kBands, kGlasses}) EXPECT_EQ(s->categoryButton(c)->getScale(), 0);
    EXPECT_TRUE(s->nextPatientButton()->isVisible());
    EXPECT_FALSE(s->moreAppsButton()->isVisible());
    EXPECT_FLOAT_EQ(s->greatJobDialog()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(s->starBadge()->getScale(), 1.0f);
    EXPECT_EQ(nodes("selectionscene/characterunlock/star_for particle.png").size(), 0u) << "the star comes at 1.5 s";

    wait(2.5);  // 3.5 s after the tap: the star is still on its way
    EXPECT_EQ(nodes("selectionscene/characterunlock/star_for particle.png").size(), 1u);
    EXPECT_EQ(s->starNumber()->getString(), "2");
    EXPECT_FALSE(s->isTouchEnabled());
    // This makes 3.9 s since the tap. The star therefore lands between 3.5 and 3.9 s, and that is
    // when the badge changes and touch comes back on; other tests here wait 3.9 s or more for the
    // same reason.
    wait(0.4);
    EXPECT_EQ(s->starNumber()->getString(), "3");
    EXPECT_TRUE(s->isTouchEnabled());
    // The four tick sounds from dressing came before mark(), so the one counted here is the
    // landing.
    EXPECT_EQ(count(kTickSound), 1) << "the chime as the star lands";
    EXPECT_EQ(count(kStarsWrite), 1) << "the flight stores nothing";
}

TEST_F(DressupTest, AStoredCountGrowsByOne) {
    // The count is stored before the scene opens, because the badge already has to show it on
    // opening. A stored 9 replaces the starting value of 2.
    engine::SettingsStore::instance().setIntegerForKey("stars", 9);
    DressupScene* s = openFor(4);
    EXPECT_EQ(s->starNumber()->getString(), "9");
    finish();
    wait(4.0);
    EXPECT_EQ(engine::SettingsStore::instance().getIntegerForKey("stars", 0), 10);
    EXPECT_EQ(s->starNumber()->getString(), "10");
}

TEST_F(DressupTest, TouchesDuringTheFlightAreIgnoredTheDialogThenClosesByThanksOrClose) {
    for (bool byThanks : {true, false}) {
        SCOPED_TRACE(byThanks ? "thanks" : "close");
        DressupScene* s = openFor(7);
        finish();
        // One second in, the dialog stands at full scale but the star has not landed, so the taps
        // below reach buttons that are in place while touch is still off.
        wait(1.0);
        mark();
        Node* button = byThanks ? s->thanksButton() : s->dialogCloseButton();
        tap(centre(button));
        tap(centre(s->homeButton()));
        tap(centre(s->nextPatientButton()));
        wait(0.3);
        EXPECT_FLOAT_EQ(s->greatJobDialog()->getScale(), 1.0f);
        EXPECT_EQ(count("\"op\":\"play\""), 0) << "no button reacts during the flight";
        EXPECT_EQ(count("\"type\":\"host\""), 0);

        // 1.0 + 0.3 + 2.6 s comes to 3.9 s after the finish, the point at which touch is on again.
        wait(2.6);  // the star has landed
        ASSERT_TRUE(s->isTouchEnabled());
        mark();
        tap(centre(button));
        EXPECT_EQ(count(sound("fruitsminigame/btnsound.mp3")), 1);
        EXPECT_FALSE(s->dimmer()->isVisible());
        wait(0.3);
        EXPECT_EQ(s->greatJobDialog()->getScale(), 0);
        EXPECT_EQ(s->starBadge()->getScale(), 0);
        // Thanks and close both put away just the dialog, its badge and the dimmer. The player
        // stays on the dress-up screen.
        EXPECT_EQ(shownScene(), "DressupScene");
    }
}

// The sparkle follows the point at the top of the turning pivot: a ring around the next-patient
// button, only after the finish.
TEST_F(DressupTest, TheSparkleCirclesTheNextPatientButtonAfterTheFinish) {
    DressupScene* s = openFor(1);
    EXPECT_FALSE(s->sparkle()->isVisible());
    finish();
    Vec2 centreOfRing{59.375114f, 705.272f};
    float radius = -1;
    Vec2 first = s->sparkle()->getPosition();
    // Thirty frames of 1/60 s are half a second. The first frame sets the radius, with -1 standing
    // for not yet measured, and every frame must keep to it within half a point.
    for (int i = 0; i < 30; ++i) {
        driver->frame();
        Vec2 at = s->sparkle()->getPosition();
        float r = std::hypot(at.x - centreOfRing.x, at.y - centreOfRing.y);
        if (radius < 0) radius = r;
        EXPECT_NEAR(r, radius, 0.5f);
    }
    // Without this check a sparkle that sat still at the centre would also keep a constant radius.
    EXPECT_GT(radius, 10);
    // A quarter turn on a ring of radius 10 moves the sparkle by hypot(10, 10), about 14 points,
    // so a distance above 10 fits any radius that passed the check before.
    EXPECT_GT(std::hypot(s->sparkle()->getPositionX() - first.x, s->sparkle()->getPositionY() - first.y), 10)
        << "a quarter turn in half a second";
    EXPECT_TRUE(s->sparkle()->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Leaving

TEST_F(DressupTest, HomeDuringTheWardrobeLeavesForTheMenuWithoutAStar) {
    DressupScene* s = openFor(1);
    choose(kHats, 1);
    mark();
    tap(centre(s->homeButton()));
    // The rating call is made at the tap itself, while the menu is expected only after the 1.1 s
    // wait.
    EXPECT_EQ(count(stagetest::kRating), 1);
    wait(1.1);
    EXPECT_EQ(shownScene(), "MenuScene");
    EXPECT_EQ(count(kStarsWrite), 0);
}

TEST_F(DressupTest, WithTheDialogOpenNextPatientHomeAndMoreAppsDoNothing) {
    DressupScene* s = openFor(1);
    finish();
    wait(3.9);  // the star has landed; the dialog is still open
    ASSERT_TRUE(s->isTouchEnabled());
    mark();
    s->moreAppsButton()->setVisible(true);  // even if it showed, the open dialog holds it back
    // The casts give the braced list a single element type, which the loop needs in order to
    // deduce it from pointers to different button classes.
    for (Node* b : {static_cast<Node*>(s->nextPatientButton()), static_cast<Node*>(s->homeButton()),
                    static_cast<Node*>(s->moreAppsButton())})
        tap(centre(b));
    // 1.1 s is as long as the home button is given elsewhere to reach the menu, so a tap wrongly
    // accepted here would have changed the scene by now.
    wait(1.1);
    EXPECT_EQ(shownScene(), "DressupScene");
    EXPECT_EQ(count("\"type\":\"host\""), 0);
    s->moreAppsButton()->setVisible(false);

    tap(centre(s->thanksButton()));
    wait(0.3);
    mark();
    tap(centre(s->nextPatientButton()));
    EXPECT_EQ(count("\"method\":\"ShowInterstitial\""), 1);
    EXPECT_EQ(count(sound("sounds/btnsound.mp3")), 1);
    // While a transition runs, the director's running scene is the transition object itself. It
    // must be looked at right after the tap, since 0.3 s later the selection scene has taken its
    // place.
    EXPECT_NE(dynamic_cast<engine::TransitionMoveInL*>(engine::Director::instance().getRunningScene()), nullptr);
    wait(0.3);
    EXPECT_EQ(shownScene(), "SelectionScene");
}

TEST_F(DressupTest, AfterTheDialogHomeLeavesForTheMenuWithTheStarKept) {
    DressupScene* s = openFor(6);
    finish();
    wait(3.9);
    tap(centre(s->dialogCloseButton()));
    wait(0.3);
    mark();
    tap(centre(s->homeButton()));
    EXPECT_EQ(count(stagetest::kRating), 1);
    wait(1.1);
    EXPECT_EQ(shownScene(), "MenuScene");
    // The default passed here is 0, so 3 can come only from the stored value: the starting 2 plus
    // the one star.
    EXPECT_EQ(engine::SettingsStore::instance().getIntegerForKey("stars", 0), 3);
}

TEST_F(DressupTest, MoreAppsOpensTheDevelopersPage) {
    DressupScene* s = openFor(2);
    // The button is tapped before the finish, because finishing hides it in favour of the
    // next-patient button.
    tap(centre(s->moreAppsButton()));
    EXPECT_EQ(count(sound("sounds/birthday_candle pick up.mp3")), 1);
    EXPECT_EQ(count("\"args\":[\"Ingame_Moreapps_Btn\"]"), 1);
    EXPECT_EQ(count("\"method\":\"openUrl\",\"args\":[\"" + DressupScene::developerPageAddress + "\"]"), 1);
    EXPECT_EQ(shownScene(), "DressupScene");
}

TEST_F(DressupTest, BackReturnsToTheDressupStoryAtOnce) {
    openFor(5);
    choose(kShirts, 3);
    // No wait follows, so the scene has to be replaced within the back call itself, unlike the
    // home button with its timed change.
    driver->back();
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 4);
    // The picture's path is built from the patient, 5, and the story's scene tag, 4.
    EXPECT_NE(node("storydialogue/5/4.png"), nullptr);
}

}  // namespace
