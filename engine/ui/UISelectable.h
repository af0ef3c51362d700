#pragma once
// Base of the elements a player uses (buttons, sliders, toggles): whether it can be used now, the tints of
// its graphic for each state (normal, highlighted under the mouse or the keyboard focus, pressed, disabled),
// and its part in keyboard and gamepad focus. A selectable is disabled when it is not interactable, or when a
// canvas group above it is not.
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class UIGraphic;

enum class UIMoveDirection { Left, Right, Up, Down };

class UISelectable : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    bool navigable = true;  // may take keyboard and gamepad focus
    Ref<UIGraphic> targetGraphic;  // unset: the first graphic on the same object
    Color normalColor = Color::White();
    Color highlightedColor{1, 0.9f, 0.62f, 1};  // a warm glow: the focus must show on any art
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void Describe(TypeBuilder<UISelectable>& t);

    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
    State CurrentState(bool focused) const;
    Color TintFor(State state) const;
    UIGraphic* TintedGraphic() const;  // targetGraphic, else the first graphic on the object
    // Tints the target graphic for the current state (the UI system does this before each draw).
    void ApplyTint(bool focused);

    // Keyboard and gamepad: confirm, and a move the element may use itself (a slider's left and right).
    virtual void OnSubmit() {}
    virtual bool OnMove(UIMoveDirection /*direction*/) { return false; }

    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;

    bool IsPointerInside(int64_t pointerId) const { return inside_.count(pointerId) > 0; }
    bool IsPressed() const;

private:
    std::set<int64_t> inside_;
    std::set<int64_t> pressed_;
};

}  // namespace engine
