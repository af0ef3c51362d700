// How the device and on-screen sources combine into the player's input, the first-action flag that starts
// the level clock, the light-attack cool-down, and touches reaching the player through the touch controls.
#include <gtest/gtest.h>

#include "PlayerWorld.h"
#include "engine/input/Gamepads.h"
#include "engine/input/TouchControls.h"

namespace {

using player_test::PlayerWorld;

// Feeds device and on-screen values to a spawned player, runs frames, and reads back the
// PlayerInput fields and the resulting movement. AnyKeyDown and jumpPressedRemember are static and
// outlive a single world; spawning a player clears AnyKeyDown, which gives the tests here a known
// start. Most tests set the two sources by hand through Device and Screen. The touch and gamepad
// tests replace the feed hook instead, so SDL input passes through the engine's own translation
// before the player sees it.
struct OnGround : PlayerWorld {
    OnGround() {
        Block({-50, -1}, {50, 0});
        Spawn({0, 0});
        Frame(2);
    }
};

// One mix of sources. The expected x is the sum of both axes held within -1 to 1, unless an
// on-screen Left or Right button replaces it; y is the plain sum. The clock starts for a
// horizontal axis from either source, but not for the vertical axis or the Left and Right buttons.
struct CombineCase {
    const char* what;
    float deviceX, screenX, deviceY, screenY;
    bool left, right;
    engine::Vec2 expected;
    bool startsClock;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's description instead of
// its raw bytes.
void PrintTo(const CombineCase& c, std::ostream* os) { *os << c.what; }

class PlayerInputCombine : public ::testing::TestWithParam<CombineCase> {};

TEST_P(PlayerInputCombine, DeviceAndOnScreenAddUpAndButtonsOverride) {
    const CombineCase& c = GetParam();
    OnGround w;
    ASSERT_FALSE(game::PlayerInput::PlayerPressedAnyKeyCheck());
    w.Device("Horizontal", c.deviceX);
    w.Screen("Horizontal", c.screenX);
    w.Device("Vertical", c.deviceY);
    w.Screen("Vertical", c.screenY);
    w.Screen("Left", c.left ? 1 : 0);
    w.Screen("Right", c.right ? 1 : 0);
    w.Frame();
    EXPECT_FLOAT_EQ(w.player->directionalInput.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(w.player->directionalInput.y, c.expected.y) << c.what;
    // The two sources stay separate and unclamped in the input component; only the player's own
    // directionalInput holds the combined value.
    EXPECT_EQ(w.input->directionalInput, (engine::Vec2{c.deviceX, c.deviceY})) << c.what;
    EXPECT_EQ(w.input->directionalInputMobile, (engine::Vec2{c.screenX, c.screenY})) << c.what;
    EXPECT_EQ(game::PlayerInput::AnyKeyDown, c.startsClock) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerInputCombine,
    ::testing::Values(CombineCase{"1 + 1 is held at 1", 1, 1, 0, 0, false, false, {1, 0}, true},
                      CombineCase{"-1 + 0.5 gives -0.5", -1, 0.5f, 0, 0, false, false, {-0.5f, 0}, true},
                      CombineCase{"on-screen axis alone", 0, -0.3f, 0, 0, false, false, {-0.3f, 0}, true},
                      CombineCase{"vertical is not clamped", 0, 0, 1, 1, false, false, {0, 2}, false},
                      CombineCase{"Left button moves but starts no clock", 0, 0, 0, 0, true, false, {-1, 0}, false},
                      CombineCase{"Right button wins over Left", 0, 0, 0, 0, true, true, {1, 0}, false},
                      CombineCase{"Left button overrides the device", 1, 0, 1, 0, true, false, {-1, 0}, true},
                      CombineCase{"nothing", 0, 0, 0, 0, false, false, {0, 0}, false}));

TEST(PlayerInput, LeftButtonRunsThePlayerButTheClockWaitsForARealAction) {
    OnGround w;
    w.Screen("Left", 1);
    w.Frame(30);
    EXPECT_LT(w.feet().x, -1);
    EXPECT_FALSE(game::PlayerInput::PlayerPressedAnyKeyCheck());
    w.Screen("Attack", 1);
    w.Frame();
    EXPECT_TRUE(game::PlayerInput::PlayerPressedAnyKeyCheck());
}

TEST(PlayerInput, EveryButtonActionStartsTheClock) {
    for (const char* button : {"Jump", "Attack", "LaunchAttack", "Shot"}) {
        for (bool onScreen : {false, true}) {
            OnGround w;
            onScreen ? w.Screen(button, 1) : w.Device(button, 1);
            w.Frame();
            EXPECT_TRUE(game::PlayerInput::AnyKeyDown) << button << (onScreen ? " on screen" : " on a device");
        }
    }
    // Releasing the bow counts too (a press held since before the level started).
    OnGround w;
    // The press itself sets the flag, so it is cleared by hand while the button is still down;
    // after that only the release can set it again.
    w.Device("Shot", 1);
    w.Frame();
    game::PlayerInput::AnyKeyDown = false;
    w.Device("Shot", 0);
    w.Frame();
    EXPECT_TRUE(game::PlayerInput::AnyKeyDown);
}

TEST(PlayerInput, SettingUpAPlayerClearsTheFirstActionFlag) {
    // Set before the world exists, to stand for a flag left over from an earlier level.
    game::PlayerInput::AnyKeyDown = true;
    OnGround w;
    EXPECT_FALSE(game::PlayerInput::AnyKeyDown);
}

TEST(PlayerInput, JumpMemoryRunsDownAndGoesNegative) {
    PlayerWorld w;
    // With no ground to reach, no landing jump can use up the memory while it is being measured.
    w.Spawn({0, 50});  // falling, nothing below
    w.Device("Jump", 1);
    w.Frame();
    EXPECT_NEAR(game::PlayerInput::jumpPressedRemember, 0.2f, 1e-6);
    // The button stays down without a new edge, so the memory is not refilled: six frames take
    // 6/60 = 0.1 from 0.2, and twelve more bring it to about -0.1.
    w.Frame(6);
    EXPECT_NEAR(game::PlayerInput::jumpPressedRemember, 0.1f, 1e-5);
    w.Frame(12);
    EXPECT_LT(game::PlayerInput::jumpPressedRemember, 0);
}

// Presses come every frame, alternating between the two sources so that each frame has a fresh edge.
TEST(PlayerInput, LightAttackCoolDownAllowsOnePressPer0_3Seconds) {
    OnGround w;
    w.input->startTimeBtwAttack = 0.3f;
    std::vector<int> started;
    // The previous value marks the frame on which the timer jumps back to full. Exact comparison
    // works because a restart assigns 0.3 rather than computing it.
    float previous = w.input->timeBtwAttack;
    for (int frame = 0; frame < 120; ++frame) {
        w.Device("Attack", frame % 2 == 0 ? 1 : 0);
        w.Screen("Attack", frame % 2 == 1 ? 1 : 0);
        w.Frame();
        // A press that is looked at restarts the cool-down at its full length.
        if (w.input->timeBtwAttack == 0.3f && previous != 0.3f) started.push_back(frame);
        previous = w.input->timeBtwAttack;
    }
    // Even at the longest gap allowed below, 20 frames, the starts would fall on frames 0, 20, 40,
    // 60, 80 and 100, so five is a loose lower bound.
    ASSERT_GE(started.size(), 5u);
    EXPECT_EQ(started.front(), 0);
    for (size_t i = 1; i < started.size(); ++i) {
        const int gap = started[i] - started[i - 1];
        // At 60 frames a second 0.3 s is 18 frames.
        EXPECT_GE(gap, 18) << "never sooner than 0.3 s";
        EXPECT_LE(gap, 20) << "0.3 s plus a frame";
    }
}

TEST(PlayerInput, WithoutCoolDownEveryPressIsTaken) {
    OnGround w;
    w.input->startTimeBtwAttack = 0;  // the template has one
    int taken = 0;
    // The button is down on even frames and up on odd ones, so ten frames hold five fresh presses.
    // The flag is cleared after each check, so every press has to set it anew.
    for (int frame = 0; frame < 10; ++frame) {
        w.Device("Attack", frame % 2 == 0 ? 1 : 0);
        w.Frame();
        if (frame % 2 == 0 && game::PlayerInput::AnyKeyDown) ++taken;
        game::PlayerInput::AnyKeyDown = false;
    }
    EXPECT_EQ(taken, 5);
}

// Two fingers on the touch controls: one holds "Right", the other presses "Jump"; the player runs and jumps.
TEST(PlayerInput, TwoFingersRunAndJumpAtOnce) {
    OnGround w;
    auto& touch = w.world.AddSystem<engine::TouchControls>();
    // The button rectangles are in pixels of this screen, and the finger helper divides by the
    // same 1920 and 1080, because SDL reports touch positions as fractions from 0 to 1.
    touch.SetScreenSize(1920, 1080);
    // Replaces the hand-set values: the touch controls write the on-screen source each time the
    // world asks for input.
    w.feed = [&](engine::Input& in) { touch.Feed(in.onScreen()); };
    // Sends one SDL finger event at the centre of the named button. The finger id tells the two
    // fingers apart, so a later motion event moves the same finger that pressed.
    auto finger = [&](Uint32 type, SDL_FingerID id, const char* button) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        const engine::Vec2 at = touch.Find(button)->Rect().centre();
        e.tfinger.x = at.x / 1920;
        e.tfinger.y = at.y / 1080;
        touch.HandleEvent(e);
    };
    finger(SDL_FINGERDOWN, 1, "Right");
    w.Frame(10);
    EXPECT_GT(w.player->velocity.x, 4);
    finger(SDL_FINGERDOWN, 2, "Jump");
    w.Frame();
    EXPECT_FALSE(w.grounded());
    EXPECT_GT(w.player->velocity.y, 10);
    EXPECT_GT(w.player->velocity.x, 4) << "still running while the jump is held";

    // The jump finger slides off its button: that is a release.
    finger(SDL_FINGERMOTION, 2, "Shot");
    const float vy = w.player->velocity.y;
    w.Frame();
    // One move across buttons gives both edges in the same frame, a release of the old button and
    // a press of the new one, while the other finger keeps its own button.
    EXPECT_TRUE(w.world.input().onScreen().GetButtonUp("Jump"));
    EXPECT_TRUE(w.world.input().onScreen().GetButtonDown("Shot"));
    EXPECT_LT(w.player->velocity.y, vy);
    EXPECT_TRUE(w.world.input().onScreen().GetButton("Right"));
}

// A game controller plugged in (SDL's virtual pad, through the same code as a real one) drives the player: the
// left stick runs, the d-pad runs, A jumps, X swings the sword.
TEST(PlayerInput, AGamepadRunsJumpsAndStrikes) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // The description starts zeroed and needs its version filled in before SDL accepts it. Axes
    // and buttons are counted in SDL's game controller order, so the controller constants below
    // serve as virtual indices too.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    {
        // The inner scope closes the pads and the world before the virtual device is detached and
        // the subsystem shut down.
        engine::Gamepads pads;
        ASSERT_TRUE(pads.Start());
        // Attaching the device queued an SDL event; Gamepads learns of the pad only when that
        // event is handed to it.
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads.HandleEvent(e);
        ASSERT_EQ(pads.connectedCount(), 1);
        // SDL finds a joystick by instance id only once it has been opened, so a non-null result
        // also shows that Gamepads opened it.
        SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(stick, nullptr);

        OnGround w;
        w.feed = [&](engine::Input& in) {
            // Virtual axis and button values take effect at SDL's next controller update, so it
            // must come before the pads are read.
            SDL_GameControllerUpdate();
            pads.Feed(in.device());
        };
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
        w.Frame(20);
        EXPECT_LT(w.player->velocity.x, -4) << "the stick pushed left runs left";
        EXPECT_LT(w.feet().x, -1);
        EXPECT_TRUE(game::PlayerInput::AnyKeyDown) << "the pad starts the level clock";

        // The stick is centred first, so the run to the right can come only from the d-pad.
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0);
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
        w.Frame(30);
        EXPECT_GT(w.player->velocity.x, 4) << "the d-pad runs too";

        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
        w.Frame();
        EXPECT_FALSE(w.grounded());
        EXPECT_GT(w.player->velocity.y, 10) << "A jumps";
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0);
        ASSERT_GE(w.FramesUntil([&] { return w.grounded(); }), 0);

        // A known cool-down with nothing left on the timer means the next press is taken at once,
        // and a timer back at 0.3 proves it arrived.
        w.input->startTimeBtwAttack = 0.3f;
        w.input->timeBtwAttack = 0;
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, 1);
        w.Frame();
        EXPECT_FLOAT_EQ(w.input->timeBtwAttack, 0.3f) << "X swings the sword, starting its cool-down";
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, 0);
        w.Frame();
    }
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
