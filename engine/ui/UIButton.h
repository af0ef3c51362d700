#pragma once
// A button: a click (mouse, touch, or confirm while it has the keyboard focus) runs onClick when the button is
// interactable.
#include "engine/ui/UIEvent.h"
#include "engine/ui/UISelectable.h"

namespace engine {

class UIButton : public UISelectable, public PointerClickHandler {
public:
    UIEvent<> onClick;

    static void Describe(TypeBuilder<UIButton>& t);

    // Runs onClick if the button can be used now.
    void Click();
    void OnPointerClick(const PointerEvent& e) override;
    void OnSubmit() override { Click(); }
};

}  // namespace engine
