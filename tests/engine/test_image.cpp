// Image files: sizes from headers (names with spaces and commas), decodes with
// straight alpha, PNG writing with and without row flipping, and quiet failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"

namespace {

// Exercises the engine's image functions on real files: stored fixtures are found through the
// asset root, while cut, altered and freshly written pictures live in a temporary folder made for
// each test. Size queries and decodes are checked side by side, and failures are judged by the
// lines the log sink collects in logs. The asset root, size cache, sink and log-once memory
// outlive a single test, so SetUp puts them in a known state before each one.
class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/vl_image_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        tmp = tmpl;
        engine::setAssetRoot(VETLUMO_TEST_DATA);
        engine::clearImageSizeCache();
        // The tests count log lines, so a message remembered from an earlier test would make a
        // later count too low.
        engine::resetLogOnce();
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the object does.
        engine::setLogSink(nullptr);
        engine::setAssetRoot("");
        engine::clearImageSizeCache();
        std::string cmd = "rm -rf '" + tmp + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    // Writes the first keepBytes bytes of a fixture to the temporary folder and returns the
    // absolute path. The length is part of the name ("cut, 20.png"), so each cut has its own cache
    // entry and log line. A length beyond the end copies the whole file, because substr clamps it.
    std::string copyOfFixture(const std::string& relative, size_t keepBytes) {
        std::ifstream in(engine::assetPath(relative), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string path = tmp + "/cut, " + std::to_string(keepBytes) + ".png";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone reads the path.
        std::ofstream(path, std::ios::binary) << bytes.substr(0, keepBytes);
        return path;
    }

    std::string tmp;
    std::vector<std::string> logs;
};

TEST_F(ImageTest, SizesComeFromHeadersWhateverTheName) {
    struct Case {
        const char* file;
        int w, h;
    } cases[] = {
        {"pictures/tool tray, left.png", 37, 21},
        {"pictures/palette, with text.png", 19, 11},  // palette after a long text chunk
        {"pictures/mud splash, small.jpg", 23, 17},
        {VETLUMO_TEST_DATA "/pictures/tool tray, left.png", 37, 21},  // absolute paths pass through
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        int w = 0, h = 0;
        ASSERT_TRUE(engine::imageSize(c.file, w, h));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        engine::Image image;
        ASSERT_TRUE(engine::decodeImage(c.file, image));
        EXPECT_EQ(image.width, c.w);
        EXPECT_EQ(image.height, c.h);
        // Four bytes per pixel and no row padding: 37 x 21 gives 3108 bytes.
        EXPECT_EQ(image.rgba.size(), static_cast<size_t>(c.w * c.h * 4));
    }
    EXPECT_TRUE(logs.empty());
}

TEST_F(ImageTest, DecodeKeepsRowsFromTheTopAndStraightAlpha) {
    engine::Image image;
    ASSERT_TRUE(engine::decodeImage("pictures/tool tray, left.png", image));
    // Rows lie one after another from the top: at width 37, pixel (5, 10) is number 375 and starts
    // at byte 1500. Widening to int makes a failed comparison print numbers instead of characters.
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(5, 0), (std::vector<int>{0, 255, 0, 255}));  // the top row is green
    EXPECT_EQ(pixel(5, 10), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(30, 10), (std::vector<int>{0, 0, 255, 128}));  // not premultiplied

    ASSERT_TRUE(engine::decodeImage("pictures/mud splash, small.jpg", image));
    const uint8_t* p = image.rgba.data();
    // JPEG is lossy, so the colours are only expected to be close.
    EXPECT_NEAR(p[0], 200, 6);
    EXPECT_NEAR(p[1], 120, 6);
    EXPECT_NEAR(p[2], 40, 6);
    EXPECT_EQ(p[3], 255);  // JPEG gains an opaque alpha channel
}

TEST_F(ImageTest, MissingPictureFailsWithOneLineNamingThePath) {
    int w = 7, h = 7;
    engine::Image image;
    // Six failing calls on one path, by two different functions, may leave only one line.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(engine::imageSize("pictures/no such, picture.png", w, h));
        EXPECT_FALSE(engine::decodeImage("pictures/no such, picture.png", image));
    }
    EXPECT_EQ(image.width, 0);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(std::string(VETLUMO_TEST_DATA) + "/pictures/no such, picture.png"), std::string::npos)
        << logs[0];
}

TEST_F(ImageTest, DamagedFilesFailQuietly) {
    // A PNG has 8 signature bytes, then a chunk length and type, with the width at byte 16 and the
    // height at 20. Keeping 20 bytes therefore loses the height, while 60 keeps the whole header
    // and cuts later data.
    struct Case {
        const char* name;
        size_t keep;        // bytes of the valid PNG kept
        bool sizeReadable;  // the header survives
    } cases[] = {
        {"empty", 0, false},
        {"signature only", 8, false},
        {"header cut", 20, false},
        {"pixels cut", 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        std::string path = copyOfFixture("pictures/tool tray, left.png", c.keep);
        int w = 0, h = 0;
        EXPECT_EQ(engine::imageSize(path, w, h), c.sizeReadable);
        engine::Image image;
        EXPECT_FALSE(engine::decodeImage(path, image));
        // The size query and the decode may each report the file, hence one or two lines.
        ASSERT_FALSE(logs.empty());
        EXPECT_LE(logs.size(), 2u);
        EXPECT_NE(logs.back().find(path), std::string::npos) << logs.back();
    }
    std::string garbage = tmp + "/not a picture.png";
    std::ofstream(garbage) << "<plist>this is text</plist>";
    engine::Image image;
    EXPECT_FALSE(engine::decodeImage(garbage, image));
    EXPECT_FALSE(engine::decodeImageMemory(std::string(), "empty bytes", image));
}

// A header may claim any size. A file that cannot hold the pixels it claims is refused up front:
// the JPEG decoder would make up every block the data lacks (a 629-byte file claiming 5000 x 5000
// cost a hundred megabytes of pixels), and the PNG one reserves them all before finding out.
TEST_F(ImageTest, PictureClaimingMorePixelsThanItsDataHoldsIsRefused) {
    struct Case {
        const char* file;
        size_t (*sizeAt)(const std::string& bytes);  // offset of the 16-bit or 32-bit height, width
        int bytesPerSide;
    } cases[] = {
        {"pictures/mud splash, small.jpg", [](const std::string& b) { return b.find("\xFF\xC0") + 5; }, 2},
        {"pictures/tool tray, left.png", [](const std::string&) { return size_t(20); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        logs.clear();
        std::ifstream in(engine::assetPath(c.file), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = c.sizeAt(bytes);
        // Keeps the patch loop below inside the string.
        ASSERT_LT(at + 2 * c.bytesPerSide, bytes.size());
        // 5000 is 0x1388, so a two-byte side gets 0x13 and then 0x88; the modulo starts the
        // pattern again for the second side.
        for (int k = 0; k < 2 * c.bytesPerSide; ++k)  // 5000 for both sides, big-endian
            bytes[at + k] = char(5000 >> (8 * (c.bytesPerSide - 1 - k % c.bytesPerSide)));
        std::string path = tmp + "/claims 5000, " + std::string(c.file).substr(9);
        std::ofstream(path, std::ios::binary) << bytes;

        int w = 0, h = 0;
        EXPECT_FALSE(engine::imageSize(path, w, h));
        engine::Image image;
        EXPECT_FALSE(engine::decodeImage(path, image));
        EXPECT_FALSE(engine::decodeImageMemory(bytes, path, image));
        EXPECT_TRUE(image.rgba.empty());
        ASSERT_EQ(logs.size(), 1u);  // one line for the path, whoever asks
        EXPECT_NE(logs[0].find(path), std::string::npos) << logs[0];
    }
}

TEST_F(ImageTest, WritePngRoundTripsWithAndWithoutFlip) {
    const int w = 3, h = 2;
    std::vector<uint8_t> rgba(w * h * 4);
    // The 24 bytes run from 1 to 231 without repeating, so a swapped row or channel shows up, and
    // the alpha values are not opaque.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 10 + 1);
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped" : "as is");
        std::string path = tmp + "/photo, " + (flip ? "flipped" : "plain") + ".png";
        ASSERT_TRUE(engine::writePng(path, w, h, rgba.data(), flip));
        engine::Image back;
        ASSERT_TRUE(engine::decodeImage(path, back));
        ASSERT_EQ(back.width, w);
        ASSERT_EQ(back.height, h);
        const size_t row = w * 4;
        for (int y = 0; y < h; ++y) {
            // With two rows, a flipped file has source row 1 at the top and row 0 below it.
            int from = flip ? h - 1 - y : y;
            EXPECT_TRUE(
                std::equal(back.rgba.begin() + y * row, back.rgba.begin() + (y + 1) * row, rgba.begin() + from * row))
                << "row " << y;
        }
    }
    EXPECT_FALSE(engine::writePng(tmp + "/no folder/photo.png", w, h, rgba.data(), false));
    EXPECT_FALSE(engine::writePng(tmp + "/zero.png", 0, h, rgba.data(), false));
    // One line for each refused write, and none from the successful ones above.
    EXPECT_EQ(logs.size(), 2u);
}

TEST_F(ImageTest, SizeIsCachedByPath) {
    std::string path = tmp + "/cached, once.png";
    std::vector<uint8_t> rgba(5 * 4 * 4, 255);
    ASSERT_TRUE(engine::writePng(path, 5, 4, rgba.data(), false));
    int w = 0, h = 0;
    ASSERT_TRUE(engine::imageSize(path, w, h));
    // With the file gone, only the cache can still answer.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    w = h = 0;
    EXPECT_TRUE(engine::imageSize(path, w, h));  // no second file read
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 4);
    engine::clearImageSizeCache();
    EXPECT_FALSE(engine::imageSize(path, w, h));
}

}  // namespace
