#pragma once
// An animated on/off switch of the settings: it shows the state it is given, through the boolean "On" of its own
// animator when it has one, and by swapping its picture between `onSprite` and `offSprite`.
#include "engine/core/Reflection.h"
#include "engine/ui/UISprite.h"

namespace game {

class switchUI : public engine::Behaviour {
public:
    engine::UISprite onSprite;   // optional
    engine::UISprite offSprite;  // optional

    static void Describe(engine::TypeBuilder<switchUI>& t);

    void SetState(bool value);
    bool state() const { return state_; }

private:
    bool state_ = false;
};

}  // namespace game
