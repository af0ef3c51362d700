/*
 * Points the stderr descriptor at an unlinked temporary file during the object's life, then
 * replays the text line by line into the log.
 */
#include "engine/core/StderrToLog.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

StderrToLog::StderrToLog(std::string source) : source_(std::move(source)) {
    char pattern[] = "/tmp/platformer-stderr-XXXXXX";
    capture_ = ::mkstemp(pattern);
    if (capture_ < 0) return;  // no capture: the chatter reaches stderr as before
    ::unlink(pattern);
    // Text already buffered belongs to the real stderr, so it is flushed before the switch.
    std::fflush(stderr);
    savedStderr_ = ::dup(STDERR_FILENO);
    if (savedStderr_ < 0 || ::dup2(capture_, STDERR_FILENO) < 0) {
        if (savedStderr_ >= 0) ::close(savedStderr_);
        ::close(capture_);
        // A capture_ of -1 makes the destructor return without restoring anything.
        savedStderr_ = capture_ = -1;
    }
}

StderrToLog::~StderrToLog() {
    if (capture_ < 0) return;
    std::fflush(stderr);
    ::dup2(savedStderr_, STDERR_FILENO);
    ::close(savedStderr_);
    // Logging starts only after stderr is restored, so nothing written by Log lands in the
    // capture.
    std::string text;
    char buffer[4096];
    ::lseek(capture_, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(capture_, buffer, sizeof buffer)) > 0 && text.size() < 65536;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(capture_);
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        if (!line.empty()) Log::Detail(source_ + ": " + std::string(line));
        // Without a final newline the last piece ends the loop here.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
}

}  // namespace engine
