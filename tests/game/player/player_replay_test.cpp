// A tiny replay in the test level, played by the executable headless: the trace shows the player standing,
// speeding up to the run speed, taking off at the jump speed, rising under gravity, landing back on the
// ground and coming to rest.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include "../../support/SourceDir.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kGravityStep = 27.5f * kFrame;

struct Frame {
    int frame;
    float x, y, vx, vy;
    bool below, above, wallSliding;
};

class PlayerReplay : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("player_replay_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the replay; returns the summary printed on stdout and fills `frames` from the trace.
    nlohmann::json Play(const std::string& replay) {
        const std::string trace = (dir / "trace.jsonl").string();
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null " +
                                    testing_support::GameBinary() + " --headless --data-dir " + dir.string() +
                                    " --replay " + replay + " --trace " + trace + " 2>/dev/null";
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        std::array<char, 4096> buffer{};
        while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
        status = pclose(pipe);
        std::ifstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json j = nlohmann::json::parse(line);
            for (const nlohmann::json& o : j["objects"])
                if (o["tag"] == "Player")
                    frames.push_back({j["frame"], o["x"], o["y"], o["vx"], o["vy"], o["below"], o["above"],
                                      o["wallSliding"]});
        }
        return out.empty() ? nlohmann::json() : nlohmann::json::parse(out);
    }

    std::filesystem::path dir;
    std::vector<Frame> frames;
    int status = -1;
};

TEST_F(PlayerReplay, RunRightAndJumpInTheTestLevel) {
    const nlohmann::json summary = Play(std::string(PLATFORMER_FIXTURES) + "/player/run_and_jump.replay");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(summary["errors"], 0);
    EXPECT_EQ(summary["player"]["isDead"], false);
    ASSERT_EQ(frames.size(), 112u) << "one line a frame up to one frame after the replay's last";

    // Standing at the start point until the first input.
    const Frame start = frames[0];
    EXPECT_TRUE(start.below);
    for (int f = 0; f < 10; ++f) {
        EXPECT_EQ(frames[f].x, start.x) << f;
        EXPECT_EQ(frames[f].vx, 0) << f;
    }
    // Speeding up smoothly to 6 on the ground.
    for (int f = 11; f < 40; ++f) {
        EXPECT_GT(frames[f].vx, frames[f - 1].vx) << f;
        EXPECT_TRUE(frames[f].below) << f;
        EXPECT_NEAR(frames[f].y, start.y, 1e-4) << f;
    }
    EXPECT_NEAR(frames[39].vx, 6, 0.01);

    // Take-off at 11 on frame 40, then one gravity step a frame until the top or a ceiling.
    EXPECT_FALSE(frames[40].below);
    EXPECT_NEAR(frames[40].vy, 11 - kGravityStep, 1e-3);
    int f = 41;
    for (; f < 64 && !frames[f].above; ++f) {
        EXPECT_NEAR(frames[f].vy, frames[f - 1].vy - kGravityStep, 1e-3) << f;
        EXPECT_GT(frames[f].y, frames[f - 1].y - 1e-4) << f;
        EXPECT_NEAR(frames[f].vx, 6, 0.01) << "full speed in the air too, frame " << f;
    }
    if (frames[f].above) {
        EXPECT_FLOAT_EQ(frames[f].vy, 0.5f) << "a ceiling bump at frame " << f;
    }
    float peak = 0;
    for (const Frame& fr : frames) peak = std::max(peak, fr.y - start.y);
    EXPECT_GT(peak, 1.5f);
    EXPECT_LT(peak, 2.12f) << "never above a full jump";

    // Down again on the ground, the direction let go at frame 70, and at rest by the end.
    int landed = -1;
    for (int g = 41; g < static_cast<int>(frames.size()); ++g)
        if (frames[g].below) {
            landed = g;
            break;
        }
    ASSERT_GT(landed, 0);
    EXPECT_NEAR(frames[landed].y, start.y, 1e-3);
    EXPECT_LT(frames.back().vx, 0.01f);
    EXPECT_GT(frames.back().x, start.x + 5);
    for (const Frame& fr : frames) EXPECT_FALSE(fr.wallSliding) << fr.frame;
    EXPECT_NEAR(summary["player"]["x"].get<float>(), frames.back().x, 1e-4);
}

}  // namespace
