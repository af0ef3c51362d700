/*
 * Tests how analytics events travel from the hub to its sinks. CustomEvent stamps an event with
 * the hub's clock and passes it to every sink in turn; recording and throwing sinks defined here
 * show the order and the handling of failures, and the log and JSON lines sinks are checked by the
 * text they write. Problems surface as captured log lines, which are shared by the whole process,
 * so the fixture clears them before each test and the counts belong to that test alone.
 */
#include "engine/services/Analytics.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/services/JsonLinesAnalyticsSink.h"
#include "engine/services/LogAnalyticsSink.h"
#include "../support/TempDir.h"

namespace engine {
namespace {

using nlohmann::json;

// Keeps a copy of each event, so a test can inspect them after the call has returned.
struct RecordingSink : AnalyticsSink {
    void Record(const AnalyticsEvent& event) override { events.push_back(event); }
    std::vector<AnalyticsEvent> events;
};

// Throws out of Record, so the hub has to catch it for the remaining sinks to be served.
struct ThrowingSink : AnalyticsSink {
    void Record(const AnalyticsEvent&) override { throw std::runtime_error("service refused"); }
};

// Reads the file afresh on each call. A newline at the very end adds no empty entry, so the size
// is the number of records.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::istringstream in(test::ReadFile(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
};

TEST_F(AnalyticsTest, EveryEventReachesEverySinkInOrderStampedByTheClock) {
    Analytics hub;
    double gameTime = 12.5;
    // The clock captures the variable by reference: assigning gameTime below moves the hub's time.
    hub.SetClock([&] { return gameTime; });
    auto first = std::make_shared<RecordingSink>();
    auto second = std::make_shared<RecordingSink>();
    hub.AddSink(first);
    hub.AddSink(second);

    hub.CustomEvent("level_cleared_4", {{"gem count", 12}});
    gameTime = 20;
    hub.CustomEvent("rate_button");
    // An explicit time wins over the clock, which stands at 20 here.
    hub.CustomEventAt(99.0, "player_dead", {{"level_number", 3}});

    for (const auto* sink : {first.get(), second.get()}) {
        ASSERT_EQ(sink->events.size(), 3u);
        EXPECT_EQ(sink->events[0].name, "level_cleared_4");
        EXPECT_DOUBLE_EQ(sink->events[0].time, 12.5);
        // std::get throws if the value is held as another type, so this also shows that the number
        // stayed a 32-bit integer.
        EXPECT_EQ(std::get<std::int32_t>(sink->events[0].parameters.at("gem count")), 12);
        EXPECT_TRUE(sink->events[1].parameters.empty());
        EXPECT_DOUBLE_EQ(sink->events[1].time, 20.0);
        EXPECT_DOUBLE_EQ(sink->events[2].time, 99.0);
    }

    // Sinks are removed by address. The test still shares ownership of the sink, so its three
    // events can be read afterwards.
    hub.RemoveSink(first.get());
    hub.CustomEvent("home_button", {{"level_number", 2}});
    EXPECT_EQ(first->events.size(), 3u);
    EXPECT_EQ(second->events.size(), 4u);
}

TEST_F(AnalyticsTest, TheDefaultClockIsWallTime) {
    Analytics hub;
    auto sink = std::make_shared<RecordingSink>();
    hub.AddSink(sink);
    // The event's time has to lie between two readings of the wall clock, as no fixed value can be
    // expected.
    const double before = Analytics::WallSeconds();
    hub.CustomEvent("rate_later_button");
    ASSERT_EQ(sink->events.size(), 1u);
    EXPECT_GE(sink->events[0].time, before);
    EXPECT_LE(sink->events[0].time, Analytics::WallSeconds());
}

TEST_F(AnalyticsTest, AFailingSinkIsLoggedAndTheOthersStillRecord) {
    Analytics hub;
    auto after = std::make_shared<RecordingSink>();
    // The throwing sink goes in first, so the recorder behind it proves that delivery carries on.
    // The null sink is ignored, which leaves a count of 2 after three calls.
    hub.AddSink(std::make_shared<ThrowingSink>());
    hub.AddSink(nullptr);
    hub.AddSink(after);
    EXPECT_EQ(hub.SinkCount(), 2u);
    hub.CustomEvent("award_given", {{"gem count", 50}});
    EXPECT_EQ(after->events.size(), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
    EXPECT_TRUE(Log::Contains("service refused"));
}

TEST_F(AnalyticsTest, AnEventWithoutANameIsDropped) {
    Analytics hub;
    auto sink = std::make_shared<RecordingSink>();
    hub.AddSink(sink);
    // Dropped with one warning, not an exception, and no sink hears of it.
    hub.CustomEvent("");
    EXPECT_TRUE(sink->events.empty());
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
}

TEST_F(AnalyticsTest, TheLogSinkWritesOneInformationLinePerEvent) {
    Analytics hub;
    hub.AddSink(std::make_shared<LogAnalyticsSink>());
    hub.CustomEvent("player_bought_ability", {{"item", std::string("bow")}});
    hub.CustomEvent("rate_button");
    ASSERT_EQ(Log::Captured().size(), 2u);
    EXPECT_EQ(Log::Captured()[0].level, LogLevel::Info);
    EXPECT_EQ(Log::Captured()[0].text, R"(analytics event "player_bought_ability" {"item":"bow"})");
    // Without parameters the log line ends after the name, whereas the JSON form keeps an empty
    // object.
    EXPECT_EQ(Log::Captured()[1].text, R"(analytics event "rate_button")");
}

TEST_F(AnalyticsTest, ParametersKeepTheirTypesInJson) {
    const AnalyticsEvent event{3.25, "mixed", {{"count", -7}, {"ratio", 0.1f}, {"far", 1e30f}, {"item", std::string("x")},
                                                {"inf", std::numeric_limits<float>::infinity()}}};
    // The parameters come out sorted by key, not in the order given above. The float 0.1f is
    // written as 0.1, without the extra digits that widening it to double would show, and infinity
    // becomes null because JSON has no number for it.
    EXPECT_EQ(ToJsonText(ToJson(event)),
              R"({"time":3.25,"name":"mixed","parameters":{"count":-7,"far":1e+30,"inf":null,"item":"x","ratio":0.1}})");
}

TEST_F(AnalyticsTest, TheJsonLinesSinkAppendsOneFlushedObjectPerLine) {
    test::TempDir dir;
    const auto file = dir / JsonLinesAnalyticsSink::kDefaultFileName;
    {
        Analytics hub;
        hub.SetClock([] { return 1.5; });
        auto sink = std::make_shared<JsonLinesAnalyticsSink>(file);
        ASSERT_TRUE(sink->IsOpen());
        hub.AddSink(sink);
        hub.CustomEvent("level_cleared_1", {{"gem count", 12}});
        // Read while the sink is still open: each event is on disk as soon as it is sent.
        ASSERT_EQ(Lines(file).size(), 1u);
        EXPECT_EQ(Lines(file)[0], R"({"time":1.5,"name":"level_cleared_1","parameters":{"gem count":12}})");
        // The hub and its sink end with this block, before the same file is opened again below.
        hub.CustomEvent("rate_button");
    }
    {
        JsonLinesAnalyticsSink again(file);
        // Recorded straight into the sink, without a hub, so the event carries its own time.
        again.Record({2.0, "home_button", {{"level_number", 4}}});
    }
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u) << "a new sink appends";
    EXPECT_EQ(lines[1], R"({"time":1.5,"name":"rate_button","parameters":{}})");
    EXPECT_EQ(json::parse(lines[2])["parameters"]["level_number"], 4);
}

TEST_F(AnalyticsTest, AwkwardTextStaysOnOneValidLine) {
    test::TempDir dir;
    const auto file = dir / "events.jsonl";
    JsonLinesAnalyticsSink sink(file);
    // Holds what could break a line or the JSON: a newline, quotes, a backslash, a tab, a control
    // character and two bytes that are not valid UTF-8.
    const std::string awkward = "line\nbreak \"quoted\" \\ tab\t \x01 bad utf8 \xff\xfe end";
    // The text serves as name, key and value, so all three places must escape it.
    sink.Record({0.0, awkward, {{awkward, awkward}}});
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 1u);
    const json parsed = json::parse(lines[0]);
    const std::string name = parsed["name"];
    // The first 30 characters reach past the control character but stop before the invalid bytes.
    // How those are replaced is left open; finding "end" shows that the text behind them survives.
    EXPECT_EQ(name.substr(0, 30), awkward.substr(0, 30));
    EXPECT_NE(name.find("end"), std::string::npos);
    EXPECT_EQ(parsed["parameters"].size(), 1u);
}

TEST_F(AnalyticsTest, AnUnwritableFileIsAnErrorAndTheGameGoesOn) {
    test::TempDir dir;
    // The parent folder does not exist, so the file cannot be created. The constructor reports
    // this in the log and does not throw.
    const auto file = dir / "missing-folder/analytics.jsonl";
    JsonLinesAnalyticsSink sink(file);
    EXPECT_FALSE(sink.IsOpen());
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
    EXPECT_TRUE(Log::Contains(file.string()));
    // Recording into a sink that never opened must simply return.
    sink.Record({0.0, "player_dead", {}});

    // A disk that is full: the first failure is one error line, and later events are still tried.
    Log::ClearCapture();
    // On Linux this device opens normally but refuses each write as if no space were left, so the
    // failure comes from recording and not from opening.
    JsonLinesAnalyticsSink full("/dev/full");
    ASSERT_TRUE(full.IsOpen());
    full.Record({0.0, "player_dead", {}});
    full.Record({1.0, "player_dead", {}});
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
    EXPECT_TRUE(Log::Contains("/dev/full"));
}

}  // namespace
}  // namespace engine
