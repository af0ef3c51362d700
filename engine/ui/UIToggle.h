#pragma once
// An on/off switch: a click or confirm flips isOn and runs onValueChanged with the new value. Its `graphic`
// (a check mark) is shown exactly while it is on.
#include "engine/ui/UIEvent.h"
#include "engine/ui/UISelectable.h"

namespace engine {

class UIToggle : public UISelectable, public PointerClickHandler {
public:
    bool isOn = false;
    Ref<UIGraphic> graphic;  // optional check mark
    UIEvent<bool> onValueChanged;

    static void Describe(TypeBuilder<UIToggle>& t);

    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void Flip() { SetIsOn(!isOn); }

    void Start() override { ShowState(); }
    void OnPointerClick(const PointerEvent& e) override;
    void OnSubmit() override;

private:
    void ShowState();
};

}  // namespace engine
