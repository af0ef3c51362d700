// The pause menu in a level: game time, the level clock, timed sequences and the sound stop and pick up where
// they were; Esc, the pause button and a lost focus open it; Esc closes the topmost panel only.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "PauseFixture.h"
#include "engine/input/InputPrompts.h"
#include "engine/input/InputRemap.h"
#include "engine/input/Replay.h"
#include "engine/ui/Canvas.h"
#include "game/player/Player.h"
#include "game/flow/SaveKeys.h"
#include "game/ui/ControlsMenu.h"

namespace {

using game::PauseMenu;

class Pause : public pause_testing::PauseLevel {};

// Idle counts frames of a sixtieth of a second. The alert has run for half a second when the pause
// begins, so most of its two seconds must survive the pause.
TEST_F(Pause, EscapeStopsGameTimeTheClockAndTimedSequencesAndResumesWhereTheyWere) {
    LoadLevel();
    StartClock();
    Idle(30);
    game::UIManager::ShowAlert();  // shown for two seconds of game time
    Idle(30);
    const double gameTime = world.time().time;
    const float clock = LevelClock();
    // Proves the clock is running at all; a clock stuck at zero would make the comparisons after
    // the pause meaningless.
    ASSERT_GT(clock, 0.4f);

    PressEscape();
    EXPECT_TRUE(PauseMenu::GameisPaused);
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(Shown("Pause Canvas"));
    EXPECT_FALSE(Shown("GUI")) << "the HUD hides under the pause menu";
    EXPECT_FALSE(Shown("Touch Controls"));
    EXPECT_TRUE(engine::AudioSystem::Of(world)->device().IsPaused()) << "sounds hold while paused";
    // Five seconds of real frames, more than twice the alert's length, so a timer that ignored the
    // pause would have run out.
    Idle(300);
    EXPECT_NEAR(world.time().time, gameTime + 1.0 / 60, 1e-6) << "the frame of the press still ran";
    EXPECT_NEAR(LevelClock(), clock + 1.0f / 60, 1e-4);
    EXPECT_TRUE(Named("Alert")->activeSelf()) << "five paused seconds do not run out a two-second alert";

    PressEscape();
    EXPECT_FALSE(PauseMenu::GameisPaused);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(Shown("Pause Canvas"));
    EXPECT_TRUE(Shown("GUI"));
    EXPECT_TRUE(Shown("Touch Controls"));
    EXPECT_FALSE(engine::AudioSystem::Of(world)->device().IsPaused());
    Idle(60);
    // 62 frames: one from the press that paused, one from the press that resumed, and the sixty
    // idle ones.
    EXPECT_NEAR(LevelClock(), clock + 62.0f / 60, 1e-3) << "the clock goes on from where it stopped";
    // With these the alert has had more than 120 running frames, so it must be gone.
    Idle(60);
    EXPECT_FALSE(Named("Alert")->activeSelf()) << "the alert ends two game seconds after it began";
}

TEST_F(Pause, ThePauseButtonTogglesAndLosingFocusPauses) {
    LoadLevel();
    Tap("Pause Button");
    Idle();
    EXPECT_TRUE(PauseMenu::GameisPaused);
    Tap("Pause Resume");
    Idle();
    EXPECT_FALSE(PauseMenu::GameisPaused);

    // Losing focus must open the menu without input, and getting it back must not close it, so the
    // player is not thrown into a running level.
    world.SetApplicationFocused(false);
    Idle();
    EXPECT_TRUE(PauseMenu::GameisPaused) << "the window lost focus or the app went to the background";
    world.SetApplicationFocused(true);
    Idle(10);
    EXPECT_TRUE(PauseMenu::GameisPaused) << "coming back leaves the game paused until the player resumes";
}

TEST_F(Pause, EscapeClosesOnlyTheTopmostPanel) {
    LoadLevel();
    PressEscape();
    Tap("Settings Button");
    Idle(30);
    ASSERT_TRUE(Shown("Settings Canvas"));
    // Builds three layers: the pause menu, the settings over it and the controls on top. The three
    // presses that follow must peel them off one at a time, and only the last one resumes.
    settings().OpenControls();
    Idle();
    ASSERT_TRUE(Shown("Controls Canvas"));

    PressEscape();
    EXPECT_FALSE(Shown("Controls Canvas"));
    EXPECT_TRUE(Shown("Settings Canvas"));
    EXPECT_TRUE(PauseMenu::GameisPaused);
    PressEscape();
    EXPECT_FALSE(Shown("Settings Canvas"));
    EXPECT_TRUE(PauseMenu::GameisPaused) << "the pause menu stays until its own press";
    PressEscape();
    EXPECT_FALSE(PauseMenu::GameisPaused);
}

TEST_F(Pause, EscapeWhileWaitingForAKeyCancelsTheWaitAndClosesNothing) {
    auto& remap = world.AddSystem<engine::InputRemap>();
    LoadLevel();
    PressEscape();
    settings().Open();
    settings().OpenControls();
    Idle();
    // Puts the controls menu into waiting for a new key, the state in which Esc means "cancel"
    // rather than "close".
    world.FindObjectOfType<game::ControlsMenu>()->ListenKey(4);
    ASSERT_TRUE(remap.capturing());
    // The raw key event goes to the remapper first, which reports it as handled and ends the wait.
    // The same key press then also arrives as game input through PressEscape, and that second
    // arrival must not close a panel.
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    EXPECT_TRUE(remap.HandleEvent(esc));
    PressEscape();
    EXPECT_FALSE(remap.capturing());
    EXPECT_TRUE(Shown("Controls Canvas"));
    EXPECT_TRUE(Shown("Settings Canvas"));
    EXPECT_EQ(TextOf("Jump Key Text"), "Space") << "the key stays as it was";
}

TEST_F(Pause, EveryWayOutRunsTheGameAgain) {
    LoadLevel();
    PressEscape();
    Tap("Pause Restart");
    // GameisPaused is static and so outlives the scene: a reload alone would not clear it, and the
    // new level would start out marked as paused.
    Idle();  // the level reloads at the end of that frame
    EXPECT_FALSE(PauseMenu::GameisPaused);
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(Shown("Pause Canvas"));

    // Pauses the reloaded level again, which also shows that the menu still works after a restart
    // before the other way out is tried.
    PressEscape();
    Tap("Pause Levels");
    Idle();
    EXPECT_EQ(world.scenes().activeSceneName(), "levelselect");
    EXPECT_FALSE(PauseMenu::GameisPaused);
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(Pause, KeysPressedInThePauseMenuDoNotReachTheCharacter) {
    LoadLevel();
    // The character must be standing before its height is noted, or falling would look like
    // movement caused by the menu keys.
    Idle(60);  // landed
    const float ground = world.FindObjectOfType<game::Player>()->transform().position().y;
    PressEscape();
    FrameWith({{"Jump", 1}, {"Attack", 1}});  // Space pressed on a focused button of the menu
    Idle();
    PressEscape();
    // Half a second of running game, time enough for a jump kept from the pause to lift the
    // character off the ground.
    Idle(30);
    EXPECT_NEAR(world.FindObjectOfType<game::Player>()->transform().position().y, ground, 1e-3) << "no jump after resuming";
    EXPECT_FALSE(game::PlayerInput::AnyKeyDown) << "and the level clock has not been started by menu keys";
}

TEST_F(Pause, TheLevelOverTakesNoPause) {
    LoadLevel();
    // Puts the level into its lost state by hand: no health, the character dead and the game
    // manager told, so no fight has to be played out.
    game::Player::currentHealth = 0;
    world.FindObjectOfType<game::Player>()->isDead = true;
    game::GameManager::PlayerDied();
    PressEscape();
    EXPECT_FALSE(PauseMenu::GameisPaused) << "the lose menu is up: Esc does not stack a pause over it";
}

TEST_F(Pause, AnEscapeRecordedInAReplayPausesWhenPlayedBack) {
    const std::string path = (std::filesystem::temp_directory_path() / ("pause-escape-" + std::to_string(::getpid()) + ".replay")).string();
    {
        // The recorder lives in its own block, closed and destroyed before the file is loaded
        // below.
        engine::ReplayRecorder recorder(path, "test", 0);
        engine::Input input;
        // Four frames, with Escape down in the third alone. The first recorded event must
        // therefore be that press, and it must not be marked as an on-screen control.
        for (int frame = 0; frame < 4; ++frame) {
            input.BeginFeed();
            if (frame == 2) input.device().Set("Escape", 1);  // Esc or Start, as the devices feed it
            input.Latch();
            recorder.Record(frame, input);
        }
        recorder.Close(4);
    }
    const engine::Replay replay = engine::Replay::Load(path);
    std::filesystem::remove(path);
    ASSERT_FALSE(replay.events.empty());
    EXPECT_EQ(replay.events.front().name, "Escape");
    EXPECT_FALSE(replay.events.front().onScreen);

    LoadLevel();
    engine::Replay::Player player(replay);
    // Runs one frame past the last recorded one, so the game has a step in which to react to the
    // end of the recording.
    for (int frame = 0; frame <= replay.LastFrame() + 1; ++frame) {
        engine::Input& input = world.input();
        // The replay feeds the input between BeginFeed and Latch, where the devices' values went
        // during recording, so the game meets it as ordinary input.
        input.BeginFeed();
        player.Feed(frame, input);
        input.Latch();
        world.Step(hud_testing::kFrame);
    }
    EXPECT_TRUE(PauseMenu::GameisPaused);
}

// An empty line means the prompt is switched off, as on touch, where the buttons themselves are
// tapped.
struct PausePromptCase {
    const char* name;
    engine::PromptDevice device;
    const char* language;
    const char* line;  // "" when the line steps aside
};

class PausePrompts : public Pause, public ::testing::WithParamInterface<PausePromptCase> {};

TEST_P(PausePrompts, NameTheControlsOfTheDeviceInUse) {
    const PausePromptCase& c = GetParam();
    UseLanguage(c.language);
    auto& prompts = engine::InputPrompts::Of(world);
    // The hook is static and shared by the texts, and it is set before the level loads so that the
    // prompts can be filled from the start.
    engine::UIText::fillPrompts = [&prompts](const std::string& text) { return prompts.Fill(text); };
    LoadLevel();
    PressEscape();
    ASSERT_TRUE(PauseMenu::GameisPaused);
    // The player's hands move to another device while the menu is up.
    prompts.SetLastDevice(c.device);
    engine::UIText::RefreshAll();
    Idle();
    auto& line = Get<engine::UIText>("Pause Prompts");
    // Tests the first character: an empty string begins with the terminating zero, so the line is
    // expected to be disabled and its text is not compared.
    EXPECT_EQ(line.enabled(), *c.line != 0);
    if (*c.line) {
        EXPECT_EQ(line.DisplayedText(), c.line);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PausePrompts,
    ::testing::Values(PausePromptCase{"Keyboard", engine::PromptDevice::Keyboard, "en", "Enter choose     Escape resume"},
                      PausePromptCase{"Pad", engine::PromptDevice::Gamepad, "en", "A choose     Start resume"},
                      PausePromptCase{"PadInFrench", engine::PromptDevice::Gamepad, "fr", "A choisir     Start reprendre"},
                      PausePromptCase{"TouchTapsTheButtons", engine::PromptDevice::Touch, "en", ""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
