#pragma once
// The level's HUD: hearts, the orb, key and clock counters, the ability buttons, the alert after the last orb,
// the lose menu with the revive price and the results panel. The level manager, the player and the checkpoint
// controller drive it through class-wide operations that do nothing while the level has no HUD.
//
// The HUD's drawing lives with the UI canvas: until the canvas elements are joined up, the fields that hold them
// name their objects, and the operations that draw keep their place here with the HUD's work still to come.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace game {

class SceneFader;

class UIManager : public engine::Behaviour {
public:
    static inline engine::Ref<UIManager> instance;

    engine::Ref<SceneFader> sceneFader;
    engine::Ref<engine::GameObject> completePanel;       // results panel, scaled in when the level is won
    engine::Ref<engine::GameObject> loseCanvas;          // lose menu
    engine::Ref<engine::GameObject> rateGamePanel;       // optional rate request
    engine::Ref<engine::GameObject> attackButton;
    engine::Ref<engine::GameObject> launchAttackButton;
    engine::Ref<engine::GameObject> bowButton;
    std::vector<engine::Ref<engine::GameObject>> heartImage;  // one slot a heart, in display order
    std::string fullHeart;                                // sprite of a filled heart
    std::string emptyHeart;                               // sprite of an empty heart
    engine::Ref<engine::GameObject> orbText;
    engine::Ref<engine::GameObject> keysText;
    engine::Ref<engine::GameObject> timeText;
    engine::Ref<engine::GameObject> playerTime;           // finish time on the results panel
    engine::Ref<engine::GameObject> targetTime;           // target time on the results panel (text from the scene)
    engine::Ref<engine::GameObject> spiritFound;          // spirit line on the results panel
    engine::Ref<engine::GameObject> rankImage;            // rank badge on the results panel
    engine::Ref<engine::GameObject> alert;                // shown for two seconds after the last orb
    engine::Ref<engine::GameObject> gemCountToRevive;     // the revive price in the lose menu

    static void Describe(engine::TypeBuilder<UIManager>& t);

    void Awake() override;
    void Start() override;

    static void UpdateAbilityButtons();
    static void ShowAlert();
    static void UpdateOrbUI(int collected, int total);
    static void UpdateKeyUI(int keyCount);
    static void UpdateTimeUI(float time);
    static void UpdateHeathUI(int current, int max);
    static void ShowLevelCompleteInfo(float completeTime, bool spiritFound, std::string rank);
    static void ShowLoseMenu();
    static void HideLoseMenu();
    static void ShowRateGameWindow();

    // Buttons.
    void HideRateGameWindow();
    void OpenTwitter();
    void OpenGooglePlay();

    // Shows the alert, waits `time` seconds of game time and hides it.
    engine::Task SwitchAlert(float time);

    bool accurateTime() const { return accurateTime_; }

private:
    bool accurateTime_ = false;  // the "AccurateTime" setting as it was when the HUD was created
};

}  // namespace game
