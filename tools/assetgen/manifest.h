// The asset manifest: one entry per generated file (path, kind, size, recipe and its values).
// Parses assets/manifest/*.tsv; owns no files and draws nothing.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace assetgen {

struct Entry {
    std::string line;    // the raw manifest line (its hash decides whether the file is rebuilt)
    std::string path;    // relative to the asset root
    std::string kind;    // png, jpg, mp3, wav, plist, fnt
    int w = 0, h = 0;    // pictures only
    std::string draw;    // recipe name
    std::string colour;  // "#rrggbb" or empty
    std::string label;   // text drawn on the picture
    std::map<std::string, std::string> params;
    std::string look;  // description for people

    std::string get(const std::string& key, const std::string& fallback = "") const;
    double num(const std::string& key, double fallback = 0) const;
    std::vector<double> nums(const std::string& key) const;      // "1,2,3" -> {1,2,3}
    void set(const std::string& key, const std::string& value);  // overrides one value
    bool is_picture() const { return kind == "png" || kind == "jpg"; }
};

// Reads the manifest; bad lines are reported (one line each) in `errors` and skipped.
std::vector<Entry> read_manifest(const std::string& file, std::vector<std::string>& errors);

// Splits "a,b,c" on a separator.
std::vector<std::string> split(const std::string& s, char sep);

uint64_t fnv1a(const void* data, size_t n, uint64_t h = 1469598103934665603ull);

}  // namespace assetgen
