// Settings store: values survive a reopen, a writer killed at any instant leaves
// the old or the new content, and damaged files read as empty and are kept aside.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/settings.h"

using engine::SettingsStore;

namespace {

// A file that can't be opened reads as an empty string, so callers that must tell missing from
// empty use exists() as well.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Replaces the old content. The temporary stream closes at the end of the statement, so the bytes
// are in the file before the next line runs. Binary mode keeps the \r\n and NUL bytes of the
// damaged samples as given.
void writeFile(const std::string& path, const std::string& data) { std::ofstream(path, std::ios::binary) << data; }

// Goes through stat, which follows links, so a link to a missing target counts as absent, as does
// a path whose folder is gone.
bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Bitwise CRC-32 (the store uses a table); an independent oracle for hand-made files.
uint32_t crc32Bitwise(const std::string& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : data) {
        crc ^= b;
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in only when a 1 is shifted out: a crc of 1 becomes 0xEDB88320, a crc of 2 just
        // becomes 1.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// The sum covers the body with its last newline and is written as eight zero-padded lower-case hex
// digits. A body wrapped this way has a matching checksum, so a refusal must come from its lines
// and not from the sum.
std::string withChecksum(const std::string& body) {
    char line[32];
    std::snprintf(line, sizeof line, "crc32 %08x\n", static_cast<unsigned>(crc32Bitwise(body)));
    return body + line;
}

// All tests share the one process-wide store, so the fixture blanks it on both sides of each test
// and gives each test a folder of its own. Log lines land in logs, where tests count them.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/vl_settings_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // The blanks and the comma are part of the test; they are also why the shell commands
        // below put paths in single quotes.
        path = dir + "/user settings, v1.txt";
        store().reset();
        engine::resetLogOnce();
        // The sink holds this fixture's address, so TearDown must take it off before the fixture
        // is destroyed.
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        store().reset();
        engine::setLogSink(nullptr);
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    static SettingsStore& store() { return SettingsStore::instance(); }
    // The reset matters: open() alone on the path in use may keep the values in memory, and a
    // check after it would not prove that they came from the file.
    void reopen() {
        store().reset();
        store().open(path);
    }

    std::string dir, path;
    std::vector<std::string> logs;
};

TEST_F(SettingsStoreTest, WithoutOpenValuesLiveInMemoryOnly) {
    EXPECT_EQ(store().getIntegerForKey("stars", 2), 2);
    EXPECT_FALSE(store().getBoolForKey("characterlock1"));
    store().setIntegerForKey("stars", 5);
    store().setBoolForKey("characterlock1", true);
    store().flush();
    EXPECT_EQ(store().getIntegerForKey("stars", 2), 5);
    EXPECT_TRUE(store().getBoolForKey("characterlock1"));
    EXPECT_FALSE(exists(path));
    EXPECT_TRUE(logs.empty());
}

TEST_F(SettingsStoreTest, ValuesSurviveReopenWhateverTheKey) {
    // Even places store an integer and odd places a bool. The NUL key gives its length, 8, because
    // a plain literal would end at "nul".
    const std::vector<std::string> keys = {"stars",
                                           "characterlock7",
                                           "GirafeCheckupScene::FLAGMINIGAME2",
                                           "with space",
                                           "100%",
                                           "a=b c\td",
                                           "line\nbreak",
                                           std::string("nul\0byte", 8),
                                           "caf\xC3\xA9",
                                           "",
                                           " leading and trailing "};
    store().open(path);  // no file yet: a first start, silently
    EXPECT_EQ(store().getIntegerForKey("stars", 2), 2);
    for (size_t i = 0; i < keys.size(); ++i) {
        // Of the odd places, 1, 5 and 9 store true, and 3 and 7 store false, so both bools make
        // the round trip.
        if (i % 2) {
            store().setBoolForKey(keys[i], i % 4 == 1);
        } else {
            // Gives -4000, -2000, 0, 2000, 4000 and 6000 for places 0 to 10, covering both signs
            // and zero.
            store().setIntegerForKey(keys[i], static_cast<int>(i) * 1000 - 4000);
        }
    }
    store().setIntegerForKey("min", INT32_MIN);
    store().setIntegerForKey("max", INT32_MAX);

    reopen();
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        if (i % 2) {
            // The default passed is the opposite of the expected value, so a lost key fails here
            // instead of passing by luck. The 77 below does the same for integers, as no key
            // stores it.
            EXPECT_EQ(store().getBoolForKey(keys[i], i % 4 != 1), i % 4 == 1);
        } else {
            EXPECT_EQ(store().getIntegerForKey(keys[i], 77), static_cast<int>(i) * 1000 - 4000);
        }
    }
    EXPECT_EQ(store().getIntegerForKey("min"), INT32_MIN);
    EXPECT_EQ(store().getIntegerForKey("max"), INT32_MAX);
    EXPECT_FALSE(exists(path + ".tmp"));
    EXPECT_FALSE(exists(path + ".corrupt"));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(SettingsStoreTest, EverySetIsOnDiskBeforeTheNextCall) {
    store().open(path);
    store().setIntegerForKey("stars", 3);
    SettingsStore::Values onDisk;
    // Reads the file behind the store's back, with no flush() or reset() first, so the set itself
    // must have written it.
    ASSERT_TRUE(SettingsStore::parse(readFile(path), onDisk, nullptr));
    EXPECT_EQ(onDisk["stars"].value, 3);
    store().setBoolForKey("characterlock2", true);
    ASSERT_TRUE(SettingsStore::parse(readFile(path), onDisk, nullptr));
    EXPECT_TRUE(onDisk["characterlock2"].isBool);
    EXPECT_EQ(onDisk["characterlock2"].value, 1);
}

TEST_F(SettingsStoreTest, ObserverHearsEverySetAsText) {
    std::vector<std::string> heard;
    // No file is open here, so the saved flag is ignored and only the text of the key and value is
    // compared.
    store().setObserver(
        [&](const std::string& k, const std::string& v, bool, const std::string&) { heard.push_back(k + "=" + v); });
    store().setIntegerForKey("stars", 3);
    store().setIntegerForKey("stars", 3);  // the same value is still a write the game made
    store().setIntegerForKey("stars", -12);
    store().setBoolForKey("characterlock1", true);
    store().setBoolForKey("characterlock1", false);
    EXPECT_EQ(heard, (std::vector<std::string>{"stars=3", "stars=3", "stars=-12", "characterlock1=true",
                                               "characterlock1=false"}));
}

TEST_F(SettingsStoreTest, ReadOnlyIgnoresSetsAndWritesNothing) {
    store().open(path);
    store().setIntegerForKey("stars", 4);
    const std::string before = readFile(path);
    int heard = 0;
    // Installed after the first set, so the counter covers only what happens in read-only mode.
    store().setObserver([&](const std::string&, const std::string&, bool, const std::string&) { ++heard; });

    store().setReadOnly(true);
    store().setIntegerForKey("stars", 9);
    store().setBoolForKey("characterlock3", true);
    store().flush();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(store().getIntegerForKey("stars"), 4);
    EXPECT_FALSE(store().getBoolForKey("characterlock3"));
    EXPECT_EQ(readFile(path), before);
}

TEST_F(SettingsStoreTest, DamagedFilesReadAsEmptyAndAreKeptAside) {
    SettingsStore::Values good{{"stars", {false, 6}}, {"characterlock1", {true, 1}}};
    const std::string valid = SettingsStore::serialize(good);
    std::string flipped = valid;
    // The header and key names hold no 6 and the checksum comes last, so this hits the value of
    // stars. The line stays well formed, and only the checksum can give it away.
    flipped[valid.find('6')] = '7';
    // The first five cases fail on missing or mismatched checksums. The others carry a correct one
    // and must be refused for their content: a wrong header, type, range or field count, a
    // repeated key, or a second spelling of a value, such as 007 for 7.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated mid line", valid.substr(0, valid.size() / 2)},
        {"checksum line cut", valid.substr(0, valid.size() - 3)},
        {"value changed", flipped},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11)},
        {"other header", withChecksum("vetlumo-settings 2\ni stars 6\n")},
        {"no header", withChecksum("i stars 6\n")},
        {"value out of int range", withChecksum("vetlumo-settings 1\ni stars 99999999999\n")},
        {"bool spelled 1", withChecksum("vetlumo-settings 1\nb characterlock1 1\n")},
        {"unknown type", withChecksum("vetlumo-settings 1\nf stars 1.5\n")},
        {"bad escape", withChecksum("vetlumo-settings 1\ni st%4 1\n")},
        {"lower-case escape", withChecksum("vetlumo-settings 1\ni st%2a 1\n")},
        {"duplicate key", withChecksum("vetlumo-settings 1\ni stars 1\ni stars 2\n")},
        {"extra field", withChecksum("vetlumo-settings 1\ni stars 1 2\n")},
        {"crlf line", withChecksum("vetlumo-settings 1\r\ni stars 1\r\n")},
        {"raw byte in key", withChecksum("vetlumo-settings 1\ni st\xC3\xA4rs 1\n")},
        {"leading zero", withChecksum("vetlumo-settings 1\ni stars 007\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Logs and the .corrupt copy are cleared for each case; otherwise the previous case's
        // leftovers would satisfy or spoil the checks below.
        logs.clear();
        ::unlink((path + ".corrupt").c_str());
        writeFile(path, c.bytes);

        // Goes through reset(), so there are no values in hand to fall back on and the damaged
        // file must read as empty.
        reopen();
        EXPECT_EQ(store().getIntegerForKey("stars", 2), 2);
        EXPECT_FALSE(store().getBoolForKey("characterlock1"));
        EXPECT_FALSE(exists(path));
        // The bytes set aside must equal the damaged ones exactly, so nothing of the player's file
        // is lost.
        EXPECT_EQ(readFile(path + ".corrupt"), c.bytes);
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(path), std::string::npos) << logs[0];

        store().setIntegerForKey("stars", 3);  // the store works on: a fresh, valid file
        reopen();
        EXPECT_EQ(store().getIntegerForKey("stars", 2), 3);
    }
}

// The Android host opens the file again each time its activity is made, while the game (and the
// store's values) live on: a file damaged or gone by then must not wipe the progress in hand.
TEST_F(SettingsStoreTest, ReopeningTheFileInUseKeepsTheValuesWhenItCannotBeRead) {
    struct Case {
        const char* name;
        // Each damage is done behind the open store. The truncated case keeps 20 bytes: the header
        // line takes 19 with its newline, so the cut falls one character into the first entry.
        void (*damage)(const std::string& path);
        // A removed file leaves nothing to set aside, but the values are written anew. For a
        // folder both are false: it is not moved away and no file can take its place.
        bool keptAside, writtenBack;
    } cases[] = {
        {"garbage", [](const std::string& p) { writeFile(p, "\x89PNG garbage\n"); }, true, true},
        {"truncated", [](const std::string& p) { writeFile(p, readFile(p).substr(0, 20)); }, true, true},
        {"emptied", [](const std::string& p) { writeFile(p, ""); }, true, true},
        {"removed", [](const std::string& p) { ::unlink(p.c_str()); }, false, true},
        {"a folder in its place", [](const std::string& p) { ::unlink(p.c_str()), ::mkdir(p.c_str(), 0755); }, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the path as well as the values, so the first open() below is a fresh start and
        // only the second one is a reopening.
        store().reset();
        // Needs -r because a case may leave a folder at this path.
        std::string cmd = "rm -rf '" + path + "' '" + path + ".corrupt'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        store().open(path);
        store().setIntegerForKey("stars", 6);
        store().setBoolForKey("characterlock3", true);
        c.damage(path);

        // The same path is opened again without a reset: that is what entitles the store to keep
        // the values it holds.
        store().open(path);
        EXPECT_EQ(store().getIntegerForKey("stars", 2), 6);
        EXPECT_TRUE(store().getBoolForKey("characterlock3"));
        EXPECT_EQ(exists(path + ".corrupt"), c.keptAside);
        if (!c.writtenBack) continue;  // nothing can replace a folder; the values stay in memory
        SettingsStore::Values onDisk;
        ASSERT_TRUE(SettingsStore::parse(readFile(path), onDisk, nullptr));
        EXPECT_EQ(onDisk["stars"].value, 6);
        EXPECT_EQ(onDisk["characterlock3"].value, 1);
    }
}

TEST_F(SettingsStoreTest, ReopeningReadsAGoodFileAndAnotherPathStartsFromItsOwnFile) {
    store().open(path);
    store().setIntegerForKey("stars", 6);
    writeFile(path, SettingsStore::serialize({{"stars", {false, 4}}}));  // written by another copy of the game
    // A readable file wins over memory: the store still held 6 and must now answer 4.
    store().open(path);
    EXPECT_EQ(store().getIntegerForKey("stars", 2), 4);

    const std::string other = dir + "/other.txt";
    writeFile(other, "garbage");
    // Values are kept only for the path in use. With another path the damaged file counts as
    // empty, so stars falls back to the default 2 and not to the 4 in hand.
    store().open(other);
    EXPECT_EQ(store().getIntegerForKey("stars", 2), 2);
    EXPECT_FALSE(exists(other));  // nothing of the first file's values is written there
}

TEST_F(SettingsStoreTest, EveryTruncationAndEveryBitFlipIsDetected) {
    SettingsStore::Values values{{"stars", {false, 12}}, {"characterlock4", {true, 0}}, {"with space", {false, -1}}};
    const std::string valid = SettingsStore::serialize(values);
    SettingsStore::Values parsed;
    ASSERT_TRUE(SettingsStore::parse(valid, parsed, nullptr));
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed["with space"].value, -1);
    // Runs from the empty prefix to the one lacking just the final newline, so even that last byte
    // is required.
    for (size_t n = 0; n < valid.size(); ++n)
        EXPECT_FALSE(SettingsStore::parse(valid.substr(0, n), parsed, nullptr)) << "prefix of " << n << " bytes";
    // CRC-32 catches any single flipped bit in the body. Flips inside the checksum line need
    // strict reading too: bit 5 turns a hex letter 'a' into 'A', which has the same numeric value
    // and must still be refused.
    for (size_t i = 0; i < valid.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = valid;
            damaged[i] = static_cast<char>(damaged[i] ^ (1 << bit));
            EXPECT_FALSE(SettingsStore::parse(damaged, parsed, nullptr)) << "byte " << i << " bit " << bit;
        }
}

TEST_F(SettingsStoreTest, UnwritableFolderKeepsValuesInMemoryAndLogsOnce) {
    store().open(dir + "/no such folder/settings.txt");
    store().setIntegerForKey("stars", 3);
    // The second failing set must change the value in memory but add no second log line.
    store().setIntegerForKey("stars", 4);
    EXPECT_EQ(store().getIntegerForKey("stars"), 4);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("no such folder"), std::string::npos) << logs[0];
}

// A child process writes round after round (each set is its own flush) and is
// killed at random moments. After each kill the file must hold exactly a state
// the child reached: "round" = R, keys k0..k(j-1) = R, the rest as they were
// before round R began. The next child starts from what the last one left.
TEST_F(SettingsStoreTest, KilledWriterAlwaysLeavesOldOrNewContent) {
    constexpr int kKeys = 24;
    constexpr int kKills = 200;
    auto key = [](int k) { return "progress of patient number " + std::to_string(k); };

    // A fixed seed repeats the same delays, though where each kill lands still depends on how the
    // processes are scheduled.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    SettingsStore::Values last;  // what the file held after the previous kill
    int corruptFiles = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit on each path. Returning would carry it into the rest of
        // the test and TearDown, which would delete the folder the parent still uses.
        if (pid == 0) {
            ::close(ready[0]);
            SettingsStore& s = SettingsStore::instance();
            // fork() copied the parent's store, so the child blanks it and takes its round number
            // from the file the last child left.
            s.reset();
            s.open(path);
            int round = s.getIntegerForKey("round", 0);
            for (int i = 0; i < 20000; ++i) {  // bounded: a lost parent cannot leave it spinning
                ++round;
                s.setIntegerForKey("round", round);
                for (int k = 0; k < kKeys; ++k) s.setIntegerForKey(key(k), round);
                // Sent after the whole first round, so by the time the parent may kill, "round"
                // and all 24 keys are on disk.
                if (i == 0 && ::write(ready[1], "r", 1) != 1) ::_exit(3);
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char c = 0;
        // The parent has closed its own write end first; if the child dies early, read() then
        // returns 0 and the test fails instead of waiting for ever.
        ASSERT_EQ(::read(ready[0], &c, 1), 1) << "child died before its first round";
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // kill() only sends the signal. Waiting for the child's end makes sure nobody is still
        // writing when the file is read.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);

        SettingsStore::Values now;
        std::string error;
        if (!SettingsStore::parse(readFile(path), now, &error)) {
            ++corruptFiles;
            ADD_FAILURE() << "kill " << kill << ": " << error;
            continue;
        }
        const int previousRound = last.count("round") ? last["round"].value : 0;
        const int round = now["round"].value;
        ASSERT_GT(round, previousRound) << "kill " << kill << ": the first round was not kept";
        // The 24 keys and "round" itself: 25 entries, even after the first kill.
        ASSERT_EQ(now.size(), static_cast<size_t>(kKeys) + 1);
        // Keys are set in order, so those already at this round form a prefix. With round 8,
        // previous round 5 and a kill after k2, done is 3 and k3 to k23 must hold 7.
        int done = 0;
        while (done < kKeys && now[key(done)].value == round) ++done;
        for (int k = done; k < kKeys; ++k) {
            // Keys not yet set in round R hold round R-1's value, or the previous file's
            // value when R is the child's first round.
            int before = round - 1 > previousRound ? round - 1 : last[key(k)].value;
            ASSERT_EQ(now[key(k)].value, before) << "kill " << kill << " key " << k;
        }
        last = now;
    }
    EXPECT_EQ(corruptFiles, 0);
    // A child's open() would move a damaged file here, so this also catches damage that a later
    // child had already replaced.
    EXPECT_FALSE(exists(path + ".corrupt"));
}

// A file that is there but cannot be read, or is no plain file, is never replaced: the game
// plays on without saving, the observer hears each set as not saved, and it is said once.
TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsLeftAsItIsAndNothingIsSaved) {
    store().open(path);
    store().setIntegerForKey("stars", 9);
    store().setBoolForKey("characterlock3", true);
    const std::string saved = readFile(path);
    store().reset();

    // Unreadable: mode 000 as another user (root reads any file), in a child that drops to nobody.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // mkdtemp makes a folder only its owner may enter. Opening it up lets the other user reach the
    // file and even replace it, so only the store's own refusal keeps it whole.
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group goes first, because a process that has given up root may no longer change it.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        SettingsStore& s = SettingsStore::instance();
        int heard = 0, heardSaved = 0;
        s.setObserver([&](const std::string&, const std::string&, bool ok, const std::string& error) {
            ++heard;
            // Adds 1 only for a set reported as saved, so the total must stay 0.
            heardSaved += ok;
            if (error.find("Permission denied") == std::string::npos) ::_exit(11);
        });
        s.open(path);
        s.setIntegerForKey("stars", 3);  // a star earned from a video
        ::_exit(s.saving() ? 12 : heard != 1 ? 13 : heardSaved != 0 ? 14 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    // The code tells which step failed: 10 changing user, 11 the error text, 12 still saving, 13
    // not heard exactly once, 14 heard as saved.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Without this, a parent that is not root could not read the file back either.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(readFile(path), saved) << "the unreadable file was replaced";

    // Not a plain file: a FIFO (which would block a plain open for ever) and a folder.
    struct Case {
        const char* name;
        int (*make)(const std::string& p);
    } cases[] = {
        {"fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644); }},
        {"folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string other = dir + "/" + c.name;
        ASSERT_EQ(c.make(other), 0);
        logs.clear();
        store().reset();
        std::vector<bool> heard;
        store().setObserver(
            [&](const std::string&, const std::string&, bool ok, const std::string&) { heard.push_back(ok); });
        // Must return at once: opening a FIFO for reading normally waits for a writer, and the
        // test would hang here.
        store().open(other);
        EXPECT_FALSE(store().saving());
        store().setIntegerForKey("stars", 3);
        EXPECT_EQ(store().getIntegerForKey("stars"), 3) << "the game plays on with the value in hand";
        EXPECT_EQ(heard, std::vector<bool>{false});
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("is not a plain file: playing on without saving"), std::string::npos) << logs[0];
    }
}

TEST_F(SettingsStoreTest, ASymbolicLinkIsFollowedAndStaysALink) {
    const std::string target = dir + "/real settings.txt";
    ASSERT_EQ(::symlink("real settings.txt", path.c_str()), 0);  // relative to the link's folder
    // The link's target does not exist yet, so the first set has to create it through the link.
    store().open(path);
    store().setIntegerForKey("stars", 5);
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and report a plain file either way.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
    SettingsStore::Values onDisk;
    ASSERT_TRUE(SettingsStore::parse(readFile(target), onDisk, nullptr));
    EXPECT_EQ(onDisk["stars"].value, 5);
    reopen();
    EXPECT_EQ(store().getIntegerForKey("stars"), 5);
}

TEST_F(SettingsStoreTest, AStaleTemporaryFileIsRemovedOnOpen) {
    writeFile(path + ".tmp", "half a write");
    store().open(path);
    EXPECT_FALSE(exists(path + ".tmp"));
}

// The observer hears of a set only once its write has ended, and a failed write as not saved.
TEST_F(SettingsStoreTest, TheObserverHearsOfASetAfterItsWriteAndOfAFailedOne) {
    store().open(path);
    std::vector<std::string> heard;
    // Reads the file from inside the callback, so "(on disk)" shows that the write had ended
    // before the observer was told.
    store().setObserver([&](const std::string& k, const std::string& v, bool ok, const std::string& error) {
        SettingsStore::Values onDisk;
        const bool there =
            SettingsStore::parse(readFile(path), onDisk, nullptr) && onDisk.count(k) &&
            (onDisk[k].isBool ? (onDisk[k].value ? "true" : "false") : std::to_string(onDisk[k].value)) == v;
        heard.push_back(k + (ok ? " saved" : " failed: " + error) + (there ? " (on disk)" : ""));
    });
    // Both sets are heard after the batch's write, so the first is already on disk when its turn
    // comes.
    store().batch([] {
        store().setIntegerForKey("stars", 1);
        store().setBoolForKey("characterlock2", true);
    });
    std::string cmd = "rm -rf '" + dir + "'";  // the folder goes away under the game
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    store().setIntegerForKey("stars", 2);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], "stars saved (on disk)");
    EXPECT_EQ(heard[1], "characterlock2 saved (on disk)");
    // rfind with position 0 tests for a prefix; the rest of the message is left open.
    EXPECT_EQ(heard[2].rfind("stars failed: cannot create temporary file", 0), 0u) << heard[2];
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);  // for TearDown
}

// Paying for a patient and unlocking it go to disk together: a child buys patient after patient
// (one star each) and is killed at random moments; the stars left always match the unlocks.
TEST_F(SettingsStoreTest, AKilledPurchaseLeavesBothOrNeither) {
    constexpr int kStart = 100000;
    std::mt19937 rng(20270103);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    for (int kill = 0; kill < 60; ++kill) {
        ::unlink(path.c_str());
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            SettingsStore& s = SettingsStore::instance();
            s.reset();
            s.open(path);
            // Stars are saved before the parent is told to go on, so a kill before the first
            // purchase still finds a valid file with one entry.
            s.setIntegerForKey("stars", kStart);
            if (::write(ready[1], "r", 1) != 1) ::_exit(3);
            for (int i = 1; i < 5000; ++i)
                s.batch([&] {
                    // As two separate sets, a kill between them would leave a star spent with
                    // nothing unlocked; the batch makes them one write.
                    s.setIntegerForKey("stars", kStart - i);
                    s.setBoolForKey("characterlock" + std::to_string(i), true);
                });
            ::_exit(0);
        }
        ::close(ready[1]);
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        SettingsStore::Values now;
        std::string error;
        ASSERT_TRUE(SettingsStore::parse(readFile(path), now, &error)) << "kill " << kill << ": " << error;
        // Each entry but stars is an unlock. A kill after purchase 37 leaves 38 entries, so 37
        // unlocks and 99963 stars. The count starts afresh because the file is deleted before each
        // child.
        const int unlocked = int(now.size()) - 1;
        EXPECT_EQ(now["stars"].value, kStart - unlocked) << "kill " << kill << ": stars spent without the unlock";
    }
}

}  // namespace
