// Asset tree check (see asset_check.h). Pictures are decoded with stb_image, plists parsed with
// rapidxml; nothing here trusts a file's name for its content.
#include "asset_check.h"

#include <stb_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <rapidxml/rapidxml.hpp>
#include <sstream>

#include "tools/assetgen/manifest.h"

namespace fs = std::filesystem;

namespace assetcheck {

namespace {

// Binary mode keeps the bytes as they are on disk, which the signature checks need. An empty file
// still counts as read; check_tree reports it separately.
bool read_file(const std::string& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Decodes a picture; returns false and leaves w, h at 0 when it is not one.
bool decode(const std::string& file, int& w, int& h) {
  w = h = 0;
  int n = 0;
  // The final 4 asks for four channels per pixel whatever the file holds. Width and height are not
  // affected, and the pixels are freed at once since only the size is used.
  unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (!px) return false;
  stbi_image_free(px);
  return true;
}

// The slash is kept so that a file name can be appended directly: "fonts/a.fnt" gives "fonts/",
// and a path without a folder gives "".
std::string folder_of(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

using Node = rapidxml::xml_node<>;

// The top-level dict of a property list, or nullptr.
Node* plist_dict(rapidxml::xml_document<>& doc) {
  Node* plist = doc.first_node("plist");
  return plist ? plist->first_node("dict") : nullptr;
}

// The value node following <key>name</key> in a dict, or nullptr.
Node* dict_value(Node* dict, const char* name) {
  // A plist dict lists keys and values as alternating siblings, so the value is simply the next
  // node. A key that stands last yields nullptr.
  for (Node* k = dict->first_node("key"); k; k = k->next_sibling("key")) {
    if (std::strcmp(k->value(), name) == 0) return k->next_sibling();
  }
  return nullptr;
}

void check_plist(const assetgen::Entry& e, const std::string& root, std::vector<std::string>& problems) {
  std::string text;
  // The result can be ignored because check_tree has already read this file and found it not
  // empty.
  read_file(root + "/" + e.path, text);
  rapidxml::xml_document<> doc;
  try {
    // rapidxml parses in place and its nodes point into `text`, so the string must stay alive and
    // unchanged as long as `doc` is used.
    doc.parse<0>(text.data());
  } catch (const rapidxml::parse_error& err) {
    problems.push_back(e.path + ": plist does not parse (" + err.what() + ")");
    return;
  }
  Node* dict = plist_dict(doc);
  if (!dict) {
    problems.push_back(e.path + ": no <plist><dict>");
    return;
  }
  Node* tex = dict_value(dict, "texture");
  if (!tex || std::strcmp(tex->name(), "string") != 0 || !*tex->value()) {
    problems.push_back(e.path + ": names no texture");
    return;
  }
  // The texture name is taken relative to the plist's own folder, not to the asset root.
  std::string tex_path = folder_of(e.path) + tex->value();
  int tw = 0, th = 0;
  if (!decode(root + "/" + tex_path, tw, th)) {
    problems.push_back(e.path + ": texture " + tex_path + " is missing or does not decode");
    return;
  }
  Node* frames = dict_value(dict, "frames");
  if (!frames) return;  // a particle system
  if (std::strcmp(frames->name(), "dict") != 0) {
    problems.push_back(e.path + ": frames is not a dict");
    return;
  }
  int count = 0;
  for (Node* k = frames->first_node("key"); k; k = k->next_sibling("key")) {
    // Counting comes before the checks, so a sheet whose frames are all malformed is not also
    // reported as having none.
    ++count;
    Node* f = k->next_sibling();
    if (!f || std::strcmp(f->name(), "dict") != 0) {
      problems.push_back(e.path + ": frame " + k->value() + " has no rectangle");
      continue;
    }
    std::map<std::string, int> r;
    for (const char* key : {"x", "y", "w", "h"}) {
      Node* v = dict_value(f, key);
      if (!v || std::strcmp(v->name(), "integer") != 0) {
        problems.push_back(e.path + ": frame " + k->value() + " lacks integer " + key);
        // An emptied map tells the range check below that this frame has already been reported;
        // the break leaves only the loop over the four keys.
        r.clear();
        break;
      }
      r[key] = std::atoi(v->value());
    }
    // Touching the edge is allowed: on a texture 64 wide, x 32 with w 32 ends at 64 and passes,
    // while w 33 fails.
    if (!r.empty() && (r["x"] < 0 || r["y"] < 0 || r["w"] <= 0 || r["h"] <= 0 || r["x"] + r["w"] > tw ||
                       r["y"] + r["h"] > th))
      problems.push_back(e.path + ": frame " + k->value() + " lies outside " + tex_path);
  }
  if (count == 0) problems.push_back(e.path + ": frame sheet without frames");
}

// Value of key=... in a BMFont line ("file" values are quoted).
std::string fnt_value(const std::string& line, const std::string& key) {
  // The leading space and the equals sign make the key match whole, so "x" is not found inside
  // "xoffset=".
  size_t pos = line.find(" " + key + "=");
  if (pos == std::string::npos) return "";
  pos += key.size() + 2;
  // A quoted value may contain spaces, so it runs to the closing quote; without one the value
  // counts as empty.
  if (pos < line.size() && line[pos] == '"') {
    size_t end = line.find('"', pos + 1);
    return end == std::string::npos ? "" : line.substr(pos + 1, end - pos - 1);
  }
  size_t end = line.find(' ', pos);
  return line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
}

void check_font(const assetgen::Entry& e, const std::string& root, std::vector<std::string>& problems) {
  std::ifstream in(root + "/" + e.path);
  std::string line, page;
  int scale_w = 0, scale_h = 0, pw = 0, ph = 0;
  std::map<int, bool> ids;
  bool page_ok = false;
  while (std::getline(in, line)) {
    // The space after each tag matters: "char " does not match the "chars" line that gives the
    // glyph count. The common line has to come before the glyphs, whose bounds are tested against
    // its sizes.
    if (line.rfind("common ", 0) == 0) {
      scale_w = std::atoi(fnt_value(line, "scaleW").c_str());
      scale_h = std::atoi(fnt_value(line, "scaleH").c_str());
    } else if (line.rfind("page ", 0) == 0) {
      page = folder_of(e.path) + fnt_value(line, "file");
      page_ok = decode(root + "/" + page, pw, ph);
    } else if (line.rfind("char ", 0) == 0) {
      int id = std::atoi(fnt_value(line, "id").c_str());
      int x = std::atoi(fnt_value(line, "x").c_str()), y = std::atoi(fnt_value(line, "y").c_str());
      int w = std::atoi(fnt_value(line, "width").c_str()), h = std::atoi(fnt_value(line, "height").c_str());
      ids[id] = true;
      // A glyph of zero size is accepted, unlike a frame in a sheet, since a space may have
      // nothing to draw.
      if (x < 0 || y < 0 || x + w > scale_w || y + h > scale_h)
        problems.push_back(e.path + ": glyph " + std::to_string(id) + " lies outside the page");
    }
  }
  if (page.empty()) {
    problems.push_back(e.path + ": font names no page");
    return;
  }
  if (!page_ok) problems.push_back(e.path + ": page " + page + " is missing or does not decode");
  // Sizes are compared only for a page that decoded, so a missing page gives one problem instead
  // of two.
  if (page_ok && (pw != scale_w || ph != scale_h))
    problems.push_back(e.path + ": page " + page + " is " + std::to_string(pw) + "x" + std::to_string(ph) +
                       ", the font says " + std::to_string(scale_w) + "x" + std::to_string(scale_h));
  // Glyph ids are character codes, so the digit itself serves as the map key: '0' looks up id 48.
  for (char d = '0'; d <= '9'; ++d)
    if (!ids.count(d)) problems.push_back(e.path + ": no glyph for digit " + std::string(1, d));
}

void check_sound(const assetgen::Entry& e, const std::string& data, std::vector<std::string>& problems) {
  const auto* b = reinterpret_cast<const unsigned char*>(data.data());
  if (e.kind == "mp3") {
    // MP3 data starts with an ID3 tag or directly with a frame, whose first 11 bits are all set:
    // 0xFF followed by 0xFB passes, as 0xFB & 0xE0 is 0xE0. The size tests come first so that no
    // byte past the end is read.
    bool id3 = data.size() > 10 && std::memcmp(b, "ID3", 3) == 0;
    bool sync = data.size() > 4 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
    if (!id3 && !sync) problems.push_back(e.path + ": not MP3 data");
  } else {
    // The fixed offsets hold only when the fmt chunk comes first, which the comparison at byte 8
    // ensures. Both fields are little-endian: bytes 16 and 0 at offset 34 give 16 bits.
    bool riff = data.size() > 44 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WAVEfmt ", 8) == 0;
    int format = riff ? b[20] | (b[21] << 8) : 0, bits = riff ? b[34] | (b[35] << 8) : 0;
    if (!riff || format != 1 || bits != 16) problems.push_back(e.path + ": not a 16-bit PCM WAV");
  }
}

}  // namespace

// Problems are gathered rather than stopping at the first, so one run reports on the whole tree.
// An empty result means that nothing was found.
std::vector<std::string> check_tree(const Options& options) {
  std::vector<std::string> problems;
  auto entries = assetgen::read_manifest(options.manifest, problems);
  // An empty list is reported only if reading the manifest gave no problem of its own, which would
  // already explain it.
  if (entries.empty() && problems.empty()) problems.push_back("manifest " + options.manifest + " lists no files");
  for (const auto& e : entries) {
    std::string file = options.root + "/" + e.path;
    std::string data;
    if (!read_file(file, data)) {
      problems.push_back(e.path + ": missing");
      continue;
    }
    if (data.empty()) {
      problems.push_back(e.path + ": empty");
      continue;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(data.data());
    if (e.is_picture()) {
      bool png = data.size() > 8 && std::memcmp(b, "\x89PNG", 4) == 0;
      bool jpg = data.size() > 3 && b[0] == 0xFF && b[1] == 0xD8;
      // The decoder recognises a format by content, so JPEG data under a png entry would decode
      // without complaint; the signature test catches that mismatch.
      if ((e.kind == "png" && !png) || (e.kind == "jpg" && !jpg)) {
        problems.push_back(e.path + ": content is not " + e.kind + " data");
        continue;
      }
      int w = 0, h = 0;
      if (!decode(file, w, h)) {
        problems.push_back(e.path + ": does not decode");
      } else if (w != e.w || h != e.h) {
        problems.push_back(e.path + ": is " + std::to_string(w) + "x" + std::to_string(h) + ", the manifest says " +
                           std::to_string(e.w) + "x" + std::to_string(e.h));
      }
    } else if (e.kind == "plist") {
      check_plist(e, options.root, problems);
    } else if (e.kind == "fnt") {
      check_font(e, options.root, problems);
    } else if (e.kind == "mp3" || e.kind == "wav") {
      check_sound(e, data, problems);
    }
  }
  // This pass is optional and works from a separate list of paths relative to the root, so it also
  // finds files that the manifest does not mention.
  if (!options.named.empty()) {
    std::ifstream in(options.named);
    if (!in) problems.push_back("cannot read the list of named files " + options.named);
    std::string line;
    while (std::getline(in, line)) {
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      std::error_code ec;
      // The error_code overload does not throw; a path that cannot be examined gives false and is
      // reported like a missing one.
      if (!fs::is_regular_file(options.root + "/" + line, ec))
        problems.push_back(line + ": named by the code but not in the asset tree");
    }
  }
  return problems;
}

}  // namespace assetcheck
