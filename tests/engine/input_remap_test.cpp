// Remapping while the game runs: a captured key or pad control drives its named input at once, is written to the
// bindings file (and read back the same at the next start), conflicts are reported, and a reset restores the
// factory controls.
#include <unistd.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputRemap.h"

namespace {

using engine::InputRemap;
using engine::PadBinding;

// Exercises remapping from the captured press to the file on disk. The fixture ties three parts
// together: InputRemap changes the bindings and saves them to a temporary file, its onChanged
// callback hands them to the devices, and Keys feeds a made-up keyboard state through those
// devices to see which inputs respond. A capture runs from BeginCapture through HandleEvent to
// TakeCaptured, and nothing is bound until BindKey or BindPad is called with the result. Each test
// has a file of its own, removed before and after.
class Remap : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised tests have names such as "Test/JumpOnZ"; the slash would be taken for a
        // folder that doesn't exist.
        std::replace(name.begin(), name.end(), '/', '-');
        path = (std::filesystem::temp_directory_path() / ("remap-" + name + "-" + std::to_string(::getpid()) + ".json")).string();
        // A file left by an earlier run with the same process id would otherwise be there at the
        // start.
        std::filesystem::remove(path);
        remap.Attach(path, engine::InputBindings{});
        // Without this link a new binding would reach the file but not the keyboard that Keys
        // reads.
        remap.onChanged = [this](const engine::InputBindings& b) { devices.ApplyBindings(b); };
    }
    void TearDown() override { std::filesystem::remove(path); }

    // The device channel with exactly these keys held.
    engine::InputChannel Keys(std::vector<SDL_Scancode> held) {
        // Indexed by scancode, like the array SDL itself provides, and full-sized so every
        // scancode has a place.
        std::vector<Uint8> state(SDL_NUM_SCANCODES, 0);
        for (SDL_Scancode k : held) state[k] = 1;
        engine::InputChannel channel;
        channel.BeginFeed();
        devices.keyboard.Feed(channel, state.data(), SDL_NUM_SCANCODES);
        channel.Latch();
        return channel;
    }
    // The zeroed event has a repeat count of 0, so it stands for a fresh press.
    static SDL_Event KeyDown(SDL_Scancode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        return e;
    }

    std::string path;
    InputRemap remap;
    engine::InputDevices devices;
};

struct KeyCase {
    std::string name;
    std::string input;
    float side;
    SDL_Scancode key;
    float expected;  // the input's value with the new key held
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// Two bindings hold the same controls when they write the same file.
bool SameControls(const engine::InputBindings& a, const engine::InputBindings& b) {
    return InputRemap::ToJson(a) == InputRemap::ToJson(b);
}

// Remap is already a test fixture, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class RemapKey : public Remap, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(RemapKey, TheCapturedKeyDrivesTheInputAndTheOldOneNoLonger) {
    const KeyCase& c = GetParam();
    // Read before binding, since afterwards KeysOf would return the new key.
    const std::vector<SDL_Scancode> old = remap.KeysOf(c.input, c.side);
    ASSERT_FALSE(old.empty());
    remap.BeginCapture(InputRemap::Device::Keyboard);
    EXPECT_TRUE(remap.HandleEvent(KeyDown(c.key))) << "the press is the capture's, not the menus'";
    auto captured = remap.TakeCaptured();
    ASSERT_TRUE(captured.has_value());
    // Binding saves the file and calls onChanged, so both the running devices and the file can be
    // checked right after it.
    remap.BindKey(c.input, c.side, captured->key);

    // GetAxisRaw serves buttons too, where a held one reads 1, so a single check covers buttons
    // and both sides of an axis.
    EXPECT_FLOAT_EQ(Keys({c.key}).GetAxisRaw(c.input), c.expected);
    EXPECT_FLOAT_EQ(Keys({old.front()}).GetAxisRaw(c.input), 0.0f);
    const engine::InputBindings reread = engine::InputBindings::Load(path);
    EXPECT_TRUE(reread.problems.empty());
    // From here the devices run on what was read from disk, not on the bindings still in memory.
    devices.ApplyBindings(reread);
    EXPECT_FLOAT_EQ(Keys({c.key}).GetAxisRaw(c.input), c.expected) << "the file holds it for the next start";
}

INSTANTIATE_TEST_SUITE_P(Keys, RemapKey,
                         ::testing::Values(KeyCase{"JumpOnZ", "Jump", 1, SDL_SCANCODE_Z, 1},
                                           KeyCase{"PauseOnP", "Escape", 1, SDL_SCANCODE_P, 1},
                                           KeyCase{"LeftOnQ", "Horizontal", -1, SDL_SCANCODE_Q, -1},
                                           KeyCase{"UpOnLeftShift", "Vertical", 1, SDL_SCANCODE_LSHIFT, 1}),
                         [](const ::testing::TestParamInfo<KeyCase>& testParam) { return testParam.param.name; });

TEST_F(Remap, ASharedKeyIsAConflictOnBothSides) {
    // Binding a key that is taken doesn't remove it from the other input; both keep it and each
    // reports the other.
    remap.BindKey("Attack", 1, SDL_SCANCODE_SPACE);  // Space is Jump's
    EXPECT_EQ(remap.KeyConflicts("Jump"), std::vector<std::string>{"Attack"});
    EXPECT_EQ(remap.KeyConflicts("Attack"), std::vector<std::string>{"Jump"});
    EXPECT_TRUE(remap.KeyConflicts("Shot").empty());
    // The third user of Space is a single side of an axis, so the query names that side too. It
    // lists both of the others, Jump before Attack.
    remap.BindKey("Horizontal", 1, SDL_SCANCODE_SPACE);
    EXPECT_EQ(remap.KeyConflicts("Horizontal", 1), (std::vector<std::string>{"Jump", "Attack"}));
}

TEST_F(Remap, PadControlsAreCapturedAndReadBack) {
    remap.BeginCapture(InputRemap::Device::Gamepad);
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    // About 3 percent of the trigger's travel. The event is swallowed while the wait goes on, and
    // the stronger pull below ends it.
    e.caxis.value = 1000;
    EXPECT_TRUE(remap.HandleEvent(e)) << "a light touch of a trigger is not a press, but steers no menu either";
    EXPECT_TRUE(remap.capturing());
    e.caxis.value = 30000;
    EXPECT_TRUE(remap.HandleEvent(e));
    auto captured = remap.TakeCaptured();
    ASSERT_TRUE(captured.has_value());
    remap.BindPad("Jump", captured->pad);
    EXPECT_TRUE(SameControls(engine::InputBindings::Load(path), remap.bindings()));
    // This is the spelling the bindings file uses for the control, so the name can be read back.
    EXPECT_EQ(InputRemap::PadName(remap.PadControlsOf("Jump").at(0)), "lefttrigger");
}

TEST_F(Remap, EscapeCancelsAWaitAndResetRestoresTheFactoryKeys) {
    remap.BeginCapture(InputRemap::Device::Keyboard);
    // Escape ends the wait without a result, though the press is still consumed so that it doesn't
    // also act on a menu.
    EXPECT_TRUE(remap.HandleEvent(KeyDown(SDL_SCANCODE_ESCAPE)));
    EXPECT_FALSE(remap.capturing());
    EXPECT_FALSE(remap.TakeCaptured().has_value());

    remap.BindKey("Jump", 1, SDL_SCANCODE_Z);
    remap.ResetToDefaults();
    EXPECT_TRUE(Keys({SDL_SCANCODE_SPACE}).GetButton("Jump"));
    EXPECT_FALSE(Keys({SDL_SCANCODE_Z}).GetButton("Jump"));
    // The reset has to reach the file as well, or the old remapping would return at the next
    // start.
    EXPECT_TRUE(SameControls(engine::InputBindings::Load(path), engine::InputBindings{}));
}

TEST_F(Remap, AnUnwritableFileKeepsTheKeysForThisRunWithAnError) {
    // Attaching again changes the path to a folder that doesn't exist, while the onChanged link
    // from SetUp stays in place.
    remap.Attach("/nonexistent-folder/bindings.json", engine::InputBindings{});
    // Cleared after Attach, so the one error counted below belongs to the failed save.
    engine::Log::ClearCapture();
    remap.BindKey("Jump", 1, SDL_SCANCODE_Z);
    // The binding is applied to the devices even though it could not be saved.
    EXPECT_TRUE(Keys({SDL_SCANCODE_Z}).GetButton("Jump"));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
}

}  // namespace
