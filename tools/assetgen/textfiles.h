// Text assets: particle property lists, sprite-frame sheet property lists and BMFont .fnt files,
// written as docs/formats.md describes.
#pragma once
#include <string>

#include "manifest.h"

namespace assetgen {

// Each returns the file's content, or an empty string (and sets `error`) for a bad entry.
std::string particle_plist(const Entry& e, std::string& error);
std::string framesheet_plist(const Entry& e, std::string& error);
std::string bmfont_text(const Entry& e, std::string& error);

}  // namespace assetgen
