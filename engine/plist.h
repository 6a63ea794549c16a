// XML property lists (our own small, strict reader) and the two asset kinds
// built on them: particle system settings and sprite-frame sheets. Malformed
// input is an error with a message, never a crash. Reads no XML beyond the
// plist subset: no entities other than the five standard ones and &#...;.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PlistValue {
    enum class Type { None, Dict, Array, String, Real, Integer, Bool };

    Type type = Type::None;
    std::string text;               // String
    double real = 0;                // Real; also set for Integer
    int64_t integer = 0;            // Integer
    bool boolean = false;           // Bool
    std::vector<std::string> keys;  // Dict: keys in file order, keys[i] names items[i]
    std::vector<PlistValue> items;  // Dict values or Array elements

    bool isNumber() const { return type == Type::Real || type == Type::Integer; }
    const PlistValue* get(const std::string& key) const;      // nullptr: not a dict or no such key
    double number(const std::string& key, double def) const;  // def unless Real or Integer
    std::string string(const std::string& key, const std::string& def = "") const;  // def unless String
};

bool parsePlist(const std::string& text, PlistValue& out, std::string* error);  // out = the root value

struct ParticleConfig {
    struct Color {
        float r = 1, g = 1, b = 1, a = 1;
    };
    enum class Mode { Gravity, Radius };
    enum class Blend { One, Zero, SrcAlpha, OneMinusSrcAlpha, DstColor };
    enum class PositionType { Free, Relative, Grouped };

    std::string file;        // the property list it was read from ("" = built in)
    std::string texture;     // relative to the asset root; "" = an 8x8 white dot
    int maxParticles = 100;  // pool size
    float duration = -1;     // emission time in s, -1 = endless
    Mode emitterMode = Mode::Gravity;
    float life = 1, lifeVariance = 0;      // s
    float emissionRate = 100;              // particles per s; maxParticles / life when the file has none
    float angle = 90, angleVariance = 0;   // degrees, 0 = right, 90 = up
    float speed = 100, speedVariance = 0;  // points per s (gravity mode)
    float gravityX = 0, gravityY = 0;      // points per s²
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    float startRadius = 0, startRadiusVariance = 0;  // radius mode
    float endRadius = 0, endRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    float startSize = 16, startSizeVariance = 0;  // points
    float endSize = -1, endSizeVariance = 0;      // -1 = same as the start size
    float startSpin = 0, startSpinVariance = 0;   // degrees
    float endSpin = 0, endSpinVariance = 0;
    Color startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};
    float posVarX = 0, posVarY = 0;  // emitter position variance
    Blend blendSrc = Blend::One, blendDst = Blend::OneMinusSrcAlpha;
    PositionType positionType = PositionType::Free;
};

// folder: where the property list lives, for its texture path.
bool parseParticleConfig(const PlistValue& root, const std::string& folder, ParticleConfig& out, std::string* error);
bool loadParticleConfig(const std::string& relative, ParticleConfig& out);  // false + one log line on any fault

struct FrameSheet {
    std::string texture;  // relative to the asset root
    struct Frame {
        std::string name;
        int x, y, w, h;  // pixels, from the picture's top-left corner
    };
    std::vector<Frame> frames;  // in file order
};

bool parseFrameSheet(const PlistValue& root, const std::string& folder, FrameSheet& out, std::string* error);
bool loadFrameSheet(const std::string& relative, FrameSheet& out);  // also checks frames lie inside the picture

}  // namespace engine
