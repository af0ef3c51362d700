#pragma once
// The layout editor of the on-screen controls. The player drags each of the six buttons to a new place and sets
// their opacity and size with two sliders; the editor writes straight into the engine's touch controls, so the
// layout edited is the layout played. Opacity and size are stored as they change; positions when the player saves.
// Leaving without saving puts the saved positions back. Every button stays wholly on the screen and at least a
// third opaque, whatever is dragged or stored.
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {
class TouchControls;
class UISlider;
}  // namespace engine

namespace game {

class SettingsUI;

class AdjustControls : public engine::Behaviour {
public:
    static constexpr float defaultOpacity = 0.9f;
    static constexpr float defaultScale = 1.1f;

    engine::Ref<engine::GameObject> left_btn;
    engine::Ref<engine::GameObject> right_btn;
    engine::Ref<engine::GameObject> attack_btn;
    engine::Ref<engine::GameObject> jump_btn;
    engine::Ref<engine::GameObject> bow_btn;
    engine::Ref<engine::GameObject> hattack_btn;
    engine::Ref<engine::UISlider> opacitySlider;  // optional
    engine::Ref<engine::UISlider> scaleSlider;    // optional
    engine::Ref<SettingsUI> settings;             // optional: shown again when the editor closes

    static void Describe(engine::TypeBuilder<AdjustControls>& t);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void Set();
    void Save();
    void ResetButtons();
    void ChangeOpacity(float value);
    void ChangeSize(float value);
    // The back button: leaves the editor (unsaved positions are dropped).
    void Close();

private:
    struct Slot {
        const char* input;
        engine::Ref<engine::GameObject> button;
    };
    std::vector<Slot> Slots() const;
    engine::TouchControls* Controls() const;
    void Place();
    void ShowSliders();
};

}  // namespace game
