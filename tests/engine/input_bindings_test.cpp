// Remapping keys and pad controls from <data-dir>/bindings.json: good entries replace the defaults of their
// input, bad ones are reported with the file and the entry and leave that input's defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"

namespace {

using engine::InputBindings;
using engine::KeyBinding;

// Covers how bindings.json text becomes key and pad bindings, and what happens to entries that
// can't be used. Parse takes the text and a name to report, Load takes a path, and both give an
// InputBindings holding the resulting lists plus the problems found. Most tests pick one input's
// keys out of the flat keyboard list with KeysOf, in list order and for one side of an axis, and
// compare them with the expected scancodes or the defaults. The error cases also read the engine
// log's capture, which is shared, so they clear it before parsing.
std::vector<SDL_Scancode> KeysOf(const InputBindings& b, const std::string& input, float side = 1) {
    std::vector<SDL_Scancode> keys;
    for (const KeyBinding& k : b.keyboard)
        if (k.name == input && k.value == side) keys.push_back(k.key);
    return keys;
}

// Compares two key lists by name, scancode and value while ignoring their order, so a list rebuilt
// in another order still counts as the defaults.
bool SameKeys(const std::vector<KeyBinding>& a, const std::vector<KeyBinding>& b) {
    auto key = [](const KeyBinding& k) { return std::tuple(k.name, int(k.key), k.value); };
    if (a.size() != b.size()) return false;
    return std::is_permutation(a.begin(), a.end(), b.begin(), [&](auto& x, auto& y) { return key(x) == key(y); });
}

TEST(Bindings, MissingFileGivesTheDefaultsQuietly) {
    engine::Log::ClearCapture();
    // A player without a bindings file is the normal case, so neither the problem list nor the
    // error log may mention it.
    const InputBindings b = InputBindings::Load("/nonexistent/dir/bindings.json");
    EXPECT_TRUE(b.problems.empty());
    EXPECT_TRUE(SameKeys(b.keyboard, engine::Keyboard::DefaultBindings()));
    EXPECT_EQ(b.gamepad, engine::Gamepads::DefaultBindings());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST(Bindings, DefaultKeysAreArrowsWasdSpaceJklEscape) {
    // A default-constructed InputBindings already holds the default controls; the error cases
    // below rely on this for their comparison.
    const InputBindings b;
    EXPECT_EQ(KeysOf(b, "Horizontal", -1), (std::vector{SDL_SCANCODE_LEFT, SDL_SCANCODE_A}));
    EXPECT_EQ(KeysOf(b, "Horizontal", 1), (std::vector{SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}));
    EXPECT_EQ(KeysOf(b, "Vertical", 1), (std::vector{SDL_SCANCODE_UP, SDL_SCANCODE_W}));
    EXPECT_EQ(KeysOf(b, "Jump"), std::vector{SDL_SCANCODE_SPACE});
    EXPECT_EQ(KeysOf(b, "Attack"), std::vector{SDL_SCANCODE_J});
    EXPECT_EQ(KeysOf(b, "LaunchAttack"), std::vector{SDL_SCANCODE_K});
    EXPECT_EQ(KeysOf(b, "Shot"), std::vector{SDL_SCANCODE_L});
    EXPECT_EQ(KeysOf(b, "Escape"), (std::vector{SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}));  // and a phone's back button
}

TEST(Bindings, EntriesReplaceOnlyTheirOwnInput) {
    // Names match in any letter case ("up", "left ctrl"), a bare string works like a list of one,
    // and an axis takes an object with a negative and a positive side.
    const InputBindings b = InputBindings::Parse(R"({
        "keyboard": {"Jump": ["Return", "up"], "Attack": "left ctrl",
                     "Horizontal": {"negative": ["Q"], "positive": ["E"]}},
        "gamepad": {"Jump": "b", "Shot": ["lefttrigger"]}})", "bindings.json");
    // The streamed message is evaluated only on failure, so front() is not called on the empty
    // list when the check passes.
    EXPECT_TRUE(b.problems.empty()) << b.problems.front();
    EXPECT_EQ(KeysOf(b, "Jump"), (std::vector{SDL_SCANCODE_RETURN, SDL_SCANCODE_UP}));
    EXPECT_EQ(KeysOf(b, "Attack"), std::vector{SDL_SCANCODE_LCTRL});
    EXPECT_EQ(KeysOf(b, "Horizontal", -1), std::vector{SDL_SCANCODE_Q});
    EXPECT_EQ(KeysOf(b, "Horizontal", 1), std::vector{SDL_SCANCODE_E});
    // Shot is remapped in the gamepad section alone, which must not touch its key: the two
    // sections replace their defaults separately.
    EXPECT_EQ(KeysOf(b, "Shot"), std::vector{SDL_SCANCODE_L}) << "inputs the file leaves out keep their keys";

    using K = engine::PadBinding::Kind;
    auto pad = [&](const std::string& input) {
        std::vector<engine::PadBinding> out;
        for (const auto& p : b.gamepad)
            if (p.name == input) out.push_back(p);
        return out;
    };
    EXPECT_EQ(pad("Jump"), (std::vector<engine::PadBinding>{{"Jump", K::Button, SDL_CONTROLLER_BUTTON_B}}));
    EXPECT_EQ(pad("Shot"), (std::vector<engine::PadBinding>{{"Shot", K::Trigger, SDL_CONTROLLER_AXIS_TRIGGERLEFT}}));
    EXPECT_EQ(pad("Attack").size(), 1u);

    // The remapped keyboard really feeds the input.
    engine::Keyboard keyboard;
    keyboard.SetBindings(b.keyboard);
    Uint8 state[SDL_NUM_SCANCODES] = {};
    state[SDL_SCANCODE_RETURN] = 1;
    state[SDL_SCANCODE_SPACE] = 1;
    state[SDL_SCANCODE_Q] = 1;
    engine::InputChannel ch;
    // A frame is BeginFeed, then the devices' Feed, then Latch; the channel is read after Latch.
    ch.BeginFeed();
    keyboard.Feed(ch, state, SDL_NUM_SCANCODES);
    ch.Latch();
    EXPECT_TRUE(ch.GetButton("Jump"));
    EXPECT_FLOAT_EQ(ch.GetAxisRaw("Horizontal"), -1);
}

TEST(Bindings, EmptyListUnbindsAnInput) {
    // An empty list differs from a missing entry: it replaces the defaults with nothing instead of
    // keeping them.
    const InputBindings b = InputBindings::Parse(R"({"keyboard": {"Shot": []}})", "bindings.json");
    EXPECT_TRUE(b.problems.empty());
    EXPECT_TRUE(KeysOf(b, "Shot").empty());
}

// One faulty bindings text and what must come of it. Each text may hold just one fault, because
// the test expects exactly one problem and one logged error.
struct BadEntry {
    const char* what;
    const char* text;
    const char* message;     // fragment of the one reported problem (after "bindings.json: ")
    const char* keptInput;   // an input whose default keys must survive
};
// GoogleTest finds this by argument lookup and prints the case's description instead of the
// struct's raw bytes.
void PrintTo(const BadEntry& c, std::ostream* os) { *os << c.what; }

class BindingsErrors : public ::testing::TestWithParam<BadEntry> {};

TEST_P(BindingsErrors, AreReportedWithFileAndEntryAndKeepTheDefaults) {
    const BadEntry& c = GetParam();
    engine::Log::ClearCapture();
    const InputBindings b = InputBindings::Parse(c.text, "data/bindings.json");
    // This has to be an ASSERT, since the lines below index the first problem.
    ASSERT_EQ(b.problems.size(), 1u) << c.what;
    // rfind with position 0 can match only at the start, so this is a starts-with check.
    EXPECT_EQ(b.problems[0].rfind("data/bindings.json: ", 0), 0u) << b.problems[0];
    EXPECT_NE(b.problems[0].find(c.message), std::string::npos) << c.what << ": " << b.problems[0];
    EXPECT_TRUE(engine::Log::Contains(b.problems[0]));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
    // KeysOf looks at side 1 unless told otherwise, so for an axis this compares the positive
    // keys.
    EXPECT_EQ(KeysOf(b, c.keptInput), KeysOf(InputBindings{}, c.keptInput)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BindingsErrors,
    ::testing::Values(
        BadEntry{"syntax error", R"({"keyboard": {"Jump": ["Space"],}})", "not valid JSON", "Jump"},
        BadEntry{"not an object", R"(["Space"])", "expected an object", "Jump"},
        BadEntry{"unknown key", R"({"keyboard": {"Jump": ["Spcae"], "Attack": "H"}})",
                 "keyboard.Jump: unknown key 'Spcae'", "Jump"},
        BadEntry{"unknown input", R"({"keyboard": {"Dash": ["Q"]}})", "keyboard.Dash: unknown input 'Dash'", "Jump"},
        BadEntry{"on-screen only input", R"({"keyboard": {"Left": ["Q"]}})", "keyboard.Left: 'Left' is fed by the on-screen",
                 "Horizontal"},
        BadEntry{"number instead of a key", R"({"keyboard": {"Shot": [12]}})", "keyboard.Shot: every key must be a name",
                 "Shot"},
        BadEntry{"axis given as a list", R"({"keyboard": {"Horizontal": ["A", "D"]}})",
                 "keyboard.Horizontal: an axis takes", "Horizontal"},
        BadEntry{"unknown axis side", R"({"keyboard": {"Vertical": {"up": ["W"]}}})",
                 "keyboard.Vertical: unknown side 'up'", "Vertical"},
        BadEntry{"unknown pad control", R"({"gamepad": {"Jump": ["triangle"]}})",
                 "gamepad.Jump: unknown pad control 'triangle'", "Jump"},
        BadEntry{"pad axis", R"({"gamepad": {"Horizontal": ["leftx"]}})", "gamepad.Horizontal: the pad's stick",
                 "Horizontal"},
        BadEntry{"unknown section", R"({"mouse": {}})", "unknown section 'mouse'", "Jump"},
        BadEntry{"section not an object", R"({"keyboard": ["Space"]})", "keyboard: expected an object", "Jump"}));

// The fallback works per input: Jump, whose only key is unknown, returns to Space, while Attack in
// the same section still takes H.
TEST(Bindings, BadEntryLeavesTheGoodOnesOfTheSameFileInForce) {
    const InputBindings b =
        InputBindings::Parse(R"({"keyboard": {"Jump": ["Nope"], "Attack": ["H"]}})", "bindings.json");
    ASSERT_EQ(b.problems.size(), 1u);
    EXPECT_EQ(KeysOf(b, "Jump"), std::vector{SDL_SCANCODE_SPACE});
    EXPECT_EQ(KeysOf(b, "Attack"), std::vector{SDL_SCANCODE_H});
}

TEST(Bindings, ErrorsFromAFileNameItsPathAndLine) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("bindings_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = (dir / "bindings.json").string();
    std::ofstream(path) << "{\n  \"keyboard\": {\n    \"Jump\": [\"Space\"\n  }\n}\n";
    const InputBindings b = InputBindings::Load(path);
    // Removed before the checks, so that a failing ASSERT can't leave the folder behind.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(b.problems.size(), 1u);
    EXPECT_EQ(b.problems[0].rfind(path + ": ", 0), 0u) << b.problems[0];
    EXPECT_NE(b.problems[0].find("line 4"), std::string::npos) << b.problems[0];
    EXPECT_TRUE(SameKeys(b.keyboard, engine::Keyboard::DefaultBindings()));
}

}  // namespace
