/*
 * Sends pointer clicks, submits and the bound Click operation through Click(), which checks
 * IsInteractable() before invoking onClick.
 */
#include "engine/ui/UIButton.h"

namespace engine {

void UIButton::Describe(TypeBuilder<UIButton>& t) {
    t.Base<UISelectable>().Field("onClick", &UIButton::onClick).Op("Click", &UIButton::Click);
}

void UIButton::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void UIButton::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine
