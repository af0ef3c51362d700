// The analytics events: names, parameters and log lines.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/services/AnalyticsManager.h"

namespace {

using game::AnalyticsManager;

// Keeps a copy of each event in arrival order, so a test can inspect what was sent after the
// report call has returned.
struct Capture : engine::AnalyticsSink {
    std::vector<engine::AnalyticsEvent> events;
    void Record(const engine::AnalyticsEvent& e) override { events.push_back(e); }
};

// One row of the table: the call to make and what it must produce. The call is stored as a
// function so that it runs inside the loop, after the captures are cleared, and not while the
// table is built.
struct EventCase {
    std::function<void()> report;
    std::string name;
    engine::AnalyticsParameters parameters;
    std::string log;
};

TEST(Analytics, EachReportSendsItsEventAndLogsItsLine) {
    // The services are shared by the whole process, so the test starts from a reset state and
    // resets again at the end to keep its sink out of later tests.
    engine::Services::Reset();
    auto analytics = std::make_shared<engine::Analytics>();
    auto capture = std::make_shared<Capture>();
    analytics->AddSink(capture);
    engine::Services::SetAnalytics(analytics);
    const EventCase cases[] = {
        {[] { AnalyticsManager::ReportLevelComplete(1, 12); }, "level_cleared_1", {{"gem count", 12}}, "level_cleared with 12 gems."},
        {[] { AnalyticsManager::ReportPlayerDead(4); }, "player_dead", {{"level_number", 4}}, "player_dead"},
        {[] { AnalyticsManager::ReportGiveAward(30); }, "award_given", {{"gem count", 30}}, "analytics. +gems"},
        {[] { AnalyticsManager::ReportBuy("doubleJump"); }, "player_bought_ability", {{"item", std::string("doubleJump")}}, "send buy report"},
        {[] { AnalyticsManager::ReportPressedRate(); }, "rate_button", {}, "rate_button"},
        {[] { AnalyticsManager::ReportPressedLater(); }, "rate_later_button", {}, "rate_later_button"},
        {[] { AnalyticsManager::ReportPressedHome(7); }, "home_button", {{"level_number", 7}}, "home_button, level: 7"},
    };
    for (const EventCase& c : cases) {
        // Clearing both captures for each row makes index 0 the row's own event and line. The size
        // checks are ASSERTs because indexing an empty vector would be undefined.
        capture->events.clear();
        engine::Log::ClearCapture();
        c.report();
        ASSERT_EQ(capture->events.size(), 1u) << c.name;
        EXPECT_EQ(capture->events[0].name, c.name);
        EXPECT_EQ(capture->events[0].parameters, c.parameters) << c.name;
        ASSERT_EQ(engine::Log::Captured().size(), 1u);
        EXPECT_EQ(engine::Log::Captured()[0].text, c.log);
    }
    // These two reports are silent: neither an event nor a log line may appear.
    capture->events.clear();
    engine::Log::ClearCapture();
    AnalyticsManager::ReportSpiritFound(2);
    AnalyticsManager::ReportWatchAdContinue(2);
    EXPECT_TRUE(capture->events.empty());
    EXPECT_TRUE(engine::Log::Captured().empty());
    engine::Services::Reset();
}

}  // namespace
