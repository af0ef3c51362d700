#pragma once
// On a screen with a way back (the level select, the shop, the wheel), "Escape" (Esc, a pad's Start, a phone's
// back button) does what the screen's back button does. It sits on that button; a panel open above the screen
// (EscapeClose) takes the press first.
#include "engine/core/Reflection.h"

namespace game {

class EscapeBack : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<EscapeBack>&) {}

    void Update() override;
};

}  // namespace game
