// The stage kit on a bare test screen that takes any screen's row of values: the task tick
// (flight, counter, the next button's arrival and its restart), the next and home buttons per
// row, the panel pop-in, and the patient figure (talking loop, eye-follow and return, blink loop,
// happy reaction with a second call, the voice restarting the burst).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "engine/transitions.h"
#include "stagekit/StageScene.h"
#include "test_stagekit_support.h"

using engine::Node;
using engine::Sprite;
using engine::Vec2;
using namespace stagekit;

namespace {

// A stage screen with nothing of its own: the frame, the figure the row asks for and six tool
// panels with their ticks; the next and home buttons answer in both touch phases as the row says.
class KitScreen : public StageScene {
public:
    // Static because the scene factory takes no arguments: the row has to be set before the scene
    // is made, since init reads it. The value carries over from one test to the next, so openRow
    // sets it anew.
    static inline std::string row = "CleaningScene";
    static engine::Scene* scene() { return engine::makeScene<KitScreen>("KitScreen"); }

    void init() {
        // Must come first: the choice of figure and the eye whites below depend on the row and
        // patient that this selects.
        beginStage(row);
        std::vector<Row> rows = {backgroundRow("cleaningscene/bg.jpg"), bannerRow()};
        // A single-piece figure brings its own placed rows. The other shape gets round coordinates
        // here, good enough for a bare screen, with eye whites chosen by the row and the patient.
        std::vector<Row> figureRows = stage().shape == FigureShape::SinglePiece
                                          ? trixieFigureRows()
                                          : twoPieceFigureRows({.body = {320, 330},
                                                                .head = {213, 200},
                                                                .eyeAnchor = {213, 250},
                                                                .eyeWhites = {213, 250},
                                                                .eyelids = {213, 250},
                                                                .lips = {213, 120},
                                                                .happyLips = {213, 120},
                                                                .whites = eyeWhitesFor(stage(), patient())});
        rows.insert(rows.end(), figureRows.begin(), figureRows.end());
        rows.push_back(trayRow("tray", "cleaningscene/pugdog/tray_cleaning.png"));
        // Six panels in one line, from x = 60 to x = 60 + 104 * 5 = 580, which fits the 640 width.
        // Each tick names its panel's id, so its place is relative to that panel and its landing
        // can make that panel pop.
        for (int i = 0; i < 6; ++i) {
            std::string id = "panel" + std::to_string(i);
            rows.push_back({id, "cleaningscene/pugdog/towel_dirt_panel.png", at(60.0f + 104 * i, 80), "", 1});
            rows.push_back(tickRow("tick" + std::to_string(i), id, 67.57214f, 10.808762f, 1));
        }
        rows.push_back(homeRow(1));
        rows.push_back(nextRow(1));
        for (Row& r : barRows()) rows.push_back(r);
        buildStage(rows);
        // The sprites exist once buildStage has run, so the lists are fetched after it, by the
        // same id stems numbered 0 to 5. The index of a tick is therefore also the index of its
        // panel.
        ticks = layout.list("tick", 6);
        panels = layout.list("panel", 6);
        finishStage();
    }
    void ccTouchesBegan(const engine::Touches& t) override {
        // The next button is offered the touch in both phases, each time with the phase named, and
        // the row decides which one counts. The home button is offered the touch down alone.
        frame.tryNextButton(t[0]->getLocation(), NextOn::TouchDown);
        frame.tryHomeButton(t[0]->getLocation());
    }
    void ccTouchesMoved(const engine::Touches& t) override { figure.followTouch(t[0]->getLocation()); }
    void ccTouchesEnded(const engine::Touches& t) override {
        figure.returnEyes();
        frame.tryNextButton(t[0]->getLocation(), NextOn::TouchUp);
    }
    void popIn() { frame.popInPanels(panels); }
    void stopTalking() { figure.stopTalking(); }

    std::vector<Sprite*> ticks, panels;
};

class KitTest : public stagetest::StageTest {
protected:
    // Row and patient are both set before the scene is built. The patient is a request: the
    // screens of patients 2 to 7 replace it with their own, while the dress-up screen keeps it.
    KitScreen* openRow(const std::string& row, int patient = 1) {
        KitScreen::row = row;
        SelectionScene::characterseleted = patient;
        return open<KitScreen>(KitScreen::scene());
    }
    // Gives null when the screen has no such node, as casting a null pointer yields null. One test
    // below relies on that to show that a row has no burst.
    engine::ParticleSystem* burst() const {
        return dynamic_cast<engine::ParticleSystem*>(node("dressupscene/particle_texture.plist"));
    }
    Node* next() const { return node("cleaningscene/nextbtn.png"); }
    Node* home() const { return node("dressupscene/homebtn.png"); }
    // Ticks the first n panels of the screen and lets their flights end.
    void tickPanels(KitScreen* s, int n) {
        // All flights start in the same frame, so one wait covers them: 1.0 s of flight and 0.2 s
        // of panel pop fit within 1.3 s. There are six ticks, so n may be at most 6.
        for (int i = 0; i < n; ++i) s->showtooltick(s->ticks[size_t(i)]);
        wait(1.3);
    }
};

// ---------------------------------------------------------------------------------------------
// The task tick

TEST_F(KitTest, TheTickSpinsFromTheScreenCentreHomeAndThePanelPopsAsItLands) {
    KitScreen* s = openRow("CleaningScene");
    // The third panel stands at x = 60 + 104 * 2 = 268, near the bottom, so a start at the
    // screen's centre is clearly away from the tick's home.
    Sprite* tick = s->ticks[2];
    Sprite* panel = s->panels[2];
    // Saved before the flight, because showing the tick moves it at once. It is in the panel's
    // space, so it is compared with the tick's own position and not with the point on the screen.
    Vec2 home = tick->getPosition();
    s->showtooltick(tick);
    EXPECT_TRUE(tick->isVisible());
    EXPECT_EQ(tick->getTag(), 1);
    Vec2 start = onScreen(tick);
    EXPECT_NEAR(start.x, 320, 0.01);
    EXPECT_NEAR(start.y, 480, 0.01);

    // The spin ends at 0.9 s, at 3 * 359 = 1077 degrees, a little before the landing at 1.0 s. The
    // panel then grows to 1.05 by 1.1 s and is back to 1 by 1.2 s.
    wait(0.9);
    EXPECT_NEAR(tick->getRotation(), 3 * 359.0f, 0.01) << "three turns of 359 degrees";
    wait(0.1);
    EXPECT_NEAR(tick->getPositionX(), home.x, 0.01);
    EXPECT_NEAR(tick->getPositionY(), home.y, 0.01);
    EXPECT_NEAR(panel->getScale(), 1.0f, 0.001) << "the panel waits for the landing";
    wait(0.1);
    EXPECT_NEAR(panel->getScale(), 1.05f, 0.001);
    wait(0.1);
    EXPECT_NEAR(panel->getScale(), 1.0f, 0.001);
    EXPECT_TRUE(tick->isVisible()) << "ticks stay";
}

// Exactly the N-th distinct tick brings the next button; the count then restarts, so another N
// distinct ticks bring it again. A tick shown twice counts once.
TEST_F(KitTest, TheNthDistinctTickBringsTheNextButtonAndTheCountRestarts) {
    struct Case {
        const char* row;
        int needed;
    };
    // Needing 2, 3 and 4 ticks, six distinct ticks bring the button 3, 2 and 1 times. The last row
    // leaves two ticks over, which shows the count running on after its restart.
    for (Case c : {Case{"TurtleTreatmentScene", 2}, Case{"GirafeCleaningScene", 3}, Case{"LionCheckupScene", 4}}) {
        SCOPED_TRACE(c.row);
        KitScreen* s = openRow(c.row);
        int brought = 0;
        for (int i = 0; i < 6; ++i) {
            mark();
            s->showtooltick(s->ticks[size_t(i)]);
            // No time passes between these calls, so the counting and both sounds belong to the
            // call itself and not to the landing. A repeated tick must add neither a sound nor a
            // count.
            s->showtooltick(s->ticks[size_t(i)]);  // already shown: nothing
            EXPECT_EQ(count(stagetest::sound("sounds/task complete task.mp3")), 1) << "tick " << i;
            // With 4 needed, the tick at index 3 gives (3 + 1) % 4 = 0: it brings the button and
            // the count reads 0 again at once. Indexes 4 and 5 then give 1 and 2.
            bool brings = (i + 1) % c.needed == 0;
            EXPECT_EQ(count(stagetest::sound("sounds/level complete.mp3")), brings ? 1 : 0) << "tick " << i;
            brought += brings;
            EXPECT_EQ(s->stageFrame().tickCount(), (i + 1) % c.needed);
        }
        EXPECT_EQ(brought, 6 / c.needed);
    }
}

TEST_F(KitTest, TicksRestartTheBurstOrBringTheHappyReactionAsTheRowSays) {
    // Trixie's screens restart the burst; Sandy's leave it to the screen.
    KitScreen* s = openRow("CleaningScene");
    ASSERT_NE(burst(), nullptr);
    EXPECT_FALSE(burst()->isActive());
    s->showtooltick(s->ticks[0]);
    EXPECT_TRUE(burst()->isActive());

    s = openRow("TurtleCleaningScene");
    s->showtooltick(s->ticks[0]);
    // One frame is let through so that a burst started with a frame's delay would be seen as well.
    driver->frame();
    EXPECT_FALSE(burst()->isActive());
    EXPECT_EQ(burst()->getPositionY(), 425) << "Sandy's burst sits lower";

    // Buddy's ticks call the happy reaction; his voice restarts the burst 0.2 s later.
    s = openRow("LionCleaningScene");
    s->showtooltick(s->ticks[0]);
    // The happy lips appear within a frame, but the burst is still off: on this row it comes with
    // the voice, not with the tick. Waiting 0.25 s passes the voice's 0.2 s delay.
    driver->frame();
    EXPECT_TRUE(node("character/lips/3/2.png")->isVisible());
    EXPECT_FALSE(burst()->isActive());
    wait(0.25);
    EXPECT_EQ(count(stagetest::sound("sounds/Lion_Selection.mp3")), 1);
    EXPECT_TRUE(burst()->isActive());

    // No burst at all on Luna's first aid.
    openRow("GirafeCleaningScene");
    EXPECT_EQ(burst(), nullptr);
}

TEST_F(KitTest, SammysTreatmentLogsEveryCountedTick) {
    KitScreen* s = openRow("PandaTreatmentScene", 7);
    s->showtooltick(s->ticks[0]);
    s->showtooltick(s->ticks[1]);
    // The repeated tick must log nothing. The last check counts by the text before the number, so
    // a third line with any number would be caught too.
    s->showtooltick(s->ticks[1]);
    EXPECT_EQ(count("tick count = 1"), 1);
    EXPECT_EQ(count("tick count = 2"), 1);
    EXPECT_EQ(count("tick count = "), 2);
}

TEST_F(KitTest, PanelsPopInHalfASecondApart) {
    KitScreen* s = openRow("CleaningScene");
    s->popIn();
    // The first panel starts at once and the others stay at scale 0 until their turn. Starts fall
    // at 0, 0.5 and so on up to 2.5 s, so all six sounds have played at 3.0 s and the last panel
    // has had its half second to reach full size.
    driver->frame();
    EXPECT_EQ(count(stagetest::sound("sounds/bubleblow.mp3")), 1);
    EXPECT_EQ(s->panels[1]->getScale(), 0);
    wait(0.5);
    EXPECT_NEAR(s->panels[0]->getScale(), 1.0f, 0.001);
    EXPECT_EQ(count(stagetest::sound("sounds/bubleblow.mp3")), 2);
    wait(2.5);
    EXPECT_EQ(count(stagetest::sound("sounds/bubleblow.mp3")), 6);
    EXPECT_NEAR(s->panels[5]->getScale(), 1.0f, 0.001);
}

// ---------------------------------------------------------------------------------------------
// Next and home

TEST_F(KitTest, TheNextButtonAnswersOnlyAtFullOpacityInItsRowsPhase) {
    // The columns give the touch phase that the row obeys, the transition into the story, the
    // stage number expected afterwards when starting from 1, and whether the button is made
    // transparent on leaving.
    struct Case {
        const char* row;
        int patient;
        NextOn phase;
        const char* transition;  // "" = none
        int stageAfter;
        bool goesDark;
    };
    const Case cases[] = {
        {"CleaningScene", 1, NextOn::TouchUp, "", 2, false},
        {"TreatmentScene", 1, NextOn::TouchUp, "rotozoom", 4, false},
        {"GirafeCleaningScene", 2, NextOn::TouchDown, "slide", 2, true},
        {"LionCheckupScene", 3, NextOn::TouchDown, "slide", 3, false},
        {"PoneyTreatmentScene", 6, NextOn::TouchDown, "rotozoom", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Reset for each case, since leaving by the next button changes it and the check after the
        // tap is on its absolute value.
        StoryDialogueScene::SCENETAG = 1;
        KitScreen* s = openRow(c.row, c.patient);
        // The button already has its place while it is invisible, so the point can be taken now
        // and tapped before, during and after the fade.
        Vec2 at = onScreen(next());
        tap(at);
        EXPECT_EQ(shownScene(), "KitScreen") << "not shown yet";
        // All but one of the needed ticks come from the front of the list and the last one is tick
        // 5, so it is distinct as long as a row needs no more than six. The earlier flights have
        // ended, and the fade is timed from the last tick alone.
        tickPanels(s, s->stage().ticksNeeded - 1);
        s->showtooltick(s->ticks[5]);
        // The fade takes about a second: at 0.93 s the opacity is near 0.93 * 255 = 237, visibly
        // there but still refusing the tap. A further 0.1 s completes it at 255.
        wait(0.93);
        ASSERT_GT(next()->getOpacity(), 230);
        tap(at);
        EXPECT_EQ(shownScene(), "KitScreen") << "still fading in";
        wait(0.1);
        ASSERT_EQ(next()->getOpacity(), 255);

        // The other phase does nothing; the row's phase leaves for the story.
        if (c.phase == NextOn::TouchDown) {
            // A lone touch up stands for the wrong phase on a touch-down row. For a touch-up row
            // the wrong phase is checked below, between the down and the up.
            up(at);
            EXPECT_EQ(shownScene(), "KitScreen");
        }
        // Kept now because the running scene changes on leaving, and the button's opacity is read
        // after that.
        Node* button = next();
        mark();
        down(at);
        if (c.phase == NextOn::TouchUp) {
            EXPECT_EQ(shownScene(), "KitScreen");
            up(at);
        }
        EXPECT_EQ(shownScene(), "StoryDialogueScene");
        EXPECT_EQ(StoryDialogueScene::SCENETAG, c.stageAfter);
        EXPECT_EQ(count(stagetest::sound("sounds/btnsound.mp3")), 1);
        engine::Scene* running = engine::Director::instance().getRunningScene();
        // The running scene is the transition itself while one is under way. A plain scene matches
        // neither cast and gives the empty string, which stands for a direct change.
        std::string transition = dynamic_cast<engine::TransitionSlideInR*>(running)   ? "slide"
                                 : dynamic_cast<engine::TransitionRotoZoom*>(running) ? "rotozoom"
                                                                                      : "";
        EXPECT_EQ(transition, c.transition);
        // The button is read just when there was a transition, which keeps the leaving scene alive
        // while it runs. After a direct change the pointer must not be followed.
        if (c.transition[0]) {
            EXPECT_EQ(button->getOpacity(), c.goesDark ? 0 : 255);
        }
        // Lets the transition finish, so the next case opens its screen from a settled state.
        wait(1.1);
    }
}

TEST_F(KitTest, TheHomeButtonDoesWhatItsRowSaysThenFadesToTheMenu) {
    struct Case {
        const char* row;
        int patient;
        bool rating, stopsEffects, buttonSound;
    };
    const Case cases[] = {
        {"CleaningScene", 1, true, false, false},
        {"GirafeCleaningScene", 2, false, true, true},
        {"LionCleaningScene", 3, true, true, false},
        {"MonkeyCleaningScene", 4, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        openRow(c.row, c.patient);
        // Set to 1 so that the last check can show the difference from the next button: going to
        // the menu does not advance the stage.
        StoryDialogueScene::SCENETAG = 1;
        mark();
        const Vec2 at = onScreen(home());
        // The rating request, the stopping of effects and the button sound are all counted right
        // after the touch down. The fade has also begun by then, so the touch up that follows
        // plays no part in leaving.
        down(at);
        EXPECT_EQ(count(stagetest::kRating), c.rating ? 1 : 0);
        EXPECT_EQ(count(stagetest::kStopAll), c.stopsEffects ? 1 : 0);
        EXPECT_EQ(count(stagetest::sound("sounds/btnsound.mp3")), c.buttonSound ? 1 : 0);
        EXPECT_NE(dynamic_cast<engine::TransitionFade*>(engine::Director::instance().getRunningScene()), nullptr);
        up(at);
        wait(1.1);
        EXPECT_EQ(shownScene(), "MenuScene");
        EXPECT_EQ(StoryDialogueScene::SCENETAG, 1);
    }
}

// Trixie's screens test the home button even while it is hidden; the others only while shown.
TEST_F(KitTest, AHiddenHomeButtonAnswersOnTrixiesScreensOnly) {
    for (auto [row, patient, answers] :
         {std::tuple{"CleaningScene", 1, true}, std::tuple{"TurtleCheckupScene", 5, false}}) {
        SCOPED_TRACE(row);
        openRow(row, patient);
        // A hidden node keeps its place, so the tap below still lands where the button would be.
        home()->setVisible(false);
        tap(onScreen(home()));
        // Gives a fade to the menu time to finish before the scene is named. On the row that
        // refuses, the same wait shows that nothing was merely late.
        wait(1.1);
        EXPECT_EQ(shownScene(), answers ? "MenuScene" : "KitScreen");
    }
}

TEST_F(KitTest, BackLeavesForTheStoryAtOnce) {
    openRow("MonkeyTreatmentScene", 4);
    StoryDialogueScene::SCENETAG = 3;
    // No wait follows: the story is the shown scene straight after the call, and the stage number
    // stays at 3, so back returns to the same stage.
    driver->back();
    EXPECT_EQ(shownScene(), "StoryDialogueScene");
    EXPECT_EQ(StoryDialogueScene::SCENETAG, 3);
}

// Stage screens of patients 2 to 7 take their own patient whatever was selected.
TEST_F(KitTest, OtherPatientsScreensSelectTheirOwnPatient) {
    // Patient 1 is asked for and 7 is found, both in the selection and in the picture loaded for
    // the figure. The replacement is written to the shared selection, so later screens see it too.
    openRow("PandaCheckupScene", 1);
    EXPECT_EQ(SelectionScene::characterseleted, 7);
    EXPECT_NE(node("dressupscene/character/7/2.png"), nullptr);
    openRow("DressupScene", 4);
    EXPECT_EQ(SelectionScene::characterseleted, 4) << "the dress-up screen shows the selected patient";
}

// ---------------------------------------------------------------------------------------------
// The figure

// The touch up's stop: shown lips stop talking where they are; hidden lips keep what they run.
TEST_F(KitTest, TheTalkingStopsOnlyOnShownLips) {
    KitScreen* s = openRow("MonkeyCleaningScene", 4);
    Node* lips = s->patientFigure().pieces().lips;
    s->LipsStartBlink();
    // Three frames end the loop's first step, which for this row brings the lips to 1.05 in
    // height. Were the loop still alive after the stop, three more frames would take them on to
    // 1.1.
    driver->frames(3);
    s->stopTalking();
    EXPECT_EQ(lips->getNumberOfRunningActions(), 0);
    driver->frames(3);
    EXPECT_NEAR(lips->getScaleY(), 1.05f, 1e-4) << "stopped where it was";
    EXPECT_TRUE(lips->isVisible());

    s->LipsStartBlink();
    // The lips are hidden after the loop starts because starting it would show them again on this
    // row. Stopping then finds hidden lips and leaves their actions alone.
    lips->setVisible(false);
    s->stopTalking();
    EXPECT_GT(lips->getNumberOfRunningActions(), 0);
}

TEST_F(KitTest, TheTalkingLoopUsesTheRowsScales) {
    struct Case {
        const char* row;
        int patient;
        bool talks;
        ScaleStep first, second;
        bool logs;
    };
    // The two scale pairs are the ends of the loop's steps. The last two rows have no talking at
    // all, so their pairs stay empty and are not looked at.
    const Case cases[] = {
        {"CleaningScene", 1, true, {1.0f, 0.9f}, {1.0f, 1.0f}, false},
        {"LionTreatmentScene", 3, true, {1.0f, 0.95f}, {1.0f, 1.0f}, true},
        {"MonkeyCleaningScene", 4, true, {1.1f, 1.05f}, {1.1f, 1.1f}, true},
        {"MonkeyCheckupScene", 4, true, {1.0f, 1.05f}, {1.0f, 1.0f}, true},
        {"PandaCheckupScene", 7, true, {1.0f, 0.9f}, {1.0f, 1.0f}, true},
        {"GirafeCheckupScene", 2, false, {}, {}, false},
        {"TreatmentScene", 1, false, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        KitScreen* s = openRow(c.row, c.patient);
        Node* lips = s->patientFigure().pieces().lips;
        // Hidden beforehand to find out whether the call itself shows the lips. On patient 1's
        // talking row they remain hidden although the loop runs on them, so visibility is no sign
        // of talking.
        lips->setVisible(false);
        s->LipsStartBlink();
        EXPECT_EQ(lips->isVisible(), c.talks && c.logs) << "only the other patients' lips are shown first";
        EXPECT_EQ(count("LipsStartBlink called ...................."), c.logs ? 1 : 0);
        if (!c.talks) {
            EXPECT_EQ(lips->getNumberOfRunningActions(), 0);
            continue;
        }
        // Each step lasts three frames, so the checks fall on the ends of steps one, two and
        // three. The third matches the first, which shows the loop repeating rather than stopping
        // after one round.
        driver->frames(3);
        EXPECT_NEAR(lips->getScaleX(), c.first.x, 1e-4);
        EXPECT_NEAR(lips->getScaleY(), c.first.y, 1e-4);
        driver->frames(3);
        EXPECT_NEAR(lips->getScaleX(), c.second.x, 1e-4);
        EXPECT_NEAR(lips->getScaleY(), c.second.y, 1e-4);
        driver->frames(3);
        EXPECT_NEAR(lips->getScaleY(), c.first.y, 1e-4) << "and again";
    }
}

// The eyeballs follow the finger by the row's ratios, unclamped, and go back on touch up in the
// row's time; rows without eye-follow leave them still.
TEST_F(KitTest, TheEyesFollowTheFingerByTheRowsRatios) {
    struct Case {
        const char* row;
        int patient;
        float rx, ry;  // 0 = no eye-follow
        double back;
    };
    // The dress-up screen appears twice because its ratios depend on the patient, 12.7 and 10 for
    // patient 2 but 30 and 20 for patient 3. The other rows here carry their own.
    const Case cases[] = {
        {"CleaningScene", 1, 30, 20, 0.5},
        {"GirafeCleaningScene", 2, 30, 20, 0.25},
        {"GirafeTreatmentScene", 2, 12.7f, 10, 0.25},
        {"PoneyCheckupScene", 6, 15, 20, 0.25},
        {"DressupScene", 2, 12.7f, 10, 0.25},
        {"DressupScene", 3, 30, 20, 0.25},
        {"PoneyTreatmentScene", 6, 0, 0, 0},
        {"PandaTreatmentScene", 7, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " patient " + std::to_string(c.patient));
        KitScreen* s = openRow(c.row, c.patient);
        Node* anchor = s->patientFigure().pieces().eyeAnchor;
        Node* balls = s->patientFigure().pieces().eyeballs;
        // A point near the top right corner, so the offset from the eyes is large and positive on
        // both axes and a limit on the movement would show.
        const Vec2 finger{635, 955};
        down(finger);
        move(finger);
        // The finger is measured from the eye anchor, divided by the screen's size and multiplied
        // by the ratio. With a ratio of 30, a finger 320 units to the right moves the eyeballs 320
        // / 640 * 30 = 15. Ratios of 0 make the expected place (0, 0), so the same two checks
        // cover the rows without eye-follow.
        Vec2 q = anchor->convertToNodeSpace(finger);
        EXPECT_NEAR(balls->getPositionX(), q.x / 640 * c.rx, 1e-3);
        EXPECT_NEAR(balls->getPositionY(), q.y / 960 * c.ry, 1e-3);
        up(finger);
        if (c.rx == 0) continue;
        EXPECT_GT(balls->getPositionX(), 1.0f);
        // Stops two frames short of the return time, where the eyeballs must still be off centre,
        // and then runs those two frames. This pins the duration from both sides: for 0.25 s the
        // first check falls at about 0.217 s.
        wait(c.back - 2.0 / 60);
        EXPECT_GT(balls->getPositionX(), 0.05f) << "still on the way back";
        wait(2.0 / 60);
        EXPECT_NEAR(balls->getPositionX(), 0, 1e-3);
        EXPECT_NEAR(balls->getPositionY(), 0, 1e-3);
    }
}

TEST_F(KitTest, TheEyesBlinkEvery3Point7Seconds) {
    KitScreen* s = openRow("CleaningScene");
    Node* lids = s->patientFigure().pieces().eyelids;
    // Takes times counted from the opening of the screen and waits for the difference from the
    // last one, so the calls must go forward in time.
    auto opacityAt = [&](double t, double& now) {
        wait(t - now);
        now = t;
        return int(lids->getOpacity());
    };
    double now = 0;
    EXPECT_EQ(opacityAt(2.9, now), 0);
    // Full opacity means that the lids cover the eyes. They close between 2.9 and 3.3 s and open
    // again by 3.8 s. Moved on by 3.7 s, the closing falls between 6.6 and 7.0 s and the opening
    // before 7.5 s, which is why 6.9 and 7.6 are the next points to look at.
    EXPECT_EQ(opacityAt(3.3, now), 255);
    EXPECT_EQ(opacityAt(3.8, now), 0);
    EXPECT_EQ(opacityAt(6.9, now), 255) << "the next blink, 3.7 s later";
    EXPECT_EQ(opacityAt(7.6, now), 0);
}

// The happy reaction stops the talking loop for good; a second call within the 1.1 s starts the
// lips' sequence again but leaves the happy lips' first sequence running, which hides them first.
TEST_F(KitTest, TheHappyReactionAndItsSecondCall) {
    KitScreen* s = openRow("LionCheckupScene", 3);
    Node* lips = s->patientFigure().pieces().lips;
    Node* happy = s->patientFigure().pieces().happyLips;
    // The talking loop is started first so that the reaction has something to stop; the end of the
    // test checks that it stays stopped.
    s->LipsStartBlink();
    driver->frames(4);
    mark();
    s->BabyGetshappy();
    driver->frame();
    EXPECT_FALSE(lips->isVisible());
    EXPECT_TRUE(happy->isVisible());
    // With the frame above this is just under 0.2 s, before the voice's delay is over. The next
    // 0.1 s takes it past.
    wait(0.15);
    EXPECT_EQ(count(stagetest::sound("sounds/Lion_Selection.mp3")), 0);
    wait(0.1);
    EXPECT_EQ(count(stagetest::sound("sounds/Lion_Selection.mp3")), 1);

    wait(0.25);  // 0.5 s in: the second call
    s->BabyGetshappy();
    // Two sequences now run side by side on the happy lips. The older one ends 1.1 s after the
    // first call and hides them, although the newer one would keep them until 0.5 + 1.1 = 1.6 s.
    // The lips' own sequence was replaced, so they return at 1.6 s, and for about half a second no
    // lips are shown.
    EXPECT_EQ(happy->getNumberOfRunningActions(), 2);
    wait(0.65);  // 1.15 s after the first
    EXPECT_FALSE(happy->isVisible()) << "the first sequence has hidden the happy lips";
    EXPECT_FALSE(lips->isVisible()) << "the lips wait for the second sequence";
    wait(0.5);  // 1.65 s after the first, 1.15 s after the second
    EXPECT_TRUE(lips->isVisible());
    EXPECT_FALSE(happy->isVisible());
    EXPECT_EQ(count(stagetest::sound("sounds/Lion_Selection.mp3")), 2);
    // The height is compared after another half second, many times the length of a talking step,
    // so a loop that had come back would have moved the lips or left an action running.
    float sy = lips->getScaleY();
    wait(0.5);
    EXPECT_EQ(lips->getScaleY(), sy) << "the talking loop does not come back by itself";
    EXPECT_EQ(lips->getNumberOfRunningActions(), 0);
}

TEST_F(KitTest, LunasVoiceIsOneOfHerTwoFiles) {
    KitScreen* s = openRow("GirafeCheckupScene", 2);
    // The file is picked anew on each call. With even odds, 20 calls using just one of the two
    // files would happen about once in 500,000 runs, so both counts can be expected to be above
    // zero.
    for (int i = 0; i < 20; ++i) s->PlayCatSound();
    int first = count(stagetest::sound("sounds/poneyhappysound1.mp3"));
    int second = count(stagetest::sound("sounds/poneyhappysound2.mp3"));
    EXPECT_EQ(first + second, 20);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
}

}  // namespace
