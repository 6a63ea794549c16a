// Reading the script language of the command line: one command per line, '#' starts a comment,
// numbers range-checked so each fits what it becomes. Reading needs no game, so the reader is
// tested and fuzzed on its own; the driver runs what it reads (Driver::runLine).
#pragma once
#include <string>
#include <vector>

namespace headless {

struct ScriptCommand {
    std::string name;             // "" for an empty or comment-only line
    std::vector<double> numbers;  // the command's numbers, already checked
    std::string text;             // the rest of the line, for adloaded and shot
};

// Reads one line; false with the reason in `error` for a bad line.
bool readScriptLine(const std::string& line, ScriptCommand& out, std::string& error);

// Splits a script into lines as the driver runs them: a final carriage return is dropped from
// each, and a UTF-8 byte-order mark at the start is skipped.
std::vector<std::string> scriptLines(const std::string& text);

// A script line as it may be shown in a message: control bytes written as \xHH.
std::string printable(const std::string& text);

// True when a line of the script (outside comments) is a `shot` command: it needs pixels.
bool scriptTakesShots(const std::string& script);

}  // namespace headless
