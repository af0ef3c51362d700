/*
 * Stamps named events with the current clock and hands each to the plugged-in sinks in turn.
 * CustomEvent reads the clock and passes on to CustomEventAt, which refuses an empty name, builds
 * one event and gives that same object to each sink. The ToJson functions and ToJsonText are
 * helpers for a sink that wants text; sending an event does not call them.
 */
#include "engine/services/Analytics.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A float widened to double prints as 0.10000000149011612; going through its shortest decimal form keeps 0.1.
nlohmann::ordered_json FloatJson(float value) {
    // NaN becomes null here as well as the infinities.
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    // One byte is held back because to_chars writes no terminator and strtod needs one.
    const auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace

nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        const std::string& name = key;  // clang 14 cannot capture a structured binding in a lambda
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>) out[name] = FloatJson(v);
                else out[name] = v;
            },
            value);
    }
    return out;
}

nlohmann::ordered_json ToJson(const AnalyticsEvent& event) {
    nlohmann::ordered_json out;
    out["time"] = event.time;
    out["name"] = event.name;
    out["parameters"] = ToJson(event.parameters);
    return out;
}

std::string ToJsonText(const nlohmann::ordered_json& json) {
    // The -1 keeps the text on one line; the replace handler writes U+FFFD for bad UTF-8, where
    // the default one throws.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Analytics::Analytics() : clock_(&Analytics::WallSeconds) {}

// An empty function brings the wall clock back, so clock_ can be called without a check.
void Analytics::SetClock(Clock clock) { clock_ = clock ? std::move(clock) : Clock(&Analytics::WallSeconds); }

void Analytics::AddSink(std::shared_ptr<AnalyticsSink> sink) {
    if (sink) sinks_.push_back(std::move(sink));
}

void Analytics::RemoveSink(const AnalyticsSink* sink) {
    // Matches by address and drops every entry for that sink if it was added twice.
    std::erase_if(sinks_, [sink](const auto& s) { return s.get() == sink; });
}

void Analytics::CustomEvent(std::string_view name, AnalyticsParameters parameters) {
    CustomEventAt(clock_(), name, std::move(parameters));
}

void Analytics::CustomEventAt(double time, std::string_view name, AnalyticsParameters parameters) {
    if (name.empty()) {
        Log::Warning("analytics: dropped an event without a name");
        return;
    }
    const AnalyticsEvent event{time, std::string(name), std::move(parameters)};
    // A copy, so that a sink may add or remove sinks while it records.
    const auto sinks = sinks_;
    for (const auto& sink : sinks) {
        // Caught inside the loop, so one sink's exception does not keep the event from the later
        // sinks.
        try {
            sink->Record(event);
        } catch (const std::exception& e) {
            Log::Error("analytics: a sink failed to record \"" + event.name + "\": " + e.what());
        }
    }
}

double Analytics::WallSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
