// Particle systems from property-list files (keys in docs/formats.md) or built-in presets.
// Particles live in world space once emitted ("free" position type) unless the file says
// otherwise; hidden systems keep simulating; resetSystem starts a new emission of `duration` s.
// Each system draws from its own fixed-seed generator, never from rand(). A missing or malformed
// file gives an empty system (no particles) and one log line.
#pragma once
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

struct ParticleConfig;
class Texture;

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);
    // From settings in hand (a config read elsewhere, or one built in code).
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    // Presets: flower-shaped emission, explosion, smoke (textures given by the caller).
    static ParticleSystem* createFlower(const std::string& texture, int particles);
    static ParticleSystem* createExplosion(const std::string& texture, int particles);
    static ParticleSystem* createSmoke(const std::string& texture, int particles);
    ~ParticleSystem() override;

    void stopSystem();      // no new particles; the live ones run out their lives
    void resetSystem();     // drops the live particles and emits again for `duration` s
    bool isActive() const;  // still emitting
    int getParticleCount() const;
    const ParticleConfig& getConfig() const;

    void setStartColor(Color4F c);
    void setEndColor(Color4F c);
    void setStartColorVar(Color4F c);
    void setEndColorVar(Color4F c);
    void setStartSize(float s);
    void setStartSizeVar(float s);
    void setEndSize(float s);  // -1 = same as the start size
    void setEndSizeVar(float s);
    void setSpeed(float s);
    void setSpeedVar(float s);
    void setGravity(Vec2 g);
    void setLife(float l);  // lives at or below 0 die at once
    void setLifeVar(float l);
    void setDuration(float d);  // -1 = endless
    void setAngle(float a);
    void setAngleVar(float a);
    void setPosVar(Vec2 v);
    void setEmissionRate(float r);
    void setTotalParticles(int n);
    void setBlendFunc(BlendFunc b);
    void setTexture(const std::string& file);  // "" = a plain white square
    // "free", "relative" or "grouped".
    void setPositionType(const std::string& type);
    void setEmitterModeGravity();
    void setEmitterModeRadius();

    void update(float dt) override;
    void onEnter() override;
    void draw(DrawList& list, const Affine& world) override;
    void visit(DrawList& list, const Affine& parentWorld) override;
    const char* typeName() const override { return "ParticleSystem"; }
    // The property list, or the particle picture of a preset.
    std::string sourceFile() const override;

protected:
    ParticleSystem();
    struct Impl;
    Impl* impl_ = nullptr;
    std::string file_;
};

}  // namespace engine
