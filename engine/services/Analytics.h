#pragma once
// Analytics: named custom events with parameters, handed to every sink that is plugged in (the log, a JSON Lines
// file, a real service later). Sending never fails the game: a sink that cannot record an event says so in the
// log and the event is dropped, never retried.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using AnalyticsValue = std::variant<std::int32_t, float, std::string>;
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

struct AnalyticsEvent {
    double time = 0;  // seconds on the hub's clock (wall or game clock, as the owner chose)
    std::string name;
    AnalyticsParameters parameters;
};

// {"time": ..., "name": ..., "parameters": {...}} with the keys in that order. Floats are written in their
// shortest exact form (0.1f as 0.1); infinities become null, as JSON has no number for them.
nlohmann::ordered_json ToJson(const AnalyticsEvent& event);
nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters);
// One line of JSON; text that is not valid UTF-8 is replaced rather than refused.
std::string ToJsonText(const nlohmann::ordered_json& json);

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Record(const AnalyticsEvent& event) = 0;
};

class Analytics {
public:
    using Clock = std::function<double()>;

    // Stamps events with WallSeconds() until SetClock gives another clock (the game clock in headless runs, so
    // that their files are the same from run to run).
    Analytics();
    void SetClock(Clock clock);

    void AddSink(std::shared_ptr<AnalyticsSink> sink);
    void RemoveSink(const AnalyticsSink* sink);
    std::size_t SinkCount() const { return sinks_.size(); }

    // Sends the event to every sink, in the order they were added. An event without a name is dropped with a
    // warning.
    void CustomEvent(std::string_view name, AnalyticsParameters parameters = {});
    void CustomEventAt(double time, std::string_view name, AnalyticsParameters parameters = {});

    // Seconds since 1970-01-01 UTC.
    static double WallSeconds();

private:
    Clock clock_;
    std::vector<std::shared_ptr<AnalyticsSink>> sinks_;
};

}  // namespace engine
