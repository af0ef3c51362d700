#pragma once
// Writes one information line per analytics event: analytics event "player_dead" {"level_number":3}
#include "engine/services/Analytics.h"

namespace engine {

class LogAnalyticsSink : public AnalyticsSink {
public:
    void Record(const AnalyticsEvent& event) override;
    static std::string Format(const AnalyticsEvent& event);
};

}  // namespace engine
