#pragma once
// A label showing the gem balance: set before the first frame, again each frame when alwaysUpdate is set, and
// whenever UpdateText is called (a button after a purchase).
#include "engine/core/Reflection.h"

namespace engine {
class UIText;
}

namespace game {

class GemText : public engine::Behaviour {
public:
    bool alwaysUpdate = false;

    static void Describe(engine::TypeBuilder<GemText>& t);

    void Start() override;
    void Update() override;
    void UpdateText();

private:
    engine::Ref<engine::UIText> textField_;  // the label on the same object
};

}  // namespace game
