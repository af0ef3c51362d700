/*
 * Reads each setting from the key-value store with a default and a check, and pushes it into the
 * systems that use it. A setter writes the store first, and those for sound then call ApplyAudio,
 * which reads the values back, so the store stays the one source for what is heard. ApplyAll
 * brings the mixer, time, rumble, camera shake and touch layout into line with the store, and
 * Install hooks it to scene loading.
 */
#include "game/ui/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Rumble.h"
#include "engine/input/TouchControls.h"
#include "engine/services/Services.h"
#include "game/flow/SaveKeys.h"
#include "game/level/CameraShake.h"
#include "game/ui/ColorFilter.h"
#include "game/ui/FPSLimiter.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/TouchLayout.h"

namespace game {

namespace {

engine::KeyValueStore& Store() { return engine::Services::Store(); }

constexpr int kTouchAuto = 2;  // the "TouchEnabled" value of the on-screen buttons following the device

// A stored value that is not finite gives the fallback, since clamping would let a NaN through;
// others are pulled into the range, so a master volume stored as 5 reads as kMaxVolume.
float Level(const char* key, float fallback, float low, float high) {
    const float v = Store().GetFloat(key, fallback);
    return std::isfinite(v) ? std::clamp(v, low, high) : fallback;
}

}  // namespace

bool GameSettings::MusicEnabled() { return Store().GetInt(keys::kMusicEnabled, 1) == 1; }
float GameSettings::MasterVolume() { return Level(keys::kMasterVolume, kMaxVolume, kMinVolume, kMaxVolume); }
float GameSettings::MusicLevel() { return Level(keys::kMusicLevel, 1.0f, kMinMusicLevel, 1.0f); }
bool GameSettings::ScreenShake() { return Store().GetInt(keys::kScreenShake, 1) == 1; }
TouchMode GameSettings::TouchControlsMode() {
    // Read every frame by the on-screen buttons: the store is asked again only once it has changed.
    static const engine::KeyValueStore* readFrom = nullptr;
    static std::uint64_t readAt = 0;
    static TouchMode mode = TouchMode::Auto;
    const engine::KeyValueStore& store = Store();
    // Both the store and its generation must match, because another store could happen to have the
    // same generation number.
    if (readFrom == &store && readAt == store.generation()) return mode;
    readFrom = &store;
    readAt = store.generation();

    const int stored = store.GetInt(keys::kTouchEnabled, kTouchAuto);
    mode = stored == 0 ? TouchMode::Off : stored == 1 ? TouchMode::On : TouchMode::Auto;
    static bool warned = false;  // once is enough
    // The exchange comes last in the condition, so the flag is set only when an unknown value is
    // really met, and the warning then appears once a run.
    if (mode == TouchMode::Auto && stored != kTouchAuto && !std::exchange(warned, true))
        engine::Log::Warning("settings: \"" + std::string(keys::kTouchEnabled) + "\" holds " + std::to_string(stored) +
                             " (0 off, 1 on, 2 auto); the on-screen buttons follow the device");
    return mode;
}

TouchMode GameSettings::NextTouchMode(TouchMode mode) {
    // The switch looks on in Auto, so its first press hides the buttons, as it always did.
    switch (mode) {
        case TouchMode::Auto: return TouchMode::Off;
        case TouchMode::Off: return TouchMode::On;
        case TouchMode::On: break;
    }
    return TouchMode::Auto;
}

void GameSettings::SetTouchControlsMode(TouchMode mode) {
    // Auto is written as 2 rather than removed, so TouchControlsMode reads it back without its
    // warning.
    Store().SetInt(keys::kTouchEnabled, mode == TouchMode::Off ? 0 : mode == TouchMode::On ? 1 : kTouchAuto);
}

bool GameSettings::Rumble() { return Store().GetInt(keys::kRumble, 1) == 1; }
bool GameSettings::ShowGhost() { return Store().GetInt(keys::kShowGhost, 1) == 1; }

bool GameSettings::ColorFilterShown() { return Store().GetInt(keys::kColorFilter, 0) == 1; }

float GameSettings::NearestSpeed(float speed) {
    if (!std::isfinite(speed)) return 1.0f;
    float best = 1.0f;
    // Only a strictly closer speed replaces the best so far, which starts at 1. For 0.75 the
    // distance is 0.25 at first; 0.5 is no closer, 0.7 is at 0.05 and wins, and 0.85 at 0.1 does
    // not replace it.
    for (float s : kSpeeds)
        if (std::abs(s - speed) < std::abs(best - speed)) best = s;
    return best;
}

float GameSettings::GameSpeed() { return NearestSpeed(Store().GetFloat(keys::kGameSpeed, 1.0f)); }

void GameSettings::SetMusicEnabled(engine::World& world, bool enabled) {
    Store().SetInt(keys::kMusicEnabled, enabled ? 1 : 0);
    ApplyAudio(world);
}

void GameSettings::SetMasterVolume(engine::World& world, float level) {
    // A level that is not finite is dropped before the store is touched, so the previous volume
    // stays.
    if (!std::isfinite(level)) return;
    Store().SetFloat(keys::kMasterVolume, std::clamp(level, kMinVolume, kMaxVolume));
    ApplyAudio(world);
}

void GameSettings::SetMusicLevel(engine::World& world, float level) {
    if (!std::isfinite(level)) return;
    Store().SetFloat(keys::kMusicLevel, std::clamp(level, kMinMusicLevel, 1.0f));
    ApplyAudio(world);
}

void GameSettings::SetScreenShake(bool enabled) {
    Store().SetInt(keys::kScreenShake, enabled ? 1 : 0);
    // The shake reads static state, which is why this setter needs no world.
    CameraShake::enabled = enabled;
    if (!enabled) CameraShake::ShakeElapsedTime = 0;  // a shake in progress ends too
}

void GameSettings::SetRumble(bool enabled) {
    Store().SetInt(keys::kRumble, enabled ? 1 : 0);
    engine::Rumble::SetEnabled(enabled);
}

void GameSettings::SetShowGhost(bool shown) { Store().SetInt(keys::kShowGhost, shown ? 1 : 0); }

void GameSettings::SetGameSpeed(engine::World& world, float speed) {
    // Snapped before storing, so the store and the running game get the same offered speed.
    speed = NearestSpeed(speed);
    Store().SetFloat(keys::kGameSpeed, speed);
    // While paused the game stays still; it resumes at the new speed.
    if (!PauseMenu::GameisPaused) world.time().timeScale = speed;
}

void GameSettings::ApplyAudio(engine::World& world) {
    engine::AudioSystem* audio = engine::AudioSystem::Of(world);
    // A world without an audio system has nothing to set; the stored levels wait for the next
    // call.
    if (!audio) return;
    engine::AudioMixer& mixer = audio->mixer();
    // The mixer works in decibels while the settings are linear: a level of 1 becomes 0 dB.
    mixer.SetFloat("MasterVolume", engine::AudioMixer::GainToDecibels(MasterVolume()));
    // Switching the music off silences its bus and leaves the stored level alone, so switching it
    // on again brings back the same loudness.
    mixer.SetFloat("MusicVolume",
                   MusicEnabled() ? engine::AudioMixer::GainToDecibels(MusicLevel()) : engine::AudioMixer::kSilenceDecibels);
}

void GameSettings::ApplyAll(engine::World& world) {
    // A scene always starts running, at the player's speed.
    PauseMenu::GameisPaused = false;
    // Set directly rather than through SetGameSpeed, which would also write the store at each
    // scene load.
    world.time().timeScale = GameSpeed();
    if (engine::AudioSystem* audio = engine::AudioSystem::Of(world)) audio->SetGamePaused(false);
    ApplyAudio(world);
    CameraShake::enabled = ScreenShake();
    engine::Rumble::SetEnabled(Rumble());
    world.time().targetFrameRate = FPSLimiter::kTargetFrameRate;
    // The saved layout can only be loaded into a touch control system, so a world without one
    // skips it.
    if (engine::TouchControls* controls = world.GetSystem<engine::TouchControls>()) TouchLayout::Load(*controls);
    // The run's one colour filter, made with the first scene.
    if (!ColorFilter::instance && world.scenes().templates().Exists("ColorFilter")) {
        // The filter is an extra: a template that cannot be built is logged, and the scene still
        // starts.
        try {
            world.scenes().InstantiateTemplate("ColorFilter", {}, {});
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("the colour filter cannot be made: ") + e.what());
        }
    }
}

void GameSettings::Install(engine::World& world) {
    // The callback keeps a reference to the world, so the world must outlive it. Each call adds
    // another callback, so one call a world is enough.
    world.scenes().onLoaded.push_back([&world](const engine::SceneManager::Target&) { ApplyAll(world); });
}

}  // namespace game
