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
    void add(const Quad& q);
    // Number of state changes (texture, blend, scissor) in drawing order: the draw calls a
    // batching renderer needs.
    int batches() const;
};

// Builds the four vertices of a picture rectangle under a world transform.
// `uv` = {u0, v0, u1, v1}; `flipX`/`flipY` mirror the picture only.
Quad makeQuad(const Affine& world, const Rect& local, const float uv[4], Color4B colour, Texture* texture,
              BlendFunc blend, const Scissor& scissor, bool flipX = false, bool flipY = false);

}  // namespace engine
