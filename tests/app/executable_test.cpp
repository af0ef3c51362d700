// The executable as a player or CI runs it: headless runs, the summary, refused input, record and replay.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include "../support/SourceDir.h"

namespace {

// A status of -1 means the program did not exit normally, for example because a signal ended it.
struct RunResult {
    int status = -1;
    std::string out;
};

// Gives each test a folder of its own, which is also the default data folder. Runs within one test
// therefore share a store, while separate tests do not.
class Executable : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the test name
        // separates tests within one process.
        dir = std::filesystem::temp_directory_path() /
              ("exe_test_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    RunResult Run(const std::string& args, const std::string& dataDir = "") {
        // The command goes through the shell, which splits `args` at spaces, so paths inside it
        // must not contain any. Errors go to a file, which leaves only standard output in the pipe
        // for parsing. The file is overwritten by each run, so Stderr() tells of the latest one.
        const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null " +
                                    testing_support::GameBinary() + " --data-dir " +
                                    (dataDir.empty() ? dir.string() : dataDir) + " " + args +
                                    " 2>" + (dir / "stderr.txt").string();
        RunResult r;
        FILE* pipe = popen(command.c_str(), "r");
        std::array<char, 4096> buffer{};
        while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.out.append(buffer.data(), n);
        // The pipe has been read to its end by now; waiting earlier could hang on a child blocked
        // by a full pipe.
        const int raw = pclose(pipe);
        // The raw value is a wait status, and its exit code means something only after a normal
        // exit.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }
    std::string Stderr() const { return Read(dir / "stderr.txt"); }
    // A file that cannot be opened reads as an empty string, not as a failure.
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a run opens it.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::filesystem::path dir;
};

TEST_F(Executable, HeadlessRunPrintsTheSummary) {
    const RunResult r = Run("--headless --frames 30 --seed 3");
    ASSERT_EQ(r.status, 0) << Stderr();
    const nlohmann::json summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["frames"], 30);
    // 30 frames in half a second means a fixed step of 1/60 second.
    EXPECT_NEAR(summary["time"].get<double>(), 0.5, 1e-4);
    // Only the presence of these is checked, because their values depend on the scene.
    for (const char* key : {"scene", "player", "orbs", "keys", "levelClock", "result", "rank", "gems", "errors"})
        EXPECT_TRUE(summary.contains(key)) << key;
    EXPECT_EQ(summary["errors"], 0);
}

TEST_F(Executable, InformationGoesToTheLogFileAndToStderrOnlyWhenVerbose) {
    struct Case {
        const char* args;
        bool infoOnStderr;
    } cases[] = {{"--headless --frames 2", false}, {"--headless --frames 2 --verbose", true}};
    for (const Case& c : cases) {
        // Without this, the second case could pass on lines the first one logged.
        std::filesystem::remove(dir / "platformer.log");
        ASSERT_EQ(Run(c.args).status, 0) << c.args;
        EXPECT_EQ(Stderr().find("[info]") != std::string::npos, c.infoOnStderr) << c.args << "\n" << Stderr();
        EXPECT_NE(Read(dir / "platformer.log").find("[info]"), std::string::npos) << c.args << ": the log file has them";
    }
    const std::string badScene = Write("bad.json", "{\"objects\": [{\"name\": \"X\", \"components\": [{\"type\": \"Nope\"}]}]}");
    // Run without --verbose to show that errors do not depend on it. The exit status is left to
    // the next test.
    Run("--headless --frames 2 --scene " + badScene);
    EXPECT_NE(Stderr().find("unknown behaviour"), std::string::npos) << "errors always show";
}

TEST_F(Executable, RefusedInputExitsWithStatusTwo) {
    const std::string badScene = Write("bad.json", "{\"objects\": [{\"name\": \"X\", \"components\": [{\"type\": \"Nope\"}]}]}");
    // A replay made in scene 0, played below with --scene test, so that the two disagree.
    const std::string otherScene = Write("replay.txt", "platformer-replay 1\nscene 0\n0 Jump 1\n");
    const std::string badVersion = Write("old.txt", "platformer-replay 7\n");
    // 1e999 is beyond the range of a double, so the parser refuses the whole document.
    const std::string hugeNumber = Write("huge.json", "{\"objects\": [{\"name\": \"X\", \"position\": [1e999, 0]}]}");
    // The bad value stands on the third line, which is the line number the message has to give.
    const std::string nanAxis = Write("nan.txt", "platformer-replay 1\nscene test\n0 Horizontal nan\n");
    // Each case pairs the arguments with a part of the message they must produce. The frame counts
    // cover a missing value, zero, a fraction and a number too large for 64 bits.
    const std::pair<std::string, std::string> cases[] = {
        {"--headless --frames 5 --scene " + badScene, "object 'X': component 'Nope': unknown behaviour"},
        {"--headless --frames 5 --scene nowhere", "unknown scene 'nowhere'"},
        {"--headless --scene test --replay " + otherScene, "recorded in scene '0'"},
        {"--headless --replay " + badVersion, "format version 7"},
        {"--headless --frames 5 --scene " + hugeNumber, hugeNumber + ": is not valid JSON"},
        {"--headless --replay " + nanAxis, nanAxis + ": line 3: 'nan' is not a number"},
        {"--headless", "--frames"},
        {"--headless --frames", "--frames needs a whole number of 1 or more"},
        {"--headless --frames 0", "--frames needs a whole number of 1 or more, not '0'"},
        {"--headless --frames 2.5", "--frames needs a whole number of 1 or more, not '2.5'"},
        {"--headless --frames 99999999999999999999", "--frames needs a whole number of 1 or more"},
        {"--headless --frames 5 --trace /nonexistent/dir/t.jsonl", "cannot write the trace"},
    };
    // The message is checked as well as the status, so a run refused for some other reason still
    // fails the test.
    for (const auto& [args, expected] : cases) {
        const RunResult r = Run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(Stderr().find(expected), std::string::npos) << args << "\n" << Stderr();
    }
}

// A data folder that cannot be made (a file is in the way) costs the saves of this run, not the run.
TEST_F(Executable, ADataFolderThatIsAFilePlaysOnWithTheStoreInMemory) {
    const std::string file = Write("not-a-folder", "x");
    // Here the plain file is passed as the data folder, while the error output still goes to the
    // test's own folder.
    const RunResult r = Run("--headless --frames 10 --scene test", file);
    EXPECT_EQ(r.status, 0) << Stderr();
    EXPECT_NE(Stderr().find(file), std::string::npos) << Stderr();
    EXPECT_NE(Stderr().find("will not be kept"), std::string::npos) << Stderr();
    EXPECT_EQ(Read(file), "x") << "the file in the way is left alone";
}

TEST_F(Executable, ARecordingKeepsTheQuietFramesAtItsEnd) {
    // A replay runs one frame past its last line, so frame 38 gives frames 0 to 39, which is 40.
    // The last line sets an axis that is already 0. A recording that stopped at its last real
    // change, on frame 5, would replay only 7 frames.
    const std::string input = Write("short.txt", "platformer-replay 1\nscene test\n0 Horizontal 1\n5 Horizontal 0\n38 Vertical 0\n");
    const std::string recorded = (dir / "long.txt").string();
    const RunResult first = Run("--headless --replay " + input + " --record " + recorded);
    ASSERT_EQ(nlohmann::json::parse(first.out)["frames"], 40);
    ASSERT_EQ(first.status, 0) << Stderr();
    const RunResult second = Run("--headless --replay " + recorded);
    ASSERT_EQ(second.status, 0) << Stderr();
    EXPECT_EQ(nlohmann::json::parse(second.out)["frames"], 40);
    // Equal lengths are not enough: the player must also end in the same state.
    EXPECT_EQ(nlohmann::json::parse(first.out)["player"], nlohmann::json::parse(second.out)["player"]);
}

TEST_F(Executable, SetWritesTheStoreBeforeTheFirstSceneAndTheStoreKeepsIt) {
    const std::string scene = Write("wallet.json", R"({"objects": [{"name": "Wallet", "components": [{"type": "GemManager"}]}]})");
    // Two --set options in one run show that the option can be repeated.
    RunResult r = Run("--headless --frames 2 --scene " + scene + " --set currentGems=50 --set Scale=1.5");
    ASSERT_EQ(r.status, 0) << Stderr();
    EXPECT_EQ(nlohmann::json::parse(r.out)["gems"], 50);
    // No --set this time, so the 50 gems can only come from what the first run stored.
    r = Run("--headless --frames 2 --scene " + scene);
    EXPECT_EQ(nlohmann::json::parse(r.out)["gems"], 50) << "kept in the data folder's store";
    // In turn: no equals sign, no key before it, and words where a number is needed.
    for (const char* bad : {"--set currentGems", "--set =3", "--set gems=lots"}) {
        r = Run(std::string("--headless --frames 2 --scene ") + scene + " " + bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(Stderr().find("--set"), std::string::npos) << Stderr();
    }
}

TEST_F(Executable, ARecordedRunReplaysIdentically) {
    // Mixes an axis, a button, a touch control and a key. The fraction has nine significant
    // digits, enough to bring a float back exactly, so a recording that rounded it more coarsely
    // could drift.
    const std::string input = Write("input.txt",
                                    "platformer-replay 1\nscene test\nseed 5\n0 Horizontal 1\n10 Jump 1\n14 Jump 0\n"
                                    "20 Horizontal -0.333333343\n40 touch:Attack 1\n41 Left 1\n60 Horizontal 0\n");
    const std::string recorded = (dir / "recorded.txt").string();
    const RunResult first = Run("--headless --replay " + input + " --record " + recorded + " --trace " +
                                (dir / "a.jsonl").string());
    ASSERT_EQ(first.status, 0) << Stderr();
    // Gets only the recording, without a --seed, so the file itself must carry whatever the run
    // depends on.
    const RunResult second = Run("--headless --replay " + recorded + " --trace " + (dir / "b.jsonl").string());
    ASSERT_EQ(second.status, 0) << Stderr();
    EXPECT_EQ(nlohmann::json::parse(first.out)["frames"], 62) << "a replay ends one frame after its last line";
    EXPECT_EQ(nlohmann::json::parse(second.out)["frames"], 62) << "the recording runs as long as the recorded run";
    // The summaries must match to the character, not just field by field.
    EXPECT_EQ(first.out, second.out);
    const std::string a = Read(dir / "a.jsonl"), b = Read(dir / "b.jsonl");
    // Two missing traces would both read as empty and compare equal, so emptiness is ruled out
    // first.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // The recording must keep the frame numbers and the input names as given: a touch stays a
    // touch and is not turned into the action it causes.
    const std::string text = Read(recorded);
    EXPECT_NE(text.find("10 Jump 1"), std::string::npos) << text;
    EXPECT_NE(text.find("40 touch:Attack 1"), std::string::npos) << text;
    EXPECT_NE(text.find("41 Left 1"), std::string::npos) << text;
}

}  // namespace
