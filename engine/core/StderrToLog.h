#pragma once
// Libraries that print to stderr while they start (OpenAL Soft, ALSA, PulseAudio) would bury the game's own
// messages. While a StderrToLog lives, whatever is written to stderr goes to a temporary file instead; when it
// ends, stderr is restored and each captured line goes to the log file (Log::Detail), prefixed with `source`.
#include <string>

namespace engine {

class StderrToLog {
public:
    explicit StderrToLog(std::string source);
    ~StderrToLog();
    StderrToLog(const StderrToLog&) = delete;
    StderrToLog& operator=(const StderrToLog&) = delete;

private:
    std::string source_;
    int savedStderr_ = -1;
    int capture_ = -1;
};

}  // namespace engine
