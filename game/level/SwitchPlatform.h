#pragma once
// A platform that a lever switches: its solid part is there, and can be stood on, exactly while it is on.
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class Lever;

class SwitchPlatform : public engine::Behaviour {
public:
    engine::Ref<Lever> lever;                   // the lever that drives it (for the scene)
    engine::Ref<engine::GameObject> solidPart;  // the part the player stands on

    static void Describe(engine::TypeBuilder<SwitchPlatform>& t);

    void Switch(bool state);

private:
    engine::Ref<engine::Animator> animator_;  // taken on first use: the lever may switch before our first frame
    bool haveAnimator_ = false;
};

}  // namespace game
