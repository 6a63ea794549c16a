// Image files: sizes read from the file header (no GL needed, so logic tests see
// the real content sizes), full decodes to RGBA8 for the texture cache, and PNG
// writing for screen captures. PNG and JPEG only. Owns no textures.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the top, straight alpha
};

// A picture ready for upload: the decoder's own buffer (never copied), colours multiplied by their
// alpha ((c * a + 127) / 255). Pictures without an alpha channel (JPEGs, RGB PNGs) and fully
// opaque pixels are left as decoded: their bytes are already the premultiplied ones.
struct PremultipliedImage {
    int width = 0, height = 0;
    std::unique_ptr<uint8_t, void (*)(void*)> rgba{nullptr, std::free};  // width * height * 4 bytes
    bool opaque = false;                                                 // every pixel's alpha is 255
};

bool imageSize(const std::string& relative, int& w, int& h);  // header only, cached by path
bool decodeImage(const std::string& relative, Image& out);    // forced to 4 channels
// Same checks and log lines as decodeImage; with logFaults false a fault is only reported by the
// result (safe on any thread: the uploader decodes a screen's pictures side by side and decodes
// a failed one again on its own thread for the log line).
bool decodePremultiplied(const std::string& relative, PremultipliedImage& out, bool logFaults = true);
bool decodeImageMemory(const std::string& bytes, const std::string& name, Image& out);  // name is for the log line
// flipRows: rgba holds the bottom row first (a GL read-back).
bool writePng(const std::string& absolutePath, int w, int h, const uint8_t* rgba, bool flipRows);
void clearImageSizeCache();

}  // namespace engine
