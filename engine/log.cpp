// Diagnostic log: formats one line and hands it to the current sink.
// The sink is called outside the lock, so a sink may itself log safely.
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace engine {
namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::unordered_set<std::string>& seenKeys() {
    static std::unordered_set<std::string> keys;
    return keys;
}

std::string formatLine(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    std::string line(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(line.data(), line.size(), fmt, args);
    line.resize(static_cast<size_t>(n));
    // One call is one line: fold embedded line breaks so a sink never sees two.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

void emit(const std::string& line) {
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(logMutex());
        sink = currentSink();
    }
    if (sink) {
        sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = formatLine(fmt, args);
    va_end(args);
    emit(line);
}

void logOnce(const std::string& key, const char* fmt, ...) {
    {
        std::lock_guard<std::mutex> lock(logMutex());
        if (!seenKeys().insert(key).second) return;
    }
    va_list args;
    va_start(args, fmt);
    std::string line = formatLine(fmt, args);
    va_end(args);
    emit(line);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    currentSink() = std::move(sink);
}

void resetLogOnce() {
    std::lock_guard<std::mutex> lock(logMutex());
    seenKeys().clear();
}

}  // namespace engine
