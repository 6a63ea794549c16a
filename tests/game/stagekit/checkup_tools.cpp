// The checkups' examination tools on a bare stage screen: the stethoscope's heartbeat (only
// while its mark shows; the stethoscope held in place until the end), the pulse wire's reading
// and the thermometer's, each with the screen's hooks at their points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite.h"
#include "stagekit/CheckupTools.h"
#include "stagekit/StageScene.h"
#include "test_stagekit_support.h"

using engine::Sprite;
using engine::Vec2;
using namespace stagekit;
using stagetest::sound;

namespace {

// The panel picture and the picture below stand in for the art of all three tools, so nodes have
// to be reached through the tools' bound members rather than looked up by file name.
const char* const kPanel = "cleaningscene/pugdog/towel_dirt_panel.png";
const char* const kPicture = "cleaningscene/towel.png";
const Vec2 kMouth{320, 600};

// Puts the three tools on one stage with short, fixed readings. The tools and the log are members
// of the screen, so the hooks' captured `this` lives as long as the tools that call them.
class ExamScreen : public StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<ExamScreen>("ExamScreen"); }

    void init() {
        beginStage("CheckupScene");
        // The homes are set before the rows are built because the loop below reads them to place
        // each tool's picture.
        stetho.tool = {.home = {100, 200}, .movesToPanel = false, .showsBar = false};
        stetho.seconds = 2.0;
        stetho.started = [this] { log.push_back("listening"); };
        stetho.ended = [this] { log.push_back("stethoscope done"); };
        stetho.setUp(this, frame);
        pulse.tool = {.home = {300, 200}, .movesToPanel = false, .showsBar = false};
        pulse.onArm = {400, 400};
        pulse.seconds = 4.0;
        pulse.ended = [this] { log.push_back("pulse done"); };
        pulse.setUp(frame);
        thermo.tool = {.home = {500, 200}, .movesToPanel = false, .showsBar = false};
        // The mouth is given as a function instead of a stored point; here it returns the same
        // point where the in-mouth picture is placed.
        thermo.mouthPoint = [] { return kMouth; };
        thermo.quietsFirst = true;
        thermo.picked = [this] { log.push_back("aah"); };
        thermo.inTheMouth = [this] { log.push_back("in the mouth"); };
        thermo.ended = [this] { log.push_back("temperature done"); };
        thermo.setUp(frame);

        std::vector<Row> rows = {backgroundRow("cleaningscene/bg.jpg")};
        for (Row& r : trixieFigureRows()) rows.push_back(r);
        Tool* all[3] = {&stetho.tool, &pulse.tool, &thermo.tool};
        for (int i = 0; i < 3; ++i) {
            // Panels stand at x = 100, 300 and 500, below their tools' homes at y = 200, so a
            // press on one panel cannot be meant for another.
            rows.push_back(bind(all[i]->panel, {"panel" + std::to_string(i), kPanel, at(100.0f + 200 * i, 80), "", 1}));
            rows.push_back(bind(
                all[i]->tool,
                {"tool" + std::to_string(i), kPicture, at(all[i]->home.x, all[i]->home.y), "", 1, {.hidden = true}}));
        }
        // The chest piece has no picture, only a 30 by 30 size. It is a child of "tool0", so its
        // position is in the stethoscope's own space and it travels with it.
        rows.push_back(bind(stetho.chestPiece, {"", "", at(20, 20), "tool0", 0, {.hidden = true}, {30, 30}}));
        rows.push_back(bind(stetho.mark, {"", kPicture, at(320, 500), "", 0, {.hidden = true, .scale = 0.2f}}));
        rows.push_back(bind(stetho.heart, {"", kPicture, at(100, 600), "", 0, {.hidden = true}}));
        rows.push_back(bind(pulse.mark, {"", kPicture, at(400, 400), "", 0, {.hidden = true, .scale = 0.2f}}));
        rows.push_back(bind(pulse.monitor, {"", kPicture, at(100, 700), "", 0, {.hidden = true}}));
        rows.push_back(bind(thermo.inMouth, {"", kPicture, at(320, 600), "", 0, {.hidden = true}}));
        rows.push_back(bind(thermo.scale, {"", kPicture, at(560, 500), "", 0, {.hidden = true}}));
        rows.push_back(bind(thermo.column, {"", kPicture, at(560, 450), "", 0, {.hidden = true}}));
        // The arrow starts transparent, not hidden like its neighbours, so its opacity is what
        // tells whether it shows.
        rows.push_back(bind(thermo.mouthArrow, {"", kPicture, at(320, 650), "", 0, {.opacity = 0}}));
        rows.push_back(homeRow(1));
        rows.push_back(nextRow(1));
        for (Row& r : barRows()) rows.push_back(r);
        buildStage(rows);
        tools.add({&stetho.tool, &pulse.tool, &thermo.tool});
        finishStage();
    }
    // Only the first touch of each event reaches the tools; further fingers are ignored.
    void ccTouchesBegan(const engine::Touches& t) override { tools.touchDown(t[0]->getLocation()); }
    void ccTouchesMoved(const engine::Touches& t) override { tools.touchMove(t[0]->getLocation()); }
    void ccTouchesEnded(const engine::Touches& t) override { tools.touchUp(t[0]->getLocation()); }
    // Lets the tests read the frame's busy count: 1 while a reading runs, back to 0 once it has
    // ended.
    int busy() const { return frame.busy; }

    Stethoscope stetho;
    PulseWire pulse;
    Thermometer thermo;
    // Each hook appends one word here. Tests compare the whole list, so a hook that fires twice,
    // too early or not at all makes them fail.
    std::vector<std::string> log;
};

// Opens a new screen for each test and lets it settle, so a test begins with idle tools and an
// empty log.
class CheckupToolsTest : public stagetest::StageTest {
protected:
    ExamScreen* s = nullptr;
    void SetUp() override {
        StageTest::SetUp();
        s = open<ExamScreen>(ExamScreen::scene());
        ASSERT_NE(s, nullptr);
        wait(2.5);
        // Counts start from here, which keeps sounds played while the screen opened out of the
        // tests' totals.
        mark();
    }
    static Vec2 at(const Tool& t) { return t.panel->getPosition(); }
    // Where the stethoscope must be for its chest piece to cover the mark.
    Vec2 stethoscopeOverMark() const {
        // The piece's position is local to the stethoscope while the mark's is on the stage, so it
        // is converted before the two are subtracted.
        Vec2 piece = s->stetho.tool.tool->convertToWorldSpace(s->stetho.chestPiece->getPosition());
        // Moves the tool by the gap between piece and mark. With the tool at (100, 200), its piece
        // at (110, 210) and the mark at (320, 500), the result is (310, 490).
        return s->stetho.tool.tool->getPosition() + (s->stetho.mark->getPosition() - piece);
    }
    using Log = std::vector<std::string>;
};

}  // namespace

// The heartbeat starts only while the blinking mark shows; the stethoscope then stays put, a
// touch up leaves it, and at the end it is home with the screen's step.
TEST_F(CheckupToolsTest, TheStethoscopeListensWhileItsMarkShows) {
    Stethoscope& st = s->stetho;
    down(at(st.tool));
    ASSERT_TRUE(st.tool.held());
    EXPECT_EQ(st.tool.tool->getPosition(), st.tool.home) << "it starts from its home";
    Vec2 over = stethoscopeOverMark();
    // The blink must be stopped first, or it could show the mark again and undo the visibility set
    // by hand.
    st.mark->stopAllActions();
    st.mark->setVisible(false);  // the blink's dark half
    move(over);
    EXPECT_TRUE(st.ready());
    EXPECT_EQ(count(sound("sounds/level 3_heartbeat.mp3")), 0);

    st.mark->setVisible(true);
    // Showing the mark starts nothing by itself; the tool looks again on a move, so the finger
    // shifts by one point while still over the mark.
    move(over + Vec2{1, 0});
    EXPECT_FALSE(st.ready());
    EXPECT_TRUE(st.heart->isVisible());
    EXPECT_FALSE(st.mark->isVisible());
    EXPECT_EQ(count(sound("sounds/level 3_heartbeat.mp3")), 1);
    EXPECT_EQ(s->log, Log{"listening"});
    // Taken after the start, so the drag and release that follow are compared with the place where
    // the stethoscope was caught.
    Vec2 heldAt = st.tool.tool->getPosition();
    move({50, 50});
    up({50, 50});
    EXPECT_EQ(st.tool.tool->getPosition(), heldAt) << "held in place while the heart beats";
    EXPECT_EQ(s->busy(), 1);

    // The reading was set to 2.0 s; the extra 0.05 s lets the last frame run.
    wait(2.05);
    EXPECT_TRUE(st.ready());
    EXPECT_FALSE(st.heart->isVisible());
    EXPECT_FALSE(st.tool.held());
    EXPECT_FALSE(st.tool.tool->isVisible());
    EXPECT_TRUE(st.tool.panel->isVisible());
    EXPECT_EQ(st.tool.tool->getPosition(), st.tool.home);
    EXPECT_EQ(s->busy(), 0);
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces; a list of one word needs none.
    EXPECT_EQ(s->log, (Log{"listening", "stethoscope done"}));
}

// Covers one reading from pick-up to return: a move far from the mark starts nothing, a move onto
// it starts the 4 s reading, and a release in between does not cut it short.
TEST_F(CheckupToolsTest, ThePulseWireClipsOnAndReads) {
    PulseWire& pw = s->pulse;
    down(at(pw.tool));
    EXPECT_EQ(pw.mark->getNumberOfRunningActions(), 1u) << "the mark blinks";
    move({600, 900});
    EXPECT_TRUE(pw.ready()) << "away from the mark";
    move(pw.mark->getPosition());
    EXPECT_FALSE(pw.ready());
    EXPECT_EQ(pw.tool.tool->getPosition(), pw.onArm);
    EXPECT_TRUE(pw.monitor->isVisible());
    EXPECT_EQ(count(sound("sounds/pulse checker.mp3")), 1);
    up(pw.mark->getPosition());
    EXPECT_TRUE(pw.tool.held()) << "a release during the reading changes nothing";
    wait(4.05);
    EXPECT_TRUE(pw.ready());
    EXPECT_FALSE(pw.tool.held());
    EXPECT_FALSE(pw.monitor->isVisible());
    EXPECT_EQ(pw.tool.tool->getPosition(), pw.tool.home);
    EXPECT_EQ(s->busy(), 0);
    EXPECT_EQ(s->log, Log{"pulse done"});
}

// Follows the hooks in order: picking up logs "aah", reaching the mouth swaps the held tool for
// the in-mouth picture, and the end restores the panel.
TEST_F(CheckupToolsTest, TheThermometerReadsInTheMouth) {
    Thermometer& th = s->thermo;
    down(at(th.tool));
    EXPECT_EQ(count(stagetest::kStopAll), 1) << "quiet before the aah";
    EXPECT_EQ(count(sound("sounds/aa.mp3")), 1);
    EXPECT_EQ(th.mouthArrow->getOpacity(), 255) << "the arrow to the mouth shows";
    EXPECT_EQ(s->log, Log{"aah"});
    // The finger stops 5 points off in both directions, since being near the mouth is enough.
    move(kMouth + Vec2{5, 5});
    EXPECT_FALSE(th.ready());
    EXPECT_TRUE(th.inMouth->isVisible());
    EXPECT_FALSE(th.tool.tool->isVisible());
    EXPECT_TRUE(th.column->isVisible());
    EXPECT_EQ(count(sound("sounds/thermometer_progress_scale_4.mp3")), 1);
    // Half of the 3 s reading, so the column should stand at half its height.
    wait(1.5);
    EXPECT_NEAR(th.column->getScaleY(), 0.5f, 0.02f) << "the column grows over the reading";
    // Letting go midway must not end the reading; the remaining 1.55 s carry it just past 3 s.
    up(kMouth);
    wait(1.55);
    EXPECT_TRUE(th.ready());
    EXPECT_FALSE(th.inMouth->isVisible());
    EXPECT_FALSE(th.column->isVisible());
    EXPECT_TRUE(th.tool.panel->isVisible());
    EXPECT_EQ(th.tool.tool->getPosition(), th.tool.home);
    EXPECT_EQ(s->busy(), 0);
    EXPECT_EQ(s->log, (Log{"aah", "in the mouth", "temperature done"}));
}

// A column that waits before it grows still ends the reading at `seconds`.
TEST_F(CheckupToolsTest, TheThermometersColumnMayWaitBeforeItGrows) {
    Thermometer& th = s->thermo;
    // Set before the thermometer is picked up, so the reading started below already uses it.
    th.growDelay = 0.25;
    down(at(th.tool));
    move(kMouth + Vec2{5, 5});
    wait(0.2);
    EXPECT_FLOAT_EQ(th.column->getScaleY(), 0.0f) << "still waiting";
    wait(1.425);  // 1.625 s: half of the 2.75 s growth
    EXPECT_NEAR(th.column->getScaleY(), 0.5f, 0.02f);
    up(kMouth);
    // The total is now 2.925 s, just short of the 3 s end.
    wait(1.3);
    EXPECT_FALSE(th.ready());
    // At 3.025 s the reading is over. The delay is taken out of the growth time; added on top, it
    // would put the end at 3.25 s and this check would fail.
    wait(0.1);
    EXPECT_TRUE(th.ready());
    EXPECT_EQ(s->log, (Log{"aah", "in the mouth", "temperature done"}));
}
