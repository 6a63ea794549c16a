// Asset tree check (see asset_check.h). Pictures, property lists and fonts are read with the
// engine's own readers; nothing here trusts a file's name for its content.
#include "asset_check.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/bmfont.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/plist.h"
#include "tools/assetgen/manifest.h"

namespace fs = std::filesystem;

namespace assetcheck {

namespace {

// Checks the files of a generated asset tree against a manifest and gathers each fault as a line
// of text in one list, passed down by reference. check_tree takes the entries in manifest order,
// rules out missing and empty files first, then hands the bytes or the path to the check for the
// entry's kind. A check returns early where its later tests would rest on something that has just
// failed. Pictures, also those that property lists and fonts refer to, go through decode, which
// gives their real size.
bool read_file(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // An empty file puts nothing into the stream and leaves `out` empty, yet the result is still
    // true. check_tree needs that to tell "empty" from "missing".
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Decodes a picture with the game's decoder; returns false and leaves w, h at 0 when it is not one.
bool decode(const std::string& file, int& w, int& h) {
    w = h = 0;
    std::string bytes;
    engine::Image image;
    if (!read_file(file, bytes) || !engine::decodeImageMemory(bytes, file, image)) return false;
    w = image.width;
    h = image.height;
    return true;
}

// Property lists and fonts are read with the game's own readers (engine/plist, engine/bmfont), so
// the check and the game never disagree about a file; on top come what the game checks only when
// it draws: the texture or page is there and decodes, frames and glyphs lie inside it.
void check_plist(const assetgen::Entry& e, const std::string& root, std::vector<std::string>& problems) {
    std::string text, error;
    // The result is not looked at because check_tree has just read the same file and found bytes
    // in it.
    read_file(root + "/" + e.path, text);
    engine::PlistValue plist;
    if (!engine::parsePlist(text, plist, &error)) {
        problems.push_back(e.path + ": plist does not parse (" + error + ")");
        return;
    }
    if (plist.type != engine::PlistValue::Type::Dict) {
        problems.push_back(e.path + ": no <plist><dict>");
        return;
    }
    const std::string folder = engine::dirName(e.path);
    // The `frames` key alone picks the branch: a list without it is judged as a particle system,
    // one with it as a frame sheet.
    if (!plist.get("frames")) {  // a particle system
        engine::ParticleConfig config;
        if (!engine::parseParticleConfig(plist, folder, config, &error)) {
            problems.push_back(e.path + ": not a particle system (" + error + ")");
            return;
        }
        int tw = 0, th = 0;
        // The reader joins the plist's folder to the name, so `dot.png` in fx/burst.plist arrives
        // as fx/dot.png and only the root goes in front.
        if (config.texture.empty())
            problems.push_back(e.path + ": names no texture");
        else if (!decode(root + "/" + config.texture, tw, th))
            problems.push_back(e.path + ": texture " + config.texture + " is missing or does not decode");
        return;
    }
    engine::FrameSheet sheet;
    if (!engine::parseFrameSheet(plist, folder, sheet, &error)) {
        problems.push_back(e.path + ": not a frame sheet (" + error + ")");
        return;
    }
    int tw = 0, th = 0;
    // Leaves here because decode sets the size to 0 x 0 on failure, and the loop below would then
    // report every frame that has a size as lying outside.
    if (!decode(root + "/" + sheet.texture, tw, th)) {
        problems.push_back(e.path + ": texture " + sheet.texture + " is missing or does not decode");
        return;
    }
    // Touching the edge is allowed: on a sheet 20 wide, a frame 10 wide fits at x 10 (20 > 20 is
    // false) but not at x 15 (25 > 20).
    for (const auto& f : sheet.frames)
        if (f.x + f.w > tw || f.y + f.h > th)
            problems.push_back(e.path + ": frame " + f.name + " lies outside " + sheet.texture);
    if (sheet.frames.empty()) problems.push_back(e.path + ": frame sheet without frames");
}

// Stops only when the font does not parse or names no page. A bad page is reported and the glyph
// tests still run, since they need nothing but the font's own numbers.
void check_font(const assetgen::Entry& e, const std::string& root, std::vector<std::string>& problems) {
    std::string text, error;
    read_file(root + "/" + e.path, text);
    engine::BMFont font;
    if (!engine::parseBMFont(text, engine::dirName(e.path), font, &error)) {
        problems.push_back(e.path + ": font does not parse (" + error + ")");
        return;
    }
    if (font.page.empty()) {
        problems.push_back(e.path + ": font names no page");
        return;
    }
    int pw = 0, ph = 0;
    if (!decode(root + "/" + font.page, pw, ph)) {
        // The glyph boxes below are measured against the size the font declares, so this
        // comparison is what ties them to the real picture.
        problems.push_back(e.path + ": page " + font.page + " is missing or does not decode");
    } else if (pw != font.scaleW || ph != font.scaleH) {
        problems.push_back(e.path + ": page " + font.page + " is " + std::to_string(pw) + "x" + std::to_string(ph) +
                           ", the font says " + std::to_string(font.scaleW) + "x" + std::to_string(font.scaleH));
    }
    for (const auto& [id, g] : font.glyphs)
        if (g.x < 0 || g.y < 0 || g.x + g.w > font.scaleW || g.y + g.h > font.scaleH)
            problems.push_back(e.path + ": glyph " + std::to_string(id) + " lies outside the page");
    // The ten digits are required of each font in the manifest, and each absent one gets its own
    // line.
    for (char d = '0'; d <= '9'; ++d)
        if (!font.glyphs.count(uint32_t(d))) problems.push_back(e.path + ": no glyph for digit " + std::string(1, d));
}

// Looks at headers only and decodes no sound. Any kind other than "mp3" is judged as WAV, so the
// caller must pass just these two kinds.
void check_sound(const assetgen::Entry& e, const std::string& data, std::vector<std::string>& problems) {
    const auto* b = reinterpret_cast<const unsigned char*>(data.data());
    if (e.kind == "mp3") {
        bool id3 = data.size() > 10 && std::memcmp(b, "ID3", 3) == 0;
        // Without an ID3 tag the data must start with an MPEG frame sync, eleven set bits: 0xFF,
        // then a byte whose top three bits are set, as in 0xF3 & 0xE0 == 0xE0. The size test comes
        // first so that no byte is read past the end.
        bool sync = data.size() > 4 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
        if (!id3 && !sync) problems.push_back(e.path + ": not MP3 data");
    } else {
        // The `fmt ` chunk must follow WAVE directly, which is what makes the fixed offsets below
        // valid; the size test covers reads up to byte 35.
        bool riff = data.size() > 44 && std::memcmp(b, "RIFF", 4) == 0 && std::memcmp(b + 8, "WAVEfmt ", 8) == 0;
        // Both fields are 16-bit little-endian. Format 1 is PCM; a file that is not RIFF gets 0
        // for both and is never indexed here.
        int format = riff ? b[20] | (b[21] << 8) : 0, bits = riff ? b[34] | (b[35] << 8) : 0;
        if (!riff || format != 1 || bits != 16) problems.push_back(e.path + ": not a 16-bit PCM WAV");
    }
}

}  // namespace

std::vector<std::string> check_tree(const Options& options) {
    std::vector<std::string> problems;
    auto entries = assetgen::read_manifest(options.manifest, problems);
    // An empty manifest would otherwise pass, as the loop below would have nothing to check.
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
            // The signature is compared with the declared kind before decoding, since the decoder
            // may well read a PNG that is stored under a .jpg name. Leaving here keeps it to one
            // line per picture.
            if ((e.kind == "png" && !png) || (e.kind == "jpg" && !jpg)) {
                problems.push_back(e.path + ": content is not " + e.kind + " data");
                continue;
            }
            int w = 0, h = 0;
            if (!decode(file, w, h)) {
                problems.push_back(e.path + ": does not decode");
            } else if (w != e.w || h != e.h) {
                problems.push_back(e.path + ": is " + std::to_string(w) + "x" + std::to_string(h) +
                                   ", the manifest says " + std::to_string(e.w) + "x" + std::to_string(e.h));
            }
        } else if (e.kind == "plist") {
            check_plist(e, options.root, problems);
        } else if (e.kind == "fnt") {
            check_font(e, options.root, problems);
        } else if (e.kind == "mp3" || e.kind == "wav") {
            check_sound(e, data, problems);
        }
    }
    // The list of names is optional and independent of the manifest: it asks only that each path
    // exists under the root.
    if (!options.named.empty()) {
        std::ifstream in(options.named);
        if (!in) problems.push_back("cannot read the list of named files " + options.named);
        std::string line;
        while (std::getline(in, line)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            // Trailing spaces and carriage returns are already gone, so a blank line with Windows
            // line ends is skipped as well.
            if (line.empty() || line[0] == '#') continue;
            // With an error code the query returns false instead of throwing, so a path that
            // cannot be examined counts as absent.
            std::error_code ec;
            if (!fs::is_regular_file(options.root + "/" + line, ec))
                problems.push_back(line + ": named by the code but not in the asset tree");
        }
    }
    return problems;
}

}  // namespace assetcheck
