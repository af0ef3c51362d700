#pragma once
// The settings' screen for the keys and pad buttons: one row per named input (the four directions, jump, sword,
// heavy attack, bow, pause) with its keys and its pad controls. Pressing a cell waits for the next key or pad
// control and binds it; the bindings file is rewritten at once and the new control works at once. A key or pad
// control that two inputs share is shown in red, with a line naming them; a reset puts the factory controls back.
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {
class InputRemap;
class UIText;
}  // namespace engine

namespace game {

class ControlsMenu : public engine::Behaviour {
public:
    // The rows, in order: what each remaps.
    struct Row {
        const char* input;
        float side;        // the side of an axis; 1 for buttons
        const char* name;  // text key of its label
    };
    static const std::vector<Row>& Rows();

    std::vector<engine::Ref<engine::UIText>> keyTexts;  // one a row
    std::vector<engine::Ref<engine::UIText>> padTexts;  // one a row
    engine::Ref<engine::UIText> conflictText;           // optional: names the shared controls

    static void Describe(engine::TypeBuilder<ControlsMenu>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void ListenKey(int row);
    void ListenPad(int row);
    void ResetDefaults();
    void Close();

    // Whether a press of Escape belongs to this screen this frame (it cancels a wait for a key), so that no
    // panel closes on it.
    static bool HoldsEscape(const engine::World& world);
    bool listening() const { return listeningRow_ >= 0; }

private:
    engine::InputRemap* Remap() const;
    void Listen(int row, bool pad);
    void Finish();
    void ShowBindings();

    int listeningRow_ = -1;
    bool listeningPad_ = false;
    int finishedOnFrame_ = -1;
};

}  // namespace game
