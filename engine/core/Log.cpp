/*
 * Passes a log line to a capture, a stderr echo and an optional sink, which share one LogState.
 * Write uses all three, and the level filter applies to the echo alone; Detail skips the echo.
 * Capture must run first, because the sink is handed the line just stored.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
    std::deque<LogLine> captured;
    int counts[3] = {0, 0, 0};  // lines of each level since the last ClearCapture
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    std::function<void(const LogLine&)> sink;
};
LogState& State() {
    static LogState state;
    return state;
}
void Capture(LogState& s, LogLevel level, std::string_view text) {
    // Dropping the oldest line first holds the deque at 4000, while counts keeps growing: after
    // 4001 Info lines Count gives 4001.
    if (s.captured.size() >= Log::kMaxCapturedLines) s.captured.pop_front();
    s.captured.push_back({level, std::string(text)});
    ++s.counts[static_cast<int>(level)];
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    Capture(s, level, text);
    // A string_view need not end in a null character, hence the explicit length.
    if (s.echo && level >= s.echoLevel) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    // The sink gets a reference into the deque, so a sink that keeps the line must copy it.
    if (s.sink) s.sink(s.captured.back());
}

void Log::Detail(std::string_view text) {
    LogState& s = State();
    Capture(s, LogLevel::Info, text);
    if (s.sink) s.sink(s.captured.back());
}

const std::deque<LogLine>& Log::Captured() { return State().captured; }
void Log::ClearCapture() {
    LogState& s = State();
    s.captured.clear();
    for (int& count : s.counts) count = 0;
}
bool Log::Contains(std::string_view fragment) {
    for (const LogLine& line : State().captured)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}
int Log::Count(LogLevel level) { return State().counts[static_cast<int>(level)]; }
void Log::SetEcho(bool echo) { State().echo = echo; }
void Log::SetEchoLevel(LogLevel least) { State().echoLevel = least; }
// An empty function turns the sink off.
void Log::SetSink(std::function<void(const LogLine&)> sink) { State().sink = std::move(sink); }

}  // namespace engine
