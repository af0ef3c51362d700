/*
 * Sends the game's analytics events. The reporting methods keep no state and can be called in any
 * order: each one with a body builds an event name, a short parameter list and a log line, then
 * hands all three to one file-local helper that does the sending and the logging.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace game {

namespace {
void Send(const std::string& name, engine::AnalyticsParameters parameters, const std::string& logLine) {
    // Without an analytics service the event is dropped, but the log line below is still written.
    if (engine::Analytics* analytics = engine::Services::analytics()) analytics->CustomEvent(name, std::move(parameters));
    engine::Log::Info(logLine);
}
}  // namespace

void AnalyticsManager::ReportLevelComplete(int level, int gems) {
    // The level goes into the event name and only the gems are a parameter: level 3 with 12 gems
    // sends "level_cleared_3" with a gem count of 12.
    Send("level_cleared_" + std::to_string(level), {{"gem count", gems}},
         "level_cleared with " + std::to_string(gems) + " gems.");
}

void AnalyticsManager::ReportPlayerDead(int level) { Send("player_dead", {{"level_number", level}}, "player_dead"); }

void AnalyticsManager::ReportGiveAward(int count) { Send("award_given", {{"gem count", count}}, "analytics. +gems"); }

void AnalyticsManager::ReportBuy(const std::string& item) {
    Send("player_bought_ability", {{"item", item}}, "send buy report");
}

void AnalyticsManager::ReportPressedRate() { Send("rate_button", {}, "rate_button"); }

void AnalyticsManager::ReportPressedLater() { Send("rate_later_button", {}, "rate_later_button"); }

void AnalyticsManager::ReportPressedHome(int level) {
    Send("home_button", {{"level_number", level}}, "home_button, level: " + std::to_string(level));
}

void AnalyticsManager::ReportSpiritFound(int /*level*/) {}
void AnalyticsManager::ReportWatchAdContinue(int /*level*/) {}

}  // namespace game
