// Particle simulation and drawing (see particle_system.h). Each particle is simulated in the
// emitter's own units as an offset from the point where it was born; the birth point is kept in
// world space ("free"), in the parent's space ("relative") or not at all ("grouped": the particle
// follows the emitter). The emitter's current scale and rotation apply to every particle.
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/log.h"
#include "engine/plist.h"
#include "engine/texture.h"

namespace engine {

namespace {

constexpr uint32_t kSeed = 20240601u;  // every system starts from the same sequence
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Offsets and velocities are in emitter units (before the emitter's scale and rotation).
struct Particle {
    Vec2 origin;    // the emitter's place at birth: world (free) or parent space (relative)
    Vec2 offset;    // emission offset (position variance)
    Vec2 pos;       // current offset from the birth point
    Vec2 velocity;  // gravity mode, per s
    float radialAccel = 0, tangentialAccel = 0;  // gravity mode
    float angle = 0, degreesPerSecond = 0;       // radius mode, radians and degrees per s
    float radius = 0, deltaRadius = 0;           // radius mode
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;  // degrees, clockwise
    float timeToLive = 0;
};

BlendFactor toFactor(ParticleConfig::Blend b) {
    switch (b) {
        case ParticleConfig::Blend::One: return BlendFactor::One;
        case ParticleConfig::Blend::Zero: return BlendFactor::Zero;
        case ParticleConfig::Blend::SrcAlpha: return BlendFactor::SrcAlpha;
        case ParticleConfig::Blend::OneMinusSrcAlpha: return BlendFactor::OneMinusSrcAlpha;
        case ParticleConfig::Blend::DstColor: return BlendFactor::DstColor;
    }
    return BlendFactor::One;
}

ParticleConfig::Blend fromFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::One: return ParticleConfig::Blend::One;
        case BlendFactor::Zero: return ParticleConfig::Blend::Zero;
        case BlendFactor::SrcAlpha: return ParticleConfig::Blend::SrcAlpha;
        case BlendFactor::OneMinusSrcAlpha: return ParticleConfig::Blend::OneMinusSrcAlpha;
        case BlendFactor::DstColor: return ParticleConfig::Blend::DstColor;
        case BlendFactor::OneMinusDstColor: break;  // not a particle file blend; closest kept
    }
    return ParticleConfig::Blend::OneMinusSrcAlpha;
}

ParticleConfig::Color toConfig(Color4F c) { return {c.r, c.g, c.b, c.a}; }

// Rounds half away from zero like lround (checked against it for every float in 0..1): for a
// non-negative float v, v + 0.5 is exact in double, so truncating it is the rounded value. NaN is 0.
uint8_t toByte(float f) {
    const float v = std::clamp(f, 0.0f, 1.0f) * 255.0f;
    return v >= 0 ? uint8_t(int(double(v) + 0.5)) : uint8_t(0);
}

}  // namespace

struct ParticleSystem::Impl {
    ParticleConfig config;
    std::vector<Particle> particles;
    std::mt19937 rng{kSeed};
    Texture* texture = nullptr;   // retained; null with an empty texture name = plain squares
    bool textureMissing = false;  // a named picture that is not there: nothing is drawn
    bool active = true;
    float elapsed = 0;
    float emitDebt = 0;  // particles owed to the emission rate
    Affine parentWorld;  // of the last visit, for "relative" particles

    // Uniform in [-1, 1], from 24 bits of the system's own generator.
    float minus1to1() { return float(rng() >> 8) / float(1 << 24) * 2.0f - 1.0f; }

    void emit(Vec2 worldOrigin, Vec2 parentOrigin);
    void step(Particle& p, float dt) const;
};

void ParticleSystem::Impl::emit(Vec2 worldOrigin, Vec2 parentOrigin) {
    const ParticleConfig& c = config;
    Particle p;
    p.timeToLive = c.life + c.lifeVariance * minus1to1();
    p.origin = c.positionType == ParticleConfig::PositionType::Relative ? parentOrigin : worldOrigin;
    p.offset = {c.posVarX * minus1to1(), c.posVarY * minus1to1()};
    p.pos = p.offset;

    auto channel = [this](float base, float var) { return std::clamp(base + var * minus1to1(), 0.0f, 1.0f); };
    Color4F start{channel(c.startColor.r, c.startColorVariance.r), channel(c.startColor.g, c.startColorVariance.g),
                  channel(c.startColor.b, c.startColorVariance.b), channel(c.startColor.a, c.startColorVariance.a)};
    Color4F end{channel(c.endColor.r, c.endColorVariance.r), channel(c.endColor.g, c.endColorVariance.g),
                channel(c.endColor.b, c.endColorVariance.b), channel(c.endColor.a, c.endColorVariance.a)};
    float life = std::max(p.timeToLive, 1e-6f);
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * minus1to1());
    float endSize = c.endSize == -1 ? startSize : std::max(0.0f, c.endSize + c.endSizeVariance * minus1to1());
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / life;

    float startSpin = c.startSpin + c.startSpinVariance * minus1to1();
    float endSpin = c.endSpin + c.endSpinVariance * minus1to1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    float angle = (c.angle + c.angleVariance * minus1to1()) * kDegToRad;
    if (c.emitterMode == ParticleConfig::Mode::Gravity) {
        float speed = c.speed + c.speedVariance * minus1to1();
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVariance * minus1to1();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * minus1to1();
    } else {
        float startRadius = c.startRadius + c.startRadiusVariance * minus1to1();
        float endRadius = c.endRadius + c.endRadiusVariance * minus1to1();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        p.degreesPerSecond = c.rotatePerSecond + c.rotatePerSecondVariance * minus1to1();
        p.pos = p.offset + Vec2{std::cos(angle), std::sin(angle)} * p.radius;
    }
    particles.push_back(p);
}

void ParticleSystem::Impl::step(Particle& p, float dt) const {
    if (config.emitterMode == ParticleConfig::Mode::Gravity) {
        Vec2 radial;
        float len = p.pos.length();
        if (len > 0) radial = p.pos * (1.0f / len);
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + Vec2{config.gravityX, config.gravityY};
        p.velocity = p.velocity + accel * dt;
        p.pos = p.pos + p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * kDegToRad * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = p.offset + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
               p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

// --- creation ---

ParticleSystem::ParticleSystem() : impl_(new Impl) {}

ParticleSystem::~ParticleSystem() {
    if (impl_->texture) impl_->texture->release();
    delete impl_;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleConfig c;
    bool ok = loadParticleConfig(plistFile, c);  // logs its own fault once
    if (!ok) {
        c = ParticleConfig{};
        c.maxParticles = 0;  // an empty system that never emits
        c.emissionRate = 0;
    }
    ParticleSystem* s = createWithConfig(c);
    s->file_ = plistFile;
    if (!ok) s->impl_->active = false;
    return s;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* s = new ParticleSystem();
    s->autorelease();
    s->impl_->config = config;
    s->impl_->config.maxParticles = std::max(0, config.maxParticles);
    s->impl_->config.emissionRate = std::max(0.0f, config.emissionRate);
    s->file_ = config.file;
    s->setTexture(config.texture);
    return s;
}

namespace {

ParticleSystem* preset(const std::string& texture, int particles, ParticleConfig c, float ratePerParticle) {
    c.texture = texture;
    c.maxParticles = std::max(0, particles);
    c.emissionRate = float(c.maxParticles) * ratePerParticle;
    ParticleSystem* s = ParticleSystem::createWithConfig(c);
    return s;
}

}  // namespace

// Petals: particles thrown all round that curl back in (radial pull, a little swirl).
ParticleSystem* ParticleSystem::createFlower(const std::string& texture, int particles) {
    ParticleConfig c;
    c.duration = -1;
    c.life = 1;
    c.lifeVariance = 0.25f;
    c.angle = 90;
    c.angleVariance = 360;
    c.speed = 80;
    c.speedVariance = 10;
    c.radialAccel = -60;
    c.tangentialAccel = 15;
    c.startSize = 30;
    c.startSizeVariance = 10;
    c.endSize = -1;
    c.startColor = {1, 1, 1, 1};
    c.startColorVariance = {0.3f, 0.3f, 0.3f, 0};
    c.endColor = {1, 1, 1, 0};
    return preset(texture, particles, c, 1 / c.life);  // the whole pool once per life
}

// A short bang: every particle leaves in the first 0.1 s, in any direction.
ParticleSystem* ParticleSystem::createExplosion(const std::string& texture, int particles) {
    ParticleConfig c;
    c.duration = 0.1f;
    c.life = 1;
    c.lifeVariance = 0.5f;
    c.angle = 90;
    c.angleVariance = 360;
    c.speed = 70;
    c.speedVariance = 40;
    c.startSize = 15;
    c.startSizeVariance = 10;
    c.endSize = -1;
    c.startColor = {1, 0.6f, 0.2f, 1};
    c.startColorVariance = {0, 0.3f, 0.2f, 0};
    c.endColor = {1, 0.2f, 0.1f, 0};
    return preset(texture, particles, c, 1 / c.duration);  // the whole pool within the duration
}

// A grey puff rising slowly and fading; the whole pool is emitted each second.
ParticleSystem* ParticleSystem::createSmoke(const std::string& texture, int particles) {
    ParticleConfig c;
    c.duration = -1;
    c.life = 2;
    c.lifeVariance = 1;
    c.angle = 90;
    c.angleVariance = 5;
    c.speed = 25;
    c.speedVariance = 10;
    c.posVarX = 20;
    c.startSize = 60;
    c.startSizeVariance = 10;
    c.endSize = 90;
    c.startColor = {0.8f, 0.8f, 0.8f, 1};
    c.startColorVariance = {0.02f, 0.02f, 0.02f, 0};
    c.endColor = {0.8f, 0.8f, 0.8f, 0};
    return preset(texture, particles, c, 1);
}

// --- state ---

void ParticleSystem::stopSystem() {
    impl_->active = false;
    impl_->emitDebt = 0;
}

void ParticleSystem::resetSystem() {
    impl_->particles.clear();
    impl_->active = impl_->config.maxParticles > 0;
    impl_->elapsed = 0;
    impl_->emitDebt = 0;
}

bool ParticleSystem::isActive() const { return impl_->active; }
int ParticleSystem::getParticleCount() const { return int(impl_->particles.size()); }
const ParticleConfig& ParticleSystem::getConfig() const { return impl_->config; }
std::string ParticleSystem::sourceFile() const { return file_.empty() ? impl_->config.texture : file_; }

// --- setters ---

void ParticleSystem::setStartColor(Color4F c) { impl_->config.startColor = toConfig(c); }
void ParticleSystem::setEndColor(Color4F c) { impl_->config.endColor = toConfig(c); }
void ParticleSystem::setStartColorVar(Color4F c) { impl_->config.startColorVariance = toConfig(c); }
void ParticleSystem::setEndColorVar(Color4F c) { impl_->config.endColorVariance = toConfig(c); }
void ParticleSystem::setStartSize(float s) { impl_->config.startSize = s; }
void ParticleSystem::setStartSizeVar(float s) { impl_->config.startSizeVariance = s; }
void ParticleSystem::setEndSize(float s) { impl_->config.endSize = s; }
void ParticleSystem::setEndSizeVar(float s) { impl_->config.endSizeVariance = s; }
void ParticleSystem::setSpeed(float s) { impl_->config.speed = s; }
void ParticleSystem::setSpeedVar(float s) { impl_->config.speedVariance = s; }
void ParticleSystem::setGravity(Vec2 g) {
    impl_->config.gravityX = g.x;
    impl_->config.gravityY = g.y;
}
void ParticleSystem::setLife(float l) { impl_->config.life = l; }
void ParticleSystem::setLifeVar(float l) { impl_->config.lifeVariance = l; }
void ParticleSystem::setDuration(float d) { impl_->config.duration = d; }
void ParticleSystem::setAngle(float a) { impl_->config.angle = a; }
void ParticleSystem::setAngleVar(float a) { impl_->config.angleVariance = a; }
void ParticleSystem::setPosVar(Vec2 v) {
    impl_->config.posVarX = v.x;
    impl_->config.posVarY = v.y;
}
void ParticleSystem::setEmissionRate(float r) { impl_->config.emissionRate = std::max(0.0f, r); }

void ParticleSystem::setTotalParticles(int n) {
    impl_->config.maxParticles = std::max(0, n);
    if (int(impl_->particles.size()) > impl_->config.maxParticles) impl_->particles.resize(impl_->config.maxParticles);
}

void ParticleSystem::setBlendFunc(BlendFunc b) {
    impl_->config.blendSrc = fromFactor(b.src);
    impl_->config.blendDst = fromFactor(b.dst);
}

void ParticleSystem::setTexture(const std::string& file) {
    Texture* t = file.empty() ? nullptr : TextureCache::instance().addImage(file);  // logs a missing file once
    if (t) t->retain();
    if (impl_->texture) impl_->texture->release();
    impl_->texture = t;
    impl_->textureMissing = !file.empty() && !t;
    impl_->config.texture = file;
}

void ParticleSystem::setPositionType(const std::string& type) {
    if (type == "free")
        impl_->config.positionType = ParticleConfig::PositionType::Free;
    else if (type == "relative")
        impl_->config.positionType = ParticleConfig::PositionType::Relative;
    else if (type == "grouped")
        impl_->config.positionType = ParticleConfig::PositionType::Grouped;
    else
        logOnce("particle-position-type:" + type, "unknown particle position type \"%s\"", type.c_str());
}

void ParticleSystem::setEmitterModeGravity() { impl_->config.emitterMode = ParticleConfig::Mode::Gravity; }
void ParticleSystem::setEmitterModeRadius() { impl_->config.emitterMode = ParticleConfig::Mode::Radius; }

// --- simulation ---

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    Impl& s = *impl_;
    const int most = s.config.maxParticles;
    if (s.active) {
        s.emitDebt += dt * s.config.emissionRate;
        if (s.emitDebt >= 1 && int(s.particles.size()) < most) {
            Vec2 worldOrigin = nodeToWorldTransform().apply({0, 0});
            Vec2 parentOrigin = nodeToParentTransform().apply({0, 0});
            while (s.emitDebt >= 1 && int(s.particles.size()) < most) {
                s.emit(worldOrigin, parentOrigin);
                s.emitDebt -= 1;
            }
        }
        // A full pool does not bank particles for later.
        if (int(s.particles.size()) >= most) s.emitDebt = std::min(s.emitDebt, 1.0f);
        s.elapsed += dt;
        if (s.config.duration >= 0 && s.elapsed >= s.config.duration) stopSystem();
    }
    // Age, drop the dead (lives at or below 0 included), move the rest.
    for (size_t i = 0; i < s.particles.size();) {
        Particle& p = s.particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = s.particles.back();
            s.particles.pop_back();
            continue;
        }
        s.step(p, dt);
        ++i;
    }
}

// --- drawing ---

void ParticleSystem::visit(DrawList& list, const Affine& parentWorld) {
    impl_->parentWorld = parentWorld;
    Node::visit(list, parentWorld);
}

void ParticleSystem::draw(DrawList& list, const Affine& world) {
    Impl& s = *impl_;
    if (s.textureMissing || s.particles.empty()) return;
    const float uv[4] = {0, 0, 1, 1};
    const BlendFunc blend{toFactor(s.config.blendSrc), toFactor(s.config.blendDst)};
    const Affine linear{world.a, world.b, world.c, world.d, 0, 0};
    const ParticleConfig::PositionType type = s.config.positionType;
    for (const Particle& p : s.particles) {
        Vec2 at;
        if (type == ParticleConfig::PositionType::Free)
            at = p.origin + linear.apply(p.pos);
        else if (type == ParticleConfig::PositionType::Relative)
            at = s.parentWorld.apply(p.origin) + linear.apply(p.pos);
        else
            at = world.apply(p.pos);
        float rad = p.rotation * kDegToRad;
        float cs = std::cos(rad), sn = std::sin(rad);
        Affine m = linear * Affine{cs, -sn, sn, cs, 0, 0};
        m.tx = at.x;
        m.ty = at.y;
        float half = p.size / 2;
        Color4B c{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), uint8_t(toByte(p.color.a) * opacity_ / 255)};
        list.add(makeQuad(m, {-half, -half, p.size, p.size}, uv, c, s.texture, blend, list.scissor));
    }
}

}  // namespace engine
