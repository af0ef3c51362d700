// Every shipped replay is a winning run: the executable plays it headless from an empty store and finishes the
// level with every orb and no error. And no level of the build list ships without one. Played one after another
// on a single store, as a new player goes through the chapter, they still win: what a level finds already owned
// (abilities picked up before, spirits) never breaks its run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>
#include "../support/SourceDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(testing_support::SourceDir()) / "assets";

std::vector<fs::path> FindShippedReplays() {
    std::vector<fs::path> replays;
    for (const auto& entry : fs::directory_iterator(kAssets / "replays"))
        if (entry.path().extension() == ".replay") replays.push_back(entry.path());
    std::sort(replays.begin(), replays.end());
    return replays;
}

struct PlayResult {
    int status = -1;
    nlohmann::json summary;
    std::string stderrText;
};

class ShippedReplays : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("shipped_replays_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays the replay headless with a data folder of its own, so abilities and spirits start unowned.
    PlayResult Play(const fs::path& replay) {
        const fs::path data = dir / replay.stem();
        fs::remove_all(data);
        fs::create_directories(data);
        return PlayIn(replay, data);
    }

    // Plays the replay headless on the given data folder, keeping what earlier runs stored there.
    PlayResult PlayIn(const fs::path& replay, const fs::path& data) {
        const fs::path errors = data / (replay.stem().string() + ".stderr.txt");
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null " +
                                    testing_support::GameBinary() + " --headless --data-dir " + data.string() +
                                    " --replay " + replay.string() + " 2>" + errors.string();
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        std::array<char, 4096> buffer{};
        while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
        const int raw = pclose(pipe);
        PlayResult r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.summary = nlohmann::json::parse(out, nullptr, false);
        std::ifstream in(errors);
        r.stderrText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return r;
    }

    fs::path dir;
};

TEST_F(ShippedReplays, EachFinishesItsLevelWithEveryOrbAndNoError) {
    const std::vector<fs::path> replays = FindShippedReplays();
    ASSERT_FALSE(replays.empty()) << "no replay in " << (kAssets / "replays");
    for (const fs::path& replay : replays) {
        SCOPED_TRACE(replay.filename().string());
        const PlayResult r = Play(replay);
        ASSERT_EQ(r.status, 0) << r.stderrText;
        ASSERT_TRUE(r.summary.is_object()) << "no summary on stdout\n" << r.stderrText;
        EXPECT_EQ(r.summary["scene"], replay.stem().string()) << "a replay is named after the level it plays";
        EXPECT_EQ(r.summary["result"], "won");
        EXPECT_GT(r.summary["orbs"]["total"].get<int>(), 0);
        EXPECT_EQ(r.summary["orbs"]["collected"], r.summary["orbs"]["total"]);
        EXPECT_EQ(r.summary["errors"], 0) << r.stderrText;
    }
}

// The numbered levels of the build list, in its order.
std::vector<std::string> NumberedLevels() {
    std::ifstream in(kAssets / "scenes.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    std::vector<std::string> levels;
    const auto& scenes = list.at("scenes");
    for (size_t index = 2; index < scenes.size(); ++index) {
        const std::string name = scenes[index].at("name");
        if (name.size() > 5 && name.rfind("level", 0) == 0 &&
            std::all_of(name.begin() + 5, name.end(), [](unsigned char c) { return std::isdigit(c); }))
            levels.push_back(name);
    }
    return levels;
}

TEST_F(ShippedReplays, TheChapterPlayedInOrderOnOneStoreWinsEveryLevel) {
    const std::vector<std::string> levels = NumberedLevels();
    ASSERT_FALSE(levels.empty()) << "the build list holds no numbered level";
    const fs::path data = dir / "campaign";
    fs::create_directories(data);
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        const fs::path replay = kAssets / "replays" / (level + ".replay");
        ASSERT_TRUE(fs::exists(replay)) << "no " << replay;
        const PlayResult r = PlayIn(replay, data);
        ASSERT_EQ(r.status, 0) << r.stderrText;
        ASSERT_TRUE(r.summary.is_object()) << "no summary on stdout\n" << r.stderrText;
        EXPECT_EQ(r.summary["result"], "won");
        EXPECT_EQ(r.summary["orbs"]["collected"], r.summary["orbs"]["total"]);
        EXPECT_EQ(r.summary["errors"], 0) << r.stderrText;
    }
}

TEST_F(ShippedReplays, EveryLevelOfTheBuildListHasOne) {
    std::ifstream in(kAssets / "scenes.json");
    const nlohmann::json list = nlohmann::json::parse(in);
    std::set<std::string> replayed;
    for (const fs::path& replay : FindShippedReplays()) replayed.insert(replay.stem().string());
    const auto& scenes = list.at("scenes");
    ASSERT_GT(scenes.size(), 2u) << "the build list holds no level";
    for (size_t index = 2; index < scenes.size(); ++index) {
        const std::string name = scenes[index].at("name");
        if (name.rfind("level", 0) != 0) continue;  // the practice and test levels need none
        EXPECT_TRUE(replayed.count(name)) << "level '" << name << "' (scene " << index
                                          << ") ships without assets/replays/" << name << ".replay";
    }
}

}  // namespace
