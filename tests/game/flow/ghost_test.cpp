// The ghost of the best run: its file format, what replaces a stored best, and the ghost running the stored
// path in step with the level clock.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "../../engine/support/TempDir.h"
#include "engine/core/Errors.h"
#include "game/flow/GhostTrack.h"
#include "../../support/SourceDir.h"

namespace {

namespace fs = std::filesystem;
using game::GhostSample;
using game::GhostTrack;

// GhostTrack is tested first on its own: a round trip through a file, blending, and texts it must
// refuse. The later tests run the game as a separate process on a recorded win, then read its JSON
// summary and the files left in a temporary data folder. Runs that share a folder build on each
// other, since the second finds the ghost stored by the first. This header is complete and valid,
// so a case that appends a bad sample line fails for that line alone.
const std::string kHeader = "platformer-ghost 1\nlevel level1\ntime 12.5\nsheet player\n";

TEST(GhostTrack, SavesAndLoadsTheSamePath) {
    engine::test::TempDir dir;
    GhostTrack track;
    track.level = "level1";
    track.finishTime = 12.5f;
    track.sheet = "player";
    track.samples = {{0.1f, 4.5f, 6, false, 3}, {0.2f, 4.75f, 6.25f, true, 4}};
    // The temporary folder starts without a "ghosts" folder, so saving has to create it.
    ASSERT_TRUE(track.Save(dir / "ghosts" / "level1.ghost"));
    const auto back = GhostTrack::Load(dir / "ghosts" / "level1.ghost");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, "level1");
    EXPECT_FLOAT_EQ(back->finishTime, 12.5f);
    ASSERT_EQ(back->samples.size(), 2u);
    EXPECT_TRUE(back->samples[1].flipX);
    EXPECT_EQ(back->samples[1].frame, 4);
    // A finished save leaves no partial file beside the real one.
    EXPECT_FALSE(fs::exists(dir / "ghosts" / "level1.ghost.part"));
}

TEST(GhostTrack, BlendsBetweenSamplesAndHoldsTheEnds) {
    GhostTrack track;
    track.samples = {{1, 0, 0, false, 1}, {2, 10, 4, false, 2}};
    // Before the first sample there is no position to give, so the result is empty; past the last
    // one the final position is held, as the check at 9 shows.
    EXPECT_FALSE(track.At(0.5f));
    // Half way between the clocks 1 and 2, so x is half of 10 and y half of 4.
    EXPECT_FLOAT_EQ(track.At(1.5f)->x, 5);
    EXPECT_FLOAT_EQ(track.At(1.5f)->y, 2);
    EXPECT_FLOAT_EQ(track.At(9)->x, 10);
}

struct BadGhost {
    const char* name;
    std::string text;
    const char* message;
};

class GhostRefused : public ::testing::TestWithParam<BadGhost> {};

TEST_P(GhostRefused, NamesTheFileAndLine) {
    try {
        GhostTrack::Parse(GetParam().text, "best.ghost");
        FAIL() << "accepted";
    } catch (const engine::LoadError& e) {
        // The colon belongs to the match: the place within the text has to follow the file name.
        EXPECT_NE(std::string(e.what()).find("best.ghost:"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// 1e30 still fits a float, yet it is refused with the same message as NaN, so the check also
// limits the size of a coordinate. "OutOfOrder" has two samples that are valid by themselves, and
// only the step from 0.2 back to 0.1 is wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, GhostRefused,
    ::testing::Values(BadGhost{"Empty", "", "empty"}, BadGhost{"NotAGhost", "platformer-replay 1\n", "not a ghost"},
                      BadGhost{"NoSamples", kHeader, "no samples"},
                      BadGhost{"NaN", kHeader + "0.1 nan 2 0 1\n", "finite"},
                      BadGhost{"Huge", kHeader + "0.1 1e30 2 0 1\n", "finite"},
                      BadGhost{"BadFacing", kHeader + "0.1 1 2 7 1\n", "facing"},
                      BadGhost{"NegativeFrame", kHeader + "0.1 1 2 0 -3\n", "frame"},
                      BadGhost{"OutOfOrder", kHeader + "0.2 1 2 0 1\n0.1 1 2 0 1\n", "clock order"},
                      BadGhost{"NoTime", "platformer-ghost 1\nlevel level1\n0.1 1 2 0 1\n", "time"}),
    [](const auto& test) { return std::string(test.param.name); });

// The game itself, headless, on level 1's winning replay, with a data folder of its own.
std::string PlayLevel1(const fs::path& data, const std::string& extra = "") {
    const fs::path replay = fs::path(testing_support::SourceDir()) / "assets" / "replays" / "level1.replay";
    // The dummy drivers let the game run on a machine without screen or sound. Error output is
    // dropped, because the callers parse what is printed as one JSON document.
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null " +
                                testing_support::GameBinary() + " --headless --data-dir " + data.string() +
                                " --replay " + replay.string() + " " + extra + " 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    // Waits for the game to end, so the ghost and trace files are finished before a caller opens
    // them.
    pclose(pipe);
    return out;
}

struct StoredBest {
    const char* name;
    float storedTime;  // 0: no ghost stored yet
    bool replaced;
};

class GhostAfterAWin : public ::testing::TestWithParam<StoredBest> {};

TEST_P(GhostAfterAWin, OnlyABetterTimeReplacesTheStoredBest) {
    engine::test::TempDir dir;
    const fs::path data = dir.Path() / "data";
    const fs::path ghost = GhostTrack::FileFor(data, "level1");
    if (GetParam().storedTime > 0) {
        GhostTrack stored;
        stored.level = "level1";
        stored.finishTime = GetParam().storedTime;
        stored.sheet = "player";
        // A single sample, so the count of over 100 checked below can only come from the new run.
        stored.samples = {{0.1f, 1, 1, false, 0}};
        ASSERT_TRUE(stored.Save(ghost));
    }
    const auto summary = nlohmann::json::parse(PlayLevel1(data));
    // The checks that follow are about a win, so a replay that no longer wins stops the test here.
    ASSERT_EQ(summary["result"], "won");
    const auto kept = GhostTrack::Load(ghost);
    ASSERT_TRUE(kept);
    if (GetParam().replaced) {
        // Compared with the clock the game itself reports and not with a fixed number, so a new
        // recording of the level does not break the test.
        EXPECT_NEAR(kept->finishTime, summary["levelClock"].get<float>(), 1e-3);
        EXPECT_GT(kept->samples.size(), 100u);
        EXPECT_EQ(kept->sheet, "player");
        ASSERT_TRUE(fs::exists(GhostTrack::ReplayFileFor(data, "level1")));
        std::ifstream input(GhostTrack::ReplayFileFor(data, "level1"));
        std::string first;
        std::getline(input, first);
        EXPECT_EQ(first, "platformer-replay 1");
    } else {
        // The stored time of 1 has to come back unchanged. No replay may appear either, as the
        // test stored only a ghost and the slower run must not add one.
        EXPECT_FLOAT_EQ(kept->finishTime, GetParam().storedTime);
        EXPECT_FALSE(fs::exists(GhostTrack::ReplayFileFor(data, "level1")));
    }
    EXPECT_FALSE(fs::exists(GhostTrack::ReplayFileFor(data, "level1").string() + ".part"));
}

// 9999 seconds is slower than the replay's run and 1 second is faster, so the two cases stay on
// their sides of the comparison without knowing its exact time.
INSTANTIATE_TEST_SUITE_P(Cases, GhostAfterAWin,
                         ::testing::Values(StoredBest{"NoneYet", 0, true}, StoredBest{"SlowerStored", 9999, true},
                                           StoredBest{"FasterStored", 1, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The same run played again beside its own ghost: the ghost stands where the hero stands, frame by frame.
TEST(GhostRun, FollowsTheRecordedPathInStepWithTheClock) {
    engine::test::TempDir dir;
    const fs::path data = dir.Path() / "data";
    // This run leaves its ghost in the data folder. The next one must use the same folder, or
    // there would be no ghost to follow.
    ASSERT_EQ(nlohmann::json::parse(PlayLevel1(data))["result"], "won");
    const fs::path trace = dir.Path() / "trace.jsonl";
    PlayLevel1(data, "--trace " + trace.string() + " --trace-tag Ghost");

    std::ifstream lines(trace);
    int compared = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto frame = nlohmann::json::parse(line);
        const nlohmann::json* hero = nullptr;
        const nlohmann::json* ghost = nullptr;
        for (const auto& o : frame["objects"]) {
            // The first object tagged Player is taken as the hero. Both pointers lead into this
            // line's JSON and are good only until the next line is read.
            if (o["tag"] == "Player" && !hero) hero = &o;
            if (o["tag"] == "Ghost") ghost = &o;
        }
        // The first 60 frames are left out, as are frames in which either of the two is absent.
        if (!hero || !ghost || frame["frame"].get<int>() < 60) continue;
        EXPECT_NEAR((*ghost)["x"].get<float>(), (*hero)["x"].get<float>(), 0.05) << "frame " << frame["frame"];
        EXPECT_NEAR((*ghost)["y"].get<float>(), (*hero)["y"].get<float>(), 0.05) << "frame " << frame["frame"];
        ++compared;
        // One mismatch is enough: a ghost that has drifted off would otherwise report a failure on
        // hundreds of frames.
        if (::testing::Test::HasFailure()) break;
    }
    // Without this a missing or empty trace would pass, since no frame would have been compared.
    EXPECT_GT(compared, 600);
}

}  // namespace
