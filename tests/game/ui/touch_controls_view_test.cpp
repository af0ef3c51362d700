// The on-screen touch controls drawn over the level: each button's picture at its place in the controls' layout
// with its opacity, a ring over the held ones, the ability buttons shown per stored ability, and the whole set
// following the "TouchEnabled" setting and the view's canvas.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "HudFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputPrompts.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveKeys.h"
#include "game/ui/GameSettings.h"
#include "game/ui/OnScreenPrompts.h"
#include "game/ui/TouchControlsView.h"

namespace {

using game::UIManager;

// Ties together the three things these tests compare: the view that draws the buttons, the layout
// in touch that takes the fingers, and the channel through which the presses reach the game.
class TouchView : public hud_testing::HudLevel {
protected:
    // Looked up at each call and not kept, so it stays right after a test loads the level again.
    game::TouchControlsView& view() { return Get<game::TouchControlsView>("Touch Controls"); }
    // Which of the six feed the on-screen channel (a shown button contributes, held or not).
    bool Reports(const std::string& input) {
        // A channel of its own runs one whole cycle of begin, feed and latch, so the question
        // leaves the game's input alone. The values are read after the latch.
        engine::InputChannel channel;
        channel.BeginFeed();
        touch->Feed(channel);
        channel.Latch();
        // Asks whether an entry exists, not what it holds: a shown button that nobody presses
        // still has one.
        return channel.Values().count(input) > 0;
    }
    // Presses a finger on a button at its place in the layout.
    void Press(const std::string& input, int64_t finger = 1) {
        // The pointer's identity is the pair {1, finger}, and a release must give the same pair.
        // The input has to name a button of the layout, as Find's result is used unchecked.
        touch->PointerDown({1, finger}, touch->Find(input)->Rect().centre());
    }
};

// The abilities are kept as the stored integers and not as flags, because a value other than 0 and
// 1 is one of the cases.
struct AbilityCase {
    const char* name;
    int light, heavy, bow;
};

class AbilityButtons : public TouchView, public ::testing::WithParamInterface<AbilityCase> {};

TEST_P(AbilityButtons, FollowTheStoredAbilities) {
    const AbilityCase& c = GetParam();
    // Stored before the load, so the buttons have to be right from the level's start with no
    // ability gained in play.
    store().SetInt(game::keys::kLightAttack, c.light);
    store().SetInt(game::keys::kHeavyAttack, c.heavy);
    store().SetInt(game::keys::kBow, c.bow);
    store().SetInt(game::keys::kDoubleJump, 1);  // no button of its own
    LoadLevel();
    Frames();
    // Exactly 1 counts as owned. In the NotExactlyOne case the store holds 2, so the sword button
    // is expected to stay hidden.
    EXPECT_EQ(hud().attackButton->activeSelf(), c.light == 1);
    EXPECT_EQ(hud().launchAttackButton->activeSelf(), c.heavy == 1);
    EXPECT_EQ(hud().bowButton->activeSelf(), c.bow == 1);
    EXPECT_EQ(Reports("Attack"), c.light == 1);
    EXPECT_EQ(Reports("LaunchAttack"), c.heavy == 1);
    EXPECT_EQ(Reports("Shot"), c.bow == 1);
    for (const char* always : {"Left", "Right", "Jump"}) EXPECT_TRUE(Reports(always)) << always;
    // A hidden button keeps its place in the layout, so the finger does land on it; the hold must
    // still be refused.
    Press("Attack");
    EXPECT_EQ(touch->IsHeld("Attack"), c.light == 1) << "a hidden button takes no touch";
}

INSTANTIATE_TEST_SUITE_P(Cases, AbilityButtons,
                         ::testing::Values(AbilityCase{"None", 0, 0, 0}, AbilityCase{"Sword", 1, 0, 0},
                                           AbilityCase{"SwordAndBow", 1, 0, 1}, AbilityCase{"All", 1, 1, 1},
                                           AbilityCase{"NotExactlyOne", 2, 0, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TouchView, AnAbilityGainedInPlayShowsItsButton) {
    LoadLevel();
    EXPECT_FALSE(hud().bowButton->activeSelf());
    // Written after the load, so the button cannot come from what the level read at its start.
    store().SetInt(game::keys::kBow, 1);
    UIManager::UpdateAbilityButtons();  // the player calls it when it gains an ability
    Frames();
    EXPECT_TRUE(hud().bowButton->activeSelf());
    EXPECT_TRUE(Reports("Shot"));
}

TEST_F(TouchView, PicturesSitAtTheLayoutsPlacesWithItsOpacity) {
    store().SetInt(game::keys::kLightAttack, 1);
    LoadLevel();
    // Points into the live layout. Changing it here, past the settings, shows that the view takes
    // place, size and opacity from the layout when a frame runs.
    engine::TouchButton* jump = touch->Find("Jump");
    jump->anchoredPosition = {-300, 250};
    jump->scale = 1.5f;
    jump->alpha = 0.4f;
    Frames();
    // At 1920 by 1080 one canvas unit is one pixel, so the layout's rectangle and the drawn box
    // compare without scaling.
    ui_testing::SoftwareTarget target(1920, 1080);
    Draw(target);
    const auto& image = *view().jump;
    const SDL_FRect box = image.GetComponent<engine::RectTransform>()->ScreenBounds();
    const engine::CanvasRect expected = jump->Rect();  // canvas units, y down: the screen's pixels here
    EXPECT_NEAR(box.x, expected.x, 0.5f);
    EXPECT_NEAR(box.y, expected.y, 0.5f);
    // A button measures 200 units at scale 1, so 200 * 1.5 = 300.
    EXPECT_NEAR(box.w, 300, 0.5f);
    EXPECT_NEAR(box.h, 300, 0.5f);
    EXPECT_FLOAT_EQ(image.color.a, 0.4f);
    EXPECT_EQ(image.sprite.file, "sprites/ui/touch_jump.svg");
    // The picture does not fill its square, so a quarter of it, 22500 changed pixels, is enough to
    // show that it was really drawn.
    EXPECT_GT(target.CountChanged({static_cast<int>(box.x), static_cast<int>(box.y), 300, 300}), 300 * 300 / 4);
    for (const char* input : {"Left", "Right", "Attack"}) {
        const engine::CanvasRect r = touch->Find(input)->Rect();
        // 200 * 1.1 = 220: the change to the jump button must not spread to the others.
        EXPECT_FLOAT_EQ(r.w, 220) << input << ": the factory scale 1.1";
    }
}

TEST_F(TouchView, AHeldButtonWearsTheRing) {
    LoadLevel();
    engine::GameObject* jump = view().jump->gameObject();
    // The ring is the picture's single child; the assertion keeps the index below valid.
    ASSERT_EQ(jump->transform.children().size(), 1u);
    const auto* ring = jump->transform.children()[0]->gameObject()->GetComponent<engine::UIImage>();
    EXPECT_EQ(ring->sprite.file, "sprites/ui/touch_pressed.svg");
    EXPECT_FALSE(ring->enabled());
    Press("Jump");
    // The ring follows the held state when a frame runs, so the press and the release each need
    // one before the check.
    Frames();
    EXPECT_TRUE(ring->enabled());
    // Same pair as Press used by default, so this lifts that very finger.
    touch->PointerUp({1, 1});
    Frames();
    EXPECT_FALSE(ring->enabled());
}

TEST_F(TouchView, TheSettingAndTheCanvasDecideWhetherTheControlsTakeTouches) {
    for (int enabled : {1, 0}) {
        SCOPED_TRACE(enabled);
        // The level is loaded anew for each value, so the canvas starts from the stored setting.
        store().SetInt(game::keys::kTouchEnabled, enabled);
        LoadLevel();
        EXPECT_EQ(Get<engine::Canvas>("Touch Controls").enabled(), enabled == 1);
        EXPECT_EQ(touch->visible(), enabled == 1);
        EXPECT_EQ(Reports("Left"), enabled == 1);
        Press("Left");
        EXPECT_EQ(touch->IsHeld("Left"), enabled == 1);
        // Finger 1 still holds Left after the first pass; without letting go, that hold could
        // carry into the second pass, where none is expected.
        touch->ReleaseAll();
    }
    // The settings panel turns the canvas back on; hiding the view (the pause menu) lets every finger go.
    Get<engine::Canvas>("Touch Controls").SetEnabled(true);
    Frames();
    EXPECT_TRUE(touch->visible());
    Press("Right");
    EXPECT_TRUE(touch->IsHeld("Right"));
    Named("Touch Controls")->SetActive(false);
    // No frame runs between SetActive and these checks: hiding the view has to drop the fingers at
    // once, or a direction would stay held while the menu is open.
    EXPECT_FALSE(touch->visible());
    EXPECT_FALSE(touch->IsHeld("Right"));
    EXPECT_FALSE(Reports("Right"));
    // Showing the view again brings the controls back at once too, while the finger let go above
    // has to press anew.
    Named("Touch Controls")->SetActive(true);
    EXPECT_TRUE(touch->visible());
}

TEST_F(TouchView, AWonLevelShowsItsResultsWithoutTheButtons) {
    // Forced on, so the buttons can go away only because the level is won and not because of the
    // device last used.
    store().SetInt(game::keys::kTouchEnabled, 1);
    LoadLevel();
    Frames();
    ASSERT_TRUE(touch->visible());
    ASSERT_TRUE(game::GameManager::current);
    game::GameManager::PlayerWon();
    ASSERT_TRUE(game::GameManager::current->won());
    Frames();
    EXPECT_FALSE(touch->visible());
    EXPECT_FALSE(Reports("Jump"));
}

TEST_F(TouchView, PicturesCatchNoPointersSoFingersReachTheControls) {
    LoadLevel();
    const SDL_Rect viewport{0, 0, 1920, 1080};
    // The target is tiny because its pixels do not matter; the draw and the raycasts share the
    // full viewport, so the positions are those of a 1920 by 1080 screen.
    ui_testing::SoftwareTarget target(16, 9);
    engine::UISystem::Of(world).Draw(target.renderer(), viewport);
    const engine::Vec2 centre = touch->Find("Jump")->Rect().centre();
    EXPECT_EQ(engine::UISystem::Of(world).Raycast(centre, viewport), nullptr);
    // 90 units in from the right edge and 68 down, a point on the pause button.
    const engine::Vec2 pause{1920 - 90, 68};
    // The counter-check: the same raycast does find a button here, so the null above is not just a
    // raycast that finds nothing anywhere.
    ASSERT_NE(engine::UISystem::Of(world).Raycast(pause, viewport), nullptr) << "the pause button does";
    EXPECT_EQ(engine::UISystem::Of(world).Raycast(pause, viewport)->name, "Pause Button");
}

TEST_F(TouchView, TheButtonsFollowTheStoredSettingFromTheNextFrame) {
    // The setting is read once and kept: every way the stored value can change must show on the next frame,
    // whoever changes it (the settings panel, a reset of the save, another store in its place).
    engine::InputPrompts::Of(world).SetLastDevice(engine::PromptDevice::Keyboard);  // Auto hides them here
    store().SetInt(game::keys::kTouchEnabled, 1);
    LoadLevel();
    Frames();
    ASSERT_TRUE(touch->visible());
    struct Step {
        const char* what;
        std::function<void()> change;
        bool shown;
    };
    // Each step starts where the one before ended, and the expected result flips every time from
    // the shown state asserted above, so a kept value that misses a change fails at that step.
    // With 2 or no key stored the mode is Auto, which hides the buttons on a keyboard.
    const Step steps[] = {
        {"set to Auto", [&] { store().SetInt(game::keys::kTouchEnabled, 2); }, false},
        {"set to On through the settings", [] { game::GameSettings::SetTouchControlsMode(game::TouchMode::On); }, true},
        {"the key removed", [&] { store().DeleteKey(game::keys::kTouchEnabled); }, false},
        {"set to On again", [&] { store().SetInt(game::keys::kTouchEnabled, 1); }, true},
        {"every key removed", [&] { store().DeleteAll(); }, false},
        {"set to On once more", [&] { store().SetInt(game::keys::kTouchEnabled, 1); }, true},
        {"a fresh store in its place", [] { engine::Services::SetStore(std::make_shared<engine::KeyValueStore>()); }, false},
    };
    for (const Step& step : steps) {
        step.change();
        Frames();
        EXPECT_EQ(touch->visible(), step.shown) << step.what;
        // The pictures are checked beside the controls, since the two could drift apart and leave
        // buttons that show but take no touch, or the reverse.
        EXPECT_EQ(view().jump->enabled(), step.shown) << step.what;
    }
}

// --- following the device ------------------------------------------------------------------------------------

// What the player does with the hands, as SDL reports it.
enum class Hands { Finger, Key, PadButton, StickNudge, StickPush, MouseOnJump, MouseOnNothing };

struct DeviceCase {
    const char* name;
    int stored;  // "TouchEnabled" as saved; -1 for never saved
    // The device the player is taken to be on before the level loads; it decides what Auto shows
    // at the start.
    engine::PromptDevice startsOn;
    // Done one after another with a frame after each, so the last one that counts decides.
    std::vector<Hands> then;
    bool shown;
};

class FollowTheDevice : public TouchView, public ::testing::WithParamInterface<DeviceCase> {
protected:
    // Sends the action through the same entry as a real SDL event, with the touch controls passed
    // along so that a click can be matched to a button, then runs a frame for the view to follow.
    void Use(Hands hands) {
        SDL_Event e{};
        switch (hands) {
            case Hands::Finger: e.type = SDL_FINGERDOWN; break;
            case Hands::Key: e.type = SDL_KEYDOWN; break;
            case Hands::PadButton: e.type = SDL_CONTROLLERBUTTONDOWN; break;
            case Hands::StickNudge:
            case Hands::StickPush:
                e.type = SDL_CONTROLLERAXISMOTION;
                // An axis runs to 32767 at full push: 30000 is about nine tenths of the way, while
                // 4000 is about an eighth and must pass for a stick at rest.
                e.caxis.value = hands == Hands::StickPush ? 30000 : 4000;
                break;
            case Hands::MouseOnJump:
            case Hands::MouseOnNothing: {
                e.type = SDL_MOUSEBUTTONDOWN;
                e.button.which = 0;
                e.button.button = SDL_BUTTON_LEFT;
                // The second point lies at mid-width in the upper part of the screen, away from
                // the buttons.
                const engine::Vec2 at = hands == Hands::MouseOnJump ? touch->Find("Jump")->Rect().centre()
                                                                    : engine::Vec2{960, 300};
                // Mouse events carry whole pixels; on the 1920 by 1080 screen set by the test
                // these equal the layout's canvas units.
                e.button.x = static_cast<int>(at.x);
                e.button.y = static_cast<int>(at.y);
                break;
            }
        }
        engine::InputPrompts::Of(world).HandleEvent(e, touch);
        Frames();
    }
};

TEST_P(FollowTheDevice, ShowsTheButtonsWhileThePlayerIsOnTouch) {
    const DeviceCase& c = GetParam();
    // For -1 the key is left out altogether, so the case covers a player who never saved the
    // setting and not one with an odd number stored.
    if (c.stored >= 0) store().SetInt(game::keys::kTouchEnabled, c.stored);
    touch->SetScreenSize(1920, 1080);
    // Set before the load, so the level's first frame already shows or hides the buttons for this
    // device.
    engine::InputPrompts::Of(world).SetLastDevice(c.startsOn);
    LoadLevel();
    Frames();
    for (Hands hands : c.then) Use(hands);
    EXPECT_EQ(touch->visible(), c.shown);
    EXPECT_EQ(Reports("Jump"), c.shown);
    EXPECT_EQ(view().jump->enabled(), c.shown) << "the pictures go with the buttons";
    // Presses the place of the button whether or not it shows: hidden controls must not take the
    // finger.
    Press("Jump");
    EXPECT_EQ(touch->IsHeld("Jump"), c.shown);
}

using engine::PromptDevice;
// Without a stored value, or with 2 or 7, the buttons follow the device; 1 keeps them through keys
// and pads, and 0 keeps them away even from a finger.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowTheDevice,
    ::testing::Values(
        DeviceCase{"PhoneStartsWithThem", -1, PromptDevice::Touch, {}, true},
        DeviceCase{"DesktopStartsWithout", -1, PromptDevice::Keyboard, {}, false},
        DeviceCase{"AKeyHidesThem", -1, PromptDevice::Touch, {Hands::Key}, false},
        DeviceCase{"APadButtonHidesThem", -1, PromptDevice::Touch, {Hands::PadButton}, false},
        DeviceCase{"AStickPushedHidesThem", -1, PromptDevice::Touch, {Hands::StickPush}, false},
        DeviceCase{"AStickAtRestKeepsThem", -1, PromptDevice::Touch, {Hands::StickNudge}, true},
        DeviceCase{"TheNextTouchBringsThemBack", -1, PromptDevice::Touch, {Hands::Key, Hands::Finger}, true},
        DeviceCase{"AMouseClickOnNothingChangesNothing", -1, PromptDevice::Keyboard, {Hands::MouseOnNothing}, false},
        DeviceCase{"StoredAutoFollowsTheDevice", 2, PromptDevice::Touch, {Hands::PadButton}, false},
        DeviceCase{"AnUnknownStoredValueFollowsTheDevice", 7, PromptDevice::Touch, {Hands::Key}, false},
        DeviceCase{"AlwaysStayThroughKeysAndPads", 1, PromptDevice::Keyboard, {Hands::Key, Hands::PadButton}, true},
        DeviceCase{"NeverComeWithAFinger", 0, PromptDevice::Touch, {Hands::Finger}, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TouchView, AMouseClickOnAShownButtonCountsAsTouch) {
    store().SetInt(game::keys::kTouchEnabled, 1);  // forced on, on a desktop
    touch->SetScreenSize(1920, 1080);
    auto& prompts = engine::InputPrompts::Of(world);
    // Gives the prompts the words for the on-screen buttons, which the last check needs to see
    // "jump button" in the text.
    game::NameOnScreenButtons(prompts);
    prompts.SetLastDevice(engine::PromptDevice::Keyboard);
    LoadLevel();
    Frames();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    const engine::Vec2 jump = touch->Find("Jump")->Rect().centre();
    e.button.x = static_cast<int>(jump.x);
    e.button.y = static_cast<int>(jump.y);
    e.button.which = SDL_TOUCH_MOUSEID;  // made up from a finger, which counted already
    prompts.HandleEvent(e, touch);
    EXPECT_EQ(prompts.lastDevice(), engine::PromptDevice::Keyboard);
    // The same click at the same place, now from a real mouse: the device changes, so the source
    // of the event made the difference and not its position.
    e.button.which = 0;
    prompts.HandleEvent(e, touch);
    EXPECT_EQ(prompts.lastDevice(), engine::PromptDevice::Touch);
    // The text follows the device just set, naming the button on the screen and not a key.
    EXPECT_EQ(prompts.Fill("{Jump} to jump"), "The jump button to jump");
}

TEST(TouchModeSetting, CyclesAutoOffOnAndKeepsOldSavesMeaning) {
    using game::GameSettings;
    using game::TouchMode;
    // This test has no fixture, so it clears the services itself; the first check needs a store
    // without the key.
    engine::Services::Reset();
    EXPECT_EQ(GameSettings::TouchControlsMode(), TouchMode::Auto) << "never saved";
    // 0 and 1 keep the meaning of off and on that older saves gave them, and any other number
    // tried here, even a negative one, reads as Auto.
    const std::pair<int, TouchMode> saved[] = {{0, TouchMode::Off}, {1, TouchMode::On}, {2, TouchMode::Auto}, {-3, TouchMode::Auto}};
    for (const auto& [value, mode] : saved) {
        engine::Services::Store().SetInt(game::keys::kTouchEnabled, value);
        EXPECT_EQ(GameSettings::TouchControlsMode(), mode) << value;
    }
    TouchMode mode = TouchMode::Auto;
    // Starting from Auto, the presses go to Off, On and back to Auto, which are stored as 0, 1 and
    // 2.
    const int expectedStored[] = {0, 1, 2};
    for (int stored : expectedStored) {
        mode = GameSettings::NextTouchMode(mode);
        GameSettings::SetTouchControlsMode(mode);
        EXPECT_EQ(engine::Services::Store().GetInt(game::keys::kTouchEnabled, -1), stored);
        EXPECT_EQ(GameSettings::TouchControlsMode(), mode);
    }
    // The store belongs to the whole process, so it is cleared again to keep the last mode from
    // reaching another test.
    engine::Services::Reset();
}

}  // namespace
