/*
 * Keeps the button pictures in step with engine::TouchControls. Awake builds one slot per button,
 * and Refresh then runs on enabling, at Start and in every LateUpdate: it asks ShouldShow, tells
 * the controls the answer and lets Place copy each button's layout to its picture. Position, size,
 * opacity and held state flow from the controls to the pictures; overall visibility and each
 * button's shown flag flow back.
 */
#include "game/ui/TouchControlsView.h"

#include "game/flow/GameManager.h"

#include "engine/core/World.h"
#include "engine/input/InputPrompts.h"
#include "engine/input/TouchControls.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ui/GameSettings.h"

namespace game {

void TouchControlsView::Describe(engine::TypeBuilder<TouchControlsView>& t) {
    t.Field("left", &TouchControlsView::left)
        .Field("right", &TouchControlsView::right)
        .Field("attack", &TouchControlsView::attack)
        .Field("jump", &TouchControlsView::jump)
        .Field("shot", &TouchControlsView::shot)
        .Field("launchAttack", &TouchControlsView::launchAttack)
        .Field("pressedSprite", &TouchControlsView::pressedSprite);
}

void TouchControlsView::Awake() {
    // Place finds each button in the controls by the name given here, so the names must match
    // theirs. A slot without an image gets no ring.
    slots_ = {{"Left", left, nullptr},   {"Right", right, nullptr}, {"Attack", attack, nullptr},
              {"Jump", jump, nullptr},   {"Shot", shot, nullptr},   {"LaunchAttack", launchAttack, nullptr}};
    for (Slot& slot : slots_) {
        engine::UIImage* image = slot.image.get();
        if (!image) continue;
        // Fingers go to the touch controls, not to the UI: the pictures catch nothing.
        image->raycastTarget = false;
        engine::GameObject* ring = world().CreateObject("Held", image->gameObject());
        auto* rect = ring->AddComponent<engine::RectTransform>();
        // Anchors on opposite corners with no extra size stretch the ring over its parent, so it
        // follows the button's size without any work in Place.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->sizeDelta = {0, 0};
        auto* held = ring->AddComponent<engine::UIImage>();
        held->sprite = pressedSprite;
        held->raycastTarget = false;
        held->SetEnabled(false);
        slot.held = held;
    }
}

void TouchControlsView::Start() {
    // The settings' choice, as the level starts; the settings panel may switch the canvas later.
    if (auto* canvas = GetComponent<engine::Canvas>())
        canvas->SetEnabled(GameSettings::TouchControlsMode() != TouchMode::Off);
    Refresh();
}

void TouchControlsView::OnEnable() { Refresh(); }

void TouchControlsView::OnDisable() {
    // Hides the controls directly, so that a disabled view leaves no unseen buttons taking
    // touches.
    if (engine::TouchControls* controls = Controls()) controls->SetVisible(false);
}

void TouchControlsView::LateUpdate() { Refresh(); }

engine::TouchControls* TouchControlsView::Controls() const { return world().GetSystem<engine::TouchControls>(); }

// The order matters: Off takes effect through the disabled canvas, so that test must come before
// the one for Auto, which would return true for Off as well. A win hides the buttons even when the
// mode is On.
bool TouchControlsView::ShouldShow() const {
    if (!isActiveAndEnabled()) return false;
    const auto* canvas = GetComponent<engine::Canvas>();
    if (canvas && !canvas->enabled()) return false;
    // A won level shows its results alone: the buttons have nothing left to move.
    if (GameManager::current && GameManager::current->won()) return false;
    // Left to follow the device, the buttons show while the player plays by touch.
    if (GameSettings::TouchControlsMode() != TouchMode::Auto) return true;
    const auto* prompts = world().GetSystem<engine::InputPrompts>();
    // In Auto, a world without InputPrompts keeps the buttons hidden.
    return prompts && prompts->lastDevice() == engine::PromptDevice::Touch;
}

void TouchControlsView::Refresh() {
    engine::TouchControls* controls = Controls();
    if (!controls) {
        // No touch input in this world: nothing to draw.
        for (Slot& slot : slots_)
            if (slot.image) slot.image->SetEnabled(false);
        return;
    }
    const bool show = ShouldShow();
    if (controls->visible() != show) controls->SetVisible(show);  // hiding lets go of every finger
    for (Slot& slot : slots_) Place(slot, *controls, show);
}

void TouchControlsView::Place(Slot& slot, engine::TouchControls& controls, bool show) {
    engine::UIImage* image = slot.image.get();
    engine::TouchButton* button = controls.Find(slot.input);
    if (!image || !button) {
        if (image) image->SetEnabled(false);
        return;
    }
    // The image object's active flag is input here and its enabled flag is output. Hiding the
    // picture with SetActive instead would be read back on the next frame as a button that is not
    // available.
    button->shown = image->gameObject()->activeSelf();
    image->SetEnabled(show);
    if (auto* rect = image->GetComponent<engine::RectTransform>()) {
        rect->SetAnchors(button->anchor, button->anchor);
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = button->InsetPosition(controls.safeInset());
        // A button 100 units wide at scale 1.5 is drawn 150 wide.
        rect->sizeDelta = button->size * button->scale;
    }
    image->color = {1, 1, 1, button->alpha};
    if (slot.held) slot.held->SetEnabled(controls.IsHeld(slot.input));
}

}  // namespace game
