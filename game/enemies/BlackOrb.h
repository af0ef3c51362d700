#pragma once
// The black orb: a breakable dark orb that shatters at the first strike of the sword or an arrow.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class BlackOrb : public engine::Behaviour {
public:
    engine::TemplateRef explosionEffect;

    static void Describe(engine::TypeBuilder<BlackOrb>& t);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
