#pragma once
// The pause menu of a level: it freezes game time (movement, the level clock, timed waits, tweens and repeating
// calls), holds the sound and hides the HUD and the on-screen controls; resume picks up exactly where play
// stopped. It opens from the HUD's pause button, from the "Escape" input (Esc, Start on a pad) and by itself when
// the window loses focus or the app goes to the background. Escape closes it again unless a panel opened over it
// (settings, controls, layout) holds the press; that panel closes first.
#include "engine/core/Reflection.h"

namespace game {

class SceneFader;

class PauseMenu : public engine::Behaviour {
public:
    static inline bool GameisPaused = false;

    engine::Ref<engine::GameObject> pausemenuUI;  // the pause panel
    engine::Ref<engine::GameObject> GUI;          // the HUD group (found by name "GUI" when unset)
    engine::Ref<engine::GameObject> inputUI;      // the on-screen controls (found as "Touch Controls" when unset)
    engine::Ref<SceneFader> fader;                // the scene's fader; held for the scene

    static void Describe(engine::TypeBuilder<PauseMenu>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    void Resume();
    void Pause();
    void PauseReset();  // the on-screen pause button: a toggle
    void Restart();
    void LoadMenu();
    void QuitGame();
    // Time scale 1 means the player's chosen game speed; 0 stops game time.
    void PauseManager(float timescale, bool toPause);

    // Hides or shows the panel while something else covers the screen (the layout editor) without resuming.
    static void ShowPanel(bool shown);

private:
    bool CanPause() const;  // not once the level is over (the lose menu or the results are up)
    bool wasFocused_ = true;
};

}  // namespace game
