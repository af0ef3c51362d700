// A replay watched in a window does not close when its input runs out: it stays on what the run led to (the
// results, the lose menu, or here the level itself) until the player leaves. Needs a display, so it runs under Xvfb where xvfb-run is installed
// (CI installs it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../engine/support/TempDir.h"
#include "engine/input/Replay.h"
#include "../support/SourceDir.h"

namespace {

namespace fs = std::filesystem;

TEST(WindowReplay, KeepsRunningPastTheLastRecordedFrame) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    engine::test::TempDir dir;
    const fs::path replay = dir / "short.replay";
    engine::test::WriteFile(replay, "platformer-replay 1\nscene level1\nseed 0\n0 Horizontal 1\n40 Horizontal 0\n");
    const int last = engine::Replay::Load(replay.string()).LastFrame();
    const fs::path trace = dir / "trace.jsonl";
    const int frames = last + 90;  // a second and a half past the end of the recorded input (60 frames a second)
    const std::string command = "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1280x720x24' " +
                                testing_support::GameBinary() + " --replay " + replay.string() + " --frames " +
                                std::to_string(frames) + " --data-dir " + (dir / "data").string() + " --trace " +
                                trace.string() + " >" + (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << engine::test::ReadFile(dir / "out.txt");

    std::ifstream lines(trace);
    int count = 0;
    nlohmann::json lastLine;
    for (std::string line; std::getline(lines, line); ++count) lastLine = nlohmann::json::parse(line);
    EXPECT_EQ(count, frames) << "the window closed when the replay ran out";
    EXPECT_EQ(lastLine.value("frame", -1), frames - 1);
}

}  // namespace
