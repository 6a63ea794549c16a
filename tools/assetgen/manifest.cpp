// Manifest reading: tab-separated lines, '#' comments, one header line starting with "path".
// The manifest is one file or a folder of .tsv files read in name order.
#include "manifest.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace assetgen {

// Reads the tab-separated manifest into entries and offers typed access to their key=value
// settings, along with the hash used for stamps. A folder is expanded to its sorted files, and
// each line is split into columns, checked and either appended or reported with its file and line
// number. One bad line does not stop the rest. The splitter serves tabs, semicolons and commas
// alike and keeps empty pieces, so "a,,b" gives three parts and an empty string gives one; the
// column count relies on that.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t pos = s.find(sep, start);
        out.push_back(s.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos) break;
        start = pos + 1;
    }
    return out;
}

// Pass an earlier result as h to continue a hash over several buffers; the outcome then equals
// hashing them joined together.
uint64_t fnv1a(const void* data, size_t n, uint64_t h) {
    auto p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

std::string Entry::get(const std::string& key, const std::string& fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

// Accepts a leading number and ignores what follows, so "12px" gives 12. A missing key, an empty
// value or text such as "abc" gives the fallback.
double Entry::num(const std::string& key, double fallback) const {
    auto it = params.find(key);
    if (it == params.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    return end == it->second.c_str() ? fallback : v;
}

void Entry::set(const std::string& key, const std::string& value) { params[key] = value; }

// An unreadable part becomes 0 instead of being dropped, so positions hold: "1,,3" gives 1, 0, 3.
// A missing key gives an empty list, but a present, empty value gives a single 0.
std::vector<double> Entry::nums(const std::string& key) const {
    std::vector<double> out;
    auto it = params.find(key);
    if (it == params.end()) return out;
    for (auto& part : split(it->second, ',')) out.push_back(std::strtod(part.c_str(), nullptr));
    return out;
}

namespace {

void read_manifest_file(const std::string& file, std::vector<Entry>& out, std::vector<std::string>& errors) {
    std::ifstream in(file);
    if (!in) {
        errors.push_back("cannot open manifest " + file);
        return;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so that reported numbers match the
        // file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#' || line.rfind("path\t", 0) == 0) continue;
        auto cols = split(line, '\t');
        if (cols.size() < 9) {
            errors.push_back("manifest " + file + " line " + std::to_string(number) + ": expected 9 columns");
            continue;
        }
        Entry e;
        e.line = line;
        e.path = cols[0];
        e.kind = cols[1];
        e.w = std::atoi(cols[2].c_str());
        e.h = std::atoi(cols[3].c_str());
        e.draw = cols[4];
        e.colour = cols[5];
        e.label = cols[6];
        e.look = cols[8];
        if (!cols[7].empty()) {
            for (auto& kv : split(cols[7], ';')) {
                auto eq = kv.find('=');
                // Pieces without '=' are ignored. Only the first '=' separates, so "a=b=c" stores
                // "b=c" under a, and a repeated key keeps its last value.
                if (eq == std::string::npos) continue;
                e.params[kv.substr(0, eq)] = kv.substr(eq + 1);
            }
        }
        // The path is appended to the output folder, so it must not be absolute or climb out of
        // it. Any ".." is refused, even inside a name, and the empty test has to come before
        // path[0].
        if (e.path.empty() || e.path.find("..") != std::string::npos || e.path[0] == '/') {
            errors.push_back("manifest " + file + " line " + std::to_string(number) + ": bad path");
            continue;
        }
        if (e.is_picture() && (e.w <= 0 || e.h <= 0 || e.w > 4096 || e.h > 4096)) {
            errors.push_back("manifest " + file + " line " + std::to_string(number) + ": bad picture size");
            continue;
        }
        out.push_back(std::move(e));
    }
}

}  // namespace

std::vector<Entry> read_manifest(const std::string& path, std::vector<std::string>& errors) {
    std::vector<Entry> out;
    std::error_code ec;
    // A path that does not exist also lands here, and opening it then reports the error.
    if (!std::filesystem::is_directory(path, ec)) {
        read_manifest_file(path, out, errors);
        return out;
    }
    // A folder: every .tsv file in it, in name order, so each area keeps its own file.
    std::vector<std::string> files;
    for (auto& item : std::filesystem::directory_iterator(path, ec))
        if (item.path().extension() == ".tsv") files.push_back(item.path().string());
    // Directory iteration has no fixed order; sorting keeps the entries in the same order from run
    // to run.
    std::sort(files.begin(), files.end());
    if (files.empty()) errors.push_back("manifest folder " + path + " holds no .tsv file");
    for (auto& file : files) read_manifest_file(file, out, errors);
    return out;
}

}  // namespace assetgen
