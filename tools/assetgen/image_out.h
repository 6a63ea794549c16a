// Writing rendered pictures: PNG through Cairo, JPEG through libjpeg (flattened on white,
// since JPEG has no transparency).
#pragma once
#include <cairo.h>

#include <string>

namespace assetgen {

bool write_png(cairo_surface_t* surface, const std::string& file, std::string& error);
bool write_jpeg(cairo_surface_t* surface, const std::string& file, int quality, std::string& error);

}  // namespace assetgen
