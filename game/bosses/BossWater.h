#pragma once
// The water boss's pool surface: it plays the big and the little splash, and their sound, when the boss asks.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class BossWater : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<BossWater>& t);

    void Start() override;
    // Sets the named trigger ("BigSplash", "LittleSplash") on the pool's animation.
    void SetTrigger(std::string trigger);
    // The splash's sound (its clips call it).
    void PlaySplash();

private:
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
