// The on-screen touch controls: the factory layout, several fingers at once, fingers sliding between
// buttons, the mouse, hiding, letterboxing, and the way events reach them through the window's event pump.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Window.h"

namespace {

using engine::TouchControls;
using engine::Vec2;

constexpr int kWidth = 1920, kHeight = 1080;  // a screen at the reference resolution

SDL_Event Finger(Uint32 type, SDL_FingerID finger, Vec2 canvas, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = canvas.x / kWidth;
    e.tfinger.y = canvas.y / kHeight;
    return e;
}

SDL_Event Mouse(Uint32 type, Vec2 at, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = static_cast<int>(at.y);
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
    }
    return e;
}

class Touch : public ::testing::Test {
protected:
    void SetUp() override { touch.SetScreenSize(kWidth, kHeight); }
    Vec2 CentreOf(const char* input) { return touch.Find(input)->Rect().centre(); }
    TouchControls touch;
};

TEST_F(Touch, FactoryLayoutHasSixButtonsInOrder) {
    const auto& b = touch.buttons();
    ASSERT_EQ(b.size(), 6u);
    const char* inputs[] = {"Left", "Right", "Attack", "Jump", "Shot", "LaunchAttack"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(b[i].input, inputs[i]);
        EXPECT_FLOAT_EQ(b[i].alpha, 0.9f);
        EXPECT_FLOAT_EQ(b[i].scale, 1.1f);
    }
    // "Left" is anchored bottom-left at (150, 160) canvas units, y up: its centre on the y-down canvas.
    const engine::CanvasRect left = b[0].Rect();
    EXPECT_FLOAT_EQ(left.centre().x, 150);
    EXPECT_FLOAT_EQ(left.centre().y, 1080 - 160);
    EXPECT_FLOAT_EQ(left.w, 220);
    // "Jump" is anchored bottom-right at (-200, 160).
    EXPECT_FLOAT_EQ(b[3].Rect().centre().x, 1920 - 200);
    // No two buttons of the factory layout overlap.
    for (size_t i = 0; i < 6; ++i)
        for (size_t j = i + 1; j < 6; ++j) {
            const auto r = b[i].Rect(), s = b[j].Rect();
            const bool overlap = r.x < s.x + s.w && s.x < r.x + r.w && r.y < s.y + s.h && s.y < r.y + r.h;
            EXPECT_FALSE(overlap) << b[i].input << " and " << b[j].input;
        }
}

TEST_F(Touch, TwoFingersHoldTwoButtonsAtOnce) {
    touch.HandleEvent(Finger(SDL_FINGERDOWN, 1, CentreOf("Right")));
    touch.HandleEvent(Finger(SDL_FINGERDOWN, 2, CentreOf("Jump")));
    EXPECT_TRUE(touch.IsHeld("Right"));
    EXPECT_TRUE(touch.IsHeld("Jump"));

    touch.HandleEvent(Finger(SDL_FINGERUP, 2, CentreOf("Jump")));
    EXPECT_TRUE(touch.IsHeld("Right"));
    EXPECT_FALSE(touch.IsHeld("Jump"));
}

TEST_F(Touch, SamePointersOnDifferentTouchDevicesAreDifferentFingers) {
    touch.HandleEvent(Finger(SDL_FINGERDOWN, 0, CentreOf("Left"), 1));
    touch.HandleEvent(Finger(SDL_FINGERDOWN, 0, CentreOf("Attack"), 2));
    touch.HandleEvent(Finger(SDL_FINGERUP, 0, CentreOf("Attack"), 2));
    EXPECT_TRUE(touch.IsHeld("Left"));
    EXPECT_FALSE(touch.IsHeld("Attack"));
}

TEST_F(Touch, FingerSlidingOffReleasesAndOntoAnotherButtonPressesIt) {
    touch.HandleEvent(Finger(SDL_FINGERDOWN, 7, CentreOf("Left")));
    ASSERT_TRUE(touch.IsHeld("Left"));
    // Slide between the two movement buttons: nothing is held.
    touch.HandleEvent(Finger(SDL_FINGERMOTION, 7, {275, 920}));
    EXPECT_FALSE(touch.IsHeld("Left"));
    EXPECT_FALSE(touch.IsHeld("Right"));
    // On to "Right".
    touch.HandleEvent(Finger(SDL_FINGERMOTION, 7, CentreOf("Right")));
    EXPECT_TRUE(touch.IsHeld("Right"));
    // A finger that came down on empty canvas presses a button it slides onto.
    touch.HandleEvent(Finger(SDL_FINGERDOWN, 8, {960, 500}));
    EXPECT_FALSE(touch.IsHeld("Jump"));
    touch.HandleEvent(Finger(SDL_FINGERMOTION, 8, CentreOf("Jump")));
    EXPECT_TRUE(touch.IsHeld("Jump"));
}

TEST_F(Touch, MouseIsOneMorePointerButTouchMadeMouseEventsAreSkipped) {
    touch.HandleEvent(Mouse(SDL_MOUSEMOTION, CentreOf("Attack")));
    EXPECT_FALSE(touch.IsHeld("Attack")) << "a hovering mouse presses nothing";
    touch.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, CentreOf("Attack")));
    EXPECT_TRUE(touch.IsHeld("Attack"));
    touch.HandleEvent(Mouse(SDL_MOUSEMOTION, CentreOf("Jump")));
    EXPECT_FALSE(touch.IsHeld("Attack"));
    EXPECT_TRUE(touch.IsHeld("Jump"));
    touch.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, CentreOf("Jump")));
    EXPECT_FALSE(touch.IsHeld("Jump"));

    touch.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, CentreOf("Shot"), SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(touch.IsHeld("Shot"));
}

TEST_F(Touch, HiddenControlsTakeNoTouchesAndReportNothing) {
    touch.HandleEvent(Finger(SDL_FINGERDOWN, 1, CentreOf("Jump")));
    touch.SetVisible(false);
    EXPECT_FALSE(touch.IsHeld("Jump"));
    touch.HandleEvent(Finger(SDL_FINGERDOWN, 2, CentreOf("Left")));
    engine::InputChannel ch;
    ch.BeginFeed();
    touch.Feed(ch);
    ch.Latch();
    EXPECT_TRUE(ch.Values().empty());
    // Shown again, the old finger does not come back by itself.
    touch.SetVisible(true);
    EXPECT_FALSE(touch.IsHeld("Jump"));
    EXPECT_EQ(touch.pointerCount(), 0);
}

TEST_F(Touch, ButtonNotShownTakesNoTouch) {
    touch.Find("Shot")->shown = false;  // the bow is not owned yet
    touch.HandleEvent(Finger(SDL_FINGERDOWN, 1, CentreOf("Shot")));
    EXPECT_FALSE(touch.IsHeld("Shot"));
}

TEST_F(Touch, EditedLayoutIsWhatTheFingersHit) {
    engine::TouchButton* jump = touch.Find("Jump");
    jump->anchoredPosition = {-960, 540};  // the middle of the canvas
    jump->scale = 0.5f;
    EXPECT_FLOAT_EQ(jump->Rect().w, 100);
    touch.HandleEvent(Finger(SDL_FINGERDOWN, 1, {960, 540}));
    EXPECT_TRUE(touch.IsHeld("Jump"));
}

// At every screen shape the canvas covers the screen and the buttons keep their distance from their corner:
// a finger that far from the screen's corner presses the button.
struct ShapeCase {
    const char* name;
    int width, height;
    Vec2 canvas;    // the canvas's size at that screen
    int barX, barY; // screen pixels outside the canvas on each side (beyond 21:9 only)
};

class TouchShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(TouchShapes, ButtonsStayAtTheScreensCorners) {
    const ShapeCase& c = GetParam();
    TouchControls touch;
    touch.SetScreenSize(c.width, c.height);
    EXPECT_NEAR(touch.canvasSize().x, c.canvas.x, 0.5f);
    EXPECT_NEAR(touch.canvasSize().y, c.canvas.y, 0.5f);
    const float scale = (c.width - 2.0f * c.barX) / touch.canvasSize().x;
    for (const engine::TouchButton& b : touch.buttons()) {
        // Where the factory layout puts the button's centre, measured from its own corner of the screen.
        const float fromLeft = b.anchor.x * touch.canvasSize().x + b.anchoredPosition.x;
        const float fromBottom = b.anchoredPosition.y;
        const Vec2 screen{c.barX + fromLeft * scale, c.height - c.barY - fromBottom * scale};
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 9;
        e.tfinger.x = screen.x / c.width;
        e.tfinger.y = screen.y / c.height;
        touch.HandleEvent(e);
        EXPECT_TRUE(touch.IsHeld(b.input)) << b.input;
        e.type = SDL_FINGERUP;
        touch.HandleEvent(e);
        if (b.anchor.x > 0.5f) {
            // Right-anchored: as far from the right edge as at 16:9.
            EXPECT_NEAR(c.width - c.barX - screen.x, -b.anchoredPosition.x * scale, 0.5f) << b.input;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TouchShapes,
                         ::testing::Values(ShapeCase{"Hd16x9", 1280, 720, {1920, 1080}, 0, 0},
                                           ShapeCase{"Phone20x9", 2400, 1080, {2400, 1080}, 0, 0},
                                           ShapeCase{"Wide21x9", 2560, 1080, {2560, 1080}, 0, 0},
                                           ShapeCase{"Tablet4x3", 2048, 1536, {1920, 1440}, 0, 0},
                                           ShapeCase{"Tablet4x3Small", 1024, 768, {1920, 1440}, 0, 0},
                                           ShapeCase{"Ultrawide32x9", 3840, 1080, {2560, 1080}, 640, 0}),
                         [](const ::testing::TestParamInfo<ShapeCase>& shape) { return std::string(shape.param.name); });

TEST_F(Touch, SafeInsetMovesButtonsInFromTheirCorners) {
    const engine::CanvasRect before = touch.RectOf(*touch.Find("Left"));
    const engine::CanvasRect jumpBefore = touch.RectOf(*touch.Find("Jump"));
    touch.SetSafeInset(60);
    const engine::CanvasRect after = touch.RectOf(*touch.Find("Left"));
    const engine::CanvasRect jumpAfter = touch.RectOf(*touch.Find("Jump"));
    EXPECT_FLOAT_EQ(after.x, before.x + 60);   // away from the left edge
    EXPECT_FLOAT_EQ(after.y, before.y - 60);   // and up from the bottom (y down)
    EXPECT_FLOAT_EQ(jumpAfter.x, jumpBefore.x - 60);
    touch.HandleEvent(Finger(SDL_FINGERDOWN, 1, after.centre()));
    EXPECT_TRUE(touch.IsHeld("Left"));
    touch.SetSafeInset(1e9f);
    EXPECT_FLOAT_EQ(touch.safeInset(), TouchControls::kMaxSafeInset);
    touch.SetSafeInset(std::nanf(""));
    EXPECT_FLOAT_EQ(touch.safeInset(), 0);
}

TEST_F(Touch, WindowReportsItsNewSize) {
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 960;
    resized.window.data2 = 540;
    touch.HandleEvent(resized);
    EXPECT_NEAR(touch.ScreenToCanvas({480, 270}).x, 960, 1e-3);
}

TEST_F(Touch, LosingFocusLetsGoOfEveryFinger) {
    touch.HandleEvent(Finger(SDL_FINGERDOWN, 1, CentreOf("Right")));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    touch.HandleEvent(e);
    EXPECT_FALSE(touch.IsHeld("Right"));
}

// Pushed into SDL's real queue, finger events reach the touch controls through the window's pump and land
// in the world's on-screen channel with their edges.
TEST(TouchThroughTheLoop, PumpedFingersFeedTheOnScreenChannel) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    engine::World world;
    engine::InputDevices devices;
    devices.touch = &world.AddSystem<TouchControls>();
    devices.touch->SetScreenSize(kWidth, kHeight);
    engine::Window window;  // not opened: only its event pump is used
    window.AddEventListener([&](const SDL_Event& e) { devices.HandleEvent(e); });

    auto frame = [&] {
        window.PumpEvents();
        world.input().BeginFeed();
        devices.touch->Feed(world.input().onScreen());
        world.input().Latch();
        world.Step(1.0f / 60);
    };
    SDL_Event down = Finger(SDL_FINGERDOWN, 1, devices.touch->Find("Right")->Rect().centre());
    SDL_Event jump = Finger(SDL_FINGERDOWN, 2, devices.touch->Find("Jump")->Rect().centre());
    SDL_PushEvent(&down);
    SDL_PushEvent(&jump);
    frame();
    const engine::InputChannel& screen = world.input().onScreen();
    EXPECT_TRUE(screen.GetButton("Right"));
    EXPECT_TRUE(screen.GetButtonDown("Jump"));
    EXPECT_FALSE(world.input().device().GetButton("Jump")) << "touches never reach the device channel";

    frame();
    EXPECT_TRUE(screen.GetButton("Jump"));
    EXPECT_FALSE(screen.GetButtonDown("Jump"));

    SDL_Event up = Finger(SDL_FINGERUP, 2, {0, 0});
    SDL_PushEvent(&up);
    frame();
    EXPECT_TRUE(screen.GetButtonUp("Jump"));
    EXPECT_TRUE(screen.GetButton("Right"));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
