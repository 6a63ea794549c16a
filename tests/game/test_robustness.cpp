// Bad input never crashes the game and loses no progress. Every screen is played at random (the
// monkey of test_monkey_support.h) on a damaged copy of the asset tree: property lists, fonts and
// pictures damaged in several ways, each folder's files and the sounds removed. A stand-in renderer
// decodes the damaged pictures as they are drawn, as the GL renderer does when it uploads them.
// After each run the game still runs, every log line about a file names a damaged one (a missing
// file once), and the settings file still holds its stars and unlocks. Last, the settings file is
// damaged under a running game, and the progress written before it survives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/SelectionScene.h"
#include "core/GameState.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/settings.h"
#include "engine/texture.h"
#include "platform/headless/driver.h"
#include "test_monkey_support.h"

namespace fs = std::filesystem;

namespace {

// --- files ---

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool hasExtension(const std::string& relative, std::initializer_list<const char*> extensions) {
    const std::string ext = fs::path(relative).extension().string();
    return std::any_of(extensions.begin(), extensions.end(), [&](const char* e) { return ext == e; });
}

// --- damage ---

std::string firstHalf(const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }

std::string garbage(const std::string& bytes) {
    std::mt19937 rng(static_cast<unsigned>(bytes.size()));
    std::string out(bytes.size(), '\0');
    for (char& c : out) c = static_cast<char>(rng());
    return out;
}

// Replaces the text of every match of `pattern` by what `with` makes of the match.
std::string replaceEach(const std::string& text, const std::regex& pattern,
                        const std::function<std::string(const std::smatch&)>& with) {
    std::string out;
    auto last = text.cbegin();
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        out += with(*it);
        last = (*it)[0].second;
    }
    out.append(last, text.cend());
    return out;
}

// Well-formed XML with every value of the wrong kind: numbers become strings, strings numbers,
// booleans strings and dicts arrays.
std::string plistWrongTypes(const std::string& text) {
    static const std::regex value(R"(<(string|real|integer)>([^<]*)</\1>|<(true|false)/>|<(/?)dict>)");
    return replaceEach(text, value, [](const std::smatch& m) -> std::string {
        if (m[1] == "string") return "<integer>-7</integer>";
        if (m[1].matched) return "<string>" + m[2].str() + "</string>";
        if (m[3].matched) return "<string>yes</string>";
        return "<" + m[4].str() + "array>";
    });
}

std::string plistHugeReals(const std::string& text) {
    static const std::regex real(R"(<real>[^<]*</real>)");
    return replaceEach(text, real, [](const std::smatch&) { return std::string("<real>1e30</real>"); });
}

std::string plistHugeIntegers(const std::string& text) {
    static const std::regex integer(R"(<integer>[^<]*</integer>)");
    return replaceEach(text, integer, [](const std::smatch&) { return std::string("<integer>99999999999</integer>"); });
}

// Sets `keys` (a regex alternation) of every line to `value`.
std::string fntFields(const std::string& text, const char* keys, const std::string& value) {
    const std::regex field(std::string(R"(\b()") + keys + R"()=-?\d+)");
    return replaceEach(text, field, [&](const std::smatch& m) { return m[1].str() + "=" + value; });
}

std::string fntHugeMetrics(const std::string& text) {
    // Within the reader's limits: a font far larger than anything on screen.
    std::string out = fntFields(text, "lineHeight|base|xadvance|yoffset|scaleW|scaleH", "65536");
    return fntFields(out, "xoffset", "-65536");
}

std::string fntSizesOutOfRange(const std::string& text) { return fntFields(text, "width|height", "99999999999"); }

std::string fntNegativeIds(const std::string& text) {
    static const std::regex id(R"(\bid=(\d+))");
    return replaceEach(text, id, [](const std::smatch& m) { return "id=-" + m[1].str(); });
}

std::string fntWithoutPageLine(const std::string& text) {
    static const std::regex page(R"((^|\n)page [^\n]*)");
    return std::regex_replace(text, page, "$1");
}

std::string notAPicture(const std::string&) { return "this is not a picture\n"; }
std::string nothing(const std::string&) { return std::string(); }

// Writes a declared size into a PNG's header or a JPEG's frame header; the pixels stay as they were.
std::string declaredSize(const std::string& bytes, uint32_t side) {
    std::string out = bytes;
    if (out.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && out.size() >= 24) {
        for (int k = 0; k < 4; ++k) {
            out[size_t(16 + k)] = static_cast<char>(side >> (24 - 8 * k));
            out[size_t(20 + k)] = static_cast<char>(side >> (24 - 8 * k));
        }
        return out;
    }
    for (size_t i = 2; i + 9 < out.size(); ++i)  // the first start-of-frame marker of a JPEG
        if (uint8_t(out[i]) == 0xFF && (uint8_t(out[i + 1]) & 0xFC) == 0xC0 && uint8_t(out[i + 1]) != 0xC4) {
            const uint16_t s = static_cast<uint16_t>(std::min<uint32_t>(side, 0xFFFF));
            out[i + 5] = out[i + 7] = static_cast<char>(s >> 8);
            out[i + 6] = out[i + 8] = static_cast<char>(s & 0xFF);
            return out;
        }
    return out;
}

std::string hugeDeclaredSize(const std::string& bytes) { return declaredSize(bytes, 16000); }
std::string impossibleDeclaredSize(const std::string& bytes) { return declaredSize(bytes, 0x7FFFFFFF); }

// One kind of damage: which files of the tree it hits, and what becomes of them (null: removed).
struct Damage {
    std::string name;
    std::function<bool(const std::string& relative)> hits;
    std::string (*rewrite)(const std::string& bytes);
};

bool isPlist(const std::string& r) { return hasExtension(r, {".plist"}); }
bool isFont(const std::string& r) { return hasExtension(r, {".fnt"}); }
bool isPicture(const std::string& r) { return hasExtension(r, {".png", ".jpg"}); }
bool isSound(const std::string& r) { return hasExtension(r, {".mp3", ".wav"}); }

const fs::path kPristine = VETLUMO_DEFAULT_ASSET_DIR;

// Every file of the built tree, relative to its root.
const std::vector<std::string>& pristineFiles() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(kPristine))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), kPristine).generic_string());
        std::sort(out.begin(), out.end());
        return out;
    }();
    return files;
}

// The page pictures the fonts name.
std::set<std::string> fontPages() {
    std::set<std::string> pages;
    static const std::regex file(R"(\npage [^\n]*file="([^"]+)\")");
    for (const std::string& r : pristineFiles()) {
        if (!isFont(r)) continue;
        const std::string text = readBytes(kPristine / r);
        std::smatch m;
        if (std::regex_search(text, m, file)) pages.insert((fs::path(r).parent_path() / m[1].str()).generic_string());
    }
    return pages;
}

std::vector<Damage> everyDamage() {
    std::vector<Damage> rows = {
        {"plists_truncated", isPlist, firstHalf},
        {"plists_garbage", isPlist, garbage},
        {"plists_wrong_types", isPlist, plistWrongTypes},
        {"plists_huge_reals", isPlist, plistHugeReals},
        {"plists_integers_out_of_range", isPlist, plistHugeIntegers},
        {"fonts_truncated", isFont, firstHalf},
        {"fonts_huge_metrics", isFont, fntHugeMetrics},
        {"fonts_sizes_out_of_range", isFont, fntSizesOutOfRange},
        {"fonts_negative_ids", isFont, fntNegativeIds},
        {"fonts_without_page_line", isFont, fntWithoutPageLine},
        {"fonts_page_picture_missing", [pages = fontPages()](const std::string& r) { return pages.count(r) > 0; },
         nullptr},
        {"pictures_truncated", isPicture, firstHalf},
        {"pictures_zero_bytes", isPicture, nothing},
        {"pictures_not_a_picture", isPicture, notAPicture},
        {"pictures_huge_declared_size", isPicture, hugeDeclaredSize},
        {"pictures_impossible_declared_size", isPicture, impossibleDeclaredSize},
        {"sounds_removed", isSound, nullptr},
    };
    std::set<std::string> folders;
    for (const std::string& r : pristineFiles())
        if (r.find('/') != std::string::npos) folders.insert(r.substr(0, r.find('/')));
    for (const std::string& folder : folders)
        rows.push_back({"removed_" + folder,
                        [prefix = folder + "/"](const std::string& r) { return r.rfind(prefix, 0) == 0; }, nullptr});
    return rows;
}

// --- the damaged tree ---

// A renderer without a GL context: decodes each damaged picture the first time it is drawn, as the
// GL renderer does when it uploads it, and otherwise draws nothing (the pristine pictures are known
// to decode). A damaged picture may decode to less than it held, never to more: the decoder must
// not make up pixels (and the memory for them) that the file does not hold.
class DecodingRenderer : public engine::Renderer {
public:
    explicit DecodingRenderer(const std::set<std::string>* damaged) : damaged_(damaged) {}
    void submit(const engine::DrawList& list, engine::Texture*) override {
        for (const engine::Quad& q : list.quads) {
            engine::Texture* t = q.texture;
            if (!t || t->isRenderTarget() || t->handle) continue;
            t->handle = 1;
            engine::Image image;
            if (!damaged_->count(engine::assetPath(t->path())) || !engine::decodeImage(t->path(), image)) continue;
            int w = 0, h = 0;
            if (!engine::imageSize((kPristine / t->path()).string(), w, h) || image.width > w || image.height > h)
                inflated.push_back(t->path() + " decoded to " + std::to_string(image.width) + "x" +
                                   std::to_string(image.height));
        }
    }
    void clearScreen(engine::Color4B) override {}
    void clearTarget(engine::Texture*, engine::Color4B) override {}
    bool readPixels(engine::Texture* target, int& w, int& h, std::vector<uint8_t>& rgba) override {
        w = target ? target->width() : 640;
        h = target ? target->height() : 960;
        rgba.assign(size_t(w) * size_t(h) * 4, 0);
        return true;
    }
    void releaseTexture(engine::Texture* t) override { t->handle = 0; }
    std::vector<std::string> inflated;  // damaged pictures that decoded larger than they are

private:
    const std::set<std::string>* damaged_;
};

// The saved progress every run starts from, and what it must still hold after it.
constexpr int kSavedStars = 9;
const int kUnlockedPatients[] = {1, 3};

void writeSavedProgress(const fs::path& settings) {
    engine::SettingsStore::Values values{{"stars", {false, kSavedStars}}};
    for (int p : kUnlockedPatients) values["characterlock" + std::to_string(p)] = {true, 1};
    writeBytes(settings, engine::SettingsStore::serialize(values));
}

// The last star balance the game wrote, or the saved one.
int lastStarsWritten(const std::vector<std::string>& trace) {
    static const std::string key = "\"type\":\"settings\",\"key\":\"stars\",\"value\":";
    int stars = kSavedStars;
    for (const std::string& line : trace)
        if (size_t at = line.find(key); at != std::string::npos) stars = std::stoi(line.substr(at + key.size()));
    return stars;
}

class RobustnessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new fs::path(fs::temp_directory_path() / ("vetlumo-robustness-" + std::to_string(::getpid())));
        fs::remove_all(*folder_);
        fs::create_directories(*folder_);
        fs::copy(kPristine, tree(), fs::copy_options::recursive);
        fs::create_directories(emptyTree());
    }
    static void TearDownTestSuite() {
        fs::remove_all(*folder_);
        delete folder_;
        folder_ = nullptr;
    }
    void TearDown() override { restoreTree(); }

    static fs::path tree() { return *folder_ / "assets"; }
    static fs::path emptyTree() { return *folder_ / "no-assets"; }
    static fs::path settings() { return *folder_ / "settings.txt"; }

    // Damages the copy; the files it touched are put back from the built tree after the test.
    void damageTree(const Damage& damage) {
        for (const std::string& r : pristineFiles()) {
            if (!damage.hits(r)) continue;
            damaged_.insert((tree() / r).string());
            if (damage.rewrite)
                writeBytes(tree() / r, damage.rewrite(readBytes(kPristine / r)));
            else
                fs::remove(tree() / r);
        }
    }
    void restoreTree() {
        for (const std::string& path : damaged_)
            fs::copy_file(kPristine / fs::relative(path, tree()), path, fs::copy_options::overwrite_existing);
        damaged_.clear();
    }

    struct Run {
        std::set<std::string> filesLogged;  // every file a log line names, relative to the tree
        std::set<std::string> missing;      // the files logged as missing
    };

    // Plays one screen on `root` (whose `damaged` files are damaged) from the saved progress and
    // checks what must hold after it.
    static Run play(const monkey::Screen& screen, const fs::path& root, const std::set<std::string>& damaged,
                    unsigned seed, int events) {
        const std::string where = monkey::screenId(screen) + " seed " + std::to_string(seed);
        fs::remove(settings().string() + ".corrupt");
        writeSavedProgress(settings());
        engine::resetLogOnce();
        engine::clearImageSizeCache();
        DecodingRenderer renderer(&damaged);
        engine::setCurrentRenderer(&renderer);
        auto driver = std::make_unique<headless::Driver>(
            headless::Options{.settingsPath = settings().string(), .assetDir = root.string(), .seed = seed});
        driver->boot();
        monkey::openScreen(*driver, screen);
        monkey::Monkey(*driver, seed).play(events);

        // The game runs on (unless the monkey pressed Back on a screen that ends the app).
        if (!driver->quitRequested()) {
            const uint64_t before = driver->frameNumber();
            driver->frames(30);
            EXPECT_EQ(driver->frameNumber(), before + 30) << where;
            EXPECT_NE(engine::Director::instance().getRunningScene(), nullptr) << where;
        }
        Run run = readLog(driver->traceLines(), root, damaged, where);
        for (const std::string& picture : renderer.inflated) ADD_FAILURE() << where << ": " << picture;

        // The saved progress is still there, and the file holds what the game last wrote.
        const int stars = gamestate::starBalance();
        std::vector<std::string> trace = driver->traceLines();
        driver.reset();
        engine::setCurrentRenderer(nullptr);
        engine::SettingsStore::Values saved;
        EXPECT_TRUE(engine::SettingsStore::parse(readBytes(settings()), saved, nullptr)) << where;
        EXPECT_EQ(saved["stars"].value, lastStarsWritten(trace)) << where;
        EXPECT_EQ(saved["stars"].value, stars) << where;
        EXPECT_GE(stars, 0) << where;
        for (int p : kUnlockedPatients) EXPECT_EQ(saved["characterlock" + std::to_string(p)].value, 1) << where;
        EXPECT_FALSE(fs::exists(settings().string() + ".corrupt")) << where;
        return run;
    }

    // Files named by log lines: only damaged ones, and a missing one in exactly one line.
    static Run readLog(const std::vector<std::string>& trace, const fs::path& root,
                       const std::set<std::string>& damaged, const std::string& where) {
        Run run;
        const std::string prefix = root.string() + "/";
        std::map<std::string, int> missingLines;
        for (const std::string& line : trace) {
            if (line.find("\"type\":\"log\"") == std::string::npos) continue;
            for (size_t at = line.find(prefix); at != std::string::npos; at = line.find(prefix, at + 1)) {
                const size_t start = at + prefix.size();
                const std::string relative = line.substr(start, line.find_first_of("\\\"", start) - start);
                run.filesLogged.insert(relative);
                if (fs::exists(kPristine / relative) && root == tree()) {
                    EXPECT_TRUE(damaged.count((root / relative).string())) << where << ": an intact file\n" << line;
                }
                if (line.find("missing file") != std::string::npos) {
                    run.missing.insert(relative);
                    ++missingLines[relative];
                    EXPECT_FALSE(fs::exists(root / relative)) << where << ": " << line;
                }
            }
        }
        for (const auto& [file, lines] : missingLines) EXPECT_EQ(lines, 1) << where << ": " << file;
        return run;
    }

    // The files each screen reads, as found by playing it on an empty tree (every file missing).
    static const std::map<std::string, std::set<std::string>>& filesRead() {
        if (!filesRead_) {
            filesRead_ = new std::map<std::string, std::set<std::string>>();
            for (const monkey::Screen& screen : monkey::everyScreen())
                (*filesRead_)[monkey::screenId(screen)] =
                    play(screen, emptyTree(), {}, seedOf(screen), kEvents).missing;
        }
        return *filesRead_;
    }
    // Each screen's random play has a seed of its own, the same when its files are found and when
    // it plays on a damaged tree, so it goes where it went (a story screen that reached a stage
    // by chance reaches it again), whatever else the screen list holds.
    static unsigned seedOf(const monkey::Screen& screen) {
        unsigned h = 2166136261u;
        for (char c : monkey::screenId(screen)) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h % 100000 + 1;
    }

    static constexpr int kEvents = 40;              // monkey steps per screen and damage
    static constexpr size_t kScreensPerDamage = 3;  // screens played on each damaged tree

    static fs::path* folder_;
    static std::map<std::string, std::set<std::string>>* filesRead_;  // kept for the whole run
    std::set<std::string> damaged_;                                   // absolute paths in the copy
};

fs::path* RobustnessTest::folder_ = nullptr;
std::map<std::string, std::set<std::string>>* RobustnessTest::filesRead_ = nullptr;

// With no asset file at all every screen still opens and plays; each file it reads is logged once.
TEST_F(RobustnessTest, EveryScreenPlaysWithEveryFileRemoved) {
    for (const monkey::Screen& screen : monkey::everyScreen())
        EXPECT_FALSE(filesRead().at(monkey::screenId(screen)).empty()) << monkey::screenId(screen);
}

// The settings file damaged under a running game. Either the Android host opens it again (it does
// so whenever its activity is made anew, while the game runs on) or the game writes its next star;
// either way the stars and unlocks written before are still there, in the game and in the file,
// and a fresh start of the game finds them.
TEST_F(RobustnessTest, ProgressWrittenBeforeSurvivesTheSettingsFileDamagedMidGame) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path& file);
        bool reopened;  // else the game writes a star after the damage
    } cases[] = {
        {"garbage, then opened again", [](const fs::path& f) { writeBytes(f, garbage(readBytes(f))); }, true},
        {"truncated, then opened again", [](const fs::path& f) { writeBytes(f, firstHalf(readBytes(f))); }, true},
        {"emptied, then opened again", [](const fs::path& f) { writeBytes(f, ""); }, true},
        {"removed, then opened again", [](const fs::path& f) { fs::remove(f); }, true},
        {"garbage, then a star written", [](const fs::path& f) { writeBytes(f, garbage(readBytes(f))); }, false},
    };
    const monkey::Screen selection{"SelectionScene", 1, 1, &SelectionScene::scene};
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(settings().string() + ".corrupt");
        writeSavedProgress(settings());
        int stars = 0;
        {
            headless::Driver driver({.settingsPath = settings().string(), .seed = seed++});
            driver.boot();
            monkey::openScreen(driver, selection);
            driver.video();  // a watched video: one star, stored at once
            driver.wait(3);
            ASSERT_EQ(gamestate::starBalance(), kSavedStars + 1);

            c.damage(settings());
            if (c.reopened) {
                engine::SettingsStore::instance().open(settings().string());
            } else {
                driver.video();
                driver.wait(3);
            }
            stars = kSavedStars + (c.reopened ? 1 : 2);
            EXPECT_EQ(gamestate::starBalance(), stars);
            for (int p : kUnlockedPatients) EXPECT_TRUE(gamestate::isUnlocked(p)) << p;
            engine::SettingsStore::Values onDisk;
            ASSERT_TRUE(engine::SettingsStore::parse(readBytes(settings()), onDisk, nullptr));
            EXPECT_EQ(onDisk["stars"].value, stars);

            monkey::Monkey(driver, seed).play(kEvents);  // and the game plays on from there
            stars = gamestate::starBalance();
        }
        headless::Driver again({.settingsPath = settings().string(), .seed = seed});
        again.boot();
        EXPECT_EQ(gamestate::starBalance(), stars);
        for (int p : kUnlockedPatients) EXPECT_TRUE(gamestate::isUnlocked(p)) << p;
    }
}

class DamagedTreeTest : public RobustnessTest, public ::testing::WithParamInterface<Damage> {
protected:
    // The screens that read a damaged file, or every screen when none does (files of screens
    // still to come).
    static std::vector<monkey::Screen> readers(const Damage& damage) {
        std::vector<monkey::Screen> out;
        for (const monkey::Screen& screen : monkey::everyScreen()) {
            const std::set<std::string>& files = filesRead().at(monkey::screenId(screen));
            if (std::any_of(files.begin(), files.end(), damage.hits)) out.push_back(screen);
        }
        return out;
    }
    // A few screens spread over the list; where the spread starts depends on the damage, so rows
    // hitting the same files play different screens.
    static std::vector<monkey::Screen> sample(const Damage& damage, const std::vector<monkey::Screen>& readers) {
        size_t start = 0;
        for (char c : damage.name) start += static_cast<unsigned char>(c);
        std::vector<monkey::Screen> picked;
        const size_t n = readers.size(), k = std::min(n, kScreensPerDamage);
        for (size_t i = 0; i < k; ++i) picked.push_back(readers[(start + i * n / k) % n]);
        return picked;
    }
};

TEST_P(DamagedTreeTest, ScreensPlayOnWithTheProgressKept) {
    const Damage& damage = GetParam();
    const std::vector<monkey::Screen> screensReading = readers(damage);
    const std::vector<monkey::Screen> screens =
        sample(damage, screensReading.empty() ? monkey::everyScreen() : screensReading);
    damageTree(damage);
    ASSERT_FALSE(damaged_.empty()) << "the damage hits no file";
    std::set<std::string> logged;
    for (const monkey::Screen& screen : screens) {
        Run run = play(screen, tree(), damaged_, seedOf(screen), kEvents);
        logged.insert(run.filesLogged.begin(), run.filesLogged.end());
    }
    // A removed file the screens read is noticed: a line names it.
    if (!damage.rewrite && !screensReading.empty()) {
        EXPECT_FALSE(logged.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, DamagedTreeTest, ::testing::ValuesIn(everyDamage()),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

}  // namespace
