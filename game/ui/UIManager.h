#pragma once
// The level's HUD: hearts, the orb, key and clock counters, the on-screen ability buttons, the alert after the
// last orb, the lose menu with the revive price and the results panel. The level manager, the player and the
// checkpoint controller drive it through class-wide operations that act on the level's one HUD and do nothing
// while the level has none.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/UISprite.h"

namespace engine {
class Canvas;
class UIImage;
class UIText;
}  // namespace engine

namespace game {

class RankShow;
class SceneFader;

class UIManager : public engine::Behaviour {
public:
    static inline engine::Ref<UIManager> instance;

    engine::Ref<SceneFader> sceneFader;              // held for the scene
    engine::Ref<engine::GameObject> completePanel;   // results panel: sits at scale 0 until the level is won
    engine::Ref<engine::Canvas> loseCanvas;          // lose menu: shown by enabling the canvas
    engine::Ref<engine::GameObject> rateGamePanel;   // optional rate request, scaled in and out
    engine::Ref<engine::GameObject> attackButton;    // on-screen light attack
    engine::Ref<engine::GameObject> launchAttackButton;
    engine::Ref<engine::GameObject> bowButton;
    std::vector<engine::Ref<engine::UIImage>> heartImage;  // one slot a heart, in display order
    engine::UISprite fullHeart;
    engine::UISprite emptyHeart;
    engine::Ref<engine::UIText> orbText;
    engine::Ref<engine::UIText> keysText;
    engine::Ref<engine::UIText> timeText;
    engine::Ref<engine::UIText> playerTime;          // finish time on the results panel
    engine::Ref<engine::UIText> targetTime;          // target time on the results panel: its text is scene data
    engine::Ref<engine::UIText> spiritFound;         // spirit line on the results panel
    engine::Ref<RankShow> rankImage;                 // rank badge on the results panel
    engine::Ref<engine::GameObject> alert;           // shown for two seconds after the last orb
    engine::Ref<engine::UIText> gemCountToRevive;    // the revive price in the lose menu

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

    // The clock's text: minutes (two digits at least), ":", two-digit seconds, and with `accurate` ":" and
    // three-digit milliseconds. Seconds and milliseconds are truncated: 59.9999 reads 00:59 or 00:59:999.
    static std::string FormatTime(float time, bool accurate);

    bool accurateTime() const { return accurateTime_; }

private:
    bool accurateTime_ = false;  // the "AccurateTime" setting as it was when the HUD was created
};

}  // namespace game
