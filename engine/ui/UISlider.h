#pragma once
// A slider: value between minValue and maxValue (whole numbers optional), set by pressing or dragging along
// it, or by left / right (up / down for a vertical one) while it has the focus. Every change runs
// onValueChanged with the new value. The fill's anchors stretch to the value and the handle's anchors sit at
// it; the pointer maps onto the handle's parent (the slide area), else the fill's parent, else the slider.
#include "engine/ui/NamedEnum.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UISelectable.h"

namespace engine {

class RectTransform;

enum class UISliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

template <>
struct FieldCodec<UISliderDirection> {
    static void Read(const json& j, UISliderDirection& out, FieldReader& r) {
        detail::ReadNamedEnum(j, out, r,
                              {{"LeftToRight", UISliderDirection::LeftToRight},
                               {"RightToLeft", UISliderDirection::RightToLeft},
                               {"BottomToTop", UISliderDirection::BottomToTop},
                               {"TopToBottom", UISliderDirection::TopToBottom}});
    }
};

class UISlider : public UISelectable, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    UISliderDirection direction = UISliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    static void Describe(TypeBuilder<UISlider>& t);

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

    void Start() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    bool DragsAtOnce() const override { return true; }
    bool OnMove(UIMoveDirection direction) override;

private:
    float Constrain(float v) const;
    void ShowValue();
    void SetFromPointer(Vec2 canvasPoint);
    bool horizontal() const;
    bool reversed() const;
};

}  // namespace engine
