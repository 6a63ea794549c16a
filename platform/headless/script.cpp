// Reading script lines (see script.h): the command, its numbers and their ranges.
#include "platform/headless/script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace headless {
namespace {

// Limits that keep every number inside what it is converted to.
constexpr double kMaxFrames = 2147483647.0;          // frames run, as an int
// 2147483647 / 60 is about 35791394.1, so the frame count that Driver::wait() computes still fits
// an int.
constexpr double kMaxWaitSeconds = kMaxFrames / 60;  // a wait's frames, as an int
constexpr double kMaxCoordinate = 1e6;               // design points (the screen is 640 x 960)
constexpr double kMaxDragSteps = 100000;

bool isWhole(double v) { return v == std::floor(v); }
// Both bounds are exact as doubles, so the comparison has no rounding at the edges.
bool inInt(double v) { return v >= -2147483648.0 && v <= 2147483647.0; }

// A word must be a number to its last character: "1e3" gives 1000, while "5x", "inf" and "nan" are
// refused. The upper count is checked inside the loop, so an overlong line stops at the first
// number too many. On failure, out may hold the numbers read so far.
bool parseNumbers(std::istringstream& in, std::vector<double>& out, size_t min, size_t max) {
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        double v = std::strtod(word.c_str(), &end);
        if (end == word.c_str() || *end != '\0' || !std::isfinite(v)) return false;
        out.push_back(v);
        if (out.size() > max) return false;
    }
    return out.size() >= min;
}

struct Rule {
    const char* name;
    size_t min, max;  // how many numbers
};
// adloaded and shot have no row, because they take text and are handled before this table is
// searched. Only drag has an optional number, its step count.
constexpr Rule kRules[] = {
    {"wait", 1, 1},   {"frames", 1, 1}, {"down", 2, 2}, {"move", 2, 2},        {"up", 2, 2},
    {"tap", 2, 2},    {"drag", 4, 5},   {"back", 0, 0}, {"accel", 3, 3},       {"pause", 0, 0},
    {"resume", 0, 0}, {"video", 0, 0},  {"dump", 0, 0}, {"losecontext", 0, 0}, {"adfailed", 1, 1},
};

// The range of each command's numbers; "" when they fit.
std::string rangeProblem(const std::string& cmd, const std::vector<double>& n) {
    // Reading n[0] here and n[4] below relies on parseNumbers() having checked the count first.
    if (cmd == "wait" && (n[0] < 0 || n[0] > kMaxWaitSeconds)) return "wait needs seconds from 0 to 35791394";
    if (cmd == "frames" && (n[0] < 0 || !isWhole(n[0]) || n[0] > kMaxFrames))
        return "frames needs a whole number from 0 to 2147483647";
    // Only the first four numbers are coordinates; the fifth of a drag is its step count, with a
    // range of its own.
    if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap" || cmd == "drag")
        for (size_t i = 0; i < std::min<size_t>(n.size(), 4); ++i)
            if (std::abs(n[i]) > kMaxCoordinate) return "coordinates must lie within 1000000 points";
    if (cmd == "drag" && n.size() == 5 && (n[4] < 1 || !isWhole(n[4]) || n[4] > kMaxDragSteps))
        return "drag steps must be a whole number from 1 to 100000";
    if (cmd == "adfailed" && (!isWhole(n[0]) || !inInt(n[0])))
        return "adfailed needs a whole number within the int range";
    return "";
}

}  // namespace

// out.name is set only on success, so a refused line leaves it empty. The comment is cut before
// anything else, which means text arguments cannot contain '#': "shot a#1.png" names the file "a".
bool readScriptLine(const std::string& rawLine, ScriptCommand& out, std::string& error) {
    out = {};
    std::string line = rawLine.substr(0, rawLine.find('#'));
    std::istringstream in(line);
    std::string cmd;
    if (!(in >> cmd)) return true;  // empty or a comment
    if (cmd == "adloaded" || cmd == "shot") {
        std::string r;
        std::getline(in, r);
        // Blanks before the text are dropped; those inside or after it stay part of it. Nothing
        // but blanks gives an empty text, which adloaded accepts and shot refuses.
        size_t s = r.find_first_not_of(" \t");
        out.text = s == std::string::npos ? std::string() : r.substr(s);
        if (cmd == "shot" && out.text.empty()) {
            error = "shot needs a file name";
            return false;
        }
        out.name = cmd;
        return true;
    }
    for (const Rule& rule : kRules) {
        if (cmd != rule.name) continue;
        if (!parseNumbers(in, out.numbers, rule.min, rule.max)) {
            error = "malformed arguments for '" + cmd + "'";
            return false;
        }
        error = rangeProblem(cmd, out.numbers);
        if (!error.empty()) return false;
        out.name = cmd;
        return true;
    }
    error = "unknown command '" + cmd + "'";
    return false;
}

// Empty lines are kept so that runScript() counts them. A newline at the very end adds no extra
// line.
std::vector<std::string> scriptLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // lines is empty only at the first line, so the same bytes further down stay. Left in
        // place, the mark would become part of the first command's name.
        if (lines.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a UTF-8 byte-order mark
        lines.push_back(line);
    }
    return lines;
}

std::string printable(const std::string& text) {
    std::string out;
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and pass for control bytes;
    // they are copied as they are. A tab comes out as \x09.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}

// Looks at the first word alone, so a shot without a file name counts as well, and bad lines
// elsewhere do not matter.
bool scriptTakesShots(const std::string& script) {
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first;
        if (words >> first && first == "shot") return true;
    }
    return false;
}

}  // namespace headless
