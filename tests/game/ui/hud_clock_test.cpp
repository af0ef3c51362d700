// The level clock on the HUD: seconds, or milliseconds with the "AccurateTime" setting taken when the HUD is
// created, truncated rather than rounded, with three-digit minutes from 100 minutes on.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "game/flow/SaveKeys.h"

namespace {

using game::UIManager;

// One time with the text expected in each format, plain seconds and milliseconds. The name becomes
// the test's suffix, so it has to be unique and made of letters, digits or underscores.
struct ClockCase {
    const char* name;
    float time;
    const char* plain;
    const char* accurate;
};

class ClockText : public ::testing::TestWithParam<ClockCase> {};

// FormatTime is static and gets the format as an argument, so these cases need no level and no
// stored setting.
TEST_P(ClockText, MinutesSecondsAndMilliseconds) {
    const ClockCase& c = GetParam();
    EXPECT_EQ(UIManager::FormatTime(c.time, false), c.plain);
    EXPECT_EQ(UIManager::FormatTime(c.time, true), c.accurate);
}

// The values sit where rounding or a wrap would show. 59.9999 s rounded to milliseconds would read
// 01:00.000, but the text has to stay at 00:59.999. Minutes never turn into hours: 3600 s is
// 60:00, and 6000 s simply takes a third digit, 100:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockText,
    ::testing::Values(ClockCase{"Zero", 0, "00:00", "00:00.000"},
                      ClockCase{"JustUnderAMinute", 59.9999f, "00:59", "00:59.999"},
                      ClockCase{"OneMinuteFive", 65.4f, "01:05", "01:05.400"},
                      ClockCase{"HalfASecond", 0.5f, "00:00", "00:00.500"},
                      ClockCase{"AnHour", 3600, "60:00", "60:00.000"},
                      ClockCase{"JustUnderAHundredMinutes", 5999.5f, "99:59", "99:59.500"},
                      ClockCase{"AHundredMinutes", 6000, "100:00", "100:00.000"}),
    [](const auto& test) { return std::string(test.param.name); });

class Clock : public hud_testing::HudLevel {};

// Each pass stores the setting before LoadLevel, because the HUD reads it once at creation. The
// second pass therefore needs the new HUD that a second load brings.
TEST_F(Clock, TheLevelsClockUsesTheSettingTakenWhenTheHudWasCreated) {
    for (int accurate : {0, 1}) {
        SCOPED_TRACE(accurate);
        store().SetInt(game::keys::kAccurateTime, accurate);
        LoadLevel();
        ASSERT_TRUE(UIManager::instance);
        EXPECT_EQ(hud().accurateTime(), accurate == 1);
        EXPECT_EQ(TextOf("Clock Text"), accurate ? "00:00.000" : "00:00");

        // Changing the setting in play leaves the running clock's format alone.
        store().SetInt(game::keys::kAccurateTime, 1 - accurate);
        // 65.4 s is one minute and 5.4 s. The stored setting is the opposite one by now, so a HUD
        // that read it on every update would show the wrong format here.
        UIManager::UpdateTimeUI(65.4f);
        EXPECT_EQ(TextOf("Clock Text"), accurate ? "01:05.400" : "01:05");
    }
}

// The second before the input must not count: with it the clock would have reached 3.5 s and read
// 00:03. Running 2.5 s rather than a whole number keeps the expected 00:02 half a second away from
// either neighbour, so a frame more or less cannot change it.
TEST_F(Clock, TheLevelManagerRunsTheClockFromTheFirstInput) {
    LoadLevel();
    Seconds(1);
    EXPECT_EQ(TextOf("Clock Text"), "00:00") << "no input yet";
    game::PlayerInput::AnyKeyDown = true;
    Seconds(2.5f);
    EXPECT_EQ(TextOf("Clock Text"), "00:02");
}

// Without the setting the label keeps the scene's text until the first update; with it, it reads zero at once.
TEST_F(Clock, AHudBuiltWithoutTheSettingKeepsTheScenesTextUntilTheFirstUpdate) {
    for (int accurate : {0, 1}) {
        SCOPED_TRACE(accurate);
        store().SetInt(game::keys::kAccurateTime, accurate);
        // The batch spans creation and wiring, so timeText is already set by the time EndBatch
        // closes it. The label is checked straight afterwards, with no frame run in between.
        world.BeginBatch();
        engine::GameObject* label = world.CreateObject("Clock label");
        auto* text = label->AddComponent<engine::UIText>();
        text->text = "--:--";
        auto* manager = world.CreateObject("HUD")->AddComponent<UIManager>();
        manager->timeText = text;
        world.EndBatch();
        EXPECT_EQ(text->DisplayedText(), accurate ? "00:00.000" : "--:--");
        // Both objects go before the next pass, which needs a HUD created under the other setting
        // and a label with its placeholder text again.
        world.Destroy(manager->gameObject());
        world.Destroy(label);
        Frames();
    }
}

// The static calls can come from game code in a scene that has no HUD. Each one has to return
// quietly when there is no instance, without a crash and without an error in the log.
TEST_F(Clock, WithoutAHudTheCountersDoNothing) {
    ASSERT_FALSE(UIManager::instance);
    UIManager::UpdateTimeUI(12);
    UIManager::UpdateOrbUI(1, 2);
    UIManager::UpdateKeyUI(3);
    UIManager::UpdateHeathUI(1, 3);
    UIManager::ShowAlert();
    UIManager::ShowLoseMenu();
    UIManager::HideLoseMenu();
    UIManager::ShowLevelCompleteInfo(10, true, "S");
    UIManager::ShowRateGameWindow();
    UIManager::UpdateAbilityButtons();
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(Clock, OrbAndKeyCounters) {
    LoadLevel();
    struct Case {
        int collected, total, keys;
        const char* orbs;
        const char* keyText;
    };
    // The counters are plain numbers without padding. A level with no orbs reads 0/0, and 12/12
    // with 10 keys covers two digits.
    for (const Case c : {Case{0, 0, 0, "0/0", "0"}, Case{3, 7, 1, "3/7", "1"}, Case{12, 12, 10, "12/12", "10"}}) {
        UIManager::UpdateOrbUI(c.collected, c.total);
        UIManager::UpdateKeyUI(c.keys);
        EXPECT_EQ(TextOf("Orbs Text"), c.orbs);
        EXPECT_EQ(TextOf("Keys Text"), c.keyText);
    }
}

// The results' target line for target times 30, 45 and 60 s.
struct TargetCase {
    const char* name;
    float time;
    const char* rank;
    const char* line;
};

class TargetLine : public ::testing::TestWithParam<TargetCase> {};

// A run that earned S is shown the S target alone. Any lower rank is shown the target one step up,
// so C names B's 60 s and not S's 30 s.
TEST_P(TargetLine, NamesTheNextBetterRanksTimeAndTheGainItNeeds) {
    const TargetCase& c = GetParam();
    EXPECT_EQ(UIManager::TargetTimeText(c.time, c.rank, 30, 45, 60), c.line);
}

// The gain is the smallest whole tenth that brings the time below the target plus one second. For
// 40.53 s against 30 s, 9.53 s would only reach 31, so the line says 9.6. At exactly 31.0 s a gain
// of zero is not enough, hence 0.1; 125.25 s against 60 s needs more than 64.25, hence 64.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetLine,
    ::testing::Values(TargetCase{"SWon", 29.5f, "S", "Target time S: 00:30"},
                      TargetCase{"AFarFromS", 40.53f, "A", "Target time S: 00:30 (9.6 s faster)"},
                      TargetCase{"AJustOverS", 31.0f, "A", "Target time S: 00:30 (0.1 s faster)"},
                      TargetCase{"BToA", 50.0f, "B", "Target time A: 00:45 (4.1 s faster)"},
                      TargetCase{"CToB", 125.25f, "C", "Target time B: 01:00 (64.3 s faster)"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
