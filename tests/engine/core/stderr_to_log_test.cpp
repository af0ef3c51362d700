// What libraries print on stderr while a StderrToLog lives goes to the log file's lines, not to stderr.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StderrToLog.h"
#include "../support/TempDir.h"

namespace engine {
namespace {

TEST(StderrToLog, LibraryLinesGoToTheLogFileAndStderrComesBack) {
    test::TempDir dir;
    const std::string realStderr = (dir / "stderr.txt").string();
    // Stand in for the terminal: stderr goes to a file for the length of the test.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int terminal = ::open(realStderr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(terminal, 0);
    ::dup2(terminal, STDERR_FILENO);
    ::close(terminal);
    std::vector<LogLine> sunk;
    Log::ClearCapture();
    Log::SetSink([&](const LogLine& line) { sunk.push_back(line); });
    {
        StderrToLog quiet("sound");
        std::fprintf(stderr, "ALSA lib pcm.c: Unknown PCM default\n");
        const char raw[] = "AL lib: (EE) no device\npartial line";
        (void)!::write(STDERR_FILENO, raw, sizeof raw - 1);
    }
    std::fprintf(stderr, "after\n");
    std::fflush(stderr);
    Log::SetSink(nullptr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);

    std::ifstream in(realStderr);
    const std::string shown{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(shown, "after\n") << "only what came after reaches stderr";
    ASSERT_EQ(sunk.size(), 3u);
    EXPECT_EQ(sunk[0].text, "sound: ALSA lib pcm.c: Unknown PCM default");
    EXPECT_EQ(sunk[1].text, "sound: AL lib: (EE) no device");
    EXPECT_EQ(sunk[2].text, "sound: partial line");
    EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace engine
