/*
 * Turns an analytics event into one log line: its name as JSON text, then its parameters as JSON,
 * left out when there are none.
 */
#include "engine/services/LogAnalyticsSink.h"

#include "engine/core/Log.h"

namespace engine {

std::string LogAnalyticsSink::Format(const AnalyticsEvent& event) {
    std::string line = "analytics event ";
    line += ToJsonText(event.name);
    if (!event.parameters.empty()) {
        line += ' ';
        line += ToJsonText(ToJson(event.parameters));
    }
    return line;
}

void LogAnalyticsSink::Record(const AnalyticsEvent& event) { Log::Info(Format(event)); }

}  // namespace engine
