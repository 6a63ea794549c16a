// Quad construction and batch counting for draw lists.
#include "engine/draw_list.h"

namespace engine {

void DrawList::add(const Quad& q) {
    if (culling) {
        // Plain comparisons: a NaN corner leaves a NaN edge, and a NaN edge misses nothing, so
        // such a quad is kept.
        float x0 = q.v[0].x, x1 = x0, y0 = q.v[0].y, y1 = y0;
        for (int i = 1; i < 4; ++i) {
            const Vertex& v = q.v[i];
            x0 = v.x < x0 ? v.x : x0;
            x1 = v.x > x1 ? v.x : x1;
            y0 = v.y < y0 ? v.y : y0;
            y1 = v.y > y1 ? v.y : y1;
        }
        // Touching an edge counts as on: only quads that surely miss are left out.
        auto misses = [&](const Rect& r) { return x1 < r.minX() || r.maxX() < x0 || y1 < r.minY() || r.maxY() < y0; };
        if (misses(bounds)) return;
        if (q.scissor.enabled && misses(q.scissor.rect)) return;
    }
    quads.push_back(q);
}

int DrawList::batches() const {
    int n = 0;
    const Quad* prev = nullptr;
    for (const Quad& q : quads) {
        if (!prev || prev->texture != q.texture || !(prev->blend == q.blend) || !(prev->scissor == q.scissor)) ++n;
        prev = &q;
    }
    return n;
}

Quad makeQuad(const Affine& world, const Rect& local, const float uv[4], Color4B c, Texture* texture, BlendFunc blend,
              const Scissor& scissor, bool flipX, bool flipY) {
    float u0 = uv[0], v0 = uv[1], u1 = uv[2], v1 = uv[3];
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    // Premultiply the colour by its alpha.
    uint8_t r = uint8_t(c.r * c.a / 255), g = uint8_t(c.g * c.a / 255), b = uint8_t(c.b * c.a / 255);
    Vec2 p0 = world.apply({local.minX(), local.minY()});
    Vec2 p1 = world.apply({local.maxX(), local.minY()});
    Vec2 p2 = world.apply({local.minX(), local.maxY()});
    Vec2 p3 = world.apply({local.maxX(), local.maxY()});
    Quad q;
    q.v[0] = {p0.x, p0.y, u0, v1, r, g, b, c.a};
    q.v[1] = {p1.x, p1.y, u1, v1, r, g, b, c.a};
    q.v[2] = {p2.x, p2.y, u0, v0, r, g, b, c.a};
    q.v[3] = {p3.x, p3.y, u1, v0, r, g, b, c.a};
    q.texture = texture;
    q.blend = blend;
    q.scissor = scissor;
    return q;
}

}  // namespace engine
