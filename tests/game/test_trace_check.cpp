// Every trace line any test's driver writes is checked as it ends: valid JSON in valid UTF-8, one
// object with `t`, `frame`, `type` and the fields its type documents (tests/common/json_check.h).
// Also the writer itself, on awkward strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json.h"
#include "platform/headless/driver.h"
#include "tests/common/json_check.h"

namespace {

// The check runs through the static `onEnd` hook, so a test gets it without any code of its own.
// An empty string from `traceLineProblem` means the line passed. `ADD_FAILURE` is not fatal, so
// the loop goes on and every bad line of a trace is reported.
class TraceCheck : public ::testing::Environment {
public:
    void SetUp() override {
        headless::Driver::onEnd = [](const std::vector<std::string>& trace) {
            for (const std::string& line : trace)
                if (std::string problem = jsoncheck::traceLineProblem(line); !problem.empty())
                    ADD_FAILURE() << "trace line " << problem << ": " << line;
        };
    }
    void TearDown() override { headless::Driver::onEnd = nullptr; }
};
// The variable is there for its initializer, which registers the environment before `main` starts
// the tests. GoogleTest takes ownership of the object and deletes it, so nothing here may do so.
const auto* const kTraceCheck = ::testing::AddGlobalTestEnvironment(new TraceCheck);

TEST(JsonWriter, AwkwardStringsComeOutAsValidJsonThatReadsBackRight) {
    // U+FFFD in UTF-8, expected once for each byte that belongs to no valid sequence, not once for
    // each sequence: the cut E2 82 reads back as two, F4 90 80 80 as four.
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        const char* name;
        // `std::string` and not `const char*`, because the control bytes row holds a NUL, which
        // would end a C string early. That row appends its NUL separately for the same reason.
        std::string in, readBack;
    } rows[] = {
        {"quote and backslash", "say \"hi\" \\ bye", "say \"hi\" \\ bye"},
        {"line breaks and tab", "one\ntwo\r\nthree\tfour", "one\ntwo\r\nthree\tfour"},
        {"control bytes", std::string("a\x01\x1f\x7f", 4) + std::string(1, '\0') + "z",
         std::string("a\x01\x1f\x7f", 4) + std::string(1, '\0') + "z"},
        {"two to four byte UTF-8", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\xBC", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\xBC"},
        {"a stray byte", "picture\xFF.png", "picture" + fffd + ".png"},
        {"a lone continuation byte", "a\x80z", "a" + fffd + "z"},
        {"a cut sequence", "a\xE2\x82", "a" + fffd + fffd},
        {"overlong C0 80", "a\xC0\x80z", "a" + fffd + fffd + "z"},
        {"overlong three bytes", "\xE0\x80\xAF", fffd + fffd + fffd},
        {"a surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"above U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        engine::JsonWriter w;
        w.beginObject().key("text").value(r.in).endObject();
        jsoncheck::Value v;
        std::string error;
        // Fatal, since the fields of `v` mean nothing after a failed parse; the remaining rows are
        // then skipped.
        ASSERT_TRUE(jsoncheck::parse(w.str(), v, error)) << error << ": " << w.str();
        // JSON allows line breaks between tokens, so parsing alone does not rule them out.
        EXPECT_EQ(w.str().find('\n'), std::string::npos) << "a line break splits the trace line";
        EXPECT_EQ(v.fields["text"].text, r.readBack);
    }
}

// The checker itself refuses what the writer must never write.
TEST(JsonWriter, TheTraceCheckRefusesBrokenLines) {
    const char* bad[] = {
        "{\"t\":0,\"frame\":0,\"type\":\"log\",\"text\":\"a\"b\"}",       // unescaped quote
        "{\"t\":0,\"frame\":0,\"type\":\"log\",\"text\":\"a\nb\"}",       // raw line break
        "{\"t\":0,\"frame\":0,\"type\":\"log\",\"text\":\"\xFF\"}",       // not UTF-8
        "{\"t\":0,\"frame\":0,\"type\":\"log\"}",                         // no text
        "{\"t\":0,\"frame\":0,\"type\":\"settings\",\"key\":\"stars\"}",  // no value
        "{\"t\":0,\"type\":\"quit\"}",                                    // no frame
        "{\"t\":0,\"frame\":0,\"type\":\"quit\",}",                       // trailing comma
    };
    for (const char* line : bad) EXPECT_NE(jsoncheck::traceLineProblem(line), "") << line;
    // A complete line must pass, or a checker that refused everything would satisfy the loop
    // above.
    EXPECT_EQ(
        jsoncheck::traceLineProblem("{\"t\":1.5,\"frame\":90,\"type\":\"settings\",\"key\":\"stars\",\"value\":3}"),
        "");
}

}  // namespace
