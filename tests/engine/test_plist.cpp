// Property lists: the XML subset we accept, a table of malformed inputs, every
// truncation and many mutations of a real file (no crash, a message), and the
// particle and sprite-frame readers with their defaults and checks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/plist.h"

using engine::ParticleConfig;
using engine::PlistValue;

namespace {

// Reads a test data file with a plain stream rather than through the engine. Binary mode keeps its
// bytes exact, which the byte-by-byte tests rely on. A file that cannot be opened gives an empty
// string, not an error, so a test that loops over the content has to check that first.
std::string fixture(const std::string& relative) {
    std::ifstream in(std::string(VETLUMO_TEST_DATA) + "/" + relative, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The value goes in unescaped, so a case can pass broken markup on purpose while the envelope
// around it stays valid. The result ends with a newline after the end tag, so trailing white space
// is part of each wrapped text.
std::string wrap(const std::string& value) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">" + value + "</plist>\n";
}

// The asset root, the log sink and the memory of lines already logged belong to the engine, not to
// a test object. SetUp puts all three into a known state, and TearDown takes back the root and the
// sink so that the next test does not inherit them.
class PlistTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setAssetRoot(VETLUMO_TEST_DATA);
        // A message that was logged once is held back when it comes again. Without this reset, a
        // test that expects a line could find none because an earlier test in the same process had
        // already caused it.
        engine::resetLogOnce();
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        // The sink captured a pointer to this fixture, which is destroyed after TearDown. Left in
        // place, the next log line would be pushed into a vector that no longer exists.
        engine::setLogSink(nullptr);
        engine::setAssetRoot("");
    }
    // Lines in the order the engine logged them. Tests use the count as well as the text, so an
    // unexpected extra line fails them too.
    std::vector<std::string> logs;
};

TEST_F(PlistTest, ReadsEveryValueKindInOrder) {
    // The raw literal hands the entities and quotes to the parser just as written. It also starts
    // with a newline and a comment, so both must be accepted before the root value.
    const std::string text = wrap(R"(
        <!-- comments may sit between elements -->
        <dict>
            <key>zeta</key><string>first key, kept first</string>
            <key>name &amp; &lt;tag&gt; &quot;q&quot; &apos;a&apos; &#233;&#x1F600;</key><string><![CDATA[<raw> & text]]></string>
            <key>empty</key><string/>
            <key>int</key><integer> -42 </integer>
            <key>big</key><integer>9007199254740993</integer>
            <key>real</key><real>2.5e-3</real>
            <key>plus</key><real>+7</real>
            <key>yes</key><true/>
            <key>no</key><false/>
            <key>list</key><array><integer>1</integer><array/><dict/><real>0.5</real></array>
        </dict>)");
    PlistValue root;
    std::string error;
    ASSERT_TRUE(engine::parsePlist(text, root, &error)) << error;
    ASSERT_EQ(root.type, PlistValue::Type::Dict);
    // Character references come out as UTF-8: &#233; is U+00E9, the bytes C3 A9, and &#x1F600; is
    // the four bytes F0 9F 98 80.
    EXPECT_EQ(root.keys, (std::vector<std::string>{"zeta", "name & <tag> \"q\" 'a' \xC3\xA9\xF0\x9F\x98\x80", "empty",
                                                   "int", "big", "real", "plus", "yes", "no", "list"}));
    // Keys and items run in parallel, so index 1 is the value of the second key. Inside CDATA the
    // angle brackets and the ampersand are plain text.
    EXPECT_EQ(root.items[1].text, "<raw> & text");
    // A string that is present but empty wins over the default; the default is for a key that is
    // absent or has another type.
    EXPECT_EQ(root.string("empty", "default"), "");
    EXPECT_EQ(root.get("int")->integer, -42);
    // This is 2^53 + 1, which a double cannot hold: it would round to 9007199254740992. The check
    // fails if integers are ever read by way of a double.
    EXPECT_EQ(root.get("big")->integer, 9007199254740993LL);
    EXPECT_DOUBLE_EQ(root.number("int", 0), -42);
    EXPECT_DOUBLE_EQ(root.number("real", 0), 0.0025);
    EXPECT_DOUBLE_EQ(root.number("plus", 0), 7);
    EXPECT_TRUE(root.get("yes")->boolean);
    EXPECT_FALSE(root.get("no")->boolean);
    const PlistValue* list = root.get("list");
    // Must stop the test on failure, since the next lines index into the list.
    ASSERT_EQ(list->items.size(), 4u);
    EXPECT_EQ(list->items[1].type, PlistValue::Type::Array);
    EXPECT_EQ(list->items[2].type, PlistValue::Type::Dict);
    // Helpers fall back to the default for a missing key or another type.
    EXPECT_DOUBLE_EQ(root.number("zeta", 3), 3);
    EXPECT_DOUBLE_EQ(root.number("missing", -1), -1);
    EXPECT_EQ(root.string("int", "d"), "d");
    // An array has no keys, so a lookup in it gives null just as a missing key does.
    EXPECT_EQ(list->get("anything"), nullptr);
}

TEST_F(PlistTest, MalformedInputIsAnErrorWithAMessage) {
    // The numeric cases sit beyond a limit: 99999999999999999999 is above the 64-bit maximum of
    // 9223372036854775807, 1e999 is above the largest double of about 1.8e308, and &#x110000; is
    // one past the last Unicode code point, 10FFFF. D800 is within that range but is half of a
    // surrogate pair, not a character.
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not xml", "stars=3"},
        {"no plist root", "<dict></dict>"},
        {"empty plist", "<plist/>"},
        {"two root values", wrap("<dict/><dict/>")},
        {"text after plist", wrap("<dict/>") + "x"},
        {"unclosed dict", "<plist><dict><key>a</key><integer>1</integer></plist>"},
        {"mismatched end tag", wrap("<array></dict>")},
        {"key without value", wrap("<dict><key>a</key></dict>")},
        {"value without key", wrap("<dict><integer>1</integer></dict>")},
        {"duplicate key", wrap("<dict><key>a</key><true/><key>a</key><false/></dict>")},
        {"stray text in dict", wrap("<dict>hello<key>a</key><true/></dict>")},
        {"element inside string", wrap("<string>a<b/>c</string>")},
        {"unknown element", wrap("<date>2024-01-01T00:00:00Z</date>")},
        {"bad integer", wrap("<integer>12abc</integer>")},
        {"real in integer", wrap("<integer>1.5</integer>")},
        {"integer overflow", wrap("<integer>99999999999999999999</integer>")},
        {"empty real", wrap("<real></real>")},
        {"nan real", wrap("<real>nan</real>")},
        {"infinite real", wrap("<real>1e999</real>")},
        {"unknown entity", wrap("<string>&nbsp;</string>")},
        {"unterminated entity", wrap("<string>&amp</string>")},
        {"zero char ref", wrap("<string>&#0;</string>")},
        {"surrogate char ref", wrap("<string>&#xD800;</string>")},
        {"char ref too big", wrap("<string>&#x110000;</string>")},
        {"unterminated comment", "<plist><!-- <dict/></plist>"},
        {"unterminated cdata", wrap("<string><![CDATA[abc</string>")},
        {"unquoted attribute", "<plist version=1.0><dict/></plist>"},
        {"attribute without value", "<plist version><dict/></plist>"},
        {"doctype subset", "<!DOCTYPE plist [<!ENTITY x \"y\">]><plist><dict/></plist>"},
        {"text in true", wrap("<true>yes</true>")},
        {"tag not closed", wrap("<dict")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlistValue out;
        out.type = PlistValue::Type::Bool;  // untouched on failure
        std::string error;
        EXPECT_FALSE(engine::parsePlist(c.text, out, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.type, PlistValue::Type::Bool);
    }
}

TEST_F(PlistTest, DeepNestingIsRefusedNotAStackOverflow) {
    // The tags are never closed, so this text would be refused at its end in any case. Only the
    // word "nested" in the message shows that the depth limit stopped it, before recursion could
    // use up the stack.
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "<array>";
    PlistValue out;
    std::string error;
    EXPECT_FALSE(engine::parsePlist(wrap(deep), out, &error));
    EXPECT_NE(error.find("nested"), std::string::npos) << error;

    // The other side of the limit: 32 properly closed levels must still parse, so the limit cannot
    // be lowered below that.
    std::string ok;
    for (int i = 0; i < 32; ++i) ok += "<array>";
    for (int i = 0; i < 32; ++i) ok += "</array>";
    EXPECT_TRUE(engine::parsePlist(wrap(ok), out, &error)) << error;
}

TEST_F(PlistTest, EveryTruncationAndByteMutationOfARealFileIsSafe) {
    const std::string text = fixture("particles/glow worm, test.plist");
    ASSERT_FALSE(text.empty());
    // The 8 is the length of "</plist>", which makes this the offset just past the root's end tag.
    // A prefix of at least this many bytes holds the complete document and must parse; a shorter
    // one must fail.
    const size_t closed = text.rfind("</plist>") + 8;
    PlistValue out;
    std::string error;
    ASSERT_TRUE(engine::parsePlist(text, out, &error)) << error;
    for (size_t n = 0; n < text.size(); ++n) {
        bool ok = engine::parsePlist(text.substr(0, n), out, &error);
        EXPECT_EQ(ok, n >= closed) << "prefix of " << n << " bytes";
    }
    // Replacing, inserting or deleting bytes anywhere: parse or report, never crash.
    const std::string replacements[] = {"<", ">", "&", "/", "\"", std::string(1, '\0'), "\xFF", "x", "", "<dict>"};
    // A failure says why and leaves the result as it was; a success gives the file's dict.
    PlistValue sentinel;
    // A string is a type the file's root never has, so a result that was written to is easy to
    // tell from one left alone.
    sentinel.type = PlistValue::Type::String;
    sentinel.text = "untouched";
    // Each byte of the file is tried with ten replacements, and each try is a full parse, so the
    // running time grows with the square of the fixture's size.
    for (size_t i = 0; i < text.size(); ++i) {
        for (const std::string& r : replacements) {
            // Byte i is dropped and r takes its place: the empty string deletes it, and "<dict>"
            // makes the text five bytes longer. For the last byte, substr is asked to start at the
            // size of the text, which is allowed and gives an empty string.
            std::string mutated = text.substr(0, i) + r + text.substr(i + 1);
            // Both are set again for each try. An old message would satisfy the check for a
            // non-empty error, and a dict from an earlier success would look like a failed parse
            // that wrote its result.
            error.clear();
            out = sentinel;
            if (!engine::parsePlist(mutated, out, &error)) {
                EXPECT_FALSE(error.empty()) << "byte " << i << " -> '" << r << "'";
                EXPECT_EQ(out.type, PlistValue::Type::String) << "a failed parse wrote its result";
                EXPECT_EQ(out.text, "untouched") << "a failed parse wrote its result";
            } else {
                EXPECT_EQ(out.type, PlistValue::Type::Dict) << "byte " << i << " -> '" << r << "'";
                ParticleConfig config;  // the readers on top must cope with whatever parsed
                // The return value is ignored on purpose: a changed number may still be valid
                // while a changed name may not. Getting through the call is what is tested.
                engine::parseParticleConfig(out, "particles", config, &error);
            }
        }
    }
}

TEST_F(PlistTest, ParticleFileFillsEveryKeyItNamesAndDefaultsTheRest) {
    ParticleConfig c;
    ASSERT_TRUE(engine::loadParticleConfig("particles/glow worm, test.plist", c));
    EXPECT_EQ(c.file, "particles/glow worm, test.plist");
    EXPECT_EQ(c.texture, "particles/spark dot.png");  // relative to the property list's folder
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_EQ(c.emitterMode, ParticleConfig::Mode::Radius);
    EXPECT_FLOAT_EQ(c.life, 2);
    EXPECT_FLOAT_EQ(c.lifeVariance, 0.5f);
    // Here that is 40 / 2 = 20.
    EXPECT_FLOAT_EQ(c.emissionRate, 20);  // maxParticles / life when absent
    EXPECT_FLOAT_EQ(c.angle, 45);         // an <integer> where a real is expected is fine
    EXPECT_FLOAT_EQ(c.gravityY, -12.5f);
    EXPECT_FLOAT_EQ(c.startRadius, 10);
    EXPECT_FLOAT_EQ(c.endRadius, 80);
    EXPECT_FLOAT_EQ(c.rotatePerSecond, 30);
    EXPECT_FLOAT_EQ(c.startSize, 24);
    EXPECT_FLOAT_EQ(c.endSize, 4);
    EXPECT_FLOAT_EQ(c.startColor.b, 0);
    EXPECT_FLOAT_EQ(c.startColor.a, 0.75f);
    EXPECT_FLOAT_EQ(c.endColor.a, 0.25f);
    EXPECT_FLOAT_EQ(c.posVarX, 320);
    EXPECT_EQ(c.blendSrc, ParticleConfig::Blend::SrcAlpha);
    EXPECT_EQ(c.blendDst, ParticleConfig::Blend::One);
    EXPECT_EQ(c.positionType, ParticleConfig::PositionType::Grouped);
    // Not in the file: defaults.
    EXPECT_FLOAT_EQ(c.speed, 100);
    EXPECT_FLOAT_EQ(c.gravityX, 0);
    EXPECT_FLOAT_EQ(c.posVarY, 0);
    EXPECT_FLOAT_EQ(c.startColorVariance.r, 0);
    EXPECT_TRUE(logs.empty());
}

TEST_F(PlistTest, EmptyParticleDictGivesTheDocumentedDefaults) {
    PlistValue root;
    ASSERT_TRUE(engine::parsePlist(wrap("<dict/>"), root, nullptr));
    ParticleConfig c;
    // A leftover from earlier use. The reader must replace it with the default of 100, so a config
    // object can be reused without carrying old values over.
    c.maxParticles = 5;
    ASSERT_TRUE(engine::parseParticleConfig(root, "anywhere", c, nullptr));
    EXPECT_EQ(c.texture, "");  // the built-in dot
    EXPECT_EQ(c.maxParticles, 100);
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_EQ(c.emitterMode, ParticleConfig::Mode::Gravity);
    EXPECT_FLOAT_EQ(c.life, 1);
    EXPECT_FLOAT_EQ(c.emissionRate, 100);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.speed, 100);
    EXPECT_FLOAT_EQ(c.startSize, 16);
    EXPECT_FLOAT_EQ(c.endSize, -1);
    // The end colour's alpha is left out because its default is 0, not 1; it is checked on its own
    // below.
    const float white[] = {c.startColor.r, c.startColor.g, c.startColor.b, c.startColor.a,
                           c.endColor.r,   c.endColor.g,   c.endColor.b};
    for (float v : white) EXPECT_FLOAT_EQ(v, 1);
    EXPECT_FLOAT_EQ(c.endColor.a, 0);
    EXPECT_FLOAT_EQ(c.endColorVariance.a, 0);
    EXPECT_EQ(c.blendSrc, ParticleConfig::Blend::One);
    EXPECT_EQ(c.blendDst, ParticleConfig::Blend::OneMinusSrcAlpha);
    EXPECT_EQ(c.positionType, ParticleConfig::PositionType::Free);

    // The derived emission rate follows the file's pool size and life.
    ASSERT_TRUE(engine::parsePlist(wrap("<dict><key>maxParticles</key><integer>30</integer>"
                                        "<key>life</key><real>0.5</real></dict>"),
                                   root, nullptr));
    // The config still holds the rate of 100 from the first parse. The new rate is 30 / 0.5 = 60,
    // so it is worked out again on each parse.
    ASSERT_TRUE(engine::parseParticleConfig(root, "", c, nullptr));
    EXPECT_FLOAT_EQ(c.emissionRate, 60);
}

TEST_F(PlistTest, BadParticleValuesAreRejectedByName) {
    // Some values are refused for their size rather than their type: 5000000000 does not fit a
    // 32-bit int, and 1e300 is a valid double but far above the float maximum of about 3.4e38.
    // "ONE" shows that blend names are matched with their case.
    struct Case {
        const char* dict;
        const char* word;  // the error names the key
    } cases[] = {
        {"<key>life</key><string>long</string>", "life"},
        {"<key>maxParticles</key><real>10</real>", "maxParticles"},
        {"<key>maxParticles</key><integer>-1</integer>", "maxParticles"},
        {"<key>maxParticles</key><integer>5000000000</integer>", "maxParticles"},
        {"<key>startColor</key><array><real>1</real><real>1</real><real>1</real></array>", "startColor"},
        {"<key>endColor</key><array><real>1</real><real>1</real><real>1</real><string>1</string></array>", "endColor"},
        {"<key>emitterMode</key><string>orbit</string>", "emitterMode"},
        {"<key>blendSrc</key><string>ONE</string>", "blendSrc"},
        {"<key>blendDst</key><integer>1</integer>", "blendDst"},
        {"<key>positionType</key><string>world</string>", "positionType"},
        {"<key>texture</key><integer>3</integer>", "texture"},
        {"<key>speed</key><real>1e300</real>", "speed"},
        {"<key>life</key><real>-1</real>", "life"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dict);
        PlistValue root;
        // The XML of each case is sound, and this must hold for the test to mean anything: the
        // refusal has to come from the particle reader, not from the parser below it.
        ASSERT_TRUE(engine::parsePlist(wrap(std::string("<dict>") + c.dict + "</dict>"), root, nullptr));
        ParticleConfig config;
        // Differs from the default of 100, so the check below catches a reader that resets the
        // config before it fails as well as one that stores half of the file.
        config.maxParticles = 7;
        std::string error;
        EXPECT_FALSE(engine::parseParticleConfig(root, "", config, &error));
        EXPECT_NE(error.find(c.word), std::string::npos) << error;
        EXPECT_EQ(config.maxParticles, 7);  // untouched on failure
    }
    PlistValue notDict;
    ASSERT_TRUE(engine::parsePlist(wrap("<array/>"), notDict, nullptr));
    ParticleConfig config;
    EXPECT_FALSE(engine::parseParticleConfig(notDict, "", config, nullptr));
}

TEST_F(PlistTest, MissingOrBrokenParticleFileLogsOneLine) {
    ParticleConfig c;
    EXPECT_FALSE(engine::loadParticleConfig("particles/none, here.plist", c));
    // The same failure again, which must not add a second line; a game that retries a missing
    // effect would otherwise flood the log.
    EXPECT_FALSE(engine::loadParticleConfig("particles/none, here.plist", c));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("particles/none, here.plist"), std::string::npos) << logs[0];
    // Empties only the captured lines. The engine still remembers what it logged, but the next
    // failure is about another file and so gets its own line.
    logs.clear();
    EXPECT_FALSE(engine::loadParticleConfig("fonts/round font.fnt", c));  // not a property list
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("round font.fnt"), std::string::npos) << logs[0];
}

TEST_F(PlistTest, FrameSheetListsFramesInFileOrder) {
    engine::FrameSheet sheet;
    ASSERT_TRUE(engine::loadFrameSheet("sheets/tools sheet.plist", sheet));
    EXPECT_EQ(sheet.texture, "sheets/tools sheet.png");
    ASSERT_EQ(sheet.frames.size(), 3u);
    EXPECT_EQ(sheet.frames[0].name, "brush_1.png");
    EXPECT_EQ(sheet.frames[1].name, "brush_2.png");
    EXPECT_EQ(sheet.frames[1].x, 32);
    // A bare ampersand is not allowed in XML text, so this shows that frame names are the decoded
    // keys, not the raw ones.
    EXPECT_EQ(sheet.frames[2].name, "a & b.png");
    EXPECT_EQ(sheet.frames[2].x, 10);
    EXPECT_EQ(sheet.frames[2].y, 20);
    EXPECT_EQ(sheet.frames[2].w, 5);
    EXPECT_EQ(sheet.frames[2].h, 12);
    EXPECT_TRUE(logs.empty());
}

TEST_F(PlistTest, BadFrameSheetsAreRejected) {
    // An unfinished piece: it opens the frame's dict and gives x and y. Each case that uses it
    // adds its own w and h, then closes the frame and the frames dict; the outer dict is closed in
    // the loop.
    const std::string frame = "<key>f.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>";
    struct Case {
        const char* name;
        std::string dict;
    } cases[] = {
        {"no texture", "<key>frames</key><dict/>"},
        {"empty texture", "<key>texture</key><string/><key>frames</key><dict/>"},
        {"no frames", "<key>texture</key><string>t.png</string>"},
        {"frames not a dict", "<key>texture</key><string>t.png</string><key>frames</key><array/>"},
        {"frame not a dict",
         "<key>texture</key><string>t.png</string><key>frames</key><dict><key>f</key><true/></dict>"},
        {"missing h", "<key>texture</key><string>t.png</string><key>frames</key><dict>" + frame +
                          "<key>w</key><integer>4</integer></dict></dict>"},
        {"real width", "<key>texture</key><string>t.png</string><key>frames</key><dict>" + frame +
                           "<key>w</key><real>4</real><key>h</key><integer>4</integer></dict></dict>"},
        {"negative width", "<key>texture</key><string>t.png</string><key>frames</key><dict>" + frame +
                               "<key>w</key><integer>-4</integer><key>h</key><integer>4</integer></dict></dict>"},
        {"zero height", "<key>texture</key><string>t.png</string><key>frames</key><dict>" + frame +
                            "<key>w</key><integer>4</integer><key>h</key><integer>0</integer></dict></dict>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlistValue root;
        std::string error;
        ASSERT_TRUE(engine::parsePlist(wrap("<dict>" + c.dict + "</dict>"), root, &error)) << error;
        engine::FrameSheet sheet;
        EXPECT_FALSE(engine::parseFrameSheet(root, "", sheet, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(PlistTest, FrameOutsideItsPictureIsRejectedWhenLoading) {
    // Has to be a writable array, because mkdtemp replaces the six X characters in place with the
    // name it chose.
    char tmpl[] = "/tmp/vl_sheet_XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    // The unnamed stream is closed at the end of the statement, so the file is complete on disk
    // before the engine opens it. The sheet writer below depends on the same thing.
    std::ofstream(dir + "/tools sheet.png", std::ios::binary) << fixture("sheets/tools sheet.png");  // 64 x 32
    // Writes a sheet with a single frame to the same path each time, replacing the one before, so
    // only the rectangle changes between loads.
    auto writeSheet = [&](int x, int y, int w, int h) {
        std::ofstream(dir + "/sheet, test.plist") << wrap(
            "<dict><key>texture</key><string>tools sheet.png</string><key>frames</key><dict>"
            "<key>f</key><dict><key>x</key><integer>" +
            std::to_string(x) + "</integer><key>y</key><integer>" + std::to_string(y) +
            "</integer><key>w</key><integer>" + std::to_string(w) + "</integer><key>h</key><integer>" +
            std::to_string(h) + "</integer></dict></dict></dict>");
    };
    engine::FrameSheet sheet;
    // 32 + 32 = 64 and 0 + 32 = 32 equal the picture's width and height, so the edges themselves
    // are allowed.
    writeSheet(32, 0, 32, 32);  // touches the right and bottom edges: inside
    EXPECT_TRUE(engine::loadFrameSheet(dir + "/sheet, test.plist", sheet));
    EXPECT_EQ(sheet.texture, dir + "/tools sheet.png");
    EXPECT_TRUE(logs.empty());

    // One pixel too far to the right: 33 + 32 = 65 against a width of 64.
    writeSheet(33, 0, 32, 32);
    engine::resetLogOnce();
    EXPECT_FALSE(engine::loadFrameSheet(dir + "/sheet, test.plist", sheet));
    // One pixel too far vertically: 1 + 32 = 33 against a height of 32.
    writeSheet(0, 1, 32, 32);
    // Both failures concern the same file and frame. Forgetting the first makes sure the second is
    // logged too, as the count of two below requires.
    engine::resetLogOnce();
    EXPECT_FALSE(engine::loadFrameSheet(dir + "/sheet, test.plist", sheet));
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("outside"), std::string::npos) << logs[0];

    ::unlink((dir + "/tools sheet.png").c_str());  // the picture it names is missing
    // The picture's size was remembered by the loads above. Without clearing it, the check could
    // pass on the stored size and never notice that the file is gone.
    engine::clearImageSizeCache();
    // This frame would fit the old picture, so the missing file is the only reason left for the
    // load to fail.
    writeSheet(0, 0, 4, 4);
    logs.clear();
    EXPECT_FALSE(engine::loadFrameSheet(dir + "/sheet, test.plist", sheet));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(dir + "/tools sheet.png"), std::string::npos) << logs[0];
    std::string cmd = "rm -rf '" + dir + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
