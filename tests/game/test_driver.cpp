// The script driver: commands, errors that stop the run with exit code 2 naming the line, no
// settings writes after an error, a deterministic trace, dumps that carry every node field, and
// runs that keep no records in memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/settings.h"
#include "host/HostPort.h"
#include "platform/headless/driver.h"

namespace {

// The cases check the headless driver in two ways: in process, where boot comes before runScript
// or wait and results are read from the driver object, and as a child process through runBinary,
// which yields the exit code and the merged output. Files on disk link the two sides: scripts go
// in, settings and traces come out. tempPath puts the process id into each name, so test processes
// running side by side stay apart, while the same name within one process gives the same path
// again, which the cleanup calls depend on.
std::string tempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("vetlumo-test-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// std::system hands back only a status, so the output takes a detour through a file that is read
// whole and then removed. The 2>&1 follows the redirect, so error messages land in that file too.
std::string runBinary(const std::string& args, int& rc) {
    std::string out = tempPath("stdout.txt");
    std::string cmd = std::string(VETLUMO_BINARY) + " " + args + " >" + out + " 2>&1";
    int status = std::system(cmd.c_str());
    // The exit code is valid only after a normal end; -1 keeps other endings from passing for 0 or
    // 2.
    rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    std::filesystem::remove(out);
    return s.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a child
// process opens it.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

TEST(ScriptDriver, BadLinesStopTheRunWithExitCode2NamingTheLine) {
    const struct {
        const char* script;
        int line;
    } rows[] = {
        {"wait 1\nfly 3 4\n", 2},
        {"# comment\n\ntap 10\n", 3},
        {"tap 10 abc\n", 1},
        {"wait -1\n", 1},
        {"frames 2.5\n", 1},
        {"drag 1 2 3 4 0\n", 1},
        {"wait 0.1\nback now\n", 2},
        {"shot\n", 1},
        // numbers outside what they become: no int overflow, no frames silently skipped
        {"wait 1e9\n", 1},
        {"wait 35791395\n", 1},
        {"frames 1e10\n", 1},
        {"drag 1 2 3 4 1e10\n", 1},
        {"drag 1e39 2 3 4\n", 1},
        {"adfailed 1e10\n", 1},
        {"adfailed -3000000000\n", 1},
        {"tap 1e39 5\n", 1},
        {"wait 0.1\nmove 5 -2e6\n", 2},
    };
    for (auto& r : rows) {
        // A new driver for each row, so the error of one script cannot colour the next.
        headless::Driver d({});
        d.boot();
        std::string error;
        EXPECT_EQ(d.runScript(r.script, error), 2) << r.script;
        EXPECT_NE(error.find("line " + std::to_string(r.line) + ":"), std::string::npos) << error;
    }
}

TEST(ScriptDriver, AByteOrderMarkIsAcceptedAndControlBytesAreEscapedInMessages) {
    headless::Driver d({});
    d.boot();
    std::string error;
    // The three bytes of the UTF-8 mark stand directly before the first command, so they have to
    // be skipped for `wait` to be recognised.
    EXPECT_EQ(d.runScript("\xEF\xBB\xBFwait 0.1\nframes 2\n", error), 0) << error;
    EXPECT_EQ(d.runScript("wait 0.1\nfl\x1b[2Jy\x07 1\n", error), 2);
    EXPECT_EQ(error.find('\x1b'), std::string::npos) << "a raw escape byte reached the message";
    // Each control byte appears as a backslash, x and two uppercase hex digits; the printable
    // `[2J` between them stays as it was.
    EXPECT_NE(error.find("fl\\x1B[2Jy\\x07 1"), std::string::npos) << error;
}

TEST(ScriptDriver, NothingIsWrittenToTheSettingsStoreAfterAnError) {
    std::string path = tempPath("settings-after-error.txt");
    // A file left by an earlier run would make the check for absence fail.
    std::filesystem::remove(path);
    {
        headless::Driver d({.settingsPath = path});
        d.boot();
        std::string error;
        ASSERT_EQ(d.runScript("wait 0.1\nnonsense\n", error), 2);
        // The write goes through the shared store while the driver is still alive, as game code
        // running after the error would do it.
        engine::SettingsStore::instance().setIntegerForKey("stars", 9);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    std::filesystem::remove(path);
}

TEST(ScriptDriver, TheCommandLineReportsScriptErrorsAndBadOptions) {
    std::string script = tempPath("bad.txt");
    writeFile(script, "wait 0.5\nwiggle\n");
    int rc = 0;
    std::string out = runBinary("--headless --script " + script + " --settings " + tempPath("cli.settings"), rc);
    EXPECT_EQ(rc, 2);
    EXPECT_NE(out.find("line 2"), std::string::npos) << out;
    runBinary("--headless --script " + script + " --seed x", rc);
    EXPECT_EQ(rc, 2);
    runBinary("--headless --script /nonexistent/script.txt", rc);
    EXPECT_EQ(rc, 2);

    // Paths and numbers that cannot be used stop the start with a message and exit code 2.
    std::filesystem::create_directories(tempPath("a folder"));
    writeFile(tempPath("good.txt"), "wait 0.1\n");
    // The script itself runs without error, so a code of 2 in the rows built on it comes from the
    // option they add.
    const std::string good = "--headless --script " + tempPath("good.txt") + " ";
    const std::string settings = " --settings " + tempPath("cli.settings");
    const std::string rows[] = {
        "--headless --script " + tempPath("a folder") + settings,
        good + "--trace /nonexistent/folder/trace.jsonl" + settings,
        good + "--trace " + tempPath("a folder") + settings,
        good + "--assets /nonexistent/assets" + settings,
        good + "--settings /nonexistent/folder/settings.txt",
        good + "--settings " + tempPath("a folder"),
        good + "--seed -1" + settings,
        good + "--seed 4294967296" + settings,
        good + "--seed +5" + settings,
    };
    for (const std::string& args : rows) {
        std::string said = runBinary(args, rc);
        EXPECT_EQ(rc, 2) << args;
        EXPECT_NE(said.find("vetlumo"), std::string::npos) << args << ": no message";
    }
    // 4294967295 is the largest unsigned 32-bit value and is accepted; 4294967296 in the rows
    // above is one too many. Together they fix the limit exactly.
    runBinary(good + "--seed 4294967295" + settings, rc);
    EXPECT_EQ(rc, 0);
    std::filesystem::remove_all(tempPath("a folder"));
    std::filesystem::remove(tempPath("good.txt"));
    std::filesystem::remove(script);
    std::filesystem::remove(tempPath("cli.settings"));
}

TEST(ScriptDriver, TheSameScriptGivesTheSameTraceByteForByte) {
    std::string script = tempPath("det.txt");
    writeFile(script, "wait 3.2\ntap 320 480\ndrag 100 100 300 300 5\nwait 2\ndump\nback\nwait 1\ndump\n");
    std::string traces[2];
    for (int i = 0; i < 2; ++i) {
        std::string settings = tempPath("det.settings");
        // Both runs start without saved settings; otherwise what the first one stored could change
        // the second.
        std::filesystem::remove(settings);
        int rc = 0;
        traces[i] = runBinary("--headless --script " + script + " --trace - --seed 7 --settings " + settings, rc);
        EXPECT_EQ(rc, 0) << traces[i];
        std::filesystem::remove(settings);
    }
    EXPECT_FALSE(traces[0].empty());
    EXPECT_EQ(traces[0], traces[1]);
    std::filesystem::remove(script);
}

TEST(ScriptDriver, ADumpAfterWaitHasEveryDocumentedFieldForEveryNode) {
    headless::Driver d({});
    d.boot();
    std::string error;
    ASSERT_EQ(d.runScript("wait 3.2\ndump\n", error), 0) << error;
    const std::string& line = d.traceLines().back();
    // 3.2 seconds at 60 frames make frame 192. Searching backwards from position 0 can match only
    // at the start of the line.
    EXPECT_EQ(line.rfind("{\"t\":3.2,\"frame\":192,\"type\":\"dump\",\"root\":{", 0), 0u) << line.substr(0, 80);
    // Every node object carries the same set of fields: count them against the nodes.
    auto count = [&](const std::string& needle) {
        size_t n = 0;
        for (size_t p = line.find(needle); p != std::string::npos; p = line.find(needle, p + 1)) ++n;
        return n;
    };
    size_t nodes = count("\"type\":") - 1;  // the line's own type
    ASSERT_GT(nodes, 1u);
    // A node lacking a field, or carrying it twice, shifts the count away from the node count. The
    // opening quote in each needle keeps "x" from matching inside "sx".
    for (const char* field :
         {"\"tag\":", "\"z\":", "\"x\":", "\"y\":", "\"anchor\":[", "\"w\":", "\"h\":", "\"sx\":", "\"sy\":",
          "\"rot\":", "\"opacity\":", "\"visible\":", "\"box\":[", "\"actions\":", "\"children\":["})
        EXPECT_EQ(count(field), nodes) << field;
}

TEST(ScriptDriver, TimeAdvancesInWholeFramesOfASixtiethOfASecond) {
    headless::Driver d({});
    d.boot();
    std::string error;
    ASSERT_EQ(d.runScript("wait 0.5\nframes 3\ntap 1 1\ndrag 0 0 10 10 4\nback\naccel 0 -1 0\n", error), 0);
    // Half a second is 30 frames, the tap takes 2, the drag with 4 steps takes 6, and back and
    // accel take one each: 43 in total, which also means boot leaves the counter at 0.
    EXPECT_EQ(d.frameNumber(), 30u + 3 + 2 + 6 + 1 + 1);
}

TEST(ScriptDriver, ARunThatKeepsNoRecordsHoldsNothingInMemoryAndStreamsTheSameTrace) {
    // Ten seconds from launch: the splash, the menu, their sounds and host calls.
    struct Run {
        std::vector<std::string> lines;
        size_t hostCalls = 0;
    };
    auto play = [](bool keep, const std::string& tracePath) {
        headless::Options options;
        options.keepRecords = keep;
        options.tracePath = tracePath;
        Run r;
        {
            headless::Driver d(options);
            d.boot();
            d.wait(10);
            // Lines and call count are copied out here because the driver ends with this block,
            // before the next run begins.
            r.lines = d.traceLines();
            r.hostCalls = d.host().calls().size();
        }
        return r;
    };
    const Run kept = play(true, "");
    const Run dropped = play(false, "");
    const std::string file = tempPath("unkept.jsonl");
    // With a trace path set, traceLines has to give the full trace even though keepRecords is off;
    // the run before, without a path, has to give none.
    const Run streamed = play(false, file);
    std::filesystem::remove(file);

    // Guards the comparison at the end, which two empty traces would also satisfy.
    ASSERT_GT(kept.lines.size(), 3u);
    EXPECT_GT(kept.hostCalls, 0u);
    EXPECT_TRUE(dropped.lines.empty());
    EXPECT_EQ(dropped.hostCalls, 0u);
    EXPECT_EQ(streamed.lines, kept.lines) << "a file gets every line whether or not memory keeps them";
}
