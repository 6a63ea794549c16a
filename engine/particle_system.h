// Particle systems from property-list files (keys in docs/formats.md) or built-in presets.
// Particles live in world space once emitted ("free" position type) unless the file says
// otherwise; hidden systems keep simulating; resetSystem starts a new emission of `duration` s.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

struct ParticleConfig;
class Texture;

class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& plistFile);
    // Presets: flower-shaped emission, explosion, smoke (textures given by the caller).
    static ParticleSystem* createFlower(const std::string& texture, int particles);
    static ParticleSystem* createExplosion(const std::string& texture, int particles);
    static ParticleSystem* createSmoke(const std::string& texture, int particles);
    ~ParticleSystem() override;

    void stopSystem();
    void resetSystem();
    bool isActive() const;
    int getParticleCount() const;

    void setStartColor(Color4F c);
    void setEndColor(Color4F c);
    void setStartColorVar(Color4F c);
    void setEndColorVar(Color4F c);
    void setStartSize(float s);
    void setStartSizeVar(float s);
    void setEndSize(float s);
    void setEndSizeVar(float s);
    void setSpeed(float s);
    void setSpeedVar(float s);
    void setGravity(Vec2 g);
    void setLife(float l);
    void setLifeVar(float l);
    void setDuration(float d);
    void setAngle(float a);
    void setAngleVar(float a);
    void setPosVar(Vec2 v);
    void setEmissionRate(float r);
    void setTotalParticles(int n);
    void setBlendFunc(BlendFunc b);
    void setTexture(const std::string& file);
    // "free", "relative" or "grouped".
    void setPositionType(const std::string& type);
    void setEmitterModeGravity();
    void setEmitterModeRadius();

    void update(float dt) override;
    void onEnter() override;
    void draw(DrawList& list, const Affine& world) override;
    void visit(DrawList& list, const Affine& parentWorld) override;
    const char* typeName() const override { return "ParticleSystem"; }
    std::string sourceFile() const override { return file_; }

protected:
    ParticleSystem();
    struct Impl;
    Impl* impl_ = nullptr;
    std::string file_;
};

}  // namespace engine
