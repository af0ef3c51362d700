#pragma once
// Put on effect templates (bursts, dust, sparks): the effect removes itself a short time after it starts.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class EffectDestroyer : public engine::Behaviour {
public:
    float timeToDestroy = 0.1f;  // seconds

    static void Describe(engine::TypeBuilder<EffectDestroyer>& t);
    void Start() override;
};

}  // namespace game
