// Particle simulation and drawing (see particle_system.h). Each particle is simulated in the
// emitter's own units as an offset from the point where it was born; the birth point is kept in
// world space ("free"), in the parent's space ("relative") or not at all ("grouped": the particle
// follows the emitter). The emitter's current scale and rotation apply to every particle.
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/log.h"
#include "engine/plist.h"
#include "engine/texture.h"
#include "engine/twister.h"

namespace engine {

// The loops over every particle also come in an AVX2 build on x86-64 Linux, picked at start-up
// where the processor has it: eight particles at a time with the very same operations (no fused
// multiply-add, which needs its own flag), so the same bits.
#if defined(__x86_64__) && defined(__linux__) && !defined(__ANDROID__)
#define VL_PARTICLE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define VL_PARTICLE_LOOP
#endif

namespace {

constexpr uint32_t kSeed = 20240601u;  // every system starts from the same sequence
// Particles a system makes room for when it is made; a larger pool grows as it fills.
constexpr int kRoomUpFront = 4096;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// The bits of one value as another type of the same size (the browser build's library has no
// std::bit_cast yet).
template <class To, class From>
To bitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// The live particles, one array per field (index i is one particle), so each frame's loops run
// down the few arrays they need. Offsets and velocities are in emitter units (before the
// emitter's scale and rotation); colour, size and rotation change by their per-second deltas,
// worked out once at birth. A dead particle's place is taken by the last one.
class ParticlePool {
public:
    enum Field {
        TimeToLive,
        OriginX,
        OriginY,  // the emitter's place at birth: world (free) or parent space (relative)
        OffsetX,
        OffsetY,  // emission offset (position variance)
        PosX,
        PosY,  // current offset from the birth point
        VelX,
        VelY,  // gravity mode, per s
        RadialAccel,
        TangentialAccel,  // gravity mode
        Angle,
        DegreesPerSecond,  // radius mode, radians and degrees per s
        Radius,
        DeltaRadius,  // radius mode
        Red,
        Green,
        Blue,
        Alpha,
        DeltaRed,
        DeltaGreen,
        DeltaBlue,
        DeltaAlpha,
        Size,
        DeltaSize,
        Rotation,
        DeltaRotation,  // degrees, clockwise
        kFields
    };

    int size() const { return count_; }
    int capacity() const { return int(fields_[0].size()); }  // grows by doubling
    bool empty() const { return count_ == 0; }
    float* operator[](Field f) { return fields_[f].data(); }
    const float* operator[](Field f) const { return fields_[f].data(); }

    // Room for `n` particles in every field and in the bookkeeping of dropDead, made before play
    // so that emitting never grows the storage mid-play.
    void reserve(int n) {
        if (n <= capacity()) return;
        for (std::vector<float>& f : fields_) f.resize(size_t(n));
        dead_.resize(size_t(n) + 1);
        moves_.reserve(size_t(n));
    }
    // A new particle's index (its fields to be set), the storage growing towards `most`.
    int add(int most) {
        if (count_ == int(fields_[0].size())) {
            const size_t grown = std::min(std::max<size_t>(64, fields_[0].size() * 2), size_t(most));
            for (std::vector<float>& f : fields_) f.resize(grown);
        }
        return count_++;
    }
    // Drops the particles whose time to live is at or below 0: each place is taken by the last
    // particle, which is checked there in its turn (a dead one at the end is dropped on the way).
    // The dead are listed without a branch, the moves found from that list, then made field by
    // field.
    void dropDead() {
        const float* ttl = fields_[TimeToLive].data();
        const int n = count_;
        dead_.resize(size_t(n) + 1);
        int* dead = dead_.data();
        int deaths = 0;
        for (int i = 0; i < n; ++i) {
            dead[deaths] = i;
            deaths += ttl[i] <= 0;
        }
        if (deaths == 0) return;
        moves_.clear();
        int count = n;
        for (int j = 0; j < deaths && dead[j] < count; ++j) {
            const int at = dead[j];
            while (--count > at) {
                if (ttl[count] > 0) {
                    moves_.push_back({at, count});
                    break;
                }
            }
        }
        count_ = count;
        for (std::vector<float>& f : fields_) {
            float* v = f.data();
            for (const Move& m : moves_) v[m.to] = v[m.from];
        }
    }
    void truncate(int n) { count_ = std::min(count_, n); }
    void clear() { count_ = 0; }

private:
    struct Move {
        int to, from;
    };
    std::vector<float> fields_[kFields];
    std::vector<int> dead_;  // dropDead's, kept between frames
    std::vector<Move> moves_;
    int count_ = 0;
};

BlendFactor toFactor(ParticleConfig::Blend b) {
    switch (b) {
        case ParticleConfig::Blend::One: return BlendFactor::One;
        case ParticleConfig::Blend::Zero: return BlendFactor::Zero;
        case ParticleConfig::Blend::SrcAlpha: return BlendFactor::SrcAlpha;
        case ParticleConfig::Blend::OneMinusSrcAlpha: return BlendFactor::OneMinusSrcAlpha;
        case ParticleConfig::Blend::DstColor: return BlendFactor::DstColor;
    }
    // Reached only by a value outside the enumeration, since each listed blend returns above.
    return BlendFactor::One;
}

// The mapping is lossy: OneMinusDstColor is stored as OneMinusSrcAlpha and is drawn that way.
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

// `a` where `c` holds, else `b`, picked by a bit mask rather than a branch: both values are worked
// out either way, so the loops using it run four particles at a time.
float pick(bool c, float a, float b) {
    const uint32_t mask = c ? ~0u : 0u;
    return bitCast<float>((bitCast<uint32_t>(a) & mask) | (bitCast<uint32_t>(b) & ~mask));
}

// A colour channel as a byte's value: clamped to 0..1 (NaN as 0), times 255, rounded half away
// from zero like lround. The rounding stays in float and is exact: for v in 0..255, v minus its
// whole part is exact, so comparing it with 0.5 decides as v + 0.5 in double would (checked for
// every float). 32-bit throughout, so a loop of it runs four at a time.
uint32_t toByte(float f) {
    const float low = pick(f > 0.0f, f, 0.0f);
    const float v = pick(low < 1.0f, low, 1.0f) * 255.0f;
    const int whole = int(v);
    return uint32_t(whole + int(v - float(whole) >= 0.5f));
}

// Each particle's colour as its quad's vertices take it (premultiplied), the alpha times the
// node's opacity, packed red in the low byte to alpha in the high one: one pass down the colour
// arrays (distinct, restrict), four particles at a time.
VL_PARTICLE_LOOP void packColours(int n, uint8_t opacity, const float* __restrict red, const float* __restrict green,
                                  const float* __restrict blue, const float* __restrict alpha,
                                  uint32_t* __restrict out) {
    for (int i = 0; i < n; ++i) {
        const uint32_t a = mulDiv255(toByte(alpha[i]), opacity);
        out[i] = mulDiv255(toByte(red[i]), a) | mulDiv255(toByte(green[i]), a) << 8 |
                 mulDiv255(toByte(blue[i]), a) << 16 | a << 24;
    }
}

Color4B unpacked(uint32_t c) { return {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)}; }

// A particle's square on the screen: its corners as a quad takes them.
struct Square {
    Vec2 corner[4];  // bottom-left, bottom-right, top-left, top-right
};

}  // namespace

struct ParticleSystem::Impl {
    ParticleConfig config;
    ParticlePool particles;
    Twister rng{kSeed};
    Texture* texture = nullptr;   // retained; null with an empty texture name = plain squares
    bool textureMissing = false;  // a named picture that is not there: nothing is drawn
    bool active = true;
    float elapsed = 0;
    float emitDebt = 0;  // particles owed to the emission rate
    Affine parentWorld;  // of the last visit, for "relative" particles
    // While drawing, kept for the next frame: the quads' premultiplied colours, the particles'
    // turned frames (a, b, c, d) when their rotations differ, and their squares.
    std::vector<uint32_t> colours;  // packed as packColours packs them
    std::vector<float> frames[4];
    std::vector<Square> squares;
    std::vector<uint32_t> culled;  // 1 where the list leaves the square out

    // Storage for the whole pool (up to kRoomUpFront particles; a larger one grows as it fills),
    // and the drawing scratch to match.
    void makeRoom() {
        particles.reserve(std::min(config.maxParticles, kRoomUpFront));
        fitScratch();
    }
    void fitScratch() {
        const size_t room = size_t(particles.capacity());
        if (squares.size() >= room) return;
        squares.resize(room);
        colours.resize(room);
        culled.resize(room);
        for (std::vector<float>& f : frames) f.resize(room);
    }

    // Uniform in [-1, 1], from 24 bits of the system's own generator.
    float minus1to1() { return float(rng() >> 8) / float(1 << 24) * 2.0f - 1.0f; }

    void emit(Vec2 worldOrigin, Vec2 parentOrigin);
    void age(float dt);
    void moveByGravity(float dt);
    void moveByRadius(float dt);
    void fade(float dt);
    template <ParticleConfig::PositionType type>
    void draw(DrawList& list, const Affine& world, uint8_t opacity);
};

void ParticleSystem::Impl::emit(Vec2 worldOrigin, Vec2 parentOrigin) {
    using F = ParticlePool::Field;
    const ParticleConfig& c = config;
    ParticlePool& p = particles;
    const int i = p.add(c.maxParticles);
    auto set = [&p, i](F f, float v) { p[f][i] = v; };

    const float timeToLive = c.life + c.lifeVariance * minus1to1();
    set(F::TimeToLive, timeToLive);
    const Vec2 origin = c.positionType == ParticleConfig::PositionType::Relative ? parentOrigin : worldOrigin;
    set(F::OriginX, origin.x);
    set(F::OriginY, origin.y);
    const float offsetX = c.posVarX * minus1to1();
    const float offsetY = c.posVarY * minus1to1();
    set(F::OffsetX, offsetX);
    set(F::OffsetY, offsetY);
    set(F::PosX, offsetX);
    set(F::PosY, offsetY);

    auto channel = [this](float base, float var) { return std::clamp(base + var * minus1to1(), 0.0f, 1.0f); };
    Color4F start{channel(c.startColor.r, c.startColorVariance.r), channel(c.startColor.g, c.startColorVariance.g),
                  channel(c.startColor.b, c.startColorVariance.b), channel(c.startColor.a, c.startColorVariance.a)};
    Color4F end{channel(c.endColor.r, c.endColorVariance.r), channel(c.endColor.g, c.endColorVariance.g),
                channel(c.endColor.b, c.endColorVariance.b), channel(c.endColor.a, c.endColorVariance.a)};
    const float life = std::max(timeToLive, 1e-6f);
    set(F::Red, start.r);
    set(F::Green, start.g);
    set(F::Blue, start.b);
    set(F::Alpha, start.a);
    set(F::DeltaRed, (end.r - start.r) / life);
    set(F::DeltaGreen, (end.g - start.g) / life);
    set(F::DeltaBlue, (end.b - start.b) / life);
    set(F::DeltaAlpha, (end.a - start.a) / life);

    const float startSize = std::max(0.0f, c.startSize + c.startSizeVariance * minus1to1());
    const float endSize = c.endSize == -1 ? startSize : std::max(0.0f, c.endSize + c.endSizeVariance * minus1to1());
    set(F::Size, startSize);
    set(F::DeltaSize, (endSize - startSize) / life);

    const float startSpin = c.startSpin + c.startSpinVariance * minus1to1();
    const float endSpin = c.endSpin + c.endSpinVariance * minus1to1();
    set(F::Rotation, startSpin);
    set(F::DeltaRotation, (endSpin - startSpin) / life);

    const float angle = (c.angle + c.angleVariance * minus1to1()) * kDegToRad;
    if (c.emitterMode == ParticleConfig::Mode::Gravity) {
        const float speed = c.speed + c.speedVariance * minus1to1();
        const Vec2 velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        set(F::VelX, velocity.x);
        set(F::VelY, velocity.y);
        set(F::RadialAccel, c.radialAccel + c.radialAccelVariance * minus1to1());
        set(F::TangentialAccel, c.tangentialAccel + c.tangentialAccelVariance * minus1to1());
        for (F unused : {F::Angle, F::DegreesPerSecond, F::Radius, F::DeltaRadius}) set(unused, 0);
    } else {
        const float startRadius = c.startRadius + c.startRadiusVariance * minus1to1();
        const float endRadius = c.endRadius + c.endRadiusVariance * minus1to1();
        set(F::Radius, startRadius);
        set(F::DeltaRadius, (endRadius - startRadius) / life);
        set(F::Angle, angle);
        set(F::DegreesPerSecond, c.rotatePerSecond + c.rotatePerSecondVariance * minus1to1());
        const Vec2 pos = Vec2{offsetX, offsetY} + Vec2{std::cos(angle), std::sin(angle)} * startRadius;
        set(F::PosX, pos.x);
        set(F::PosY, pos.y);
        for (F unused : {F::VelX, F::VelY, F::RadialAccel, F::TangentialAccel}) set(unused, 0);
    }
}

namespace {
VL_PARTICLE_LOOP void ageAll(int n, float dt, float* __restrict ttl) {
    for (int i = 0; i < n; ++i) ttl[i] -= dt;
}
}  // namespace

// Every particle a frame older; the dead (lives at or below 0 included) leave.
void ParticleSystem::Impl::age(float dt) {
    ParticlePool& p = particles;
    ageAll(p.size(), dt, p[ParticlePool::TimeToLive]);
    p.dropDead();
}

// Gravity mode: the pull away from the birth point (radial), across it (tangential) and gravity.
// The arrays are distinct (restrict), so the loop runs four particles at a time.
namespace {
VL_PARTICLE_LOOP void pullAndMove(int n, float dt, float gx, float gy, float* __restrict x, float* __restrict y,
                                  float* __restrict vx, float* __restrict vy, const float* __restrict radialAccel,
                                  const float* __restrict tangentialAccel) {
    for (int i = 0; i < n; ++i) {
        // The unit vector away from the birth point, (0, 0) at the birth point itself (or NaN).
        const float len = std::sqrt(x[i] * x[i] + y[i] * y[i]);
        const bool away = len > 0;
        const float inverse = 1.0f / pick(away, len, 1.0f);
        const float rx = pick(away, x[i] * inverse, 0.0f), ry = pick(away, y[i] * inverse, 0.0f);
        const float tx = -ry, ty = rx;
        const float ax = rx * radialAccel[i] + tx * tangentialAccel[i] + gx;
        const float ay = ry * radialAccel[i] + ty * tangentialAccel[i] + gy;
        vx[i] = vx[i] + ax * dt;
        vy[i] = vy[i] + ay * dt;
        x[i] = x[i] + vx[i] * dt;
        y[i] = y[i] + vy[i] * dt;
    }
}
}  // namespace

void ParticleSystem::Impl::moveByGravity(float dt) {
    using F = ParticlePool::Field;
    ParticlePool& p = particles;
    pullAndMove(p.size(), dt, config.gravityX, config.gravityY, p[F::PosX], p[F::PosY], p[F::VelX], p[F::VelY],
                p[F::RadialAccel], p[F::TangentialAccel]);
}

// Radius mode: round the birth point (plus the offset) at a changing radius.
void ParticleSystem::Impl::moveByRadius(float dt) {
    using F = ParticlePool::Field;
    ParticlePool& p = particles;
    float* angle = p[F::Angle];
    float* radius = p[F::Radius];
    float* x = p[F::PosX];
    float* y = p[F::PosY];
    const float* degreesPerSecond = p[F::DegreesPerSecond];
    const float* deltaRadius = p[F::DeltaRadius];
    const float* offsetX = p[F::OffsetX];
    const float* offsetY = p[F::OffsetY];
    const int n = p.size();
    for (int i = 0; i < n; ++i) {
        angle[i] += degreesPerSecond[i] * kDegToRad * dt;
        radius[i] += deltaRadius[i] * dt;
        x[i] = offsetX[i] + std::cos(angle[i]) * radius[i];
        y[i] = offsetY[i] + std::sin(angle[i]) * radius[i];
    }
}

namespace {

// v += delta * dt down two distinct arrays.
VL_PARTICLE_LOOP void advance(int n, float dt, float* __restrict v, const float* __restrict delta) {
    for (int i = 0; i < n; ++i) v[i] = v[i] + delta[i] * dt;
}

// The same for sizes, which never go below 0 (as std::max(0.0f, grown): NaN gives 0).
VL_PARTICLE_LOOP void grow(int n, float dt, float* __restrict size, const float* __restrict delta) {
    for (int i = 0; i < n; ++i) {
        const float grown = size[i] + delta[i] * dt;
        size[i] = 0.0f < grown ? grown : 0.0f;
    }
}

}  // namespace

// Colour, size and rotation on towards their ends.
void ParticleSystem::Impl::fade(float dt) {
    using F = ParticlePool::Field;
    ParticlePool& p = particles;
    const int n = p.size();
    const F changing[5][2] = {{F::Red, F::DeltaRed},
                              {F::Green, F::DeltaGreen},
                              {F::Blue, F::DeltaBlue},
                              {F::Alpha, F::DeltaAlpha},
                              {F::Rotation, F::DeltaRotation}};
    for (const auto& c : changing) advance(n, dt, p[c[0]], p[c[1]]);
    grow(n, dt, p[F::Size], p[F::DeltaSize]);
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
        // Anything read before the failure is discarded. The caller still gets a valid node, one
        // that draws nothing.
        c = ParticleConfig{};
        c.maxParticles = 0;  // an empty system that never emits
        c.emissionRate = 0;
    }
    ParticleSystem* s = createWithConfig(c);
    // Set after createWithConfig, which fills file_ from the configuration and would overwrite it.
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
    s->impl_->makeRoom();
    return s;
}

namespace {

// Scales the rate with the pool size: 200 particles at a factor of 10 give 2000 per second.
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
    // Negative, so it pulls particles back towards their birth points.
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
    // Lives last at least 0.5 s, longer than the emission, so no particle dies before the burst is
    // over.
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
    // Lives run from 1 to 3 s while the rate would fill the pool in about one second. After that,
    // new puffs wait for old ones to die.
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
    // Particles already born live on; update keeps ageing and moving them.
    impl_->active = false;
    impl_->emitDebt = 0;
}

void ParticleSystem::resetSystem() {
    impl_->particles.clear();
    // The generator is not reseeded, so a second run continues the random sequence instead of
    // repeating the first. An empty pool stays inactive.
    impl_->active = impl_->config.maxParticles > 0;
    impl_->elapsed = 0;
    impl_->emitDebt = 0;
}

bool ParticleSystem::isActive() const { return impl_->active; }
int ParticleSystem::getParticleCount() const { return impl_->particles.size(); }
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
// Read at each step, so a change bends the paths of living particles at once.
void ParticleSystem::setGravity(Vec2 g) {
    impl_->config.gravityX = g.x;
    impl_->config.gravityY = g.y;
}
void ParticleSystem::setLife(float l) { impl_->config.life = l; }
void ParticleSystem::setLifeVar(float l) { impl_->config.lifeVariance = l; }
// A negative duration emits without end; otherwise it is compared with the time since creation or
// the last reset.
void ParticleSystem::setDuration(float d) { impl_->config.duration = d; }
void ParticleSystem::setAngle(float a) { impl_->config.angle = a; }
void ParticleSystem::setAngleVar(float a) { impl_->config.angleVariance = a; }
void ParticleSystem::setPosVar(Vec2 v) {
    impl_->config.posVarX = v.x;
    impl_->config.posVarY = v.y;
}
// A negative rate would run the emission debt below zero and delay later particles.
void ParticleSystem::setEmissionRate(float r) { impl_->config.emissionRate = std::max(0.0f, r); }

void ParticleSystem::setTotalParticles(int n) {
    impl_->config.maxParticles = std::max(0, n);
    impl_->particles.truncate(impl_->config.maxParticles);
    impl_->makeRoom();
}

void ParticleSystem::setBlendFunc(BlendFunc b) {
    impl_->config.blendSrc = fromFactor(b.src);
    impl_->config.blendDst = fromFactor(b.dst);
}

void ParticleSystem::setTexture(const std::string& file) {
    Texture* t = file.empty() ? nullptr : TextureCache::instance().addImage(file);  // logs a missing file once
    // The new texture is retained before the old one is released, so setting the same picture
    // again cannot free it in between.
    if (t) t->retain();
    if (impl_->texture) impl_->texture->release();
    impl_->texture = t;
    // Tells a picture that failed to load, which draws nothing, from an empty name, which draws
    // plain squares.
    impl_->textureMissing = !file.empty() && !t;
    impl_->config.texture = file;
}

void ParticleSystem::setPositionType(const std::string& type) {
    // An unknown name is logged and the current type stays. Choose the type before particles are
    // born, because each origin is stored in the space in force at birth.
    if (type == "free")
        impl_->config.positionType = ParticleConfig::PositionType::Free;
    else if (type == "relative")
        impl_->config.positionType = ParticleConfig::PositionType::Relative;
    else if (type == "grouped")
        impl_->config.positionType = ParticleConfig::PositionType::Grouped;
    else
        logOnce("particle-position-type:" + type, "unknown particle position type \"%s\"", type.c_str());
}

// Choose the mode before emitting, since a particle gets only the motion values of the mode it was
// born in.
void ParticleSystem::setEmitterModeGravity() { impl_->config.emitterMode = ParticleConfig::Mode::Gravity; }
void ParticleSystem::setEmitterModeRadius() { impl_->config.emitterMode = ParticleConfig::Mode::Radius; }

// --- simulation ---

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Removal with cleanup drops the schedule, so entering the tree again has to restore it.
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    Impl& s = *impl_;
    const int most = s.config.maxParticles;
    if (s.active) {
        s.emitDebt += dt * s.config.emissionRate;
        if (s.emitDebt >= 1 && s.particles.size() < most) {
            Vec2 worldOrigin = nodeToWorldTransform().apply({0, 0});
            Vec2 parentOrigin = nodeToParentTransform().apply({0, 0});
            while (s.emitDebt >= 1 && s.particles.size() < most) {
                s.emit(worldOrigin, parentOrigin);
                s.emitDebt -= 1;
            }
        }
        // A full pool does not bank particles for later.
        if (s.particles.size() >= most) s.emitDebt = std::min(s.emitDebt, 1.0f);
        s.elapsed += dt;
        if (s.config.duration >= 0 && s.elapsed >= s.config.duration) stopSystem();
    }
    s.age(dt);
    if (s.config.emitterMode == ParticleConfig::Mode::Gravity)
        s.moveByGravity(dt);
    else
        s.moveByRadius(dt);
    s.fade(dt);
}

// --- drawing ---

void ParticleSystem::visit(DrawList& list, const Affine& parentWorld) {
    // Stored before the base visit, because draw is called from there and receives only this
    // node's own world transform.
    impl_->parentWorld = parentWorld;
    Node::visit(list, parentWorld);
}

namespace {

// Where each particle's square lands: a square of its size, turned by the frame (the emitter's
// scale and rotation times the particle's own rotation: one frame for all with `oneFrame`, else
// one per particle), centred where its position type puts it; and whether the list culls it
// (1 = left out). The arrays are distinct (restrict), so this runs four particles at a time.
template <ParticleConfig::PositionType type, bool oneFrame>
VL_PARTICLE_LOOP void placeSquares(int n, const Affine& world, const Affine& parentWorld, const DrawList& list,
                                   const float* __restrict frameA, const float* __restrict frameB,
                                   const float* __restrict frameC, const float* __restrict frameD,
                                   const float* __restrict originX, const float* __restrict originY,
                                   const float* __restrict x, const float* __restrict y, const float* __restrict size,
                                   Square* __restrict out, uint32_t* __restrict culled) {
    const Scissor scissor = list.scissor;
    const bool culling = list.culling;
    const Affine linear{world.a, world.b, world.c, world.d, 0, 0};
    const Affine origins = parentWorld;
    const Affine grouped = world;
    for (int i = 0; i < n; ++i) {
        const Vec2 pos{x[i], y[i]};
        Vec2 at;
        if constexpr (type == ParticleConfig::PositionType::Free)
            at = Vec2{originX[i], originY[i]} + linear.apply(pos);
        else if constexpr (type == ParticleConfig::PositionType::Relative)
            at = origins.apply({originX[i], originY[i]}) + linear.apply(pos);
        else
            at = grouped.apply(pos);
        const int k = oneFrame ? 0 : i;
        const Affine m{frameA[k], frameB[k], frameC[k], frameD[k], at.x, at.y};
        const float half = size[i] / 2;
        const float lo = -half, hi = -half + size[i];
        const Vec2 corners[4] = {m.apply({lo, lo}), m.apply({hi, lo}), m.apply({lo, hi}), m.apply({hi, hi})};
        out[i] = {{corners[0], corners[1], corners[2], corners[3]}};
        culled[i] = uint32_t(culling) & uint32_t(list.culls(corners, scissor));
    }
}

}  // namespace

// The particles' squares worked out in passes down the arrays (colours, turned frames, corners),
// then appended to the list one quad each. Particles mostly share a rotation (the presets never
// turn theirs): then one turned frame serves them all.
template <ParticleConfig::PositionType type>
void ParticleSystem::Impl::draw(DrawList& list, const Affine& world, uint8_t opacity) {
    using F = ParticlePool::Field;
    const ParticlePool& p = particles;
    const int n = p.size();
    if (squares.size() < size_t(n)) fitScratch();  // a pool larger than the room made up front
    packColours(n, opacity, p[F::Red], p[F::Green], p[F::Blue], p[F::Alpha], colours.data());

    const Affine linear{world.a, world.b, world.c, world.d, 0, 0};
    auto turnedBy = [&linear](float rotation) {
        const float rad = rotation * kDegToRad;
        const float cs = std::cos(rad), sn = std::sin(rad);
        return linear * Affine{cs, -sn, sn, cs, 0, 0};
    };
    const float* rotation = p[F::Rotation];
    const uint32_t firstBits = bitCast<uint32_t>(rotation[0]);
    uint32_t differ = 0;
    for (int i = 0; i < n; ++i) differ |= bitCast<uint32_t>(rotation[i]) ^ firstBits;
    const float *originX = p[F::OriginX], *originY = p[F::OriginY], *x = p[F::PosX], *y = p[F::PosY];
    if (differ == 0) {
        const Affine t = turnedBy(rotation[0]);
        placeSquares<type, true>(n, world, parentWorld, list, &t.a, &t.b, &t.c, &t.d, originX, originY, x, y,
                                 p[F::Size], squares.data(), culled.data());
    } else {
        float *a = frames[0].data(), *b = frames[1].data(), *c = frames[2].data(), *d = frames[3].data();
        Affine t = turnedBy(rotation[0]);
        for (int i = 0; i < n; ++i) {
            if (i > 0 && bitCast<uint32_t>(rotation[i]) != bitCast<uint32_t>(rotation[i - 1]))
                t = turnedBy(rotation[i]);
            a[i] = t.a;
            b[i] = t.b;
            c[i] = t.c;
            d[i] = t.d;
        }
        placeSquares<type, false>(n, world, parentWorld, list, a, b, c, d, originX, originY, x, y, p[F::Size],
                                  squares.data(), culled.data());
    }

    const float uv[4] = {0, 0, 1, 1};
    const BlendFunc blend{toFactor(config.blendSrc), toFactor(config.blendDst)};
    for (int i = 0; i < n; ++i) {
        if (culled[size_t(i)]) continue;
        list.addUnculled(squares[size_t(i)].corner, uv, unpacked(colours[size_t(i)]), texture, blend, list.scissor);
    }
}

void ParticleSystem::draw(DrawList& list, const Affine& world) {
    Impl& s = *impl_;
    if (s.textureMissing || s.particles.empty()) return;
    switch (s.config.positionType) {
        case ParticleConfig::PositionType::Free:
            s.draw<ParticleConfig::PositionType::Free>(list, world, opacity_);
            break;
        case ParticleConfig::PositionType::Relative:
            s.draw<ParticleConfig::PositionType::Relative>(list, world, opacity_);
            break;
        case ParticleConfig::PositionType::Grouped:
            s.draw<ParticleConfig::PositionType::Grouped>(list, world, opacity_);
            break;
    }
}

}  // namespace engine
