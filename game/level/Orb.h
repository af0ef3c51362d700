#pragma once
// The level's main collectible: struck, not touched. A sword hit or an arrow collects it; the level manager
// opens the exit door after the last registered orb.
#include "engine/core/Reflection.h"

namespace game {

class Orb : public engine::Behaviour {
public:
    engine::TemplateRef explosionEffect;  // burst shown when collected

    static void Describe(engine::TypeBuilder<Orb>& t);

    void Start() override;
    // Collects the orb when `other` is a sword hit box or an arrow.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // What a contact with `other` does (the contact hooks call it).
    void Struck(engine::GameObject& other);
};

}  // namespace game
