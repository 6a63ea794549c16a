// Quad construction and batch counting for draw lists.
#include "engine/draw_list.h"

#include <cmath>

namespace engine {

void DrawList::add(const Quad& q) {
    if (culling) {
        float x0 = q.v[0].x, x1 = x0, y0 = q.v[0].y, y1 = y0;
        for (const Vertex& v : q.v) {
            x0 = std::fmin(x0, v.x);
            x1 = std::fmax(x1, v.x);
            y0 = std::fmin(y0, v.y);
            y1 = std::fmax(y1, v.y);
        }
        // Touching an edge counts as on: only quads that surely miss are left out.
        const Rect box{x0, y0, x1 - x0, y1 - y0};
        if (!box.intersectsRect(bounds)) return;
        if (q.scissor.enabled && !box.intersectsRect(q.scissor.rect)) return;
    }
    quads.push_back(q);
}

int DrawList::batches() const {
    int n = 0;
    const Quad* prev = nullptr;
    for (const Quad& q : quads) {
        if (!prev || prev->texture != q.texture || !(prev->blend == q.blend) ||
            !(prev->scissor == q.scissor))
            ++n;
        prev = &q;
    }
    return n;
}

Quad makeQuad(const Affine& world, const Rect& local, const float uv[4], Color4B c, Texture* texture,
              BlendFunc blend, const Scissor& scissor, bool flipX, bool flipY) {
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
