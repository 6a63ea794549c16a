// A tiny software renderer for engine tests: rasterises axis-aligned quads into render targets
// (one pixel per point, pixels stored top row first and premultiplied, as the GL renderer keeps
// them), applies scissor and blend functions, samples render targets used as textures (other
// pictures count as opaque white) and records every submission and clear. Screen draws are
// counted, not drawn. Rotated quads are drawn as their bounding boxes.
#pragma once
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/renderer.h"
#include "engine/texture.h"

class CpuRenderer : public engine::Renderer {
public:
    struct Canvas {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;  // top row first, premultiplied
    };
    struct Submission {
        const engine::Texture* target;
        std::vector<engine::BlendFunc> blends;  // one per quad
    };

    std::map<const engine::Texture*, Canvas> targets;
    std::vector<Submission> submissions;
    std::vector<const engine::Texture*> clearedTargets;
    int screenSubmissions = 0;

    void submit(const engine::DrawList& list, engine::Texture* target) override {
        if (!target) {
            ++screenSubmissions;
            return;
        }
        Submission s{target, {}};
        Canvas& c = canvas(target);
        for (const engine::Quad& q : list.quads) {
            s.blends.push_back(q.blend);
            drawQuad(c, q);
        }
        submissions.push_back(std::move(s));
    }
    void clearScreen(engine::Color4B) override {}
    void clearTarget(engine::Texture* target, engine::Color4B c) override {
        clearedTargets.push_back(target);
        Canvas& k = canvas(target);
        uint8_t pm[4] = {uint8_t(c.r * c.a / 255), uint8_t(c.g * c.a / 255), uint8_t(c.b * c.a / 255), c.a};
        for (size_t i = 0; i < k.rgba.size(); i += 4) std::copy_n(pm, 4, &k.rgba[i]);
    }
    bool readPixels(engine::Texture* target, int& w, int& h, std::vector<uint8_t>& rgba) override {
        if (!target) return false;
        Canvas& c = canvas(target);
        w = c.w;
        h = c.h;
        rgba = c.rgba;
        return true;
    }
    void releaseTexture(engine::Texture* t) override { targets.erase(t); }

    // The pixel at (x, y) in target points, origin bottom left; premultiplied.
    engine::Color4B pixel(const engine::Texture* target, int x, int y) {
        Canvas& c = canvas(target);
        const uint8_t* p = &c.rgba[(size_t(c.h - 1 - y) * c.w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

private:
    Canvas& canvas(const engine::Texture* t) {
        Canvas& c = targets[t];
        if (c.rgba.empty()) {
            c.w = t->width();
            c.h = t->height();
            c.rgba.assign(size_t(c.w) * c.h * 4, 0);
        }
        return c;
    }

    static float factor(engine::BlendFactor f, float srcA, float dst) {
        using F = engine::BlendFactor;
        switch (f) {
            case F::Zero: return 0;
            case F::One: return 1;
            case F::SrcAlpha: return srcA;
            case F::OneMinusSrcAlpha: return 1 - srcA;
            case F::DstColor: return dst;
            case F::OneMinusDstColor: return 1 - dst;
        }
        return 1;
    }

    void drawQuad(Canvas& c, const engine::Quad& q) {
        float x0 = q.v[0].x, x1 = q.v[0].x, y0 = q.v[0].y, y1 = q.v[0].y;
        for (const engine::Vertex& v : q.v) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
        // Texture coordinates at the left/right and bottom/top edges (vertex 0 bottom left, 3 top right).
        float uL = q.v[0].u, uR = q.v[3].u, vB = q.v[0].v, vT = q.v[3].v;
        const Canvas* tex = nullptr;
        if (q.texture) {
            auto it = targets.find(q.texture);
            if (it != targets.end() && it->second.w > 0) tex = &it->second;
        }
        for (int py = 0; py < c.h; ++py) {
            float cy = py + 0.5f;
            if (cy < y0 || cy >= y1) continue;
            if (q.scissor.enabled && (cy < q.scissor.rect.minY() || cy >= q.scissor.rect.maxY())) continue;
            for (int px = 0; px < c.w; ++px) {
                float cx = px + 0.5f;
                if (cx < x0 || cx >= x1) continue;
                if (q.scissor.enabled && (cx < q.scissor.rect.minX() || cx >= q.scissor.rect.maxX())) continue;
                float src[4] = {q.v[0].r / 255.0f, q.v[0].g / 255.0f, q.v[0].b / 255.0f, q.v[0].a / 255.0f};
                if (tex) {
                    float u = uL + (cx - x0) / (x1 - x0) * (uR - uL);
                    float v = vB + (cy - y0) / (y1 - y0) * (vT - vB);
                    int tx = std::clamp(int(u * tex->w), 0, tex->w - 1);
                    int ty = std::clamp(int(v * tex->h), 0, tex->h - 1);  // row 0 = top
                    const uint8_t* t = &tex->rgba[(size_t(ty) * tex->w + tx) * 4];
                    for (int k = 0; k < 4; ++k) src[k] *= t[k] / 255.0f;
                }
                uint8_t* d = &c.rgba[(size_t(c.h - 1 - py) * c.w + px) * 4];
                for (int k = 0; k < 4; ++k) {
                    float dst = d[k] / 255.0f;
                    float out = src[k] * factor(q.blend.src, src[3], dst) + dst * factor(q.blend.dst, src[3], dst);
                    d[k] = uint8_t(std::lround(std::clamp(out, 0.0f, 1.0f) * 255));
                }
            }
        }
    }
};
