// The asset check must catch each kind of broken tree: a small valid tree is built in a temp
// folder, then one fault at a time is put in and the check must name it.
#define STB_IMAGE_WRITE_STATIC  // its own copy, apart from the engine's (which writes to memory only)
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "asset_check.h"

namespace fs = std::filesystem;

namespace {

// Runs check_tree on a small tree made from scratch for each test. The helpers write files or
// compose the text of a sheet, a font and a WAV; SetUp joins them with a manifest that agrees with
// them and points the options at both. EachFaultIsNamed goes through a table of changes, rebuilds
// the tree before each one and demands exactly one problem line. The other tests expect an empty
// list, so SetUp must stay free of faults for any result to mean something.
void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Writes a picture with four channels, hence the row stride of w * 4. The cast makes the product a
// size_t from the first factor on.
void png(const fs::path& p, int w, int h) {
    fs::create_directories(p.parent_path());
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 200);
    stbi_write_png(p.string().c_str(), w, h, 4, px.data(), w * 4);
}

// Three channels here, as JPEG has no alpha; 90 is the quality.
void jpg(const fs::path& p, int w, int h) {
    fs::create_directories(p.parent_path());
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3, 120);
    stbi_write_jpg(p.string().c_str(), w, h, 3, px.data(), 90);
}

// Leaves <plist> and <dict> open: whoever appends to it must close both.
const char* kPlistHead = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";

// One frame, a.png, 10 x 10 at the given x. SetUp's sheet.png is 20 x 10, so x = 10 ends exactly
// at the edge and passes, while x = 15 reaches 25 and fails.
std::string sheet(int x) {
    return std::string(kPlistHead) +
           "<key>texture</key><string>sheet.png</string><key>frames</key><dict>"
           "<key>a.png</key><dict><key>x</key><integer>" +
           std::to_string(x) +
           "</integer><key>y</key><integer>0</integer><key>w</key><integer>10</integer>"
           "<key>h</key><integer>10</integer></dict></dict></dict></plist>";
}

// A font with just the digits, each 6 wide: the last starts at 54 and ends at 60, inside the
// declared 64 x 16. SetUp's page has to be 64 x 16 too, or the size comparison would report it.
std::string font(const std::string& page) {
    std::string s = "info face=\"x\"\ncommon lineHeight=10 base=8 scaleW=64 scaleH=16 pages=1\npage id=0 file=\"" +
                    page + "\"\nchars count=10\n";
    for (int d = 0; d < 10; ++d)
        s += "char id=" + std::to_string('0' + d) + " x=" + std::to_string(d * 6) +
             " y=0 width=6 height=10 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n";
    return s;
}

// Builds 16 + 20 + 4 + 8 = 48 bytes, just over the 44 that check_sound asks for. The dots stand
// where the RIFF size goes, which the check does not read.
std::string wav() {
    std::string s = "RIFF....WAVEfmt ";
    // The length is given because the bytes contain zeros, at which a plain literal would end.
    // They begin at offset 16, so the format (1) lands at offset 20 and the bit depth (16) at
    // offset 34, where check_sound looks.
    s += std::string("\x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0", 20);
    s += "data";
    s += std::string(8, '\0');
    return s;
}

class AssetCheck : public ::testing::Test {
protected:
    fs::path dir;
    assetcheck::Options options;

    void SetUp() override {
        // The test's name is part of the folder, which keeps the tests of this fixture out of each
        // other's files.
        dir = fs::temp_directory_path() /
              ("vl_asset_check_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, so that no stale file can hide a missing
        // one.
        fs::remove_all(dir);
        fs::path tree = dir / "tree";
        // The manifest lies beside the tree, not in it. Its columns are split by tabs, and the
        // picture sizes must match the png and jpg calls below.
        write(dir / "manifest.tsv",
              "path\tkind\tw\th\tdraw\tcolour\tlabel\tparams\tlook\n"
              "ui/button.png\tpng\t8\t6\tbutton\t\t\t\ta button\n"
              "ui/bg.jpg\tjpg\t4\t4\tscene\t\t\t\ta background\n"
              "fx/burst.plist\tplist\t\t\tparticle\t\t\ttexture=dot.png\tsparkles\n"
              "fx/dot.png\tpng\t2\t2\tsoftdot\t\t\t\tdot\n"
              "anim/bee.plist\tplist\t\t\tframesheet\t\t\t\tframes\n"
              "anim/sheet.png\tpng\t20\t10\tatlas\t\t\t\tframes\n"
              "font/score.fnt\tfnt\t\t\tbmfont\t\t\t\tdigits\n"
              "font/score.png\tpng\t64\t16\tfontpage\t\t\t\tpage\n"
              "sounds/click.mp3\tmp3\t\t\tclick\t\t\t\tclick\n"
              "sounds/camera.wav\twav\t\t\tshutter\t\t\t\tshutter\n");
        png(tree / "ui/button.png", 8, 6);
        jpg(tree / "ui/bg.jpg", 4, 4);
        // Has no `frames` key, which sends it down the particle branch of check_plist.
        write(tree / "fx/burst.plist", std::string(kPlistHead) +
                                           "<key>texture</key><string>dot.png</string>"
                                           "<key>life</key><real>1</real></dict></plist>");
        png(tree / "fx/dot.png", 2, 2);
        write(tree / "anim/bee.plist", sheet(10));
        png(tree / "anim/sheet.png", 20, 10);
        write(tree / "font/score.fnt", font("score.png"));
        png(tree / "font/score.png", 64, 16);
        // Two bytes of frame sync are enough for check_sound; the zeros are only filler.
        write(tree / "sounds/click.mp3", std::string("\xFF\xF3\x64\xC4", 4) + std::string(100, '\0'));
        write(tree / "sounds/camera.wav", wav());
        options.manifest = (dir / "manifest.tsv").string();
        options.root = tree.string();
    }
    void TearDown() override { fs::remove_all(dir); }
};

// Compares with an empty list rather than asking empty(), so a failure prints the problem lines.
TEST_F(AssetCheck, ASoundTreePasses) { EXPECT_EQ(assetcheck::check_tree(options), std::vector<std::string>{}); }

TEST_F(AssetCheck, EachFaultIsNamed) {
    struct Case {
        const char* what;
        // Gets the tree's root and the options, as a fault may lie in a file or in what the check
        // is told to read.
        std::function<void(const fs::path&, assetcheck::Options&)> fault;
        const char* expected;  // a part of the problem line
    };
    // Each fault must get past the earlier tests and trip only one. The undecodable button, for
    // example, keeps the PNG signature so that it reaches the decoder, and the bad WAV is 60 bytes
    // long so that its size is not the reason.
    const std::vector<Case> cases = {
        {"missing picture", [](const fs::path& t, auto&) { fs::remove(t / "ui/button.png"); },
         "ui/button.png: missing"},
        {"empty file", [](const fs::path& t, auto&) { write(t / "sounds/click.mp3", ""); }, "sounds/click.mp3: empty"},
        {"wrong size", [](const fs::path& t, auto&) { png(t / "ui/button.png", 9, 6); },
         "is 9x6, the manifest says 8x6"},
        {"png data in a .jpg", [](const fs::path& t, auto&) { png(t / "ui/bg.jpg", 4, 4); },
         "ui/bg.jpg: content is not jpg"},
        {"undecodable picture", [](const fs::path& t, auto&) { write(t / "ui/button.png", "\x89PNG garbage garbage"); },
         "ui/button.png: does not decode"},
        {"broken plist", [](const fs::path& t, auto&) { write(t / "fx/burst.plist", "<plist><dict><key>texture"); },
         "fx/burst.plist: plist does not parse"},
        {"particle texture missing",
         [](const fs::path& t, auto&) {
             write(t / "fx/burst.plist",
                   std::string(kPlistHead) + "<key>texture</key><string>gone.png</string></dict></plist>");
         },
         "texture fx/gone.png is missing"},
        {"frame outside its sheet", [](const fs::path& t, auto&) { write(t / "anim/bee.plist", sheet(15)); },
         "frame a.png lies outside"},
        // Two faults only the game's own readers see (the old check read both files as fine).
        {"frame sheet with a frame twice",
         [](const fs::path& t, auto&) {
             // The inserted text equals the frame that sheet(0) writes, so a.png stands twice in
             // one dict. Both boxes lie inside the picture, which leaves the repeated key as the
             // sole fault.
             std::string twice = sheet(0);
             const std::string frame =
                 "<key>a.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                 "<key>w</key><integer>10</integer><key>h</key><integer>10</integer></dict>";
             twice.insert(twice.find("<key>a.png</key>"), frame);
             write(t / "anim/bee.plist", twice);
         },
         "anim/bee.plist: plist does not parse"},
        {"font cut short",
         [](const fs::path& t, auto&) { write(t / "font/score.fnt", font("score.png").substr(0, 150)); },
         "font/score.fnt: font does not parse"},
        {"font page missing", [](const fs::path& t, auto&) { write(t / "font/score.fnt", font("other.png")); },
         "page font/other.png is missing"},
        {"not mp3", [](const fs::path& t, auto&) { write(t / "sounds/click.mp3", "RIFF not an mp3"); },
         "sounds/click.mp3: not MP3 data"},
        {"not pcm wav", [](const fs::path& t, auto&) { write(t / "sounds/camera.wav", std::string(60, 'x')); },
         "not a 16-bit PCM WAV"},
        {"named file missing",
         [](const fs::path& t, assetcheck::Options& o) {
             // The comment line and the existing button must stay silent; only the third line may
             // be reported.
             write(t.parent_path() / "named.txt", "# loaded by the code\nui/button.png\nui/nothere.png\n");
             o.named = (t.parent_path() / "named.txt").string();
         },
         "ui/nothere.png: named by the code but not in the asset tree"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework runs these two once per test, not per case, so they are called by hand to
        // wipe the previous fault. SetUp does not reset options.named, so the case that sets it
        // has to stay last: afterwards its list is deleted and would be reported as unreadable.
        TearDown();
        SetUp();
        c.fault(options.root, options);
        auto problems = assetcheck::check_tree(options);
        // A wrong count ends the whole test, which also protects problems[0] below; a wrong text
        // fails only its own case.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "no problem found" : problems[0]);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

TEST_F(AssetCheck, NamedFilesThatExistPass) {
    // Covers the trimming of a carriage return and the skipping of an empty line.
    write(dir / "named.txt", "ui/button.png\r\nfont/score.fnt\n\n");
    options.named = (dir / "named.txt").string();
    EXPECT_EQ(assetcheck::check_tree(options), std::vector<std::string>{});
}

}  // namespace
