// The stage tools' dispatcher on a bare stage screen with four tool rows (a jump, a glide, one
// that stays in hand, one picked while busy): pick-up, follow, the way home and the steps the
// dispatcher calls; the one hit test's rules; and every routed screen built with no unknown
// layout id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StageRouting.h"
#include "core/GameState.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "stagekit/Hit.h"
#include "stagekit/StageScene.h"
#include "test_stagekit_support.h"

using engine::Sprite;
using engine::Vec2;
using namespace stagekit;

namespace {

const char* const kPanel = "cleaningscene/pugdog/towel_dirt_panel.png";
const char* const kToolPicture = "cleaningscene/towel.png";

// What the screen's own steps saw, in order.
struct Steps {
    std::vector<std::string> log;
    void operator()(const std::string& s) { log.push_back(s); }
};

class ToolScreen : public StageScene {
public:
    static engine::Scene* scene() { return engine::makeScene<ToolScreen>("ToolScreen"); }

    void init() {
        beginStage("CleaningScene");
        auto record = [this](Tool& t, const std::string& name) {
            t.picked = [this, name] { steps(name + " picked"); };
            t.moved = [this, name](Vec2) { steps(name + " moved"); };
            t.released = [this, name] { steps(name + " released"); };
            t.gone = [this, name] { steps(name + " gone"); };
            t.atHome = [this, name] { steps(name + " home"); };
        };
        jump = {.home = {100, 300}, .loopSound = "sounds/cotton_swab.mp3", .offset = {10, -20}};
        jump.fill = [] { return 0.25f; };
        jump.ready = [this] { return jumpReady; };
        jump.mayPick = [this] { return jumpAllowed; };
        jump.refused = [this] { steps("jump refused"); };
        glide = {.showsBar = false, .restZ = std::nullopt, .goesHome = GoesHome::Glide, .homeSeconds = 1.0};
        glide.home = {250, 300};
        stays = {.home = {400, 300}, .showsBar = false, .goesHome = GoesHome::Stays};
        free = {.showsBar = false, .blinksLips = false, .setsBusy = false, .pickWhileBusy = true};
        free.home = {550, 300};
        record(jump, "jump");
        record(glide, "glide");
        record(stays, "stays");
        record(free, "free");

        std::vector<Row> rows = {backgroundRow("cleaningscene/bg.jpg")};
        for (Row& r : trixieFigureRows()) rows.push_back(r);
        Tool* all[4] = {&jump, &glide, &stays, &free};
        for (int i = 0; i < 4; ++i) {
            Vec2 at{100.0f + 150 * i, 80};
            rows.push_back(bind(all[i]->panel, {"panel" + std::to_string(i), kPanel, stagekit::at(at.x, at.y), "", 1}));
            rows.push_back(
                bind(all[i]->tool,
                     {"", kToolPicture, stagekit::at(all[i]->home.x, all[i]->home.y), "", 1, {.hidden = true}}));
        }
        rows.push_back(homeRow(1));
        rows.push_back(nextRow(1));
        for (Row& r : barRows()) rows.push_back(r);
        buildStage(rows);
        tools.add({&jump, &glide, &stays, &free});
        finishStage();
    }
    void ccTouchesBegan(const engine::Touches& t) override { tools.touchDown(t[0]->getLocation()); }
    void ccTouchesMoved(const engine::Touches& t) override { tools.touchMove(t[0]->getLocation()); }
    void ccTouchesEnded(const engine::Touches& t) override { tools.touchUp(t[0]->getLocation()); }

    int busy() const { return frame.busy; }
    bool barShown() const { return frame.barFrame()->isVisible(); }
    float barFill() const { return frame.barFill()->getScaleY(); }
    void sendHome(Tool& t) { tools.sendHome(t); }

    Tool jump, glide, stays, free;
    bool jumpReady = true, jumpAllowed = true;
    Steps steps;
};

class ToolsTest : public stagetest::StageTest {
protected:
    ToolScreen* s = nullptr;
    void SetUp() override {
        StageTest::SetUp();
        s = open<ToolScreen>(ToolScreen::scene());
        ASSERT_NE(s, nullptr);
        wait(2.5);  // nothing pops in here; let the first frames settle
        mark();
    }
    static Vec2 at(const Tool& t) { return t.panel->getPosition(); }
    std::vector<std::string> stepsSinceClear() {
        std::vector<std::string> out = s->steps.log;
        s->steps.log.clear();
        return out;
    }
    using Log = std::vector<std::string>;
};

}  // namespace

// A jump tool: picked from its panel with the sounds, bar and busy flag, dragged with its offset,
// let go home at once; the steps come at their points.
TEST_F(ToolsTest, AJumpToolIsPickedDraggedAndJumpsHome) {
    Tool& t = s->jump;
    down(at(t));
    EXPECT_TRUE(t.held());
    EXPECT_TRUE(t.tool->isVisible());
    EXPECT_FALSE(t.panel->isVisible());
    EXPECT_EQ(t.tool->getLocalZOrder(), 2);
    EXPECT_EQ(s->busy(), 1);
    EXPECT_TRUE(s->barShown());
    EXPECT_FLOAT_EQ(s->barFill(), 0.25f);
    EXPECT_EQ(count(stagetest::sound("sounds/tool_pick_up.mp3")), 1);
    EXPECT_EQ(count("\"file\":\"sounds/cotton_swab.mp3\",\"loop\":true"), 1);
    EXPECT_EQ(stepsSinceClear(), Log{"jump picked"});

    move({300, 500});
    EXPECT_FLOAT_EQ(t.tool->getPositionX(), 310);
    EXPECT_FLOAT_EQ(t.tool->getPositionY(), 480);
    EXPECT_EQ(stepsSinceClear(), Log{"jump moved"});

    up({300, 500});
    EXPECT_FALSE(t.held());
    EXPECT_FALSE(t.tool->isVisible());
    EXPECT_TRUE(t.panel->isVisible());
    EXPECT_FALSE(s->barShown());
    EXPECT_EQ(t.tool->getLocalZOrder(), 1);
    EXPECT_EQ(count(stagetest::kStopAll), 1) << "the loop stops with it";
    EXPECT_EQ(s->busy(), 0) << "home within the frame";
    EXPECT_EQ(t.tool->getPosition(), t.home);
    EXPECT_EQ(stepsSinceClear(), (Log{"jump released", "jump gone", "jump home"}));
}

// A tool whose row says it does not follow stays where it is on a move; its moved step still runs.
TEST_F(ToolsTest, AToolThatDoesNotFollowStaysPutButHearsTheMove) {
    Tool& t = s->free;
    bool follows = false;
    t.follows = [&follows] { return follows; };
    down(at(t));
    Vec2 start = t.tool->getPosition();
    move({300, 500});
    EXPECT_EQ(t.tool->getPosition(), start);
    EXPECT_EQ(stepsSinceClear(), (Log{"free picked", "free moved"}));
    follows = true;
    move({300, 500});
    EXPECT_EQ(t.tool->getPosition(), (Vec2{300, 500}));
    t.follows = nullptr;
}

// While the stage is busy only a tool picked while busy answers; one touch picks one busy tool.
TEST_F(ToolsTest, WhileBusyOnlyToolsPickedWhileBusyAnswer) {
    down(at(s->glide));
    move({320, 600});
    up({320, 600});  // busy until the glide's end
    down(at(s->jump));
    EXPECT_FALSE(s->jump.held()) << "busy: the jump tool waits";
    down(at(s->free));
    EXPECT_TRUE(s->free.held()) << "picked while busy";
    up(at(s->free));
    EXPECT_EQ(s->busy(), 1) << "the free tool leaves the flag alone";
    wait(1.1);
    EXPECT_EQ(s->busy(), 0);
    down(at(s->jump));
    EXPECT_TRUE(s->jump.held());
}

// A refused pick runs the screen's hint instead and stops the touch there; a tool not ready is
// neither picked, followed nor let go.
TEST_F(ToolsTest, RefusedAndNotReadyTools) {
    Tool& t = s->jump;
    s->jumpAllowed = false;
    down(at(t));
    EXPECT_FALSE(t.held());
    EXPECT_EQ(count(stagetest::sound("sounds/tool_pick_up.mp3")), 0);
    EXPECT_EQ(stepsSinceClear(), Log{"jump refused"});
    up(at(t));

    s->jumpAllowed = true;
    down(at(t));
    ASSERT_TRUE(t.held());
    s->jumpReady = false;  // its task runs
    Vec2 before = t.tool->getPosition();
    move({300, 500});
    up({300, 500});
    EXPECT_EQ(t.tool->getPosition(), before);
    EXPECT_TRUE(t.held()) << "the task's end puts it home, not the touch";
    s->steps.log.clear();
    s->jumpReady = true;
    down({300, 500});
    up({300, 500});
    EXPECT_FALSE(t.held());
}

// A glide tool moves home shown, then hides; its panel and atHome come after the glide.
TEST_F(ToolsTest, AGlideToolGlidesHomeAndItsPanelWaits) {
    Tool& t = s->glide;
    down(at(t));
    move({320, 600});
    up({320, 600});
    EXPECT_TRUE(t.tool->isVisible());
    EXPECT_FALSE(t.panel->isVisible());
    EXPECT_EQ(s->busy(), 1);
    wait(0.5);
    EXPECT_GT(t.tool->getPositionY(), 300);
    EXPECT_LT(t.tool->getPositionY(), 600);
    stepsSinceClear();
    wait(0.55);
    EXPECT_FALSE(t.tool->isVisible());
    EXPECT_TRUE(t.panel->isVisible());
    EXPECT_EQ(s->busy(), 0);
    EXPECT_EQ(t.tool->getLocalZOrder(), 2) << "no rest z on this row";
    EXPECT_EQ(stepsSinceClear(), Log{"glide home"});
}

// A tool that is its own panel (the magnifying glass on the tray) glides home and stays shown.
TEST_F(ToolsTest, AGlideToolThatIsItsOwnPanelStaysShownAtHome) {
    Tool& t = s->glide;
    t.hidesAtHome = false;
    t.pickFromTool = true;
    t.panel = nullptr;
    t.tool->setVisible(true);
    down(t.tool->getPosition());
    ASSERT_TRUE(t.held());
    move({320, 600});
    up({320, 600});
    wait(1.05);
    EXPECT_EQ(t.tool->getPosition(), t.home);
    EXPECT_TRUE(t.tool->isVisible());
    EXPECT_EQ(s->busy(), 0);
}

// A tool that stays in hand keeps following after touch up and is picked again where it lies
// only when its row says so; the screen sends it home.
TEST_F(ToolsTest, AToolThatStaysInHandGoesHomeWhenTheScreenSaysSo) {
    Tool& t = s->stays;
    down(at(t));
    move({320, 600});
    up({320, 600});
    EXPECT_TRUE(t.held());
    EXPECT_TRUE(t.tool->isVisible());
    EXPECT_EQ(stepsSinceClear(), (Log{"stays picked", "stays moved", "stays released"}));
    down({330, 610});
    move({330, 610});
    EXPECT_FLOAT_EQ(t.tool->getPositionX(), 330) << "still in the finger";
    s->sendHome(t);
    EXPECT_FALSE(t.held());
    EXPECT_TRUE(t.panel->isVisible());
    wait(1.0 / 60);
    EXPECT_EQ(t.tool->getPosition(), t.home);
    EXPECT_EQ(s->busy(), 0);
}

TEST_F(ToolsTest, AToolPickedFromWhereItLies) {
    Tool& t = s->free;
    t.pickFromTool = true;
    t.tool->setVisible(true);
    t.tool->setPosition({500, 600});
    down(at(t));
    EXPECT_FALSE(t.held()) << "its panel does not count";
    down({500, 600});
    EXPECT_TRUE(t.held());
    EXPECT_EQ(t.tool->getPosition(), Vec2(500, 600)) << "not moved to the panel";
    EXPECT_TRUE(t.panel->isVisible());
}

// The hit test: the point goes into the parent's space; hidden nodes and hidden or scale-0
// parents are refused where the rule asks.
TEST_F(ToolsTest, TheHitTestRules) {
    Sprite* parent = Sprite::createBlank({200, 200}, {0, 0, 0});
    parent->setPosition(300, 300);
    s->addChild(parent, 1);
    Sprite* child = Sprite::createBlank({40, 40}, {0, 0, 0});
    child->setPosition(100, 100);  // the parent's centre: screen (300, 300)
    parent->addChild(child, 0);
    struct Case {
        const char* what;
        bool childShown, parentShown;
        float parentScale;
        HitRule rule;
        Vec2 point;
        bool hits;
    };
    const Case cases[] = {
        {"inside", true, true, 1, kAnyHit, {310, 290}, true},
        {"edge", true, true, 1, kAnyHit, {320, 320}, true},
        {"outside", true, true, 1, kAnyHit, {330, 300}, false},
        {"hidden, any", false, true, 1, kAnyHit, {300, 300}, true},
        {"hidden, shown rule", false, true, 1, kShownHit, {300, 300}, false},
        {"hidden parent, shown rule", true, false, 1, kShownHit, {300, 300}, true},
        {"hidden parent, chain rule", true, false, 1, kShownChainHit, {300, 300}, false},
        {"parent at scale 2", true, true, 2, kShownChainHit, {330, 330}, true},
        {"parent at scale 0", true, true, 0, kAnyHit, {300, 300}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        child->setVisible(c.childShown);
        parent->setVisible(c.parentShown);
        parent->setScale(c.parentScale);
        EXPECT_EQ(hit(child, c.point, c.rule), c.hits);
    }
    EXPECT_FALSE(hit(nullptr, {0, 0}));
}

// Every routed stage screen builds with each row's parent known and each looked-up id present.
TEST_F(ToolsTest, EveryRoutedScreenBuildsWithNoUnknownLayoutId) {
    for (const StageRoute* r = stageRoutesBegin(); r != stageRoutesEnd(); ++r) {
        SCOPED_TRACE(r->event);
        gamestate::characterseleted = r->patient;
        int before = Layout::misses();
        engine::Director::instance().replaceScene(r->scene());
        driver->frame();
        wait(0.5);
        EXPECT_EQ(Layout::misses(), before);
    }
}
