#include "game/ui/EscapeBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UIButton.h"
#include "game/ui/EscapeClose.h"

namespace game {

void EscapeBack::Update() {
    engine::World& w = world();
    if (!w.input().device().GetButtonDown("Escape") || EscapeClose::HoldsEscape(w)) return;
    if (auto* button = GetComponent<engine::UIButton>()) button->Click();  // Click asks whether it can be used
}

}  // namespace game
