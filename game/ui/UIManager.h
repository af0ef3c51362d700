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
    engine::Ref<engine::GameObject> completeVeil;    // darkens the whole screen behind the results, shown with them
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
    engine::Ref<engine::UIImage> reviveButtonImage;  // the gem revive button, dimmed while it cannot be paid
    engine::Ref<engine::UIText> reviveCaption;       // the words under it, which say so when it is pressed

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
    // The results' target line: the time the next better rank asks for and how much faster that is, or the S
    // time once S is won.
    static void ShowTargetTime(float completeTime, const std::string& rank, float sTime, float aTime, float bTime);
    static std::string TargetTimeText(float completeTime, const std::string& rank, float sTime, float aTime,
                                      float bTime);
    static void ShowLoseMenu();
    static void HideLoseMenu();
    // The gem revive was pressed without the gems for it.
    static void ShowReviveUnaffordable();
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
    engine::Task FlashReviveCaption(float seconds);
    int captionFlash_ = 0;  // counts the flashes: only the latest one puts the caption back
};

}  // namespace game
