#pragma once
// Appends one JSON object per analytics event to a file (JSON Lines), flushed after every event so that a crash
// loses nothing already sent. The format is in docs/services.md.
#include <cstdio>
#include <filesystem>

#include "engine/services/Analytics.h"

namespace engine {

class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    static constexpr const char* kDefaultFileName = "analytics.jsonl";

    // Opens `file` for appending, creating it. A file that cannot be opened is an error line; events are then
    // dropped.
    explicit JsonLinesAnalyticsSink(std::filesystem::path file);
    ~JsonLinesAnalyticsSink() override;
    JsonLinesAnalyticsSink(const JsonLinesAnalyticsSink&) = delete;
    JsonLinesAnalyticsSink& operator=(const JsonLinesAnalyticsSink&) = delete;

    void Record(const AnalyticsEvent& event) override;
    bool IsOpen() const { return file_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool failing_ = false;
};

}  // namespace engine
