// Picture files: Cairo's PNG writer and a small libjpeg encoder for .jpg names.
#include "image_out.h"

#include <jpeglib.h>

#include <cstdio>
#include <vector>

namespace assetgen {

// Saves a finished Cairo image surface to disk, as a PNG with its transparency or as a JPEG
// flattened on white. The PNG path leaves the work to Cairo, while the JPEG path converts one row
// at a time to packed RGB for libjpeg. When a writer returns false, error names the file.
bool write_png(cairo_surface_t* surface, const std::string& file, std::string& error) {
    if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

bool write_jpeg(cairo_surface_t* surface, const std::string& file, int quality, std::string& error) {
    // Pending drawing must reach the pixel buffer before it is read directly. The loop below reads
    // 32-bit ARGB words, so the surface has to use that format.
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        error = "cannot write " + file;
        return false;
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        const uint32_t* px =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(cinfo.next_scanline) * stride);
        for (int x = 0; x < w; ++x) {
            // premultiplied ARGB over white
            uint32_t p = px[x];
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Premultiplied channels never exceed alpha, so the sum stays within 255.
            // Half-transparent red with a = 128 and r = 128 becomes 255, 127, 127.
            row[x * 3 + 0] = static_cast<unsigned char>(r + (255 - a));
            row[x * 3 + 1] = static_cast<unsigned char>(g + (255 - a));
            row[x * 3 + 2] = static_cast<unsigned char>(b + (255 - a));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffered bytes may reach the disk only here, so a full disk can first show up as a failed
    // close.
    bool ok = std::fclose(f) == 0;
    if (!ok) error = "cannot write " + file;
    return ok;
}

}  // namespace assetgen
