/*
 * Runs the settings panel: its operations change settings, mostly through GameSettings, and then
 * set the switches and marks to match. ShowState refreshes the widgets together, and is called
 * when the panel is made, opened or brought back, and when the speed or language changes. Music,
 * touch mode and accurate time are mirrored in members read once in Awake, while the other
 * settings are read afresh when shown. Opening and closing animate the panel's scale, with the
 * canvas around it switched on before and off after.
 */
#include "game/ui/SettingsUI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"
#include "game/flow/SaveKeys.h"
#include "game/ui/ColorFilter.h"
#include "game/ui/GameSettings.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/TouchControlsView.h"
#include "game/ui/TouchLayout.h"
#include "game/ui/switchUI.h"

namespace game {

void SettingsUI::Describe(engine::TypeBuilder<SettingsUI>& t) {
    t.Field("inputCanvas", &SettingsUI::inputCanvas)
        .Field("settingsCanvas", &SettingsUI::settingsCanvas)
        .Field("panel", &SettingsUI::panel)
        .Field("musicSwitch", &SettingsUI::musicSwitch)
        .Field("touchSwitch", &SettingsUI::touchSwitch)
        .Field("touchModeText", &SettingsUI::touchModeText)
        .Field("rumbleSwitch", &SettingsUI::rumbleSwitch)
        .Field("ghostSwitch", &SettingsUI::ghostSwitch)
        .Field("accurateTimeSwitch", &SettingsUI::accurateTimeSwitch)
        .Field("colorFilterSwitch", &SettingsUI::colorFilterSwitch)
        .Field("shakeSwitch", &SettingsUI::shakeSwitch)
        .Field("volumeSlider", &SettingsUI::volumeSlider)
        .Field("musicSlider", &SettingsUI::musicSlider)
        .Field("buttonSizeSlider", &SettingsUI::buttonSizeSlider)
        .Field("speedMarks", &SettingsUI::speedMarks)
        .Field("languages", &SettingsUI::languages)
        .Field("languageMarks", &SettingsUI::languageMarks)
        .Field("controlsPanel", &SettingsUI::controlsPanel)
        .Field("layoutPanel", &SettingsUI::layoutPanel)
        .Op("Open", &SettingsUI::Open)
        .Op("Close", &SettingsUI::Close)
        .Op("ActivateCanvas", &SettingsUI::ActivateCanvas)
        .Op("DisableCanvas", &SettingsUI::DisableCanvas)
        .Op("ToggleMusic", &SettingsUI::ToggleMusic)
        .Op("ToggleTouchContols", &SettingsUI::ToggleTouchContols)
        .Op("ToggleAccurateTime", &SettingsUI::ToggleAccurateTime)
        .Op("ToggleColorFilter", &SettingsUI::ToggleColorFilter)
        .Op("ToggleScreenShake", &SettingsUI::ToggleScreenShake)
        .Op("ToggleRumble", &SettingsUI::ToggleRumble)
        .Op("ToggleGhost", &SettingsUI::ToggleGhost)
        .Op("ChangeVolume", &SettingsUI::ChangeVolume)
        .Op("ChangeMusicVolume", &SettingsUI::ChangeMusicVolume)
        .Op("ChangeButtonSize", &SettingsUI::ChangeButtonSize)
        .Op("SetGameSpeed", &SettingsUI::SetGameSpeed)
        .Op("SetMusicVolume", &SettingsUI::SetMusicVolume)
        .Op("OpenTwitter", &SettingsUI::OpenTwitter)
        .Op("OpenURL", &SettingsUI::OpenURL)
        .Op("OpenControls", &SettingsUI::OpenControls)
        .Op("OpenLayout", &SettingsUI::OpenLayout);
}

namespace {
constexpr float kOpenSeconds = 0.2f;
constexpr float kCloseSeconds = 0.15f;
}  // namespace

void SettingsUI::Awake() {
    // The state is read when the panel is made, so the first press of a switch flips what is in force.
    engine::KeyValueStore& store = engine::Services::Store();
    musicEnabled_ = store.GetInt(keys::kMusicEnabled, 1) == 1;
    // Auto, On or Off; unlike the two flags around it, it is read through GameSettings and not
    // straight from the store.
    touchMode_ = GameSettings::TouchControlsMode();
    accurateTime_ = store.GetInt(keys::kAccurateTime, 0) == 1;
    // The panel and its two sub-screens start hidden, whatever state the scene left them in.
    if (settingsCanvas) settingsCanvas->SetActive(false);
    if (controlsPanel) controlsPanel->SetActive(false);
    if (layoutPanel) layoutPanel->SetActive(false);
    // Has to follow the reads above, since ShowState draws three of the switches from those
    // members.
    ShowState();
}

void SettingsUI::Update() {
    // A language chosen elsewhere (or refused) shows on the marks.
    const engine::Localization* texts = engine::Services::localization();
    // ShowState records the language it has shown, so one change causes one refresh and the test
    // is false again on the next frame.
    if (texts && texts->Language() != shownLanguage_) ShowState();
}

void SettingsUI::Open() {
    ShowState();
    if (settingsCanvas) settingsCanvas->SetActive(true);
    // Without this reset, a panel already at full size would have nothing to grow from and would
    // simply appear.
    if (panel) panel->transform.localScale = {0, 0, 0};
    ActivateCanvas(kOpenSeconds);
}

void SettingsUI::Close() {
    // When the canvas is already inactive there is nothing to close, and no tween is started.
    if (!settingsCanvas || !settingsCanvas->activeSelf()) return;
    // With no panel to shrink there is no tween to wait for, so the canvas goes at once.
    if (!panel) {
        settingsCanvas->SetActive(false);
        return;
    }
    // Menus move on real time: the panel opens and closes over a paused game too.
    engine::Tweens::Of(world())
        .TweenScale(*panel, {0, 0, 0}, kCloseSeconds, engine::Ease::InQuad,
                    [canvas = settingsCanvas] {
                        // Runs when the tween ends; switching the canvas off earlier would hide
                        // the shrinking. The lambda keeps its own copy of the reference instead of
                        // using this object, and tests it again because the canvas may have gone
                        // in the meantime.
                        if (canvas) canvas->SetActive(false);
                    })
        .SetUnscaledTime();
}

// Only scales the panel up; the canvas's active flag is left alone, so Open sets that first. The
// OutBack ease goes slightly past full size before it settles.
void SettingsUI::ActivateCanvas(float duration) {
    if (panel) engine::Tweens::Of(world()).TweenScale(*panel, {1, 1, 0}, duration, engine::Ease::OutBack).SetUnscaledTime();
}

// Shrinks the panel but leaves settingsCanvas active, unlike Close, which switches it off at the
// end.
void SettingsUI::DisableCanvas(float duration) {
    if (panel) engine::Tweens::Of(world()).TweenScale(*panel, {0, 0, 0}, duration).SetUnscaledTime();
}

// Copies the state in force to the widgets and changes no setting. The sliders are set without
// notifying, because a notification could come back through the Change operations and write the
// value again.
void SettingsUI::ShowState() {
    if (musicSwitch) musicSwitch->SetState(musicEnabled_);
    ShowTouchMode();
    if (accurateTimeSwitch) accurateTimeSwitch->SetState(accurateTime_);
    if (colorFilterSwitch) colorFilterSwitch->SetState(GameSettings::ColorFilterShown());
    if (shakeSwitch) shakeSwitch->SetState(GameSettings::ScreenShake());
    if (rumbleSwitch) rumbleSwitch->SetState(GameSettings::Rumble());
    if (ghostSwitch) ghostSwitch->SetState(GameSettings::ShowGhost());
    if (volumeSlider) volumeSlider->SetValueWithoutNotify(GameSettings::MasterVolume());
    if (musicSlider) musicSlider->SetValueWithoutNotify(GameSettings::MusicLevel());
    // The stored scale is clamped before it is shown, so an out-of-range value in the store does
    // not reach the slider.
    if (buttonSizeSlider)
        buttonSizeSlider->SetValueWithoutNotify(
            TouchLayout::ClampScale(engine::Services::Store().GetFloat(keys::kScale, TouchLayout::kDefaultScale)));
    const float speed = GameSettings::GameSpeed();
    // Lights the mark whose entry in kSpeeds equals the speed in force. The comparison is exact,
    // so a speed that is not in the table leaves the marks off, and the loop ends with the shorter
    // of the two lists.
    for (size_t i = 0; i < speedMarks.size() && i < GameSettings::kSpeeds.size(); ++i)
        if (speedMarks[i]) speedMarks[i]->SetActive(GameSettings::kSpeeds[i] == speed);
    const engine::Localization* texts = engine::Services::localization();
    shownLanguage_ = texts ? texts->Language() : "";
    // Marks and languages are paired by index, and a mark beyond the end of languages is switched
    // off. With languages "en" and "de", three marks and "de" in force, only the mark at index 1
    // is lit.
    for (size_t i = 0; i < languageMarks.size(); ++i)
        if (languageMarks[i]) languageMarks[i]->SetActive(i < languages.size() && languages[i] == shownLanguage_);
}

// Applies the on/off flag, not a level: musicEnabled_ goes to the switch and to GameSettings.
// ToggleMusic must flip the flag before calling this.
void SettingsUI::SetMusicVolume() {
    if (musicSwitch) musicSwitch->SetState(musicEnabled_);
    GameSettings::SetMusicEnabled(world(), musicEnabled_);
}

void SettingsUI::ToggleMusic() {
    musicEnabled_ = !musicEnabled_;
    SetMusicVolume();
}

// The assigned canvas wins. Otherwise the first object with a TouchControlsView that is not about
// to be destroyed decides, and the Canvas on that same object is returned. The result is null when
// there is no such view or its object has no canvas, so callers must test it.
engine::Canvas* SettingsUI::TouchCanvas() const {
    if (inputCanvas) return inputCanvas.get();
    // The level's controls, also while the pause menu has hidden them.
    for (engine::GameObject* o : world().AllObjects())
        if (o->GetComponent<TouchControlsView>() && !o->DestroyPending()) return o->GetComponent<engine::Canvas>();
    return nullptr;
}

// Auto keeps the canvas enabled just as On does; whether the buttons then appear is decided by
// TouchControlsView::ShouldShow.
void SettingsUI::ApplyTouchCanvas() {
    if (engine::Canvas* canvas = TouchCanvas()) canvas->SetEnabled(touchMode_ != TouchMode::Off);
}

// The switch has two states for three modes and looks the same for Auto and On, so only the text
// tells those apart. The text receives a key, not the words themselves.
void SettingsUI::ShowTouchMode() {
    if (touchSwitch) touchSwitch->SetState(touchMode_ != TouchMode::Off);
    if (touchModeText)
        touchModeText->SetKey(touchMode_ == TouchMode::Auto ? "settings.touch.auto"
                              : touchMode_ == TouchMode::On ? "settings.touch.on"
                                                            : "settings.touch.off");
}

// Starting from Auto, the first press gives Off and disables the canvas, and the second gives On
// and enables it again. The mode is handed to GameSettings before the canvas changes, as
// TouchControlsView reads it from there.
void SettingsUI::ToggleTouchContols() {
    touchMode_ = GameSettings::NextTouchMode(touchMode_);
    GameSettings::SetTouchControlsMode(touchMode_);
    ShowTouchMode();
    ApplyTouchCanvas();
}

void SettingsUI::ToggleAccurateTime() {
    accurateTime_ = !accurateTime_;
    // Stored as 1 or 0 to match the test against 1 in Awake.
    engine::Services::Store().SetInt(keys::kAccurateTime, accurateTime_ ? 1 : 0);
    if (accurateTimeSwitch) accurateTimeSwitch->SetState(accurateTime_);
    engine::Log::Info(accurateTime_ ? "True" : "False");
}

void SettingsUI::ToggleColorFilter() {
    ColorFilter::Show(!ColorFilter::Shown());
    // With no ColorFilter instance the choice is written to the store here, as the opposite of
    // what GameSettings reports: shown becomes 0, hidden becomes 1.
    if (!ColorFilter::instance) engine::Services::Store().SetInt(keys::kColorFilter, GameSettings::ColorFilterShown() ? 0 : 1);
    if (colorFilterSwitch) colorFilterSwitch->SetState(GameSettings::ColorFilterShown());
}

void SettingsUI::ToggleScreenShake() {
    // The setting is read, its opposite is written, and the switch is then set from a fresh read,
    // so it shows what GameSettings holds and not what was asked for. Rumble and ghost work the
    // same way.
    GameSettings::SetScreenShake(!GameSettings::ScreenShake());
    if (shakeSwitch) shakeSwitch->SetState(GameSettings::ScreenShake());
    if (rumbleSwitch) rumbleSwitch->SetState(GameSettings::Rumble());
    if (ghostSwitch) ghostSwitch->SetState(GameSettings::ShowGhost());
}

void SettingsUI::ToggleRumble() {
    GameSettings::SetRumble(!GameSettings::Rumble());
    if (rumbleSwitch) rumbleSwitch->SetState(GameSettings::Rumble());
}

void SettingsUI::ToggleGhost() {
    GameSettings::SetShowGhost(!GameSettings::ShowGhost());
    if (ghostSwitch) ghostSwitch->SetState(GameSettings::ShowGhost());
}

// The world goes along with the value because GameSettings applies the volume there; the value is
// passed on as it comes.
void SettingsUI::ChangeVolume(float value) { GameSettings::SetMasterVolume(world(), value); }

void SettingsUI::ChangeMusicVolume(float value) { GameSettings::SetMusicLevel(world(), value); }

// Where the world has touch controls, TouchLayout gets them together with the new size. Elsewhere
// only the store is written, clamped to the same range that ShowState uses when it reads the key
// back.
void SettingsUI::ChangeButtonSize(float value) {
    if (engine::TouchControls* controls = world().GetSystem<engine::TouchControls>())
        TouchLayout::SetScale(*controls, value);
    else
        engine::Services::Store().SetFloat(keys::kScale, TouchLayout::ClampScale(value));
}

void SettingsUI::SetGameSpeed(float speed) {
    GameSettings::SetGameSpeed(world(), speed);
    // Moves the lit speed mark: the old one goes off and the one matching the new speed comes on.
    ShowState();
}

void SettingsUI::OpenTwitter() { OpenURL(engine::Services::settings().socialUrl); }

void SettingsUI::OpenURL(std::string url) {
    engine::LinkOpener* links = engine::Services::links();
    if (!links) {
        engine::Log::Warning("no browser to open " + url);
        return;
    }
    links->Open(url);  // only the game's own http(s) links open
}

void SettingsUI::OpenControls() {
    if (controlsPanel) controlsPanel->SetActive(true);
}

void SettingsUI::OpenLayout() {
    // Leaves before anything is hidden: without an editor to close, LayoutClosed would not be
    // called to bring the panel back.
    if (!layoutPanel) return;
    // The editor needs the whole screen: the panel and the pause menu step aside until it closes.
    if (settingsCanvas) settingsCanvas->SetActive(false);
    PauseMenu::ShowPanel(false);
    layoutPanel->SetActive(true);
}

// Undoes OpenLayout. The scale is set straight to full size, so the panel is back at once without
// an opening tween, and ShowState then picks up a button size changed in the meantime.
void SettingsUI::LayoutClosed() {
    PauseMenu::ShowPanel(true);
    if (settingsCanvas) settingsCanvas->SetActive(true);
    if (panel) panel->transform.localScale = {1, 1, 0};
    ShowState();
}

}  // namespace game
