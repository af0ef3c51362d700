#pragma once
// Log lines with a level, written to stderr and kept in a capture that tests read.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);
    // A line for the log file only (what libraries print while they start): captured and sent to the sink as
    // information, never echoed to stderr.
    static void Detail(std::string_view text);

    // The last kMaxCapturedLines lines written since the last ClearCapture (tests read these). A long session
    // keeps only the newest, so memory stays flat however much is logged; Count counts them all.
    static constexpr size_t kMaxCapturedLines = 4000;
    static const std::deque<LogLine>& Captured();
    static void ClearCapture();
    static bool Contains(std::string_view fragment);
    static int Count(LogLevel level);

    // Echo to stderr (on by default); tests may turn it off to keep their output short.
    static void SetEcho(bool echo);
    // The least level echoed to stderr (Info by default); the extra sink and the capture get every line.
    static void SetEchoLevel(LogLevel least);
    // Extra sink, e.g. a log file in the data folder. Replaces any previous extra sink.
    static void SetSink(std::function<void(const LogLine&)> sink);

    static const char* LevelName(LogLevel level);
};

}  // namespace engine
