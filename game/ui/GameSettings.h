#pragma once
// The player's settings as the game applies them: each read from the store with its default, checked, and put
// into effect. Everything is applied whenever a scene loads, so a setting holds from the first frame of the game
// and not only once its panel has been opened; the panels change one setting at a time through the same calls.
#include <array>

namespace engine {
class World;
}

namespace game {

// When the on-screen buttons show: Auto while the player plays by touch (hidden once a key or a pad button is
// pressed, back with the next finger), or always, or never.
enum class TouchMode { Auto, On, Off };

class GameSettings {
public:
    // Game speeds offered for players who want more time to react; the level clock counts game time, so a slower
    // game earns neither a better nor a worse rank.
    static constexpr std::array<float, 4> kSpeeds{0.5f, 0.7f, 0.85f, 1.0f};
    // The volume slider's range: its top is the factory level of +5 dB, its bottom stays above 0 (the mixer
    // takes 20 log10 of it).
    static constexpr float kMinVolume = 0.01f;
    static constexpr float kMaxVolume = 1.7782794f;  // 10^(5/20)
    static constexpr float kMinMusicLevel = 0.01f;

    static bool MusicEnabled();
    static float MasterVolume();  // linear level, kMinVolume..kMaxVolume
    static float MusicLevel();    // linear level, kMinMusicLevel..1
    static bool ScreenShake();
    static bool Rumble();     // pads with motors rumble with the strong shakes
    static bool ShowGhost();  // the ghost of a level's best run runs beside the player
    static bool ColorFilterShown();
    // Kept under "TouchEnabled": 0 Off and 1 On, as saves always wrote the switch; 2 and never stored are Auto
    // (an unknown value reads as Auto, with a warning).
    static TouchMode TouchControlsMode();
    static TouchMode NextTouchMode(TouchMode mode);  // Auto, Off, On, Auto, ...
    // One of kSpeeds: a stored value between them reads as the nearest one.
    static float GameSpeed();
    static float NearestSpeed(float speed);

    // Each stores its setting and applies it to the running world.
    static void SetMusicEnabled(engine::World& world, bool enabled);
    static void SetMasterVolume(engine::World& world, float level);
    static void SetMusicLevel(engine::World& world, float level);
    static void SetScreenShake(bool enabled);
    static void SetTouchControlsMode(TouchMode mode);
    static void SetRumble(bool enabled);
    static void SetShowGhost(bool shown);
    static void SetGameSpeed(engine::World& world, float speed);

    // Master and music bus volumes from the settings (nothing without sound).
    static void ApplyAudio(engine::World& world);
    // Everything, as a scene starts: game speed (and no pause), sound, the colour filter, the frame-rate cap and
    // the on-screen control layout.
    static void ApplyAll(engine::World& world);
    // Applies everything now and again after every scene load.
    static void Install(engine::World& world);
};

}  // namespace game
