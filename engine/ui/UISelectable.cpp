/*
 * Keeps two sets of pointer ids, those inside the element and those pressing it, and works out the
 * visual state from them when asked. Pointer events fill and empty the sets, and ApplyTint passes
 * the result of CurrentState through TintFor to the graphic. The state is not stored, so a change
 * to interactable or to a canvas group shows at the next ApplyTint.
 */
#include "engine/ui/UISelectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

void UISelectable::Describe(TypeBuilder<UISelectable>& t) {
    t.Field("interactable", &UISelectable::interactable)
        .Field("navigable", &UISelectable::navigable)
        .Field("targetGraphic", &UISelectable::targetGraphic)
        .Field("normalColor", &UISelectable::normalColor)
        .Field("highlightedColor", &UISelectable::highlightedColor)
        .Field("pressedColor", &UISelectable::pressedColor)
        .Field("disabledColor", &UISelectable::disabledColor)
        .Op("SetInteractable", &UISelectable::SetInteractable);
}

bool UISelectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Of(*gameObject()).interactable;
}

// One pointer must be both pressing and inside. A finger that pressed here and slid off does not
// count, even if another finger slides in, but sliding back makes it count again.
bool UISelectable::IsPressed() const {
    for (int64_t id : pressed_)
        if (inside_.count(id)) return true;
    return false;
}

UISelectable::State UISelectable::CurrentState(bool focused) const {
    if (!IsInteractable()) return State::Disabled;
    if (IsPressed()) return State::Pressed;
    // Reached only when neither disabled nor pressed, which take precedence. Of the pointers, only
    // the mouse highlights.
    if (focused || inside_.count(PointerEvent::kMouse)) return State::Highlighted;
    return State::Normal;
}

Color UISelectable::TintFor(State state) const {
    switch (state) {
        case State::Highlighted: return highlightedColor;
        case State::Pressed: return pressedColor;
        case State::Disabled: return disabledColor;
        default: return normalColor;
    }
}

UIGraphic* UISelectable::TintedGraphic() const {
    if (targetGraphic) return targetGraphic.get();
    return gameObject() ? gameObject()->GetComponent<UIGraphic>() : nullptr;
}

void UISelectable::ApplyTint(bool focused) {
    if (UIGraphic* g = TintedGraphic()) g->SetTint(TintFor(CurrentState(focused)));
}

void UISelectable::OnPointerEnter(const PointerEvent& e) { inside_.insert(e.pointerId); }
void UISelectable::OnPointerExit(const PointerEvent& e) { inside_.erase(e.pointerId); }
void UISelectable::OnPointerDown(const PointerEvent& e) { pressed_.insert(e.pointerId); }
void UISelectable::OnPointerUp(const PointerEvent& e) { pressed_.erase(e.pointerId); }

void UISelectable::OnDisable() {
    // A button hidden while held must not come back looking pressed.
    inside_.clear();
    pressed_.clear();
    // Disabled is named outright, so the tint does not depend on what isActiveAndEnabled reports
    // during this call.
    if (UIGraphic* g = TintedGraphic()) g->SetTint(TintFor(State::Disabled));
}

}  // namespace engine
