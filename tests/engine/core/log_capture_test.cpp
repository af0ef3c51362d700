// The log's capture keeps only the newest lines, so a long session's memory stays flat, while its counts
// (the end-of-run summary's errors) still see every line.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(LogCapture, KeepsTheNewestLinesAndCountsThemAll) {
    Log::SetEcho(false);
    Log::ClearCapture();
    const size_t extra = 25;
    for (size_t i = 0; i < Log::kMaxCapturedLines + extra; ++i) Log::Warning("line " + std::to_string(i));
    Log::Error("the last");
    EXPECT_EQ(Log::Captured().size(), Log::kMaxCapturedLines);
    EXPECT_EQ(Log::Captured().front().text, "line " + std::to_string(extra + 1));
    EXPECT_EQ(Log::Captured().back().text, "the last");
    EXPECT_EQ(Log::Count(LogLevel::Warning), static_cast<int>(Log::kMaxCapturedLines + extra));
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
    EXPECT_EQ(Log::Captured().front().level, LogLevel::Warning);
    Log::ClearCapture();
    EXPECT_TRUE(Log::Captured().empty());
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
