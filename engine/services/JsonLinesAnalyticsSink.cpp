#include "engine/services/JsonLinesAnalyticsSink.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path file) : path_(std::move(file)) {
    file_ = std::fopen(path_.c_str(), "ab");
    if (!file_)
        Log::Error("analytics: cannot open " + path_.string() + " (" + std::strerror(errno) +
                   "); events will not be written there");
}

JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() {
    if (file_) std::fclose(file_);
}

void JsonLinesAnalyticsSink::Record(const AnalyticsEvent& event) {
    if (!file_) return;
    // dump() escapes every control character, so the object always stays on its one line. After a failed write
    // part of a line may be in the file: start on a fresh line so that this event stays readable.
    std::string line = failing_ ? "\n" : "";
    line += ToJsonText(ToJson(event));
    line += '\n';
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0;
    if (!written && !failing_)
        Log::Error("analytics: could not write to " + path_.string() + " (" + std::strerror(errno) +
                   "); events are dropped until writing works again");
    failing_ = !written;
    if (!written) std::clearerr(file_);
}

}  // namespace engine
