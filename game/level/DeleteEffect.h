#pragma once
// The same service as EffectDestroyer under another field name and default, used by other effect templates.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class DeleteEffect : public engine::Behaviour {
public:
    float time = 0.2f;  // seconds

    static void Describe(engine::TypeBuilder<DeleteEffect>& t);
    void Start() override;
};

}  // namespace game
