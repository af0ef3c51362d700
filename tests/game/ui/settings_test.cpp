// The settings: each one kept in the store and in force from the start of the next run, whether or not its panel
// is ever opened; the panel's switches and sliders change them at the first press; the colour filter as drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PauseFixture.h"
#include "engine/input/InputPrompts.h"
#include "engine/input/Rumble.h"
#include "engine/input/TouchControls.h"
#include "engine/ui/UISlider.h"
#include "game/flow/SaveKeys.h"
#include "game/ui/ColorFilter.h"
#include "game/ui/GameSettings.h"
#include "game/ui/switchUI.h"

namespace {

namespace keys = game::keys;
using game::GameSettings;

// Adds nothing to the pause fixture; it groups these tests under one name and gives StartCase a
// complete type for its check callback, since SettingsAtStart cannot be declared until StartCase
// exists.
class Settings : public pause_testing::PauseLevel {};

// --- every setting at the next start ---------------------------------------------------------------------------

struct StartCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    std::string name;
    // Runs before the level loads and writes what an earlier run would have left in the store.
    std::function<void(engine::KeyValueStore&)> stored;
    // Runs after the load. It takes the base class because the parameterised fixture is declared
    // further down, and rows that need more cast it back.
    std::function<void(Settings&)> check;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

// The checks are plain lambdas, not members, so the protected parts of the fixture they need are
// made public here.
class SettingsAtStart : public Settings, public ::testing::WithParamInterface<StartCase> {
public:
    using Settings::Mixer;
    using Settings::world;
    // Gives the lambdas the touch controls, which the fixture holds as a pointer.
    engine::TouchControls& controls() { return *touch; }
};

TEST_P(SettingsAtStart, AreInForceFromTheFirstFrame) {
    // The order is the test: the store is filled first, then the level loads, and the check runs
    // with no panel opened in between.
    GetParam().stored(store());
    LoadLevel();
    GetParam().check(*this);
}

const StartCase kStartCases[] = {
    {"FreshInstall", [](engine::KeyValueStore&) {},
     [](Settings& s) {
         // The downcast holds because the one caller of check passes its own SettingsAtStart.
         auto& t = static_cast<SettingsAtStart&>(s);
         EXPECT_NEAR(t.Mixer("MasterVolume"), 5.0f, 1e-3) << "the factory master volume is +5 dB";
         EXPECT_NEAR(t.Mixer("MusicVolume"), 0.0f, 1e-3);
         EXPECT_EQ(t.world.time().timeScale, 1.0f);
         EXPECT_FALSE(game::ColorFilter::Shown());
         EXPECT_TRUE(game::CameraShake::enabled);
         EXPECT_TRUE(t.controls().visible());
         EXPECT_FLOAT_EQ(t.controls().buttons()[0].alpha, 0.9f);
         EXPECT_FLOAT_EQ(t.controls().buttons()[0].scale, 1.1f);
     }},
    {"MusicOff", [](engine::KeyValueStore& st) { st.SetInt(keys::kMusicEnabled, 0); },
     [](Settings& s) { EXPECT_LE(static_cast<SettingsAtStart&>(s).Mixer("MusicVolume"), -80.0f); }},
    {"MusicLevelHalf", [](engine::KeyValueStore& st) { st.SetFloat(keys::kMusicLevel, 0.5f); },
     [](Settings& s) { EXPECT_NEAR(static_cast<SettingsAtStart&>(s).Mixer("MusicVolume"), -6.02f, 0.01f); }},
    {"VolumeTenth", [](engine::KeyValueStore& st) { st.SetFloat(keys::kMasterVolume, 0.1f); },
     [](Settings& s) { EXPECT_NEAR(static_cast<SettingsAtStart&>(s).Mixer("MasterVolume"), -20.0f, 0.01f); }},
    {"VolumeZeroStaysAudible", [](engine::KeyValueStore& st) { st.SetFloat(keys::kMasterVolume, 0.0f); },
     [](Settings& s) { EXPECT_NEAR(static_cast<SettingsAtStart&>(s).Mixer("MasterVolume"), -40.0f, 0.01f); }},
    {"SpeedSeventy", [](engine::KeyValueStore& st) { st.SetFloat(keys::kGameSpeed, 0.7f); },
     [](Settings& s) { EXPECT_FLOAT_EQ(static_cast<SettingsAtStart&>(s).world.time().timeScale, 0.7f); }},
    {"SpeedBetweenChoicesTakesTheNearest", [](engine::KeyValueStore& st) { st.SetFloat(keys::kGameSpeed, 0.62f); },
     [](Settings& s) { EXPECT_FLOAT_EQ(static_cast<SettingsAtStart&>(s).world.time().timeScale, 0.7f); }},
    {"SpeedZeroIsRefused", [](engine::KeyValueStore& st) { st.SetFloat(keys::kGameSpeed, 0.0f); },
     [](Settings& s) { EXPECT_FLOAT_EQ(static_cast<SettingsAtStart&>(s).world.time().timeScale, 0.5f); }},
    {"ColourFilterOn", [](engine::KeyValueStore& st) { st.SetInt(keys::kColorFilter, 1); },
     [](Settings&) { EXPECT_TRUE(game::ColorFilter::Shown()); }},
    {"ScreenShakeOff", [](engine::KeyValueStore& st) { st.SetInt(keys::kScreenShake, 0); },
     [](Settings&) {
         // The counter is static and could hold time from an earlier shake, so it is cleared
         // first; anything but zero afterwards comes from the call below.
         game::CameraShake::ShakeElapsedTime = 0;
         game::CameraShake::Shake(0.5f, 2, 2);
         EXPECT_EQ(game::CameraShake::ShakeElapsedTime, 0.0f) << "no shake starts";
     }},
    {"TouchControlsOff", [](engine::KeyValueStore& st) { st.SetInt(keys::kTouchEnabled, 0); },
     [](Settings& s) { EXPECT_FALSE(static_cast<SettingsAtStart&>(s).controls().visible()); }},
    {"ButtonSizeAndOpacity",
     [](engine::KeyValueStore& st) {
         // Two keys go in before one load, so the check also shows that applying one setting does
         // not undo the other.
         st.SetFloat(keys::kScale, 1.4f);
         st.SetFloat(keys::kOpacity, 0.5f);
     },
     [](Settings& s) {
         // Goes through the whole layout, since a setting applied to the first button alone would
         // pass a check of buttons()[0].
         for (const engine::TouchButton& b : static_cast<SettingsAtStart&>(s).controls().buttons()) {
             EXPECT_FLOAT_EQ(b.scale, 1.4f) << b.input;
             EXPECT_FLOAT_EQ(b.alpha, 0.5f) << b.input;
         }
     }},
    {"InvisibleButtonsStayAThirdOpaque", [](engine::KeyValueStore& st) { st.SetFloat(keys::kOpacity, 0.0f); },
     [](Settings& s) { EXPECT_NEAR(static_cast<SettingsAtStart&>(s).controls().buttons()[3].alpha, 1.0f / 3, 1e-6); }},
};

INSTANTIATE_TEST_SUITE_P(Stored, SettingsAtStart, ::testing::ValuesIn(kStartCases),
                         [](const ::testing::TestParamInfo<StartCase>& testParam) { return testParam.param.name; });

// --- the panel -------------------------------------------------------------------------------------------------

TEST_F(Settings, EachSwitchActsOnItsFirstPressAndHoldsAtTheNextStart) {
    // Stored as off, against the factory value, so a switch that wrongly starts as on would turn
    // the music off at the first press and fail below.
    store().SetInt(keys::kMusicEnabled, 0);  // as left by an earlier run
    LoadLevel();
    settings().Open();
    // Twenty frames, a third of a second, let the panel finish opening before anything is tapped.
    Idle(20);
    auto& music = Get<game::switchUI>("Music Switch");
    EXPECT_FALSE(music.state());
    Tap("Music Switch");
    EXPECT_TRUE(music.state()) << "the first press turns the music on";
    EXPECT_NEAR(Mixer("MusicVolume"), 0.0f, 1e-3);
    // Nothing is stored for these, so one tap moves each away from its fresh state: the touch
    // controls go from Auto to Never, the filter comes on and the shake goes off.
    Tap("Touch Controls Switch");
    Tap("Milliseconds Switch");
    Tap("Colour Filter Switch");
    Tap("Screen Shake Switch");
    Tap("Speed 85%");
    Idle();
    EXPECT_FALSE(touch->visible()) << "the controls hide as soon as they are switched off";
    EXPECT_TRUE(game::ColorFilter::Shown());
    EXPECT_FALSE(game::CameraShake::enabled);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.85f);
    // The marks follow the order of the speed choices; the neighbour is checked too, because the
    // old mark has to go out when the new one lights.
    EXPECT_TRUE(settings().speedMarks[2]->activeSelf()) << "85 % is marked";
    EXPECT_FALSE(settings().speedMarks[3]->activeSelf());

    // A second load on the same store stands in for a restart. The panel is not opened again, so
    // what holds below was read from the store.
    LoadLevel();  // the next start
    // The default of -1 tells a key that was never written from a stored 0 or 1.
    EXPECT_EQ(store().GetInt(keys::kMusicEnabled, -1), 1);
    EXPECT_NEAR(Mixer("MusicVolume"), 0.0f, 1e-3);
    EXPECT_FALSE(touch->visible());
    EXPECT_TRUE(hud().accurateTime()) << "the clock shows milliseconds";
    EXPECT_TRUE(game::ColorFilter::Shown());
    EXPECT_FALSE(game::CameraShake::enabled);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.85f);
}

// Opening the panel has to put the slider at the stored value; if that step wrote a default back,
// the volume would be lost, so the panel is closed and opened again before the second check.
TEST_F(Settings, TheVolumeIsKeptAndOpeningThePanelDoesNotResetIt) {
    LoadLevel();
    settings().Open();
    Idle(20);
    Get<engine::UISlider>("Volume Slider").SetValue(0.25f);
    // A slider at 0.25 gives 20 * log10(0.25), about -12.04 dB.
    EXPECT_NEAR(Mixer("MasterVolume"), 20 * std::log10(0.25f), 1e-3);
    settings().Close();
    Idle(20);
    settings().Open();
    Idle(20);
    EXPECT_NEAR(Mixer("MasterVolume"), 20 * std::log10(0.25f), 1e-3) << "reopening keeps the player's volume";
    // The slider is checked apart from the mixer: the sound could be right while the handle stands
    // at another value.
    EXPECT_FLOAT_EQ(Get<engine::UISlider>("Volume Slider").value, 0.25f);
    LoadLevel();
    EXPECT_NEAR(Mixer("MasterVolume"), 20 * std::log10(0.25f), 1e-3);
}

TEST_F(Settings, ThePanelOpensOverAPausedGame) {
    LoadLevel();
    PressEscape();
    Tap("Settings Button");
    Idle(30);
    // The pause holds the time scale at 0, so an opening animated on game time would never reach
    // full size; a scale of 1 after half a second shows it did not wait for the game.
    EXPECT_EQ(Named("Settings Panel")->transform.localScale.x, 1.0f) << "menus move on real time";
    Tap("Settings Close Button");
    Idle(30);
    EXPECT_FALSE(Shown("Settings Canvas"));
    // Closing the settings goes back to the pause menu and must not resume the game with it.
    EXPECT_TRUE(game::PauseMenu::GameisPaused);
}

TEST_F(Settings, AChangedGameSpeedWaitsForTheResume) {
    LoadLevel();
    PressEscape();
    // The speed in force and the pause share one time scale. Applying the new speed at once would
    // set the level moving behind the menu, so it may only take effect on resume.
    settings().SetGameSpeed(0.5f);
    EXPECT_EQ(world.time().timeScale, 0.0f) << "still paused";
    PressEscape();
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.5f);
}

TEST_F(Settings, AtHalfSpeedTheLevelClockCountsGameTime) {
    store().SetFloat(keys::kGameSpeed, 0.5f);
    LoadLevel();
    StartClock();
    Idle();
    // Compares two readings, so time counted before this point does not matter: 120 frames at 60 a
    // second are 2 s, times 0.5 is 1 s.
    const float before = LevelClock();
    Idle(120);  // two real seconds
    EXPECT_NEAR(LevelClock() - before, 1.0f, 1e-3) << "two real seconds at half speed are one second on the clock";
}

TEST_F(Settings, TheLanguageButtonsSwitchEveryText) {
    // The service, the translate hook and the listener are all set up before the level loads, so
    // its labels start out in English.
    auto texts = std::make_shared<engine::Localization>(engine::Assets::Path("i18n"));
    ASSERT_TRUE(texts->SetLanguage("en"));
    engine::Services::SetLocalization(texts);
    // Asks the service at each call and captures nothing, so it uses whichever localization is
    // installed at that moment.
    engine::UIText::translate = [](const std::string& key) { return engine::Services::localization()->Text(key); };
    // Labels already on the screen do not ask for their text again by themselves; this refresh is
    // what turns them to the new language.
    texts->AddListener([](const std::string&) { engine::UIText::RefreshAll(); });
    LoadLevel();
    settings().Open();
    Idle(20);
    Tap("Language fr");
    Idle();
    EXPECT_EQ(texts->Language(), "fr");
    EXPECT_EQ(TextOf("Music Label"), "Musique");
    // The marks are indexed like the language buttons, 1 for French and 0 for English, and just
    // the current one may show.
    EXPECT_TRUE(settings().languageMarks[1]->activeSelf()) << "French is marked";
    EXPECT_FALSE(settings().languageMarks[0]->activeSelf());
}

// --- the main menu ------------------------------------------------------------------------------------------------

TEST_F(Settings, TheMainMenuOpensTheSamePanel) {
    world.scenes().LoadNow(world.scenes().Resolve("mainmenu"));
    Idle();
    Tap("Settings Button");
    Idle(20);
    EXPECT_TRUE(Shown("Settings Canvas"));
    Tap("Screen Shake Switch");
    EXPECT_EQ(store().GetInt(keys::kScreenShake, -1), 0);
    // With no level running there is nothing to pause, so Escape has to close the panel here.
    PressEscape();
    EXPECT_FALSE(Shown("Settings Canvas"));
}

TEST_F(Settings, TheRateRequestShowsOnceAfterTheThirdLevel) {
    // Level 5 is past the third, so the request is due on the first visit; the second pass of the
    // loop shows that the stored flag keeps it away.
    store().SetInt(keys::kLevelReached, 5);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        world.scenes().LoadNow(world.scenes().Resolve("mainmenu"));
        Idle(30);
        // The request is shown and hidden by its scale, so 1 means on screen and 0 means hidden;
        // 30 frames let it settle.
        EXPECT_EQ(Named("Rate Request")->transform.localScale.x, start == 0 ? 1.0f : 0.0f);
        EXPECT_EQ(store().GetInt(keys::kRateShowed, 0), 1);
    }
}

// --- the colour filter, drawn ------------------------------------------------------------------------------------

TEST_F(Settings, TheColourFilterWarmsThePicture) {
    LoadLevel();
    ui_testing::SoftwareTarget plain(320, 180), filtered(320, 180);
    // Blue stands above red here, a difference of 100 - 140 = -40, so the filter has to raise that
    // difference for the check on warmth to pass.
    const SDL_Color grey{100, 110, 140, 255};
    // Both pictures start from the same grey and no frame runs between the draws, so the filter is
    // the one thing that differs.
    auto draw = [&](ui_testing::SoftwareTarget& target) {
        target.Clear(grey);
        engine::UISystem::Of(world).Draw(target.renderer(), target.full());
    };
    draw(plain);
    game::ColorFilter::instance->SwitchActive();
    draw(filtered);
    const SDL_Color before = plain.Pixel(160, 150), after = filtered.Pixel(160, 150);
    EXPECT_GT(after.r, before.r) << "amber over the picture";
    EXPECT_GT(after.r - after.b, before.r - before.b) << "warmer: red gains on blue";
    // Back to the starting state; the target is cleared and drawn again, and the blue must return
    // to exactly what it was without the filter.
    game::ColorFilter::instance->SwitchActive();
    draw(filtered);
    EXPECT_EQ(filtered.Pixel(160, 150).b, before.b) << "switched off again";
}

TEST_F(Settings, SwitchActiveThreeTimesShowsHidesShows) {
    LoadLevel();
    auto& filter = *game::ColorFilter::instance;
    bool seen[3];
    for (bool& s : seen) {
        // Each call flips the filter from where it stands, so the three readings alternate, and
        // the odd number of calls leaves 1 in the store.
        filter.SwitchActive();
        s = game::ColorFilter::Shown();
    }
    EXPECT_TRUE(seen[0]);
    EXPECT_FALSE(seen[1]);
    EXPECT_TRUE(seen[2]);
    EXPECT_EQ(store().GetInt(keys::kColorFilter, -1), 1);
}

// --- the switches of pad rumble and of the ghost ----------------------------------------------------------------

struct FlagSwitchCase {
    const char* name;
    const char* switchName;
    const char* key;
    // Asks the game itself and not the switch, since a switch can show off while the feature still
    // runs. A plain function pointer is enough as the lambdas capture nothing.
    bool (*inForce)();  // what the game does now
};

class FlagSwitches : public Settings, public ::testing::WithParamInterface<FlagSwitchCase> {};

TEST_P(FlagSwitches, StartOnTurnOffAtTheFirstPressAndAreKept) {
    const FlagSwitchCase& c = GetParam();
    LoadLevel();
    settings().Open();
    Idle(20);
    auto& flag = Get<game::switchUI>(c.switchName);
    EXPECT_TRUE(flag.state()) << "on for a fresh install";
    Tap(c.switchName);
    EXPECT_FALSE(flag.state());
    EXPECT_EQ(store().GetInt(c.key, -1), 0);
    EXPECT_FALSE(c.inForce());

    // The second load must take the stored 0 over the default of on, and the switch must open as
    // off, or the next tap would store 0 again.
    LoadLevel();  // the next start
    EXPECT_FALSE(c.inForce());
    settings().Open();
    Idle(20);
    EXPECT_FALSE(Get<game::switchUI>(c.switchName).state());
    Tap(c.switchName);
    EXPECT_EQ(store().GetInt(c.key, -1), 1);
    EXPECT_TRUE(c.inForce());
}

INSTANTIATE_TEST_SUITE_P(
    Panel, FlagSwitches,
    ::testing::Values(FlagSwitchCase{"Rumble", "Rumble Switch", keys::kRumble, [] { return engine::Rumble::enabled(); }},
                      FlagSwitchCase{"Ghost", "Ghost Switch", keys::kShowGhost, [] { return GameSettings::ShowGhost(); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Settings, TheTouchSwitchGoesAutoNeverAlwaysAndSaysWhich) {
    // On a keyboard Auto hides the controls, which makes it differ from Always; on a touch device
    // the two would look alike.
    engine::InputPrompts::Of(world).SetLastDevice(engine::PromptDevice::Keyboard);  // a desktop player
    UseLanguage("en");
    LoadLevel();
    settings().Open();
    Idle(20);
    EXPECT_EQ(TextOf("Touch Controls Mode"), "Auto");
    EXPECT_FALSE(touch->visible()) << "Auto on a keyboard";
    // The words in the order the presses bring them, starting from Auto, so the third press closes
    // the circle.
    const std::pair<const char*, bool> presses[] = {{"Never", false}, {"Always", true}, {"Auto", false}};
    for (const auto& [word, shown] : presses) {
        Tap("Touch Controls Switch");
        settings().Close();
        Idle(20);
        EXPECT_EQ(TextOf("Touch Controls Mode"), word);
        // The switch shows on for both Auto and Always, so its state alone cannot tell them apart;
        // the word beside it does.
        EXPECT_EQ(Get<game::switchUI>("Touch Controls Switch").state(), std::string(word) != "Never") << word;
        EXPECT_EQ(touch->visible(), shown) << word;
        settings().Open();
        Idle(20);
    }
}

}  // namespace
