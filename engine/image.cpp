// Image files through stb_image (PNG and JPEG decoders only) and stb_image_write.
// The size cache is shared between threads (textures may be decoded off the
// main thread), so it is guarded. Failures log one line naming the path.
#include "engine/image.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/files.h"
#include "engine/log.h"

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {
namespace {

std::mutex& cacheMutex() {
    static std::mutex m;
    return m;
}

std::unordered_map<std::string, std::pair<int, int>>& sizeCache() {
    static std::unordered_map<std::string, std::pair<int, int>> cache;
    return cache;
}

// Pictures larger than this are treated as corrupt (the GL texture limit is far lower).
constexpr int kMaxSide = 16384;

bool sizeOk(int w, int h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

// A picture file must be able to hold the pixels its header declares; a header claiming more is
// damaged, and decoding it would still reserve (and, for JPEG, make up) every declared pixel: a few
// kilobytes could ask for gigabytes. A JPEG spends at least one bit on each 8x8 block; a PNG's
// compressed rows shrink at most 1032 times (the deflate limit).
bool dataCanHold(const std::string& head, uint64_t fileBytes, int w, int h) {
    const auto byte = [&](size_t i) { return i < head.size() ? uint8_t(head[i]) : uint8_t(0); };
    if (byte(0) == 0xFF && byte(1) == 0xD8) {
        const uint64_t blocks = uint64_t((w + 7) / 8) * uint64_t((h + 7) / 8);
        return fileBytes * 8 >= blocks;
    }
    if (byte(0) == 0x89 && byte(1) == 'P' && head.size() >= 26) {
        const int depth = byte(24), colour = byte(25);
        const int channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
        const uint64_t rowBytes = 1 + (uint64_t(w) * uint64_t(channels) * uint64_t(depth) + 7) / 8;
        return fileBytes * 1032 >= rowBytes * uint64_t(h);
    }
    return true;
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

bool imageSize(const std::string& relative, int& w, int& h) {
    std::string path = assetPath(relative);
    {
        std::lock_guard<std::mutex> lock(cacheMutex());
        auto it = sizeCache().find(path);
        if (it != sizeCache().end()) {
            w = it->second.first;
            h = it->second.second;
            return true;
        }
    }
    // A plain PNG keeps its size in the first 33 bytes; a palette PNG or a JPEG may
    // need more (palette chunk, metadata before the frame header): then read it all.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        logMissingFile(path);
        return false;
    }
    std::string bytes;
    char buffer[4096];
    size_t n = std::fread(buffer, 1, 64, f);
    bytes.append(buffer, n);
    int iw = 0, ih = 0, comp = 0;
    auto info = [&] {
        return bytes.size() <= static_cast<size_t>(INT32_MAX) &&
               stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                     &iw, &ih, &comp);
    };
    bool ok = info();
    if (!ok && n == 64) {
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
        ok = info();
    }
    const long fileBytes = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    std::fclose(f);
    if (!ok || !sizeOk(iw, ih) || fileBytes < 0 || !dataCanHold(bytes, uint64_t(fileBytes), iw, ih)) {
        logOnce("badimage:" + path, "cannot read picture size of \"%s\"", path.c_str());
        return false;
    }
    std::lock_guard<std::mutex> lock(cacheMutex());
    sizeCache()[path] = {iw, ih};
    w = iw;
    h = ih;
    return true;
}

namespace {

// The decoder's buffer of a checked picture, 4 bytes a pixel; null after one log line. `channels`
// is what the file holds (3 or 1: no alpha).
stbi_uc* decodeChecked(const std::string& bytes, const std::string& name, int& w, int& h, int& channels,
                       bool logFaults = true) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    if (bytes.size() > static_cast<size_t>(INT32_MAX) ||
        !stbi_info_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels) || !sizeOk(w, h) ||
        !dataCanHold(bytes, bytes.size(), w, h)) {
        if (logFaults) logOnce("badimage:" + name, "cannot decode picture \"%s\"", name.c_str());
        return nullptr;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels && logFaults)
        logOnce("badimage:" + name, "cannot decode picture \"%s\": %s", name.c_str(), stbi_failure_reason());
    return pixels;
}

// (c * a + 127) / 255 for every colour byte c and alpha a, rows by alpha.
const uint8_t* premultiplyTable() {
    static const auto* table = [] {
        auto* t = new uint8_t[256 * 256];
        for (unsigned a = 0; a < 256; ++a)
            for (unsigned c = 0; c < 256; ++c) t[a * 256 + c] = uint8_t((c * a + 127) / 255);
        return t;
    }();
    return table;
}

// True when every pixel was opaque (nothing changed).
bool premultiply(uint8_t* p, size_t pixels) {
    const uint8_t* table = premultiplyTable();
    bool opaque = true;
    for (uint8_t* end = p + pixels * 4; p != end; p += 4) {
        const unsigned a = p[3];
        if (a == 255) continue;  // unchanged
        opaque = false;
        const uint8_t* row = table + a * 256;
        p[0] = row[p[0]];
        p[1] = row[p[1]];
        p[2] = row[p[2]];
    }
    return opaque;
}

void rememberSize(const std::string& path, int w, int h) {
    std::lock_guard<std::mutex> lock(cacheMutex());
    sizeCache()[path] = {w, h};
}

}  // namespace

bool decodeImageMemory(const std::string& bytes, const std::string& name, Image& out) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = decodeChecked(bytes, name, w, h, channels);
    if (!pixels) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

bool decodeImage(const std::string& relative, Image& out) {
    std::string bytes;
    if (!readAssetFile(relative, bytes)) return false;
    std::string path = assetPath(relative);
    if (!decodeImageMemory(bytes, path, out)) return false;
    rememberSize(path, out.width, out.height);
    return true;
}

bool decodePremultiplied(const std::string& relative, PremultipliedImage& out, bool logFaults) {
    std::string bytes;
    std::string path = assetPath(relative);
    if (logFaults) {
        if (!readAssetFile(relative, bytes)) return false;
    } else {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) return false;
        const std::streamoff size = in.tellg();
        if (size < 0) return false;
        bytes.resize(static_cast<size_t>(size));
        in.seekg(0);
        if (!in.read(bytes.data(), size)) return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = decodeChecked(bytes, path, w, h, channels, logFaults);
    if (!pixels) return false;
    const bool alpha = channels == 2 || channels == 4;
    out.opaque = !alpha || premultiply(pixels, static_cast<size_t>(w) * static_cast<size_t>(h));
    out.width = w;
    out.height = h;
    out.rgba = {pixels, stbi_image_free};
    rememberSize(path, w, h);
    return true;
}

bool writePng(const std::string& absolutePath, int w, int h, const uint8_t* rgba, bool flipRows) {
    if (!rgba || !sizeOk(w, h)) {
        log("cannot write picture \"%s\": bad size %dx%d", absolutePath.c_str(), w, h);
        return false;
    }
    const size_t stride = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> flipped;
    const uint8_t* rows = rgba;
    if (flipRows) {
        flipped.resize(stride * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
            std::copy_n(rgba + stride * static_cast<size_t>(h - 1 - y), stride, flipped.data() + stride * y);
        rows = flipped.data();
    }
    std::string encoded;
    if (!stbi_write_png_to_func(appendBytes, &encoded, w, h, 4, rows, static_cast<int>(stride))) {
        log("cannot encode picture \"%s\"", absolutePath.c_str());
        return false;
    }
    std::FILE* f = std::fopen(absolutePath.c_str(), "wb");
    if (!f) {
        log("cannot write picture \"%s\"", absolutePath.c_str());
        return false;
    }
    bool ok = std::fwrite(encoded.data(), 1, encoded.size(), f) == encoded.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) log("cannot write picture \"%s\"", absolutePath.c_str());
    return ok;
}

void clearImageSizeCache() {
    std::lock_guard<std::mutex> lock(cacheMutex());
    sizeCache().clear();
}

}  // namespace engine
