/*
 * The click and confirm handlers reach SetIsOn through Flip, and SetIsOn stores the value and
 * updates the mark through SetIsOnWithoutNotify before it raises the event, so listeners see the
 * new state.
 */
#include "engine/ui/UIToggle.h"

#include "engine/ui/UIGraphic.h"

namespace engine {

void UIToggle::Describe(TypeBuilder<UIToggle>& t) {
    t.Base<UISelectable>()
        .Field("isOn", &UIToggle::isOn)
        .Field("graphic", &UIToggle::graphic)
        .Field("onValueChanged", &UIToggle::onValueChanged)
        .Op("SetIsOn", &UIToggle::SetIsOn)
        .Op("Flip", &UIToggle::Flip);
}

void UIToggle::ShowState() {
    if (UIGraphic* mark = graphic.get()) mark->SetEnabled(isOn);
}

void UIToggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowState();
}

void UIToggle::SetIsOn(bool value) {
    // Setting the value it already has raises no event, so a listener that writes the same value
    // back starts no loop.
    if (value == isOn) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn);
}

void UIToggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Flip();
}

void UIToggle::OnSubmit() {
    if (IsInteractable()) Flip();
}

}  // namespace engine
