#pragma once
// An ability pickup: grants and stores the ability it names ("lightAttack", "doubleJump", "heavyAttack", "bow"
// or "maxHealth") and hides itself in later runs once the ability is owned.
#include <string>

#include "engine/core/Reflection.h"

namespace game {

class Player;

class AbilitySetter : public engine::Behaviour {
public:
    std::string ability;
    engine::TemplateRef pickupEffect;

    static void Describe(engine::TypeBuilder<AbilitySetter>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // What a contact with `other` does (the contact hooks call it).
    void Touched(engine::GameObject& other);

private:
    int playerLayer_ = -1;
    engine::Ref<Player> player_;
};

}  // namespace game
