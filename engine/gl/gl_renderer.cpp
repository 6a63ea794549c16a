// The GL ES 2.0 renderer (see gl_renderer.h): batches, surfaces, lazy uploads, read-back, restore.
#include "engine/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <thread>

#include "engine/director.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/texture.h"

namespace engine {
namespace {

// 16-bit indices address 65536 vertices: four per quad.
constexpr size_t kMaxQuadsPerDraw = 65536 / 4;

GLenum glFactor(BlendFactor f) {
    // Indexed by the enum's numeric value, so the entries must follow the declaration order of
    // BlendFactor; the assertion below checks only their number.
    static constexpr GLenum kTable[] = {
        GL_ZERO, GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR};
    static_assert(std::size(kTable) == size_t(BlendFactor::OneMinusDstColor) + 1, "one GL factor per BlendFactor");
    return kTable[size_t(f)];
}

int maxTextureSize() {
    GLint n = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &n);
    return n > 0 ? n : 2048;
}

void setSampling() {
    // No mipmaps are ever uploaded, and GL's default minifying filter needs them: without this
    // line the texture would be incomplete. Clamping to the edge is also what ES 2.0 demands for
    // sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Leaves the new texture bound. A null `rgba` only reserves storage with undefined contents, so
// the caller has to clear it before it is shown.
GLuint makeTexture(int w, int h, const uint8_t* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    setSampling();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}

void clearBound(Color4B c) {
    // glClear obeys the scissor test, so a rectangle left on by an earlier draw would limit the
    // clear.
    glDisable(GL_SCISSOR_TEST);
    float a = c.a / 255.0f;
    // The straight colour is premultiplied to match the drawn quads: {255, 0, 0, 128} clears to
    // about 0.5 red at 0.5 alpha.
    glClearColor(c.r / 255.0f * a, c.g / 255.0f * a, c.b / 255.0f * a, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool sameBatch(const Quad& a, const Quad& b) {
    return a.texture == b.texture && a.blend == b.blend && a.scissor == b.scissor;
}

// False when blending cannot change a pixel: an opaque picture (or a solid colour) at full
// opacity drawn with a blend that keeps the source where its alpha is 1. The framebuffer then
// need not be read, the cheaper way for a software rasteriser and a tiled GPU alike.
bool needsBlending(const std::vector<Quad>& quads, size_t first, size_t end) {
    // The range is one batch, so its first quad speaks for the texture and blend of all; only the
    // vertex alphas have to be checked quad by quad.
    const Quad& q = quads[first];
    const bool keepsOpaqueSource = q.blend.dst == BlendFactor::OneMinusSrcAlpha &&
                                   (q.blend.src == BlendFactor::One || q.blend.src == BlendFactor::SrcAlpha);
    if (!keepsOpaqueSource || (q.texture && !q.texture->opaque)) return true;
    for (size_t i = first; i < end; ++i)
        for (const Vertex& v : quads[i].v)
            if (v.a != 255) return true;
    return false;
}

// Helpers decoding pictures ahead of their uploads: one fewer than the cores, at most six.
size_t decodeHelpers() {
    const unsigned cores = std::thread::hardware_concurrency();
    // Four cores give three helpers and sixteen give six; a count of 0 (unknown) or 1 still gives
    // one.
    return std::clamp<size_t>(cores > 1 ? cores - 1 : 1, 1, 6);
}

}  // namespace

// createObjects issues GL calls, so a context must be current when the renderer is constructed.
GLRenderer::GLRenderer() : decodeAhead_(decodeHelpers()) { createObjects(); }

GLRenderer::~GLRenderer() {
    destroyObjects();
    if (currentRenderer() == this) setCurrentRenderer(nullptr);
}

void GLRenderer::setScreenSize(int w, int h) {
    // At least one pixel each way, so the viewport and the pixels-per-point factors stay positive.
    screenW_ = std::max(w, 1);
    screenH_ = std::max(h, 1);
}

bool GLRenderer::createObjects() {
    if (!program_.build()) return false;
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    const uint8_t white[4] = {255, 255, 255, 255};
    // Quads without a texture sample this white pixel, so the shader's product is the vertex
    // colour alone and they need no program of their own.
    white_ = makeTexture(1, 1, white);
    // The new index buffer is empty; a count of zero makes ensureIndices fill it at the next draw.
    indexQuads_ = 0;
    return true;
}

void GLRenderer::destroyObjects() {
    // Clearing the handles is what makes textureFor build each texture again later. Pixels saved
    // from render targets stay in the Texture objects, so createTarget can put them back.
    for (Texture* t : TextureCache::instance().liveTextures()) {
        if (t->framebuffer) glDeleteFramebuffers(1, &t->framebuffer);
        if (t->handle) glDeleteTextures(1, &t->handle);
        t->framebuffer = 0;
        t->handle = 0;
    }
    dirtyTargets_.clear();
    program_.destroy();
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (white_) glDeleteTextures(1, &white_);
    vertexBuffer_ = indexBuffer_ = white_ = 0;
    indexQuads_ = 0;
}

// --- textures ---

GLuint GLRenderer::textureFor(Texture* t) {
    if (!t) return white_;
    if (t->handle) return t->handle;
    return t->isRenderTarget() ? createTarget(t) : uploadPicture(t);
}

GLuint GLRenderer::uploadPicture(Texture* t) {
    // Decoded premultiplied: every colour the blend functions see carries its alpha already.
    PremultipliedImage image;
    bool ok = decodeAhead_.take(t, image);                // let go after the upload: a few decoded pictures at a time
    // Also the normal path for a picture that was never started ahead, such as the only new one in
    // a list.
    if (!ok) ok = decodePremultiplied(t->path(), image);  // a failure logs its line here, in drawing order
    int limit = maxTextureSize();
    if (ok && (image.width > limit || image.height > limit)) {
        log("GL: picture \"%s\" is %dx%d, larger than this device's %d pixels", t->path().c_str(), image.width,
            image.height, limit);
        ok = false;
    }
    if (!ok) {
        // A transparent dot stands in, so the file is not decoded again every frame.
        const uint8_t clear[4] = {0, 0, 0, 0};
        t->handle = makeTexture(1, 1, clear);
        // Must be false: needsBlending could otherwise turn blending off, and the dot would
        // overwrite the pixels beneath it instead of leaving them.
        t->opaque = false;
        return t->handle;
    }
    t->handle = makeTexture(image.width, image.height, image.rgba.get());
    t->opaque = image.opaque;
    return t->handle;
}

// The list's pictures not uploaded yet, in the order their first quads are drawn, start decoding
// side by side; one picture alone is decoded where it is uploaded.
void GLRenderer::startDecodes(const DrawList& list) {
    pending_.clear();
    for (const Quad& q : list.quads) {
        Texture* t = q.texture;
        // Comparing with the last entry cheaply skips runs of one texture; the search below
        // catches returns to an earlier one. Quads A, A, B, A leave A, B pending.
        if (!t || t->handle || t->isRenderTarget() || (!pending_.empty() && pending_.back() == t)) continue;
        if (std::find(pending_.begin(), pending_.end(), t) == pending_.end()) pending_.push_back(t);
    }
    // The order matters: take drops the entries it passes over, and submit uploads in this same
    // first-use order.
    if (pending_.size() >= 2) decodeAhead_.start(pending_);
}

GLuint GLRenderer::createTarget(Texture* t) {
    int w = t->width(), h = t->height();
    int limit = maxTextureSize();
    // Nothing is stored on the texture here, so each later use tries again and gets 0, while the
    // log line appears once per size.
    if (w <= 0 || h <= 0 || w > limit || h > limit) {
        logOnce("gl-target-size:" + std::to_string(w) + "x" + std::to_string(h),
                "GL: a render target of %dx%d cannot be made", w, h);
        return 0;
    }
    // Saved pixels count only if they fill the canvas exactly: 64 x 32 needs 8192 bytes. Otherwise
    // the canvas starts empty.
    bool restore = t->savedPixels.size() == size_t(w) * size_t(h) * 4;
    GLuint tex = makeTexture(w, h, restore ? t->savedPixels.data() : nullptr);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    // This binding remains after a successful return, so callers must bind the surface they want
    // afterwards.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logOnce("gl-target-incomplete", "GL: a %dx%d render target is not a complete framebuffer", w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &tex);
        return 0;
    }
    if (!restore) clearBound({0, 0, 0, 0});  // a new canvas is transparent
    t->handle = tex;
    t->framebuffer = fbo;
    return tex;
}

// Frees the GL names but not the Texture: with both handles at zero, a later use uploads the
// picture or makes the target anew. Leaving the dirty set means present will not read it back.
void GLRenderer::releaseTexture(Texture* t) {
    if (!t) return;
    if (t->framebuffer) glDeleteFramebuffers(1, &t->framebuffer);
    if (t->handle) glDeleteTextures(1, &t->handle);
    t->framebuffer = 0;
    t->handle = 0;
    dirtyTargets_.erase(t);
}

// --- surfaces ---

bool GLRenderer::bindSurface(Texture* target, Surface& s) {
    if (target) {
        if (!target->isRenderTarget()) {
            logOnce("gl-not-target:" + target->path(), "GL: picture \"%s\" is not a render target",
                    target->path().c_str());
            return false;
        }
        // Creates the framebuffer on first use, so it has to come before the bind that reads
        // target->framebuffer.
        if (!textureFor(target)) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        s.width = target->width();
        s.height = target->height();
        s.topRowFirst = true;
        // y up in points, row 0 holds the top: y = h lands on clip -1.
        s.transform[0] = 2.0f / float(s.width);
        s.transform[1] = -2.0f / float(s.height);
        s.transform[2] = -1;
        s.transform[3] = 1;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Size design = Director::instance().getWinSize();
        if (design.width <= 0 || design.height <= 0) return false;
        s.width = screenW_;
        s.height = screenH_;
        // A 1280 x 1920 screen over a 640 x 960 design gives 2 pixels per point on both axes;
        // applyScissor scales its rectangles by these.
        s.pxPerPointX = float(screenW_) / design.width;
        s.pxPerPointY = float(screenH_) / design.height;
        // Design x from 0 to 640 becomes clip -1 to 1, and y likewise, with the bottom of the
        // design at -1.
        s.transform[0] = 2.0f / design.width;
        s.transform[1] = 2.0f / design.height;
        s.transform[2] = -1;
        s.transform[3] = -1;
    }
    glViewport(0, 0, s.width, s.height);
    return true;
}

// Sets the GL scissor for one batch. False means that no pixel of it can show, and submit then
// skips the batch.
bool GLRenderer::applyScissor(const Scissor& sc, const Surface& s) {
    if (!sc.enabled) {
        glDisable(GL_SCISSOR_TEST);
        return true;
    }
    const Rect& r = sc.rect;
    float fx0 = std::fmin(r.minX(), r.maxX()) * s.pxPerPointX, fx1 = std::fmax(r.minX(), r.maxX()) * s.pxPerPointX;
    float fy0 = std::fmin(r.minY(), r.maxY()) * s.pxPerPointY, fy1 = std::fmax(r.minY(), r.maxY()) * s.pxPerPointY;
    // Infinite or NaN edges have no pixel position to round to, so the batch is dropped.
    if (!std::isfinite(fx0) || !std::isfinite(fx1) || !std::isfinite(fy0) || !std::isfinite(fy1)) return false;
    // Clip to the framebuffer: a rectangle partly off screen keeps its visible part.
    auto clampTo = [](float v, int limit) { return int(std::lround(std::clamp(v, 0.0f, float(limit)))); };
    int x0 = clampTo(fx0, s.width), x1 = clampTo(fx1, s.width);
    int y0 = clampTo(fy0, s.height), y1 = clampTo(fy1, s.height);
    // Also catches slivers that round away: edges at 10.1 and 10.4 both become 10.
    if (x1 <= x0 || y1 <= y0) return false;
    // Targets keep their top row first, so the span is mirrored: in a height of 100, y 10 to 30
    // becomes rows 70 to 90.
    if (s.topRowFirst) {
        int top = s.height - y1;
        y1 = s.height - y0;
        y0 = top;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    return true;
}

// --- drawing ---

void GLRenderer::ensureIndices(size_t quads) {
    quads = std::min(quads, kMaxQuadsPerDraw);
    if (quads <= indexQuads_) return;
    // Grows at least twofold to keep rebuilds rare: after 100 quads, a need for 120 makes room for
    // 200. The upload below goes to whichever index buffer is bound, so the caller binds it first.
    size_t n = std::min(std::max(quads, indexQuads_ * 2), kMaxQuadsPerDraw);
    std::vector<uint16_t> indices(n * 6);
    for (size_t q = 0; q < n; ++q) {
        // Vertices: bottom-left, bottom-right, top-left, top-right.
        uint16_t b = uint16_t(q * 4);
        uint16_t* i = &indices[q * 6];
        // Two triangles sharing the diagonal from bottom-right to top-left. Their winding does not
        // matter, as submit turns face culling off.
        i[0] = b;
        i[1] = uint16_t(b + 1);
        i[2] = uint16_t(b + 2);
        i[3] = uint16_t(b + 2);
        i[4] = uint16_t(b + 1);
        i[5] = uint16_t(b + 3);
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    indexQuads_ = n;
}

void GLRenderer::drawRange(size_t first, size_t count) {
    while (count > 0) {
        // Indices start at 0 in each call, so the attribute pointers move instead: 20000 quads go
        // out as 16384, then 3616 read from a base 16384 quads further on.
        size_t chunk = std::min(count, kMaxQuadsPerDraw);
        // Offsets into the bound vertex buffer, passed as pointers the GL way.
        uintptr_t base = first * 4 * sizeof(Vertex);
        auto at = [base](size_t field) { return reinterpret_cast<const void*>(base + field); };
        GLsizei stride = sizeof(Vertex);
        glVertexAttribPointer(GLuint(program_.position), 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
        glVertexAttribPointer(GLuint(program_.texCoord), 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
        // GL_TRUE maps the bytes 0..255 to 0..1 for the shader.
        glVertexAttribPointer(GLuint(program_.colour), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, r)));
        glDrawElements(GL_TRIANGLES, GLsizei(chunk * 6), GL_UNSIGNED_SHORT, nullptr);
        ++callsThisFrame_;
        first += chunk;
        count -= chunk;
    }
}

void GLRenderer::submit(const DrawList& list, Texture* target) {
    if (!ok() || list.quads.empty()) return;
    if (!target && !screenEnabled_) return;

    // Batches first: uploading a picture or making a target binds GL objects of its own.
    std::vector<Batch>& batches = batches_;
    batches.clear();
    startDecodes(list);
    const auto& quads = list.quads;
    for (size_t i = 0; i < quads.size();) {
        size_t j = i + 1;
        while (j < quads.size() && sameBatch(quads[i], quads[j])) ++j;
        GLuint tex = 0;
        if (target && quads[i].texture == target)
            logOnce("gl-feedback", "GL: a render target cannot be drawn into itself; those quads are skipped");
        else
            tex = textureFor(quads[i].texture);
        // The texture must be resolved before needsBlending is asked, since the upload sets
        // `opaque`. A zero name, from a target that could not be made or a quad drawing its own
        // target, leaves the run out.
        if (tex) batches.push_back({i, j - i, tex, needsBlending(quads, i, j)});
        i = j;
    }
    // Waits for running decodes, so no helper still uses a Texture pointer from this list after
    // submit returns.
    decodeAhead_.stop();
    Surface surface;
    // Bound only now because createTarget, reached through textureFor, leaves its own framebuffer
    // bound.
    if (batches.empty() || !bindSurface(target, surface)) return;

    // Quads of left-out batches are copied too, so that a batch's `first` is also its position in
    // the vertex buffer.
    staging_.resize(quads.size() * 4);
    for (size_t q = 0; q < quads.size(); ++q) std::copy_n(quads[q].v, 4, &staging_[q * 4]);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    glUseProgram(program_.program);
    glUniform4fv(program_.transform, 1, surface.transform);
    glUniform1i(program_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging_.size() * sizeof(Vertex)), staging_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    size_t longest = 0;
    // Each draw reuses the indices from the start, so the buffer need only cover the longest
    // batch, not the whole list.
    for (const Batch& b : batches) longest = std::max(longest, b.count);
    ensureIndices(longest);
    glEnableVertexAttribArray(GLuint(program_.position));
    glEnableVertexAttribArray(GLuint(program_.texCoord));
    glEnableVertexAttribArray(GLuint(program_.colour));

    for (const Batch& b : batches) {
        const Quad& q = quads[b.first];
        if (!applyScissor(q.scissor, surface)) continue;
        glBindTexture(GL_TEXTURE_2D, b.texture);
        if (b.blend) {
            glEnable(GL_BLEND);
            glBlendFunc(glFactor(q.blend.src), glFactor(q.blend.dst));
        } else {
            glDisable(GL_BLEND);
        }
        drawRange(b.first, b.count);
    }
    glDisable(GL_SCISSOR_TEST);
    // Marks the canvas for saveTargets, which keeps a copy of its pixels in case the context is
    // lost.
    if (target) dirtyTargets_.insert(target);
}

void GLRenderer::clearScreen(Color4B colour) {
    if (!screenEnabled_) return;
    Surface s;
    if (bindSurface(nullptr, s)) clearBound(colour);
}

void GLRenderer::clearTarget(Texture* target, Color4B colour) {
    Surface s;
    // bindSurface makes the canvas if needed, so clearing may be the first thing done to a new
    // target.
    if (!target || !bindSurface(target, s)) return;
    clearBound(colour);
    dirtyTargets_.insert(target);
}

// --- read-back ---

bool GLRenderer::readPixels(Texture* target, int& w, int& h, std::vector<uint8_t>& rgba) {
    Surface s;
    if (!ok() || !bindSurface(target, s)) return false;
    if (target && glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    w = s.width;
    h = s.height;
    size_t stride = size_t(w) * 4;
    rgba.resize(stride * size_t(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Either way the caller gets the top row first. For an odd height the middle row stays in
    // place.
    if (!s.topRowFirst) {
        // The screen's row 0 is its bottom row.
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(rgba.begin() + std::ptrdiff_t(stride * size_t(y)),
                             rgba.begin() + std::ptrdiff_t(stride * size_t(y + 1)),
                             rgba.begin() + std::ptrdiff_t(stride * size_t(h - 1 - y)));
    }
    return true;
}

void GLRenderer::saveTargets() {
    if (dirtyTargets_.empty()) return;
    // Walks the live textures and uses the dirty set only for lookup, so a pointer left there by a
    // destroyed texture is never followed.
    for (Texture* t : TextureCache::instance().liveTextures()) {
        if (!dirtyTargets_.count(t) || !t->handle) continue;
        int w = 0, h = 0;
        std::vector<uint8_t> pixels;
        // A failed read keeps the older copy.
        if (readPixels(t, w, h, pixels)) t->savedPixels = std::move(pixels);
    }
    dirtyTargets_.clear();
}

void GLRenderer::present() {
    // Runs before the hook, so the canvases drawn this frame are already copied when it is called.
    saveTargets();
    callsLastFrame_ = callsThisFrame_;
    callsThisFrame_ = 0;
    if (presentHook_) presentHook_();
}

void GLRenderer::restoreContext() {
    // A simulated loss still has the old context: take the newest target pixels first.
    saveTargets();
    // Zeroes every handle first; otherwise textureFor below would return the old names and rebuild
    // nothing.
    destroyObjects();
    if (!createObjects()) return;
    for (Texture* t : TextureCache::instance().liveTextures()) textureFor(t);
    // Rebuilding targets leaves the last one's framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
