/*
 * Converts between a value and a place along the track. Presses, drags and focus moves go through
 * SetValue, which limits the value, and ShowValue then writes it into the anchors of the fill and
 * the handle. Listeners hear of a change from SetValue alone; writing the value field directly
 * neither limits it nor moves the anchors.
 */
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UISlider::Describe(TypeBuilder<UISlider>& t) {
    t.Base<UISelectable>()
        .Field("minValue", &UISlider::minValue)
        .Field("maxValue", &UISlider::maxValue)
        .Field("value", &UISlider::value)
        .Field("wholeNumbers", &UISlider::wholeNumbers)
        .Field("direction", &UISlider::direction)
        .Field("fillRect", &UISlider::fillRect)
        .Field("handleRect", &UISlider::handleRect)
        .Field("onValueChanged", &UISlider::onValueChanged)
        .Op("SetValue", &UISlider::SetValue);
}

bool UISlider::horizontal() const {
    return direction == UISliderDirection::LeftToRight || direction == UISliderDirection::RightToLeft;
}
bool UISlider::reversed() const {
    return direction == UISliderDirection::RightToLeft || direction == UISliderDirection::TopToBottom;
}

float UISlider::Constrain(float v) const {
    // Sorted because std::clamp needs its lower bound first, so minValue may be above maxValue.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float UISlider::normalizedValue() const {
    // Equal limits would divide by zero below. Otherwise 15 between 10 and 20 gives 0.5.
    if (maxValue == minValue) return 0;
    return math::Clamp01((value - minValue) / (maxValue - minValue));
}

void UISlider::ShowValue() {
    const float n = normalizedValue();
    const int axis = horizontal() ? 0 : 1;
    auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    // Only the anchors along the slider's axis change. At n = 0.25 the fill spans 0 to 0.25, or
    // 0.75 to 1 when reversed, and both handle anchors sit at 0.25 or 0.75.
    if (RectTransform* fill = fillRect.get()) {
        set(fill->anchorMin, reversed() ? 1 - n : 0);
        set(fill->anchorMax, reversed() ? 1 : n);
    }
    if (RectTransform* handle = handleRect.get()) {
        set(handle->anchorMin, reversed() ? 1 - n : n);
        set(handle->anchorMax, reversed() ? 1 - n : n);
    }
}

void UISlider::SetValueWithoutNotify(float v) {
    value = Constrain(v);
    ShowValue();
}

void UISlider::SetValue(float v) {
    const float next = Constrain(v);
    // An unchanged value still refreshes the anchors but calls no listener, so a listener that
    // sets the same value again does not loop.
    if (next == value) {
        ShowValue();
        return;
    }
    SetValueWithoutNotify(next);
    onValueChanged.Invoke(value);
}

// Brings the initial value within the limits and places the fill and handle without calling
// listeners.
void UISlider::Start() { SetValueWithoutNotify(value); }

void UISlider::SetFromPointer(Vec2 canvasPoint) {
    // The area the value runs across.
    const RectTransform* area = nullptr;
    if (handleRect && handleRect->transform().parent())
        area = handleRect->transform().parent()->gameObject()->GetComponent<RectTransform>();
    if (!area && fillRect && fillRect->transform().parent())
        area = fillRect->transform().parent()->gameObject()->GetComponent<RectTransform>();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    const UIRect r = area->rect();
    const Vec2 local = area->CanvasToLocal(canvasPoint);
    // An area without size gives 0 instead of a division by zero. With r.x = -100 and a width of
    // 200, a local x of 50 gives 0.75, which a reversed slider turns into 0.25.
    float n = horizontal() ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    n = math::Clamp01(n);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void UISlider::OnPointerDown(const PointerEvent& e) {
    // The press is recorded even when the slider cannot be used, which keeps it paired with the
    // later OnPointerUp.
    UISelectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void UISlider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

bool UISlider::OnMove(UIMoveDirection move) {
    if (!IsInteractable()) return false;
    const bool along = horizontal() ? (move == UIMoveDirection::Left || move == UIMoveDirection::Right)
                                    : (move == UIMoveDirection::Up || move == UIMoveDirection::Down);
    if (!along) return false;
    // The comparison flips the sense of a reversed slider: Right on a right-to-left one gives true
    // != true, so the value goes down.
    const bool increase = (move == UIMoveDirection::Right || move == UIMoveDirection::Up) != reversed();
    // A tenth of the range: 5 for limits of 0 and 50.
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value + (increase ? step : -step));
    return true;
}

}  // namespace engine
