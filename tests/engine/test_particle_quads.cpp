// Particle quads to the bit: a plain model of a particle system (one struct per particle, the
// system's fixed-seed generator drawn in the same order) is stepped beside the engine's systems,
// and every frame's quads must match it exactly: place, size, rotation, colour, blend. The rows
// cover the dress-up sparkle, radius mode with spin in a scaled and turned parent ("relative"),
// and gravity with radial and tangential pull on a scaled emitter ("grouped"), with a full pool,
// lives at or below 0, a reset and an emission that runs out; drawn whole, and culled to a
// scissor, where the quads kept must be those the draw list's own culling keeps. And the draw
// list's premultiply without a division.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

#include "engine/particle_system.h"
#include "engine/plist.h"
#include "engine_fixture.h"

using namespace engine;

namespace {

// Has to equal the step that frames(1) gives the engine, since the results are compared without a
// tolerance.
constexpr float kDt = 1.0f / 60.0f;
constexpr float kRad = std::numbers::pi_v<float> / 180.0f;

// The reference the engine is measured against. Call update() once per engine frame, then draw(),
// which changes nothing and may be repeated with other scissors. Float rounding and the
// generator's sequence are part of the result, so regrouping an expression or reordering the
// random draws breaks the match even where the mathematics stays the same.
class ModelSystem {
public:
    explicit ModelSystem(const ParticleConfig& c) : c_(c) {}

    // The generator is not reseeded: particles emitted after a reset continue the random sequence
    // where it stood.
    void reset() {
        ps_.clear();
        active_ = c_.maxParticles > 0;
        elapsed_ = 0;
        debt_ = 0;
    }

    // One frame: emit at the emitter's place, then age, drop the dead and move the rest.
    void update(Vec2 worldOrigin, Vec2 parentOrigin) {
        if (active_) {
            // Fractions of a particle carry over. At 200 per second a frame adds 3.33, so three
            // are emitted and 0.33 waits for the next frame.
            debt_ += kDt * c_.emissionRate;
            // The room check comes before each emission, because an emission consumes random
            // numbers and one too many would shift all later particles.
            while (debt_ >= 1 && int(ps_.size()) < c_.maxParticles) {
                emit(worldOrigin, parentOrigin);
                debt_ -= 1;
            }
            // While the pool is full the backlog is held to one particle. Otherwise it would grow
            // every frame and burst out as soon as places came free.
            if (int(ps_.size()) >= c_.maxParticles) debt_ = std::min(debt_, 1.0f);
            elapsed_ += kDt;
            // Checked after emitting, so the frame that reaches the duration still emits. A
            // negative duration never ends the emission.
            if (c_.duration >= 0 && elapsed_ >= c_.duration) {
                active_ = false;
                debt_ = 0;
            }
        }
        // Particles emitted above are aged and moved in the same pass, so none is drawn at its
        // starting state. One whose life is at or below a single step vanishes undrawn, though it
        // has used its random numbers and its share of the debt.
        for (size_t i = 0; i < ps_.size();) {
            ps_[i].ttl -= kDt;
            if (ps_[i].ttl <= 0) {
                // The last particle fills the gap and the index stays put, so that particle is
                // processed next. This changes the drawing order, which the comparison checks too.
                ps_[i] = ps_.back();
                ps_.pop_back();
                continue;
            }
            move(ps_[i]);
            ++i;
        }
    }

    std::vector<Quad> draw(const Affine& world, const Affine& parentWorld, uint8_t opacity,
                           const Scissor& scissor = {}) const {
        const float uv[4] = {0, 0, 1, 1};
        // Scale and rotation without the translation: it turns and sizes offsets from an origin
        // that already has its place.
        const Affine linear{world.a, world.b, world.c, world.d, 0, 0};
        const BlendFunc blend{factor(c_.blendSrc), factor(c_.blendDst)};
        std::vector<Quad> out;
        for (const P& p : ps_) {
            Vec2 at;
            switch (c_.positionType) {
                // The origin was stored in world coordinates at emission, so particles stay behind
                // when the emitter moves. The emitter's current scale and rotation still act on
                // their offsets.
                case ParticleConfig::PositionType::Free: at = p.origin + linear.apply(p.pos); break;
                case ParticleConfig::PositionType::Relative:
                    // The origin is in the holder's space and is mapped again on each draw, so
                    // particles follow the holder but not the emitter's own movement.
                    at = parentWorld.apply(p.origin) + linear.apply(p.pos);
                    break;
                // The stored origin is not used: the whole cloud moves with the emitter.
                case ParticleConfig::PositionType::Grouped: at = world.apply(p.pos); break;
            }
            float cs = std::cos(p.rot * kRad), sn = std::sin(p.rot * kRad);
            Affine m = linear * Affine{cs, -sn, sn, cs, 0, 0};
            // Setting the translation last keeps the particle's spin about its own centre,
            // wherever that centre lies.
            m.tx = at.x;
            m.ty = at.y;
            // Alpha is rounded to a byte first, then scaled by the opacity with a truncating
            // integer division: 200 at opacity 128 gives 25600 / 255 = 100.
            Color4B c{byte(p.col[0]), byte(p.col[1]), byte(p.col[2]), uint8_t(byte(p.col[3]) * opacity / 255)};
            // The rectangle is centred on the origin: size 12 becomes {-6, -6, 12, 12}. The null
            // texture is compared too.
            out.push_back(makeQuad(m, {-p.size / 2, -p.size / 2, p.size, p.size}, uv, c, nullptr, blend, scissor));
        }
        return out;
    }

private:
    // The d-prefixed fields are rates per second. rot and turn are in degrees, while angle is in
    // radians. offset keeps the random starting shift, which radius mode adds again on every move.
    struct P {
        Vec2 origin, offset, pos, vel;
        float radial = 0, tangential = 0;
        float angle = 0, turn = 0, radius = 0, dRadius = 0;
        float col[4] = {}, dCol[4] = {};
        float size = 0, dSize = 0, rot = 0, dRot = 0, ttl = 0;
    };

    // The shift leaves 24 bits, which a float holds exactly. The result runs from -1 up to just
    // below 1: a shifted value of 0 gives -1 and 2^23 gives 0.
    float draw1() { return float(rng_() >> 8) / float(1 << 24) * 2.0f - 1.0f; }
    // Draws a number even when the variance is 0, so a config without variance uses up the
    // sequence at the same pace.
    float vary(float base, float var) { return base + var * draw1(); }

    // Uses nineteen random numbers, or eighteen when the end size is -1. They are drawn in
    // statement order, which therefore must not change.
    void emit(Vec2 worldOrigin, Vec2 parentOrigin) {
        P p;
        p.ttl = vary(c_.life, c_.lifeVariance);
        p.origin = c_.positionType == ParticleConfig::PositionType::Relative ? parentOrigin : worldOrigin;
        // Two separate statements fix x before y. As arguments of one function call their order
        // would be unspecified.
        p.offset.x = c_.posVarX * draw1();
        p.offset.y = c_.posVarY * draw1();
        p.pos = p.offset;
        // Keeps the divisions below finite when the drawn life is 0 or negative. The ttl keeps its
        // raw value, so such a particle is dropped in the same update.
        const float life = std::max(p.ttl, 1e-6f);
        const float startBase[4] = {c_.startColor.r, c_.startColor.g, c_.startColor.b, c_.startColor.a};
        const float startVar[4] = {c_.startColorVariance.r, c_.startColorVariance.g, c_.startColorVariance.b,
                                   c_.startColorVariance.a};
        const float endBase[4] = {c_.endColor.r, c_.endColor.g, c_.endColor.b, c_.endColor.a};
        const float endVar[4] = {c_.endColorVariance.r, c_.endColorVariance.g, c_.endColorVariance.b,
                                 c_.endColorVariance.a};
        float start[4], end[4];
        // All four start channels are drawn before the first end channel; merging the two loops
        // would hand the numbers to different channels.
        for (int k = 0; k < 4; ++k) start[k] = std::clamp(vary(startBase[k], startVar[k]), 0.0f, 1.0f);
        for (int k = 0; k < 4; ++k) end[k] = std::clamp(vary(endBase[k], endVar[k]), 0.0f, 1.0f);
        for (int k = 0; k < 4; ++k) {
            p.col[k] = start[k];
            p.dCol[k] = (end[k] - start[k]) / life;
        }
        const float startSize = std::max(0.0f, vary(c_.startSize, c_.startSizeVariance));
        // An end size of -1 means the size stays constant, and in that case no number is drawn,
        // which moves every later draw up by one.
        const float endSize = c_.endSize == -1 ? startSize : std::max(0.0f, vary(c_.endSize, c_.endSizeVariance));
        p.size = startSize;
        p.dSize = (endSize - startSize) / life;
        const float startSpin = vary(c_.startSpin, c_.startSpinVariance);
        const float endSpin = vary(c_.endSpin, c_.endSpinVariance);
        p.rot = startSpin;
        p.dRot = (endSpin - startSpin) / life;
        // Drawn in both modes: the launch direction under gravity, the starting angle on the
        // circle in radius mode.
        const float angle = vary(c_.angle, c_.angleVariance) * kRad;
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        if (c_.emitterMode == ParticleConfig::Mode::Gravity) {
            p.vel = dir * vary(c_.speed, c_.speedVariance);
            p.radial = vary(c_.radialAccel, c_.radialAccelVariance);
            p.tangential = vary(c_.tangentialAccel, c_.tangentialAccelVariance);
        } else {
            const float startRadius = vary(c_.startRadius, c_.startRadiusVariance);
            const float endRadius = vary(c_.endRadius, c_.endRadiusVariance);
            p.radius = startRadius;
            p.dRadius = (endRadius - startRadius) / life;
            p.angle = angle;
            p.turn = vary(c_.rotatePerSecond, c_.rotatePerSecondVariance);
            p.pos = p.offset + dir * p.radius;
        }
        ps_.push_back(p);
    }

    // Advances one particle by one step. Gravity mode integrates velocity and position, while
    // radius mode recomputes the position from angle and radius.
    void move(P& p) const {
        if (c_.emitterMode == ParticleConfig::Mode::Gravity) {
            Vec2 radial;
            // Exactly at the emitter there is no outward direction, and normalising would divide
            // by 0.
            if (p.pos.length() > 0) radial = p.pos * (1.0f / p.pos.length());
            // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential{-radial.y, radial.x};
            const Vec2 accel = radial * p.radial + tangential * p.tangential + Vec2{c_.gravityX, c_.gravityY};
            // Velocity is updated first and the position then uses the new value. Swapping the two
            // lines would leave every particle one step of acceleration behind.
            p.vel = p.vel + accel * kDt;
            p.pos = p.pos + p.vel * kDt;
        } else {
            p.angle += p.turn * kRad * kDt;
            p.radius += p.dRadius * kDt;
            p.pos = p.offset + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
        }
        // Channels are not clamped here, so rounding may carry them slightly past 0 or 1. byte()
        // clamps them at drawing time.
        for (int k = 0; k < 4; ++k) p.col[k] += p.dCol[k] * kDt;
        p.size = std::max(0.0f, p.size + p.dSize * kDt);
        p.rot += p.dRot * kDt;
    }

    // Rounds to the nearest byte, with halves going up: 0.5 * 255 = 127.5 becomes 128. Clamping
    // first keeps the cast in range.
    static uint8_t byte(float f) { return uint8_t(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }
    static BlendFactor factor(ParticleConfig::Blend b) {
        switch (b) {
            case ParticleConfig::Blend::One: return BlendFactor::One;
            case ParticleConfig::Blend::Zero: return BlendFactor::Zero;
            case ParticleConfig::Blend::SrcAlpha: return BlendFactor::SrcAlpha;
            case ParticleConfig::Blend::OneMinusSrcAlpha: return BlendFactor::OneMinusSrcAlpha;
            case ParticleConfig::Blend::DstColor: return BlendFactor::DstColor;
        }
        return BlendFactor::One;
    }

    ParticleConfig c_;
    std::mt19937 rng_{20240601u};  // the seed every system starts from
    std::vector<P> ps_;
    bool active_ = true;
    float elapsed_ = 0, debt_ = 0;
};

// Order matters and floats are compared with !=. The counts are checked first, so the loop can
// index both lists, and the first difference is reported with its quad and corner.
testing::AssertionResult sameQuads(const std::vector<Quad>& got, const std::vector<Quad>& want) {
    if (got.size() != want.size())
        return testing::AssertionFailure() << got.size() << " quads drawn, " << want.size() << " expected";
    for (size_t i = 0; i < got.size(); ++i) {
        const Quad &g = got[i], &w = want[i];
        for (int k = 0; k < 4; ++k) {
            const Vertex &a = g.v[k], &b = w.v[k];
            if (a.x != b.x || a.y != b.y || a.u != b.u || a.v != b.v || a.r != b.r || a.g != b.g || a.b != b.b ||
                a.a != b.a)
                return testing::AssertionFailure()
                       << "quad " << i << " corner " << k << ": (" << a.x << ", " << a.y << ") rgba " << int(a.r) << " "
                       << int(a.g) << " " << int(a.b) << " " << int(a.a) << ", expected (" << b.x << ", " << b.y
                       << ") rgba " << int(b.r) << " " << int(b.g) << " " << int(b.b) << " " << int(b.a);
        }
        if (g.texture != w.texture || !(g.blend == w.blend) || !(g.scissor == w.scissor))
            return testing::AssertionFailure() << "quad " << i << ": texture, blend or scissor differ";
    }
    return testing::AssertionSuccess();
}

class ParticleQuadsTest : public EngineTest {};

TEST_F(ParticleQuadsTest, EveryFrameMatchesThePlainModelToTheBit) {
    // Each row holds functions rather than finished objects, so its system is created only when
    // the row runs.
    const struct {
        const char* name;
        std::function<ParticleSystem*()> make;
        // The holder's and the emitter's placement at a frame (the emitter moves every frame).
        std::function<void(Node* holder, ParticleSystem* p, int frame)> place;
        int resetAt;  // the frame resetSystem is called before, -1 = never
        int frames;
    } rows[] = {
        {"the dress-up sparkle circling a point",
         [] {
             ParticleSystem* p = ParticleSystem::createFlower("", 2000);
             p->setLife(0.5f);
             return p;
         },
         [](Node*, ParticleSystem* p, int f) {
             // One full circle takes 45 frames, so the 90 frames go round twice.
             const float a = 2 * std::numbers::pi_v<float> * float(f) / 45;
             p->setPosition(Vec2{200, 300} + Vec2{std::cos(a), std::sin(a)} * 40.0f);
         },
         -1, 90},
        {"radius mode, spinning, relative, in a scaled and turned holder, full pool, reset",
         [] {
             ParticleConfig c;
             c.emitterMode = ParticleConfig::Mode::Radius;
             c.maxParticles = 60;
             // With lives of about half a second this would keep roughly 100 particles alive, well
             // above the pool of 60, so the full-pool branch is reached.
             c.emissionRate = 200;
             // The reset before frame 40 restarts the clock, so emission ends near frame 100 and
             // the last frames of the 110 only age what is left.
             c.duration = 1.0f;
             c.life = 0.5f;
             c.lifeVariance = 0.6f;  // some lives at or below 0
             c.angle = 30;
             c.angleVariance = 180;
             c.startRadius = 30;
             c.startRadiusVariance = 10;
             c.endRadius = 80;
             c.endRadiusVariance = 20;
             c.rotatePerSecond = 90;
             c.rotatePerSecondVariance = 45;
             c.startSpin = 0;
             c.startSpinVariance = 180;
             c.endSpin = 360;
             c.endSpinVariance = 90;
             c.startSize = 12;
             c.startSizeVariance = 6;
             c.endSize = 4;
             c.endSizeVariance = 2;
             c.posVarX = 10;
             c.posVarY = 5;
             c.startColor = {0.9f, 0.5f, 0.2f, 1};
             c.startColorVariance = {0.2f, 0.3f, 0.4f, 0.1f};
             c.endColor = {0.1f, 0.2f, 0.9f, 0.2f};
             c.endColorVariance = {0.1f, 0.1f, 0.1f, 0.2f};
             c.blendSrc = ParticleConfig::Blend::SrcAlpha;
             c.blendDst = ParticleConfig::Blend::One;
             c.positionType = ParticleConfig::PositionType::Relative;
             ParticleSystem* p = ParticleSystem::createWithConfig(c);
             // A partial opacity makes the truncating alpha product matter in the comparison.
             p->setOpacity(128);
             return p;
         },
         [](Node* holder, ParticleSystem* p, int f) {
             holder->setScale(1.5f);
             holder->setRotation(20);
             // The holder drifts so that relative particles must be carried along after they were
             // emitted.
             holder->setPosition(300 + 2.0f * float(f), 400);
             p->setPosition(10, -5.0f * float(f) / 3);
         },
         40, 110},
        {"gravity with radial and tangential pull, grouped, on a scaled and turned emitter",
         [] {
             ParticleConfig c;
             c.maxParticles = 150;
             c.emissionRate = 250;
             c.life = 1;
             // Lives range from 0.1 to 1.9 s, so particles die out of emission order and the swap
             // with the last one gets used.
             c.lifeVariance = 0.9f;
             c.angle = 45;
             c.angleVariance = 90;
             c.speed = 120;
             c.speedVariance = 60;
             c.gravityX = 15;
             c.gravityY = -200;
             c.radialAccel = -50;
             c.radialAccelVariance = 30;
             c.tangentialAccel = 40;
             c.tangentialAccelVariance = 20;
             c.startSize = 15;
             c.startSizeVariance = 10;
             c.endSize = 30;
             c.endSizeVariance = 8;
             c.startSpin = 45;
             c.endSpin = 45;  // turned, but not turning
             c.posVarX = 6;
             c.posVarY = 12;
             c.startColor = {1, 0.6f, 0.2f, 1};
             c.startColorVariance = {0.2f, 0.2f, 0.2f, 0.3f};
             c.endColor = {1, 0.2f, 0.1f, 0};
             c.endColorVariance = {0.3f, 0.1f, 0.2f, 0.2f};
             c.positionType = ParticleConfig::PositionType::Grouped;
             ParticleSystem* p = ParticleSystem::createWithConfig(c);
             p->setScale(0.5f);
             p->setRotation(-30);
             return p;
         },
         [](Node*, ParticleSystem* p, int f) { p->setPosition(320 - 3.0f * float(f), 500 + float(f)); }, -1, 90},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Clears the previous row's holder, so the draw list contains this row's quads alone.
        scene->removeAllChildren();
        Node* holder = Node::create();
        scene->addChild(holder);
        ParticleSystem* p = r.make();
        holder->addChild(p);
        // The config is read after make() has applied its setters, such as the shorter life in the
        // first row.
        ModelSystem model(p->getConfig());
        int drawnAtMost = 0, culledAtMost = 0, keptAtMost = 0;
        for (int f = 0; f < r.frames; ++f) {
            r.place(holder, p, f);
            if (f == r.resetAt) {
                p->resetSystem();
                model.reset();
            }
            // Placement comes first, because both sides emit from where the emitter stands now.
            // One local origin is passed in world space and one in the holder's space, and emit()
            // picks between them by position type.
            model.update(p->nodeToWorldTransform().apply({0, 0}), p->nodeToParentTransform().apply({0, 0}));
            frames(1);
            DrawList list;
            Director::instance().visitRunningScene(list);
            const Affine parentWorld = holder->nodeToWorldTransform();
            const Affine world = parentWorld * p->nodeToParentTransform();
            ASSERT_TRUE(sameQuads(list.quads, model.draw(world, parentWorld, p->getOpacity()))) << "frame " << f;
            drawnAtMost = std::max(drawnAtMost, int(list.quads.size()));

            // Culled to the screen and a scissor across the middle: the same quads add() keeps.
            auto culledList = [] {
                DrawList l;
                l.culling = true;
                l.bounds = {0, 0, 640, 960};
                // Covers x 220 to 380 and y 320 to 520, small enough that every row loses some
                // quads to it.
                l.scissor = {true, {220, 320, 160, 200}};
                return l;
            };
            DrawList culled = culledList(), expected = culledList();
            Director::instance().visitRunningScene(culled);
            // The model's quads pass through add(), so the list's own culling decides which are
            // expected. They are built with the same scissor because the comparison includes it.
            for (const Quad& q : model.draw(world, parentWorld, p->getOpacity(), expected.scissor)) expected.add(q);
            ASSERT_TRUE(sameQuads(culled.quads, expected.quads)) << "culled, frame " << f;
            // Maxima over the whole run, as single frames may draw or keep very little.
            keptAtMost = std::max(keptAtMost, int(culled.quads.size()));
            culledAtMost = std::max(culledAtMost, int(list.quads.size() - culled.quads.size()));
        }
        EXPECT_GT(drawnAtMost, 20);  // the rows draw many particles, not an empty list
        EXPECT_GT(keptAtMost, 0);    // and the scissor keeps some of them
        EXPECT_GT(culledAtMost, 0);  // and leaves some out
    }
}

// Premultiplying without a division: the same byte as channel * alpha / 255 for every pair.
TEST(PremultiplyTest, EveryChannelAndAlphaAsTheIntegerDivision) {
    // Covers all 65,536 pairs, so a shortcut that is off by one for a single pair is caught.
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c = 0; c < 256; ++c) ASSERT_EQ(mulDiv255(c, a), c * a / 255) << c << " * " << a;
    // Colour channels truncate to 100, 50 and 25, while alpha itself stays unscaled.
    const Color4B p = premultiplied({200, 100, 50, 128});
    EXPECT_EQ(p.r, 200 * 128 / 255);
    EXPECT_EQ(p.g, 100 * 128 / 255);
    EXPECT_EQ(p.b, 50 * 128 / 255);
    EXPECT_EQ(p.a, 128);
}

}  // namespace
