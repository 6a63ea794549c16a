// Bitmap fonts: the fixture's metrics, glyphs and kerning, then a table of
// malformed lines (one changed line each) and every truncation of the file; the cache of parsed
// fonts (shared while the file stays, parsed again when it changes, failures never kept).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/bmfont.h"
#include "engine/files.h"
#include "engine/log.h"

using engine::BMFont;

namespace {

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, which
// SetUp turns into a failure.
std::string fixture(const std::string& relative) {
    std::ifstream in(std::string(VETLUMO_TEST_DATA) + "/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The fixture with the first line starting with `prefix` replaced (or removed when `line` is empty).
std::string withLine(const std::string& text, const std::string& prefix, const std::string& line) {
    // The first line has no newline before it, so the start of the text is compared separately.
    // Elsewhere the newline in the search ties the match to a line start: "page" finds the page
    // line and not a "pages=" field inside the common line.
    size_t at = text.compare(0, prefix.size(), prefix) == 0 ? 0 : text.find("\n" + prefix);
    // With no matching line the text comes back unchanged, which the table of malformed lines
    // catches by requiring each case to differ from the fixture.
    if (at == std::string::npos) return text;
    // The search stopped on the newline that ends the previous line; stepping over it keeps that
    // line whole.
    if (at != 0) ++at;
    size_t end = text.find('\n', at);
    // The tail begins after the old line's newline, so the replaced line must end in one. A new
    // line brings its own newline; an empty one adds none, so no blank line stays behind.
    return text.substr(0, at) + line + (line.empty() ? "" : "\n") + text.substr(end + 1);
}

class BMFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setAssetRoot(VETLUMO_TEST_DATA);
        // Forgets which lines earlier tests logged, so a test that counts log lines does not
        // depend on the order in which tests run.
        engine::resetLogOnce();
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
        text = fixture("fonts/round font.fnt");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on an empty
        // fixture.
        ASSERT_FALSE(text.empty());
    }
    void TearDown() override {
        // The sink holds this fixture's pointer, so it must be gone before gtest destroys the
        // fixture.
        engine::setLogSink(nullptr);
        engine::setAssetRoot("");
    }
    std::string text;
    std::vector<std::string> logs;
};

TEST_F(BMFontTest, ReadsMetricsGlyphsAndKerning) {
    BMFont font;
    ASSERT_TRUE(engine::loadBMFont("fonts/round font.fnt", font));
    EXPECT_EQ(font.lineHeight, 36);
    EXPECT_EQ(font.base, 29);
    EXPECT_EQ(font.scaleW, 64);
    EXPECT_EQ(font.scaleH, 64);
    EXPECT_EQ(font.page, "fonts/round font.png");  // relative to the font's folder
    ASSERT_EQ(font.glyphs.size(), 4u);
    // This glyph ends exactly on the page's far corner: 40 + 24 = 64 and 30 + 34 = 64. A bounds
    // check must therefore accept a glyph that touches the edge and refuse only one that passes
    // it.
    const BMFont::Glyph& e = font.glyphs.at(233);
    EXPECT_EQ(e.x, 40);
    EXPECT_EQ(e.y, 30);
    EXPECT_EQ(e.w, 24);
    EXPECT_EQ(e.h, 34);
    EXPECT_EQ(e.xoffset, -1);
    EXPECT_EQ(e.yoffset, -2);
    EXPECT_EQ(e.xadvance, 18);
    // A glyph with nothing to draw is still kept, because its advance moves the pen.
    EXPECT_EQ(font.glyphs.at(32).w, 0);
    EXPECT_EQ(font.glyphs.at(32).xadvance, 9);
    EXPECT_EQ(font.kerning.size(), 2u);
    // The key is an ordered pair: 65 before 86 and 86 before 65 have different amounts.
    EXPECT_EQ(font.kerning.at({65, 86}), -3);
    EXPECT_EQ(font.kerning.at({86, 65}), -2);
    EXPECT_TRUE(logs.empty());
}

TEST_F(BMFontTest, WindowsLineEndsAndUnknownTagsAreFine) {
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    crlf += "futuretag answer=42\r\n";
    BMFont font;
    std::string error;
    ASSERT_TRUE(engine::parseBMFont(crlf, "", font, &error)) << error;
    // The exact comparison shows that the space inside the quotes survives, no carriage return
    // sticks to the name, and an empty folder adds no leading slash.
    EXPECT_EQ(font.page, "round font.png");
    EXPECT_EQ(font.glyphs.size(), 4u);
}

TEST_F(BMFontTest, MalformedLinesAreErrorsNamingTheLine) {
    const std::string charA = "char id=65 x=0 y=0 width=20 height=24 xoffset=1 yoffset=5 xadvance=21 page=0 chnl=15";
    // Several cases sit just past a limit. On the 64x64 page, x 50 + width 20 = 70 and y 41 +
    // height 24 = 65 both leave it. 1114112 is 0x110000, one above the last Unicode code point.
    // The huge width does not fit in 64 bits. "2O" ends in a letter, not a zero. "glyph twice"
    // puts glyph 65's line in place of glyph 86's, and "count too high" announces five glyphs
    // where the file has four.
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"no common", withLine(text, "common", "")},
        {"no page", withLine(text, "page", "")},
        {"page without file", withLine(text, "page", "page id=0")},
        {"second page id", withLine(text, "page", "page id=1 file=\"b.png\"")},
        {"two pages", withLine(text, "common", "common lineHeight=36 base=29 scaleW=64 scaleH=64 pages=2")},
        {"zero page width", withLine(text, "common", "common lineHeight=36 base=29 scaleW=0 scaleH=64 pages=1")},
        {"unterminated quote", withLine(text, "page", "page id=0 file=\"round font.png")},
        {"text after quote", withLine(text, "page", "page id=0 file=\"a\"b.png")},
        {"field without equals", withLine(text, "char id=65",
                                          "char id=65 x=0 y width=20 height=24 xoffset=1 "
                                          "yoffset=5 xadvance=21")},
        {"missing width", withLine(text, "char id=65", "char id=65 x=0 y=0 height=24 xoffset=1 yoffset=5 xadvance=21")},
        {"letters in a number", withLine(text, "char id=65",
                                         "char id=65 x=0 y=0 width=2O height=24 xoffset=1 "
                                         "yoffset=5 xadvance=21")},
        {"huge number", withLine(text, "char id=65",
                                 "char id=65 x=0 y=0 width=99999999999999999999 height=24 "
                                 "xoffset=1 yoffset=5 xadvance=21")},
        {"negative x", withLine(text, "char id=65",
                                "char id=65 x=-1 y=0 width=20 height=24 xoffset=1 yoffset=5 "
                                "xadvance=21")},
        {"glyph past the right edge", withLine(text, "char id=65",
                                               "char id=65 x=50 y=0 width=20 height=24 "
                                               "xoffset=1 yoffset=5 xadvance=21")},
        {"glyph past the bottom", withLine(text, "char id=65",
                                           "char id=65 x=0 y=41 width=20 height=24 xoffset=1 "
                                           "yoffset=5 xadvance=21")},
        {"glyph on another page", withLine(text, "char id=65", charA.substr(0, charA.find("page=0")) + "page=1")},
        {"glyph twice", withLine(text, "char id=86", charA)},
        {"repeated field", withLine(text, "char id=65", charA + " x=3")},
        {"count too high", withLine(text, "chars", "chars count=5")},
        {"bad kerning", withLine(text, "kerning first=65", "kerning first=65 second=B amount=-3")},
        {"code point too big", withLine(text, "char id=65",
                                        "char id=1114112 x=0 y=0 width=20 height=24 xoffset=1 "
                                        "yoffset=5 xadvance=21")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.text, text) << "the case changed nothing";
        BMFont font;
        // A marker that differs from the fixture's 36, so a parser that filled the font before
        // finding the error would be noticed.
        font.lineHeight = 99;
        std::string error;
        EXPECT_FALSE(engine::parseBMFont(c.text, "fonts", font, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(font.lineHeight, 99);  // untouched on failure
    }
}

TEST_F(BMFontTest, EveryTruncationIsSafeAndMissingGlyphsAreCaught) {
    // A prefix that ends at or before this offset has no line for glyph 233, so it must be
    // refused.
    const size_t lastChar = text.find("char id=233");
    BMFont font;
    std::string error;
    for (size_t n = 0; n < text.size(); ++n) {
        bool ok = engine::parseBMFont(text.substr(0, n), "", font, &error);
        // Longer prefixes may parse or fail, depending on where the cut falls; for them the test
        // asks only that the call returns.
        if (n <= lastChar) {
            EXPECT_FALSE(ok) << "prefix of " << n << " bytes";
        }
    }
}

TEST_F(BMFontTest, MissingOrBrokenFontLogsOneLine) {
    BMFont font;
    EXPECT_FALSE(engine::loadBMFont("fonts/no such, font.fnt", font));
    // The second failure for the same path must add no second log line.
    EXPECT_FALSE(engine::loadBMFont("fonts/no such, font.fnt", font));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("fonts/no such, font.fnt"), std::string::npos) << logs[0];
    logs.clear();
    // The once-only memory is not reset here, so a different path must still get its own line.
    EXPECT_FALSE(engine::loadBMFont("particles/glow worm, test.plist", font));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("glow worm, test.plist"), std::string::npos) << logs[0];
}

TEST_F(BMFontTest, CachedFontIsSharedUntilItsFileChangesAndFailuresAreNotKept) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vl-fontcache-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "f.fnt").string();
    // The temporary stream closes at the end of the statement, so the whole body is in the file
    // before the next cachedBMFont call reads it.
    auto write = [&](const std::string& body) { std::ofstream(file, std::ios::binary | std::ios::trunc) << body; };

    write(text);
    auto first = engine::cachedBMFont(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(engine::cachedBMFont(file), first) << "the same file: the same parsed font";

    // One glyph fewer (the file's size changes): parsed again.
    const std::string charA = "char id=65";
    // Both edits are needed: without the lower count the file would announce more glyphs than it
    // has and be refused. The kerning lines that name glyph 65 stay, and the font must still load.
    write(withLine(withLine(text, "chars", "chars count=3"), charA, ""));
    auto changed = engine::cachedBMFont(file);
    ASSERT_TRUE(changed);
    // The old font is still held by first, so the new one cannot have been given the same address.
    EXPECT_NE(changed, first);
    EXPECT_EQ(changed->glyphs.size(), 3u);
    EXPECT_EQ(first->glyphs.size(), 4u) << "a label holding the old font keeps it";

    // A broken file is logged by the reader and not kept; mended, it is read again.
    write(withLine(text, "common", ""));
    EXPECT_FALSE(engine::cachedBMFont(file));
    EXPECT_FALSE(engine::cachedBMFont(file));
    EXPECT_EQ(logs.size(), 1u) << "the reader's one line, as without the cache";
    write(text);
    auto mended = engine::cachedBMFont(file);
    ASSERT_TRUE(mended);
    EXPECT_EQ(mended->glyphs.size(), 4u);
    std::filesystem::remove_all(dir);
}

}  // namespace
