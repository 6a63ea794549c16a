// Quad construction from a picture rectangle and batch counting for draw lists.
#include "engine/draw_list.h"

#include <utility>

namespace engine {

// Turns a local picture rectangle into a drawable quad, and counts the runs of equal render state
// in a finished list. The count compares neighbours only, so textures A, A, B, A make three
// batches.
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
    const float shown[4] = {u0, v0, u1, v1};
    // fillQuad pairs corners with picture coordinates by index, so the order must stay
    // bottom-left, bottom-right, top-left, top-right.
    const Vec2 corners[4] = {world.apply({local.minX(), local.minY()}), world.apply({local.maxX(), local.minY()}),
                             world.apply({local.minX(), local.maxY()}), world.apply({local.maxX(), local.maxY()})};
    Quad q;
    fillQuad(q, corners, shown, premultiplied(c), texture, blend, scissor);
    return q;
}

}  // namespace engine
