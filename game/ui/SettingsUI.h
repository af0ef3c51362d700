#pragma once
// The settings panel, opened from the main menu and from the pause menu: music on and off and its volume, the
// master volume, the on-screen controls (following the device, always or never) and their size, the clock's
// milliseconds, the colour filter, the screen shake, pad rumble, the ghost of the best run, the game speed, the interface language, the social-media page, and the screens for
// remapping the keys and pad buttons and for laying out the on-screen controls.
//
// Every setting is kept in the store and applied as the game starts (GameSettings), so the panel only shows what
// is in force and changes it; each switch acts on its first press.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/UISprite.h"
#include "game/ui/GameSettings.h"

namespace engine {
class Canvas;
class UISlider;
class UIText;
}  // namespace engine

namespace game {

class switchUI;

class SettingsUI : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> inputCanvas;       // the on-screen controls' canvas; the level's when unset
    engine::Ref<engine::GameObject> settingsCanvas;  // shown while the panel is open
    engine::Ref<engine::GameObject> panel;         // scaled in and out
    engine::Ref<switchUI> musicSwitch;
    engine::Ref<switchUI> touchSwitch;             // on for Auto and On
    engine::Ref<engine::UIText> touchModeText;     // optional: "Auto", "On" or "Off" beside the touch switch
    engine::Ref<switchUI> accurateTimeSwitch;      // optional
    engine::Ref<switchUI> colorFilterSwitch;       // optional
    engine::Ref<switchUI> shakeSwitch;             // optional
    engine::Ref<switchUI> rumbleSwitch;            // optional
    engine::Ref<switchUI> ghostSwitch;             // optional: the ghost of the level's best run
    engine::Ref<engine::UISlider> volumeSlider;    // optional
    engine::Ref<engine::UISlider> musicSlider;     // optional
    engine::Ref<engine::UISlider> buttonSizeSlider;  // optional
    std::vector<engine::Ref<engine::GameObject>> speedMarks;  // one mark a game speed, in the order of GameSettings::kSpeeds
    std::vector<std::string> languages;                       // the language of each language mark
    std::vector<engine::Ref<engine::GameObject>> languageMarks;
    engine::Ref<engine::GameObject> controlsPanel;  // optional: the key and pad button screen
    engine::Ref<engine::GameObject> layoutPanel;    // optional: the on-screen control layout editor

    static void Describe(engine::TypeBuilder<SettingsUI>& t);

    void Awake() override;
    void Update() override;

    void Open();
    void Close();
    void ActivateCanvas(float duration);
    void DisableCanvas(float duration);
    void ToggleMusic();
    void ToggleTouchContols();  // Auto, Off, On in turn
    void ToggleAccurateTime();
    void ToggleColorFilter();
    void ToggleScreenShake();
    void ToggleRumble();
    void ToggleGhost();
    void ChangeVolume(float value);
    void ChangeMusicVolume(float value);
    void ChangeButtonSize(float value);
    void SetGameSpeed(float speed);
    void SetMusicVolume();
    void OpenTwitter();
    void OpenURL(std::string url);
    void OpenControls();
    void OpenLayout();
    // The layout editor has closed: the panel (and the pause menu under it) come back.
    void LayoutClosed();

    bool musicEnabled() const { return musicEnabled_; }
    TouchMode touchMode() const { return touchMode_; }
    bool accurateTime() const { return accurateTime_; }

private:
    void ShowState();
    void ApplyTouchCanvas();
    void ShowTouchMode();
    engine::Canvas* TouchCanvas() const;

    bool musicEnabled_ = true;
    TouchMode touchMode_ = TouchMode::Auto;
    bool accurateTime_ = false;
    std::string shownLanguage_;
};

}  // namespace game
