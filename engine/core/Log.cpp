#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
    std::vector<LogLine> captured;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    std::function<void(const LogLine&)> sink;
};
LogState& State() {
    static LogState state;
    return state;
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
    s.captured.push_back({level, std::string(text)});
    if (s.echo && level >= s.echoLevel) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    if (s.sink) s.sink(s.captured.back());
}

void Log::Detail(std::string_view text) {
    LogState& s = State();
    s.captured.push_back({LogLevel::Info, std::string(text)});
    if (s.sink) s.sink(s.captured.back());
}

const std::vector<LogLine>& Log::Captured() { return State().captured; }
void Log::ClearCapture() { State().captured.clear(); }
bool Log::Contains(std::string_view fragment) {
    for (const LogLine& line : State().captured)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}
int Log::Count(LogLevel level) {
    int n = 0;
    for (const LogLine& line : State().captured) n += line.level == level;
    return n;
}
void Log::SetEcho(bool echo) { State().echo = echo; }
void Log::SetEchoLevel(LogLevel least) { State().echoLevel = least; }
void Log::SetSink(std::function<void(const LogLine&)> sink) { State().sink = std::move(sink); }

}  // namespace engine
