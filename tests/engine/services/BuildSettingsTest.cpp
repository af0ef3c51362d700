/*
 * Tests reading the build settings from JSON: the shipped file, small texts written here and a
 * file that does not exist. Load and Parse return settings even when the input is bad, and report
 * what was wrong through the log. The tests therefore look at both sides: the captured lines for
 * the message and its level, and the returned values for the defaults that remain. The captured
 * log is shared, so it is cleared before each test and again for each case of the table.
 */
#include "engine/services/BuildSettings.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/LinkOpener.h"
#include "../support/TempDir.h"
#include "../../support/SourceDir.h"

namespace engine {
namespace {

class BuildSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
};

TEST_F(BuildSettingsTest, TheShippedFileIsCompleteAndClean) {
    // Read from the source tree, so a mistake made while editing the shipped settings fails here.
    const BuildSettings settings = BuildSettings::Load(std::filesystem::path(testing_support::SourceDir()) / "assets" /
                                                       BuildSettings::kFileName);
    // Warnings count too: a misspelt key gives only a warning and would otherwise slip through.
    EXPECT_EQ(Log::Count(LogLevel::Error) + Log::Count(LogLevel::Warning), 0);
    EXPECT_TRUE(LinkOpener::IsWebAddress(settings.storeUrl));
    EXPECT_TRUE(LinkOpener::IsWebAddress(settings.socialUrl));
    EXPECT_EQ(settings.Links().size(), 2u);
    EXPECT_EQ(settings.ads.provider, "local");
    EXPECT_FALSE(settings.ads.rewardedReviveUnitId.empty());
    EXPECT_FALSE(settings.ads.rewardedWheelUnitId.empty());
    // The two placements need their own units; one identifier copied to both would fail.
    EXPECT_NE(settings.ads.rewardedReviveUnitId, settings.ads.rewardedWheelUnitId);
    EXPECT_FLOAT_EQ(settings.ads.loadDelaySeconds, 1.0f);
    EXPECT_FLOAT_EQ(settings.ads.countdownSeconds, 5.0f);
}

TEST_F(BuildSettingsTest, IntegerSecondsAreAccepted) {
    // The seconds are written as whole JSON numbers, and 0 is also the lower end of the allowed
    // range. The provider is left out without any complaint, so it is optional.
    const BuildSettings settings = BuildSettings::Parse(
        R"({"storeUrl": "https://a.example/s", "socialUrl": "http://b.example",
            "ads": {"rewardedReviveUnitId": "r", "rewardedWheelUnitId": "w", "loadDelaySeconds": 0, "countdownSeconds": 2}})",
        "config.json");
    EXPECT_EQ(Log::Count(LogLevel::Error) + Log::Count(LogLevel::Warning), 0);
    EXPECT_FLOAT_EQ(settings.ads.loadDelaySeconds, 0.0f);
    EXPECT_FLOAT_EQ(settings.ads.countdownSeconds, 2.0f);
    EXPECT_EQ(settings.ads.rewardedReviveUnitId, "r");
}

// Each bad file gives an error naming the file and the key, and the key keeps its default.
TEST_F(BuildSettingsTest, ProblemsNameTheFileAndTheKey) {
    // These two fragments have no outer braces, so each case below can wrap them and spoil exactly
    // one thing.
    const std::string good = R"("storeUrl": "https://s.example", "socialUrl": "https://t.example")";
    const std::string goodAds = R"("rewardedReviveUnitId": "r", "rewardedWheelUnitId": "w")";
    struct Case {
        std::string text;
        std::string mentions;  // in the error line, after the file name
        // Cases that expect a warning say so; the others rely on this default.
        LogLevel level = LogLevel::Error;
    };
    // The first text breaks on its second line, which the message has to say. The case with the
    // javascript address needs the raw string delimiter j, because its text contains a bracket
    // followed by a quote, which would end a plain raw string early.
    const std::vector<Case> cases = {
        {"{\"storeUrl\": \"https://s.example\",\n \"ads\": {,}}", "line 2, column"},
        {"[1, 2]", "must hold a JSON object"},
        {"{" + good + "}", "\"ads\" is missing"},
        {"{" + good + R"(, "ads": 5})", "\"ads\" must be an object, found number"},
        {"{" + good + R"(, "ads": {"rewardedWheelUnitId": "w"}})", "\"ads.rewardedReviveUnitId\" is missing"},
        {"{" + good + R"(, "ads": {"rewardedReviveUnitId": 7, "rewardedWheelUnitId": "w"}})",
         "\"ads.rewardedReviveUnitId\" must be a string, found number"},
        {"{" + good + R"(, "ads": {"rewardedReviveUnitId": "r", "rewardedWheelUnitId": ""}})",
         "\"ads.rewardedWheelUnitId\" is empty"},
        {"{" + good + ", \"ads\": {" + goodAds + R"(, "loadDelaySeconds": "1"}})",
         "\"ads.loadDelaySeconds\" must be a number of seconds, found string"},
        {"{" + good + ", \"ads\": {" + goodAds + R"(, "countdownSeconds": -5}})",
         "\"ads.countdownSeconds\" must be between 0 and 600"},
        {"{" + good + ", \"ads\": {" + goodAds + R"(, "provider": "admob"}})", "\"ads.provider\" names the unknown provider"},
        {R"j({"storeUrl": "javascript:alert(1)", "socialUrl": "https://t.example", "ads": {)j" + goodAds + "}}",
         "\"storeUrl\" must be an http:// or https:// address"},
        {R"({"storeUrl": "https://s.example", "ads": {)" + goodAds + "}}", "\"socialUrl\" is missing", LogLevel::Warning},
        {"{" + good + ", \"ads\": {" + goodAds + R"(, "countdownSecs": 3}})", "\"ads.countdownSecs\" is not a known setting",
         LogLevel::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, a line left by an earlier case could satisfy the search below.
        Log::ClearCapture();
        const BuildSettings settings = BuildSettings::Parse(c.text, "assets/config.json");
        // One matching line is enough and others may appear beside it. Searching backwards from
        // position 0 can match only at the start, so the file name must open the line, while the
        // expected words may stand anywhere in it.
        bool found = false;
        for (const LogLine& line : Log::Captured())
            found |= line.level == c.level && line.text.rfind("assets/config.json: ", 0) == 0 &&
                     line.text.find(c.mentions) != std::string::npos;
        EXPECT_TRUE(found) << "no line with: " << c.mentions;
        // These hold for every case, including those that give the key a bad value: -5 for the
        // countdown leaves 5, the text "1" for the delay leaves 1, and the unknown provider leaves
        // "local".
        EXPECT_EQ(settings.ads.provider, "local");
        EXPECT_FLOAT_EQ(settings.ads.loadDelaySeconds, 1.0f);
        EXPECT_FLOAT_EQ(settings.ads.countdownSeconds, 5.0f);
        // A rejected address must not reach the links. The list may be shorter than two, so only
        // what it holds is checked.
        for (const std::string& link : settings.Links()) EXPECT_TRUE(LinkOpener::IsWebAddress(link));
    }
}

TEST_F(BuildSettingsTest, AMissingFileIsAnErrorNamingIt) {
    test::TempDir dir;
    // Only the path is made; no file is ever written there.
    const auto file = dir / "config.json";
    const BuildSettings settings = BuildSettings::Load(file);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
    EXPECT_TRUE(Log::Contains(file.string() + ": cannot be read"));
    // Addresses and unit identifiers have no built-in default, so they stay empty when nothing
    // could be read.
    EXPECT_TRUE(settings.Links().empty());
    EXPECT_TRUE(settings.ads.rewardedReviveUnitId.empty());
}

}  // namespace
}  // namespace engine
