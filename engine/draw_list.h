// What a scene visit produces: textured quads with colour, blend function and scissor, in design
// points. A renderer backend (GL, or none for logic runs) consumes the list; this file draws nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace engine {

class Texture;

enum class BlendFactor : uint8_t { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstColor, OneMinusDstColor };

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc normal() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    static constexpr BlendFunc erase() { return {BlendFactor::Zero, BlendFactor::Zero}; }
};

// Scissor rectangle in design points; `enabled` false means no clipping.
struct Scissor {
    bool enabled = false;
    Rect rect;
    bool operator==(const Scissor& o) const {
        return enabled == o.enabled && (!enabled || (rect.origin == o.rect.origin && rect.size == o.rect.size));
    }
};

struct Vertex {
    float x, y;          // design points
    float u, v;          // 0..1, v = 0 at the top row of the picture
    uint8_t r, g, b, a;  // premultiplied colour
};

struct Quad {
    Vertex v[4];       // bottom-left, bottom-right, top-left, top-right
    Texture* texture;  // null = solid colour
    BlendFunc blend;
    Scissor scissor;
};

struct DrawList {
    std::vector<Quad> quads;
    Scissor scissor;  // current scissor while visiting
    // With culling on, add() leaves out quads wholly outside `bounds` (the drawn area, in points)
    // or wholly outside their scissor: they cannot colour a pixel. Off by default, so a list built
    // for a dump, a render target or a test holds every quad.
    bool culling = false;
    Rect bounds;
    void clear() {
        quads.clear();
        scissor = {};
    }  // keeps the storage and the culling setting
    void add(const Quad& q) {
        const Vec2 corners[4] = {
            {q.v[0].x, q.v[0].y}, {q.v[1].x, q.v[1].y}, {q.v[2].x, q.v[2].y}, {q.v[3].x, q.v[3].y}};
        if (!culling || !culls(corners, q.scissor)) quads.push_back(q);
    }
    // Appends the quad fillQuad makes from these corners (the colour premultiplied), with no
    // culling: for the many quads of one node (a particle system's), checked with culls() in a
    // pass of their own, that go straight into the list.
    void addUnculled(const Vec2 (&corners)[4], const float uv[4], Color4B premultipliedColour, Texture* texture,
                     BlendFunc blend, const Scissor& quadScissor);
    // Whether a quad with these corners surely colours no pixel: wholly outside `bounds` or wholly
    // outside its scissor. Touching an edge counts as on. Asked only with culling on. No branch:
    // a loop asking it of many quads runs four at a time.
    bool culls(const Vec2 (&corners)[4], const Scissor& quadScissor) const;
    // Number of state changes (texture, blend, scissor) in drawing order: the draw calls a
    // batching renderer needs.
    int batches() const;
};

// a * b / 255 rounded down, for bytes a and b: (x + 1 + x / 256) / 256 is x / 255 for every
// product x of two bytes, without a division.
constexpr unsigned mulDiv255(unsigned a, unsigned b) {
    const unsigned x = a * b;
    return (x + 1 + (x >> 8)) >> 8;
}

// A straight colour as the vertices take it: each channel times alpha.
inline Color4B premultiplied(Color4B c) {
    return {uint8_t(mulDiv255(c.r, c.a)), uint8_t(mulDiv255(c.g, c.a)), uint8_t(mulDiv255(c.b, c.a)), c.a};
}

// Writes a quad from its four corners (bottom-left, bottom-right, top-left, top-right) in design
// points; `uv` = {u0, v0, u1, v1} as they stand (no mirroring); `c` is premultiplied already.
inline void fillQuad(Quad& q, const Vec2 (&corners)[4], const float uv[4], Color4B c, Texture* texture, BlendFunc blend,
                     const Scissor& scissor) {
    const float u0 = uv[0], v0 = uv[1], u1 = uv[2], v1 = uv[3];
    q.v[0] = {corners[0].x, corners[0].y, u0, v1, c.r, c.g, c.b, c.a};
    q.v[1] = {corners[1].x, corners[1].y, u1, v1, c.r, c.g, c.b, c.a};
    q.v[2] = {corners[2].x, corners[2].y, u0, v0, c.r, c.g, c.b, c.a};
    q.v[3] = {corners[3].x, corners[3].y, u1, v0, c.r, c.g, c.b, c.a};
    q.texture = texture;
    q.blend = blend;
    q.scissor = scissor;
}

inline bool DrawList::culls(const Vec2 (&corners)[4], const Scissor& quadScissor) const {
    // Plain comparisons: a NaN corner leaves a NaN edge, and a NaN edge misses nothing, so such a
    // quad is kept.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        const Vec2 v = corners[i];
        x0 = v.x < x0 ? v.x : x0;
        x1 = v.x > x1 ? v.x : x1;
        y0 = v.y < y0 ? v.y : y0;
        y1 = v.y > y1 ? v.y : y1;
    }
    // Bitwise on purpose (no branch per edge): each comparison taken as 0 or 1.
    auto misses = [&](const Rect& r) {
        return int(x1 < r.minX()) | int(r.maxX() < x0) | int(y1 < r.minY()) | int(r.maxY() < y0);
    };
    return (misses(bounds) | (int(quadScissor.enabled) & misses(quadScissor.rect))) != 0;
}

inline void DrawList::addUnculled(const Vec2 (&corners)[4], const float uv[4], Color4B premultipliedColour,
                                  Texture* texture, BlendFunc blend, const Scissor& quadScissor) {
    Quad q;
    fillQuad(q, corners, uv, premultipliedColour, texture, blend, quadScissor);
    quads.push_back(q);
}

// Builds the four vertices of a picture rectangle under a world transform.
// `uv` = {u0, v0, u1, v1}; `flipX`/`flipY` mirror the picture only.
Quad makeQuad(const Affine& world, const Rect& local, const float uv[4], Color4B colour, Texture* texture,
              BlendFunc blend, const Scissor& scissor, bool flipX = false, bool flipY = false);

}  // namespace engine
