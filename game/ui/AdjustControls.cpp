/*
 * Edits the on-screen controls by keeping six pictures in step with the engine's touch buttons.
 * The touch buttons hold the layout: Place copies position, size and opacity from them to the
 * pictures, and only a picture being dragged sends its position the other way. Loading, storing
 * and limits are left to TouchLayout. The controls are looked up anew on each use, and a game
 * without them simply leaves the pictures alone.
 */
#include "game/ui/AdjustControls.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "game/flow/SaveKeys.h"
#include "game/ui/DragObject.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/TouchLayout.h"

namespace game {

void AdjustControls::Describe(engine::TypeBuilder<AdjustControls>& t) {
    t.Field("left_btn", &AdjustControls::left_btn)
        .Field("right_btn", &AdjustControls::right_btn)
        .Field("attack_btn", &AdjustControls::attack_btn)
        .Field("jump_btn", &AdjustControls::jump_btn)
        .Field("bow_btn", &AdjustControls::bow_btn)
        .Field("hattack_btn", &AdjustControls::hattack_btn)
        .Field("opacitySlider", &AdjustControls::opacitySlider)
        .Field("scaleSlider", &AdjustControls::scaleSlider)
        .Field("settings", &AdjustControls::settings)
        .Op("Set", &AdjustControls::Set)
        .Op("Save", &AdjustControls::Save)
        .Op("ResetButtons", &AdjustControls::ResetButtons)
        .Op("ChangeOpacity", &AdjustControls::ChangeOpacity)
        .Op("ChangeSize", &AdjustControls::ChangeSize)
        .Op("Close", &AdjustControls::Close);
}

// Pairs the name a touch button is found by with the picture that stands for it. LateUpdate and
// Place pass over a pair when either side is missing, so a wrong name shows up only as a picture
// that does not follow its button.
std::vector<AdjustControls::Slot> AdjustControls::Slots() const {
    return {{"Left", left_btn}, {"Right", right_btn}, {"Attack", attack_btn},
            {"Jump", jump_btn}, {"Shot", bow_btn},    {"LaunchAttack", hattack_btn}};
}

engine::TouchControls* AdjustControls::Controls() const { return world().GetSystem<engine::TouchControls>(); }

void AdjustControls::OnEnable() {
    engine::TouchControls* controls = Controls();
    if (!controls) {
        engine::Log::Warning("AdjustControls: this game has no on-screen controls to lay out");
        return;
    }
    // The stored layout must be in the controls before Place runs, because Place reads from them
    // and not from the store.
    TouchLayout::Load(*controls);
    ShowSliders();
    Place();
}

void AdjustControls::OnDisable() {
    // Positions not saved are dropped: the levels keep the saved layout.
    if (engine::TouchControls* controls = Controls()) TouchLayout::LoadPositions(*controls);
    if (settings) settings->LayoutClosed();
}

// Switching the object off runs OnDisable, which drops unsaved positions and tells the settings,
// so hiding the editor in another way has the same effect.
void AdjustControls::Close() { gameObject()->SetActive(false); }

// Goes back to the saved positions without leaving the editor; whatever was dragged since the last
// Save is lost.
void AdjustControls::Set() {
    if (engine::TouchControls* controls = Controls()) TouchLayout::LoadPositions(*controls);
    Place();
}

void AdjustControls::Save() {
    if (engine::TouchControls* controls = Controls()) TouchLayout::SavePositions(*controls);
}

void AdjustControls::ChangeOpacity(float value) {
    // The value goes to the controls first and the pictures are drawn from them, so they show the
    // opacity the controls took, not the raw slider value.
    if (engine::TouchControls* controls = Controls()) TouchLayout::SetOpacity(*controls, value);
    Place();
}

void AdjustControls::ChangeSize(float value) {
    if (engine::TouchControls* controls = Controls()) TouchLayout::SetScale(*controls, value);
    Place();
}

void AdjustControls::ResetButtons() {
    if (engine::TouchControls* controls = Controls()) TouchLayout::Reset(*controls);
    ShowSliders();
    Place();
}

// Sets the sliders from the store without notifying, so that showing a value is not taken for the
// player changing it. With nothing stored they stand at 0.9 and 1.1, and stored values are clamped
// before they are shown.
void AdjustControls::ShowSliders() {
    engine::KeyValueStore& store = engine::Services::Store();
    if (opacitySlider)
        opacitySlider->SetValueWithoutNotify(TouchLayout::ClampOpacity(store.GetFloat(keys::kOpacity, defaultOpacity)));
    if (scaleSlider) scaleSlider->SetValueWithoutNotify(TouchLayout::ClampScale(store.GetFloat(keys::kScale, defaultScale)));
}

void AdjustControls::LateUpdate() {
    engine::TouchControls* controls = Controls();
    if (!controls) return;
    // A dragged picture moves its button; the button, kept on screen, then places every picture.
    for (const Slot& slot : Slots()) {
        engine::TouchButton* button = controls->Find(slot.input);
        const auto* drag = slot.button ? slot.button->GetComponent<DragObject>() : nullptr;
        const auto* rect = slot.button ? slot.button->GetComponent<engine::RectTransform>() : nullptr;
        if (!button || !drag || !rect || !drag->dragging()) continue;
        // The button's own position leaves out the safe-area offset, so it is taken off here: a
        // picture at 140 with an offset of 40 gives the button 100. Place uses the inset position
        // when it draws.
        button->anchoredPosition = rect->anchoredPosition - button->InsetOffset(controls->safeInset());
        TouchLayout::KeepOnScreen(*button);
    }
    // Runs even when nothing is dragged, so the pictures also follow a change of the safe inset.
    Place();
}

void AdjustControls::Place() {
    engine::TouchControls* controls = Controls();
    if (!controls) return;
    for (const Slot& slot : Slots()) {
        engine::TouchButton* button = controls->Find(slot.input);
        if (!button || !slot.button) continue;
        if (auto* rect = slot.button->GetComponent<engine::RectTransform>()) {
            // With both anchors on the button's one anchor point the picture does not stretch with
            // its parent, so sizeDelta below is its full size: 100 units at scale 1.1 make 110.
            // The centred pivot makes the position that of its middle.
            rect->SetAnchors(button->anchor, button->anchor);
            rect->pivot = {0.5f, 0.5f};
            rect->anchoredPosition = button->InsetPosition(controls->safeInset());
            rect->sizeDelta = button->size * button->scale;
        }
        // Replaces the whole colour, so a tint given to the picture elsewhere does not survive;
        // only the button's opacity shows.
        if (auto* image = slot.button->GetComponent<engine::UIImage>()) image->color = {1, 1, 1, button->alpha};
    }
}

}  // namespace game
