#pragma once
// Settings for a UI subtree: alpha multiplies every element under it, interactable off disables its buttons,
// sliders and toggles, blocksRaycasts off lets pointers pass through to what lies below. Nested groups
// multiply, unless a group ignores its parents.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Describe(TypeBuilder<CanvasGroup>& t);
    void SetAlpha(float value) { alpha = math::Clamp01(value); }
    void SetInteractable(bool value) { interactable = value; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    // What the groups above and on an object make of it (only enabled groups count).
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Apply(Effect inherited, const GameObject& object);
    static Effect Of(const GameObject& object);
};

}  // namespace engine
