// Asset files: where the game's pictures, sounds, fonts and property lists live,
// and reading them whole. Paths are relative to the asset root unless absolute.
// A missing file is never an error for the player: readers return false and the
// path is logged once. Nothing here decodes; see image.h, plist.h, bmfont.h.
#pragma once

#include <string>

namespace engine {

void setAssetRoot(const std::string& dir);  // "" = current folder
const std::string& assetRoot();
std::string assetPath(const std::string& relative);                     // absolute paths pass through
bool readAssetFile(const std::string& relative, std::string& out);      // false + one log line when missing
bool assetExists(const std::string& relative);                          // a regular file is there
std::string dirName(const std::string& path);                           // "a/b/c.png" -> "a/b", "c.png" -> ""
std::string joinPath(const std::string& dir, const std::string& name);  // "" dir or absolute name: name
void logMissingFile(const std::string& path);                           // the shared "missing file" line, once per path

}  // namespace engine
