// Game controllers: the mapping of sticks, d-pad, buttons and triggers to named inputs, and hot-plugging
// through SDL's virtual controllers (real SDL game controller code, no hardware needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Gamepads.h"
#include "engine/input/Rumble.h"
#include "engine/input/Input.h"

namespace {

using engine::Gamepads;
using engine::InputChannel;
using engine::PadState;

// Tests the path from a controller's state to the named inputs, in two ways. The mapping tests
// fill a PadState by hand and run it through one complete channel frame with Fed, so they need no
// SDL device. The hot-plug tests attach virtual controllers to SDL, pump its events into Gamepads,
// and then read what Feed puts into the channel or what reaches the rumble callback. There the
// order matters: a device is attached, its event is pumped, and only then does the pad count as
// connected.
InputChannel Fed(const Gamepads& pads, const PadState& state) {
    InputChannel channel;
    channel.BeginFeed();
    pads.FeedState(state, channel);
    channel.Latch();
    return channel;
}

struct StickCase {
    const char* what;
    Sint16 x, y;               // SDL units, y down
    float horizontal, vertical;  // expected, y up
};
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.what; }

class GamepadStick : public ::testing::TestWithParam<StickCase> {};

// Each case sets both stick axes and checks both inputs, so a value leaking from one axis into the
// other fails too. SDL's y grows downwards, so the vertical sign has to flip on the way.
TEST_P(GamepadStick, LeftStickGivesAxesBeyondTheDeadZone) {
    const StickCase& c = GetParam();
    Gamepads pads;
    PadState state;
    state.axes[SDL_CONTROLLER_AXIS_LEFTX] = c.x;
    state.axes[SDL_CONTROLLER_AXIS_LEFTY] = c.y;
    const InputChannel ch = Fed(pads, state);
    EXPECT_NEAR(ch.GetAxisRaw("Horizontal"), c.horizontal, 1e-3) << c.what;
    EXPECT_NEAR(ch.GetAxisRaw("Vertical"), c.vertical, 1e-3) << c.what;
}

// The drift case stays at rest because 6000 / 32767 is about 0.18, below the dead zone of 0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, GamepadStick,
    ::testing::Values(StickCase{"at rest", 0, 0, 0, 0},
                      StickCase{"drift inside the dead zone", 6000, -5000, 0, 0},
                      StickCase{"full right", 32767, 0, 1, 0},
                      StickCase{"full left", -32768, 0, -1, 0},
                      StickCase{"pushed up reads positive", 0, -32768, 0, 1},
                      // Half travel: (0.5 - 0.25) / (1 - 0.25) of the range beyond the dead zone.
                      StickCase{"half right is rescaled", 16384, 0, 0.3333f, 0}));

TEST(Gamepad, DpadMovesAndWinsOverASmallerStickValue) {
    Gamepads pads;
    PadState state;
    state.buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT] = true;
    state.buttons[SDL_CONTROLLER_BUTTON_DPAD_UP] = true;
    // After rescaling this is about +0.33, against -1 from the d-pad; the value further from zero
    // wins, and the two are not added up.
    state.axes[SDL_CONTROLLER_AXIS_LEFTX] = 16384;  // a little to the right
    const InputChannel ch = Fed(pads, state);
    EXPECT_FLOAT_EQ(ch.GetAxisRaw("Horizontal"), -1);
    EXPECT_FLOAT_EQ(ch.GetAxisRaw("Vertical"), 1);
}

// One pressed control and the single input it may feed.
struct ButtonCase {
    const char* what;
    int button;      // -1: none
    Sint16 trigger;  // right trigger
    const char* held;  // the input that must be held, or "" for none
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.what; }

class GamepadButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(GamepadButton, ButtonsAndTriggersFeedTheirInputs) {
    const ButtonCase& c = GetParam();
    Gamepads pads;
    PadState state;
    // The trigger cases carry -1, which must not be used as an array index.
    if (c.button >= 0) state.buttons[c.button] = true;
    state.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = c.trigger;
    const InputChannel ch = Fed(pads, state);
    // All five inputs are checked, so a control that feeds a second input by mistake fails as
    // well. An empty expected name equals none of them, which requires every one to be released.
    for (const char* name : {"Jump", "Attack", "LaunchAttack", "Shot", "Escape"})
        EXPECT_EQ(ch.GetButton(name), std::string(name) == c.held) << c.what << ": " << name;
}

// The trigger cases lie on either side of its threshold: 20000 / 32767 is about 0.61 and counts as
// held, 9000 is about 0.27 and does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, GamepadButton,
    ::testing::Values(ButtonCase{"A jumps", SDL_CONTROLLER_BUTTON_A, 0, "Jump"},
                      ButtonCase{"X attacks", SDL_CONTROLLER_BUTTON_X, 0, "Attack"},
                      ButtonCase{"Y heavy attack", SDL_CONTROLLER_BUTTON_Y, 0, "LaunchAttack"},
                      ButtonCase{"B heavy attack", SDL_CONTROLLER_BUTTON_B, 0, "LaunchAttack"},
                      ButtonCase{"right shoulder draws the bow", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0, "Shot"},
                      ButtonCase{"right trigger past half draws the bow", -1, 20000, "Shot"},
                      ButtonCase{"right trigger lightly touched does nothing", -1, 9000, ""},
                      ButtonCase{"start pauses", SDL_CONTROLLER_BUTTON_START, 0, "Escape"},
                      ButtonCase{"left shoulder is unbound", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0, ""}));

// SDL's virtual controllers go through the same open / event / state code as a real pad.
class GamepadHotPlug : public ::testing::Test {
protected:
    // SDL counts subsystem starts, so each one here is paired with the quit in TearDown.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    // Runs after a failed ASSERT too, so a virtual pad can't stay attached and be found by the
    // next test. The pads must go before the subsystem that owns them is shut down.
    void TearDown() override {
        for (int index : attached_) SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Returns SDL's device index, which is not the instance id that stays with an opened joystick.
    // EXPECT is used because ASSERT can't appear in a function that returns a value.
    int Attach() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        attached_.push_back(index);
        return index;
    }
    // Also forgets the index, otherwise TearDown would detach it a second time.
    void Detach(int index) {
        SDL_JoystickDetachVirtual(index);
        std::erase(attached_, index);
    }
    // Empties SDL's event queue into the pads; this is how they hear about controllers added or
    // removed after Start.
    static void Pump(Gamepads& pads) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads.HandleEvent(e);
    }
    std::vector<int> attached_;
};

TEST_F(GamepadHotPlug, PluggedInLaterOpensFeedsAndClosesWhenPulledOut) {
    Gamepads pads;
    ASSERT_TRUE(pads.Start());
    Pump(pads);
    EXPECT_EQ(pads.connectedCount(), 0);

    const int index = Attach();
    Pump(pads);
    ASSERT_EQ(pads.connectedCount(), 1);

    // SDL finds a joystick by instance id only while it is open, so a non-null result also shows
    // that Gamepads opened it.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    // Virtual buttons and axes take effect at SDL's next update; without this call Feed would
    // still read the pad at rest.
    SDL_GameControllerUpdate();
    InputChannel ch;
    ch.BeginFeed();
    pads.Feed(ch);
    ch.Latch();
    EXPECT_TRUE(ch.GetButtonDown("Jump"));
    EXPECT_FLOAT_EQ(ch.GetAxisRaw("Horizontal"), -1);

    Detach(index);
    Pump(pads);
    EXPECT_EQ(pads.connectedCount(), 0);
    // The same channel goes on into the next frame, because the release is found by comparing with
    // the frame before. A pad pulled out while A is held must let go of Jump, not leave it stuck.
    ch.BeginFeed();
    pads.Feed(ch);
    ch.Latch();
    EXPECT_TRUE(ch.GetButtonUp("Jump"));
}

TEST_F(GamepadHotPlug, AControllerPresentAtStartIsOpenedOnce) {
    Attach();
    Gamepads pads;
    ASSERT_TRUE(pads.Start());
    EXPECT_EQ(pads.connectedCount(), 1);
    // The pending event names a pad that Start has already opened, so handling it must not raise
    // the count to 2.
    Pump(pads);  // SDL announces the controller it found at start-up as well
    EXPECT_EQ(pads.connectedCount(), 1);
}

}  // namespace

// A pad with motors: the virtual pad's motor callback sees what the game asked for.
namespace {
// The callback is a plain C function that can't capture anything, so the motor strengths it
// receives are kept in globals.
Uint16 gLowSeen = 0, gHighSeen = 0;
int SDLCALL RecordRumble(void*, Uint16 low, Uint16 high) {
    gLowSeen = low;
    gHighSeen = high;
    return 0;
}
}  // namespace

TEST_F(GamepadHotPlug, RumbleReachesAPadWithMotorsUnlessSwitchedOff) {
    // Zeroed first, so the callbacks not set here stay null. The extended attach call is needed
    // because the simple one takes no motor callback.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.Rumble = RecordRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Attached without the helper, so it has to be listed here for TearDown to detach it.
    attached_.push_back(index);
    Gamepads pads;
    ASSERT_TRUE(pads.Start());
    Pump(pads);
    ASSERT_EQ(pads.connectedCount(), 1);

    gLowSeen = gHighSeen = 0;
    EXPECT_EQ(engine::Rumble::Play(0.5f, 0.2f), 1);
    // Half strength is 0.5 * 65535 = 32767.5; the tolerance of 2 leaves the rounding open.
    EXPECT_NEAR(gLowSeen, 0x7FFF, 2);
    EXPECT_GT(gHighSeen, 0);

    engine::Rumble::SetEnabled(false);
    // Cleared again, so a value left from the first rumble can't be mistaken for a new one.
    gLowSeen = 0;
    EXPECT_EQ(engine::Rumble::Play(1, 0.2f), 0);
    EXPECT_EQ(gLowSeen, 0);
    // The switch is static and would stay off for the tests that run after this one.
    engine::Rumble::SetEnabled(true);
}
