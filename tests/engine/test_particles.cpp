// Particle systems: live counts over time for the presets and for stop/reset/endless emission,
// free particles that stay where they were emitted while the emitter (or its tool) moves, the
// flower ring, emitter scale and rotation, hidden systems that keep running, a loaded file, bad
// files, and generators that leave rand() alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/plist.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

// The length of a particle quad's bottom edge: its size on the screen.
float edge(const Quad& q) { return Vec2{q.v[0].x, q.v[0].y}.distance({q.v[1].x, q.v[1].y}); }

// Runs particle systems in the fixture's scene and judges them by their live count, their active
// flag and the quads a visit draws. Each test sets up a system, adds it to the scene and steps it
// with frames, at 60 to the second, since particles are born, move and die only as frames pass.
// Log lines go to logs, so a test can ask for silence or for exactly one line.
class ParticleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetLogOnce();
        setLogSink([this](const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        // The sink is still in place while the base class cleans up, and is removed afterwards
        // because it captures this fixture.
        EngineTest::TearDown();
        setLogSink(nullptr);
        setAssetRoot("");
    }
    // Centres of the drawn particles, in screen points.
    std::vector<Vec2> drawn() {
        DrawList list;
        Director::instance().visitRunningScene(list);
        std::vector<Vec2> out;
        // Vertices 0 and 3 are opposite corners, so their midpoint is the centre even for a
        // rotated quad.
        for (const Quad& q : list.quads) out.push_back({(q.v[0].x + q.v[3].x) / 2, (q.v[0].y + q.v[3].y) / 2});
        return out;
    }
    // A system that throws still particles (no speed, no gravity) that live 10 s.
    ParticleSystem* stillParticles() {
        // At 60 a second about one particle is born per frame, up to the limit of 50. Ten seconds
        // of life outlast the tests that use this, so no particle dies in the middle of a
        // comparison. The caller still has to add the system to the scene.
        ParticleSystem* p = ParticleSystem::createExplosion("", 50);
        p->setSpeed(0);
        p->setSpeedVar(0);
        p->setLife(10);
        p->setLifeVar(0);
        p->setDuration(-1);
        p->setEmissionRate(60);
        return p;
    }
    std::vector<std::string> logs;
};

// Stepping frame by frame, the live count and emission state at chosen moments.
struct Check {
    float at;  // seconds since the start
    // Both ends are allowed. Ranges are used because random lives and the frame of birth shift the
    // exact count.
    int minCount, maxCount;
    bool active;
};

TEST_F(ParticleTest, LiveCountsOverTime) {
    // The checks of a row have to be in order of time, since the frame counter only moves forward.
    const struct {
        const char* name;
        std::function<ParticleSystem*()> make;
        // May be null; the loop tests it before calling.
        std::function<void(ParticleSystem*, float)> during;  // called before each frame
        std::vector<Check> checks;
    } rows[] = {
        {"explosion with lives at or below 0 dies at once",
         [] {
             // Being active follows the emission and not the live count: with nothing alive the
             // system stays active until its 0.25 s are over.
             ParticleSystem* p = ParticleSystem::createExplosion("", 10);
             p->setLife(0);
             p->setLifeVar(0);
             p->setDuration(0.25f);
             return p;
         },
         nullptr,
         {{0.1f, 0, 0, true}, {0.2f, 0, 0, true}, {0.3f, 0, 0, false}}},
        {"explosion of the catch burst: life 0 with variance 0.5",
         [] {
             // Lives fall between -0.5 and 0.5 s, and those at or below 0 end at once. The last
             // birth is near 0.25 s, so everything is gone by 0.75 s, just before the check at 0.8
             // s.
             ParticleSystem* p = ParticleSystem::createExplosion("", 10);
             p->setStartSize(15);
             p->setEndSize(25);
             p->setPosVar({50, 50});
             p->setDuration(0.25f);
             p->setLife(0);
             p->setLifeVar(0.5f);
             return p;
         },
         nullptr,
         {{0.2f, 1, 10, true}, {0.3f, 1, 10, false}, {0.8f, 0, 0, false}}},
        {"stopped until used, then reset",
         [] {
             // Stopped before it ever runs, the system stays empty until the reset at 1 s. It then
             // emits until 1.25 s and the last particle dies by 1.75 s.
             ParticleSystem* p = ParticleSystem::createExplosion("", 10);
             p->setLife(0.5f);
             p->setLifeVar(0);
             p->setDuration(0.25f);
             p->stopSystem();
             return p;
         },
         [](ParticleSystem* p, float t) {
             // The tolerance is far smaller than a frame, so this matches one frame only and the
             // reset happens once.
             if (std::abs(t - 1.0f) < 1e-3f) p->resetSystem();
         },
         {{0.9f, 0, 0, false}, {1.2f, 5, 10, true}, {1.5f, 1, 10, false}, {1.8f, 0, 0, false}}},
        {"endless smoke keeps going",
         [] { return ParticleSystem::createSmoke("", 40); },
         nullptr,
         {{1, 5, 40, true}, {6, 20, 40, true}}},
        {"a 1 s emission runs out",
         [] {
             // Lives are exactly 0.5 s, so the last particles go at about 1.5 s.
             ParticleSystem* p = ParticleSystem::createSmoke("", 40);
             p->setDuration(1);
             p->setLife(0.5f);
             p->setLifeVar(0);
             return p;
         },
         nullptr,
         {{0.9f, 10, 40, true}, {1.1f, 1, 40, false}, {1.6f, 0, 0, false}}},
        {"smoke puff: life 0, 0.5 s",
         [] {
             // Only the life is set to 0. The preset's own variance remains, and it is what lets
             // some particles live.
             ParticleSystem* p = ParticleSystem::createSmoke("", 40);
             p->setLife(0);
             p->setDuration(0.5f);
             p->setStartColor({0.88235295f, 0.88235295f, 0.88235295f, 1});
             p->setEndColor({0.88235295f, 0.88235295f, 0.88235295f, 1});
             return p;
         },
         nullptr,
         {{0.4f, 1, 40, true}, {0.6f, 1, 40, false}, {2.0f, 0, 0, false}}},
        {"stopping mid-way lets the live ones finish",
         [] {
             // Stopping ends the emission at once but removes nothing: particles born just before
             // 1 s last until about 1.5 s.
             ParticleSystem* p = ParticleSystem::createFlower("", 200);
             p->setLife(0.5f);
             p->setLifeVar(0);
             return p;
         },
         [](ParticleSystem* p, float t) {
             if (std::abs(t - 1.0f) < 1e-3f) p->stopSystem();
         },
         {{0.9f, 10, 200, true}, {1.2f, 1, 200, false}, {1.6f, 0, 0, false}}},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.name);
        scene->removeAllChildren();
        ParticleSystem* p = r.make();
        scene->addChild(p);
        int frame = 0;
        for (const Check& c : r.checks) {
            // Rounding matters because a product such as 0.9f * 60 may fall just below a whole
            // number, and truncating it would lose a frame. The counter carries on from one check
            // to the next.
            while (frame < int(std::lround(c.at * 60))) {
                if (r.during) r.during(p, frame / 60.0f);
                frames(1);
                ++frame;
            }
            SCOPED_TRACE(testing::Message() << "at " << c.at << " s");
            EXPECT_GE(p->getParticleCount(), c.minCount);
            EXPECT_LE(p->getParticleCount(), c.maxCount);
            EXPECT_EQ(p->isActive(), c.active);
        }
    }
}

TEST_F(ParticleTest, FreeParticlesStayWhereTheyWereEmitted) {
    // The type decides in whose space a particle stays: the world for free, the emitter's parent
    // for relative, the emitter itself for grouped. That is why a relative system follows the tool
    // but leaves its particles behind when only the emitter moves.
    const struct {
        const char* name;
        const char* positionType;
        bool moveTheTool;  // move the emitter's parent rather than the emitter
        float shift;       // how far the drawn particles follow a move of 100
    } rows[] = {
        // clang-format off
        {"free, emitter moves", "free", false, 0},
        {"free, tool moves", "free", true, 0},
        {"grouped, emitter moves", "grouped", false, 100},
        {"relative, tool moves", "relative", true, 100},
        {"relative, emitter moves", "relative", false, 0},
        // clang-format on
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.name);
        scene->removeAllChildren();
        Node* tool = Node::create();
        tool->setPosition(200, 300);
        scene->addChild(tool);
        ParticleSystem* p = stillParticles();
        p->setPositionType(r.positionType);
        p->setPosition(10, 20);
        tool->addChild(p);
        frames(30);
        std::vector<Vec2> before = drawn();
        ASSERT_GT(before.size(), 5u);
        // The tool's (200, 300) plus the emitter's (10, 20).
        EXPECT_NEAR(before[0].x, 210, 1e-3);
        EXPECT_NEAR(before[0].y, 320, 1e-3);
        Node* moved = r.moveTheTool ? tool : static_cast<Node*>(p);
        moved->setPosition(moved->getPosition() + Vec2{100, 0});
        p->stopSystem();  // no new particles at the new place
        frames(1);
        std::vector<Vec2> after = drawn();
        // Nothing is born or dies in this frame, so equal indices mean the same particle.
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_NEAR(after[i].x, 210 + r.shift, 1e-3);
            EXPECT_NEAR(after[i].y, 320, 1e-3);
        }
    }
}

TEST_F(ParticleTest, ResetDropsTheLiveParticlesAndEmitsAgainWhereTheSystemNowIs) {
    ParticleSystem* burst = stillParticles();
    // Replaces the endless emission of stillParticles, so that the system can run out at the end.
    burst->setDuration(1);
    burst->setPosition(100, 100);
    scene->addChild(burst);
    frames(40);
    ASSERT_GT(burst->getParticleCount(), 20);
    burst->stopSystem();
    burst->setPosition(400, 500);
    burst->resetSystem();
    // Checked before another frame runs: the reset itself has to empty the system.
    EXPECT_EQ(burst->getParticleCount(), 0);
    EXPECT_TRUE(burst->isActive());
    frames(10);
    std::vector<Vec2> points = drawn();
    ASSERT_FALSE(points.empty());
    // A particle left from before the reset would still be at (100, 100).
    for (Vec2 q : points) EXPECT_EQ(q, (Vec2{400, 500}));
    // Together with the ten frames above this makes about 1.17 s, past the duration of 1 s counted
    // from the reset.
    frames(60);  // a whole new second of emission
    EXPECT_FALSE(burst->isActive());
}

TEST_F(ParticleTest, FlowerMovedAlongACircleLeavesARing) {
    // A high limit gives enough particles to fill the whole ring.
    ParticleSystem* sparkle = ParticleSystem::createFlower("", 2000);
    sparkle->setLife(0.5f);
    scene->addChild(sparkle, 4);
    const Vec2 centre{320, 480};
    const float radius = 150;
    // Once round in 0.5 s, a particle's life: old particles stay behind along the way.
    for (int f = 0; f < 30; ++f) {
        // Each frame moves the emitter on by 12 degrees.
        float a = 2 * std::numbers::pi_v<float> * f / 30;
        sparkle->setPosition(centre + Vec2{std::cos(a), std::sin(a)} * radius);
        frames(1);
    }
    std::vector<Vec2> points = drawn();
    ASSERT_GT(points.size(), 100u);
    int octants[8] = {};
    for (Vec2 q : points) {
        Vec2 d = q - centre;
        EXPECT_NEAR(d.length(), radius, 60);  // on the ring, give or take a particle's flight
        float a = std::atan2(d.y, d.x);
        const float turn = 2 * std::numbers::pi_v<float>;
        // atan2 gives -pi to pi, and adding half a turn makes it 0 to a full turn, scaled to 0 to
        // 8. A particle straight to the right has angle 0 and falls in octant 4; an angle of
        // exactly pi would give 8, which the modulo brings back to 0.
        octants[int((a + turn / 2) / turn * 8) % 8]++;
    }
    // If the particles moved with the emitter they would gather around its last position and leave
    // most octants empty.
    for (int o = 0; o < 8; ++o) EXPECT_GT(octants[o], 5) << "octant " << o;
}

// Thirty degrees in radians. It is negated in the table because rotation is clockwise while cos
// and sin count the other way.
constexpr float kSixthOfPi = std::numbers::pi_v<float> / 6;

TEST_F(ParticleTest, EmitterScaleAndRotationShapeTheEmission) {
    const struct {
        const char* name;
        float scale, rotation;
        Vec2 direction;  // where a particle thrown to the right goes
    } rows[] = {
        {"plain", 1, 0, {1, 0}},
        {"scale 0.25", 0.25f, 0, {1, 0}},
        {"rotation 30 (clockwise)", 1, 30, {std::cos(-kSixthOfPi), std::sin(-kSixthOfPi)}},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.name);
        scene->removeAllChildren();
        // With room for one particle, the drawn list holds exactly one quad to measure.
        ParticleSystem* p = ParticleSystem::createExplosion("", 1);
        p->setAngle(0);
        p->setAngleVar(0);
        p->setSpeed(250);
        p->setSpeedVar(0);
        p->setLife(5);
        p->setLifeVar(0);
        p->setStartSize(20);
        p->setStartSizeVar(0);
        // With an end size of -1 the particle keeps its start size, so the edge is still 20 times
        // the scale after half a second.
        p->setEndSize(-1);
        p->setDuration(-1);
        // Ten births are due in each frame, so the only slot is filled in the first one and the
        // flight time is known.
        p->setEmissionRate(600);  // born in the first frame
        p->setPosition(100, 100);
        p->setScale(r.scale);
        p->setRotation(r.rotation);
        scene->addChild(p);
        frames(30);  // 0.5 s of flight
        DrawList list;
        Director::instance().visitRunningScene(list);
        ASSERT_EQ(list.quads.size(), 1u);
        const Quad& q = list.quads[0];
        Vec2 at{(q.v[0].x + q.v[3].x) / 2, (q.v[0].y + q.v[3].y) / 2};
        // The flight is 250 x 0.5 = 125 points, or 31.25 at scale 0.25. Rotated by 30 degrees it
        // ends at about (208.3, 37.5).
        Vec2 expected = Vec2{100, 100} + r.direction * (250 * 0.5f * r.scale);
        // One frame of flight is about 4.2 points, so half a point also catches a birth or a step
        // that is one frame off.
        EXPECT_NEAR(at.x, expected.x, 0.5f);
        EXPECT_NEAR(at.y, expected.y, 0.5f);
        EXPECT_NEAR(edge(q), 20 * r.scale, 1e-3);
    }
}

TEST_F(ParticleTest, HiddenSystemsKeepRunningAndShowWhenShown) {
    ParticleSystem* p = stillParticles();
    scene->addChild(p);
    p->setVisible(false);
    frames(30);
    EXPECT_GT(p->getParticleCount(), 20);
    EXPECT_TRUE(drawn().empty());
    p->setVisible(true);
    // No frame runs after the system is shown, so its quads have to be up to date at once, one for
    // each live particle.
    EXPECT_EQ(int(drawn().size()), p->getParticleCount());
}

TEST_F(ParticleTest, SettersReachTheDrawnQuads) {
    ParticleSystem* p = ParticleSystem::createExplosion("", 5);
    p->setLife(1);
    p->setLifeVar(0);
    p->setStartColor({1, 0.0784314f, 0.5764706f, 1});
    p->setStartColorVar({0, 0, 0, 0});
    p->setEndColor({1, 0.4117647f, 0.7058824f, 1});
    p->setEndColorVar({0, 0, 0, 0});
    p->setStartSize(10);
    p->setStartSizeVar(0);
    p->setEndSize(40);
    p->setEndSizeVar(0);
    p->setBlendFunc({BlendFactor::SrcAlpha, BlendFactor::One});
    // Fast enough for particles to be born in the single frame that follows.
    p->setEmissionRate(600);
    scene->addChild(p);
    frames(1);
    DrawList list;
    Director::instance().visitRunningScene(list);
    ASSERT_FALSE(list.quads.empty());
    const Quad& born = list.quads[0];
    EXPECT_EQ(born.blend, (BlendFunc{BlendFactor::SrcAlpha, BlendFactor::One}));
    EXPECT_EQ(born.texture, nullptr);  // no picture named: a plain square
    // One frame is a sixtieth of the 1 s life, so the size has grown by a sixtieth of the way from
    // 10 to 40, to 10.5.
    EXPECT_NEAR(edge(born), 10 + 30.0f / 60, 0.1f);
    EXPECT_NEAR(born.v[0].r, 255, 1);
    // The start green is 0.0784314 x 255 = 20. One frame towards the end value of 105 adds about
    // 1.4, which the tolerance allows for.
    EXPECT_NEAR(born.v[0].g, 20, 2);
    EXPECT_NEAR(born.v[0].b, 147, 2);
}

TEST_F(ParticleTest, LoadsAPropertyListAndItsPicture) {
    setAssetRoot(VETLUMO_TEST_DATA);
    ParticleSystem* glow = ParticleSystem::create("particles/glow worm, test.plist");
    // The name is kept as it was given, without the asset root in front.
    EXPECT_EQ(glow->sourceFile(), "particles/glow worm, test.plist");
    scene->addChild(glow);
    frames(180);
    EXPECT_GT(glow->getParticleCount(), 0);
    EXPECT_LE(glow->getParticleCount(), 40);
    DrawList list;
    Director::instance().visitRunningScene(list);
    ASSERT_FALSE(list.quads.empty());
    EXPECT_NE(list.quads[0].texture, nullptr);
    EXPECT_EQ(list.quads[0].blend, (BlendFunc{BlendFactor::SrcAlpha, BlendFactor::One}));
    EXPECT_TRUE(logs.empty());
}

TEST_F(ParticleTest, MissingOrMalformedFilesGiveAnEmptySystemAndOneLogLine) {
    const std::string dir = testing::TempDir();
    // The last two rows are well-formed XML, so it is the value that has to be refused: a string
    // in place of a colour, and a life below zero.
    const struct {
        const char* name;
        std::string content;  // "" = no file at all
    } rows[] = {
        {"missing", ""},
        {"not xml", "this is not a plist"},
        {"truncated", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>life</key><real>2"},
        {"wrong type", "<plist version=\"1.0\"><dict><key>startColor</key><string>red</string></dict></plist>"},
        {"negative life", "<plist version=\"1.0\"><dict><key>life</key><real>-3</real></dict></plist>"},
    };
    int n = 0;
    for (auto& r : rows) {
        SCOPED_TRACE(r.name);
        logs.clear();
        // The process id keeps parallel runs apart, and the counter gives each row a path of its
        // own, so its message is not taken for a repeat.
        std::string path = dir + "particles_" + std::to_string(getpid()) + "_" + std::to_string(n++) + ".plist";
        if (!r.content.empty()) std::ofstream(path) << r.content;
        // Even a failed load returns a system that can be added to the scene and stepped.
        ParticleSystem* p = ParticleSystem::create(path);
        scene->addChild(p);
        frames(30);
        // A reset must neither start an emission nor log the failure a second time.
        p->resetSystem();
        frames(30);
        EXPECT_EQ(p->getParticleCount(), 0);
        EXPECT_EQ(logs.size(), 1u);
        ::unlink(path.c_str());
    }
}

TEST_F(ParticleTest, ParticlesNeitherUseNorDisturbRand) {
    std::srand(1234);
    // What rand() gives for this seed when no particles are involved.
    std::vector<int> alone{std::rand(), std::rand(), std::rand()};

    auto run = [this] {
        scene->removeAllChildren();
        ParticleSystem* p = ParticleSystem::createFlower("", 300);
        p->setPosition(100, 100);
        scene->addChild(p);
        frames(20);
        return drawn();
    };
    std::srand(1234);
    std::vector<Vec2> first = run();
    // Any call to rand() during the run would have moved the sequence on, and these three values
    // would differ from the ones drawn alone.
    std::vector<int> withParticles{std::rand(), std::rand(), std::rand()};
    EXPECT_EQ(withParticles, alone);

    std::srand(99);  // a different rand() sequence gives the same particles
    std::vector<Vec2> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Exact equality is asked for, so each new system has to start from the same random state and
    // not carry on from where the first run left off.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]);
}

}  // namespace
