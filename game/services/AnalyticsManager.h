#pragma once
// The game's analytics events: each operation sends one custom event to the analytics service (when there is
// one) and writes a log line.
#include <string>

namespace game {

class AnalyticsManager {
public:
    static void ReportLevelComplete(int level, int gems);
    static void ReportPlayerDead(int level);
    static void ReportGiveAward(int count);
    static void ReportBuy(const std::string& item);
    static void ReportPressedRate();
    static void ReportPressedLater();
    static void ReportPressedHome(int level);
    // Nothing is sent for these two.
    static void ReportSpiritFound(int level);
    static void ReportWatchAdContinue(int level);
};

}  // namespace game
