#pragma once
// A heart pickup: one heart back, taken only while the player is below full health (otherwise it stays).
#include "engine/core/Reflection.h"

namespace game {

class Player;

class Heart : public engine::Behaviour {
public:
    engine::TemplateRef pickupEffect;

    static void Describe(engine::TypeBuilder<Heart>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // What a contact with `other` does (the contact hooks call it).
    void Touched(engine::GameObject& other);

private:
    int playerLayer_ = -1;
    engine::Ref<Player> player_;
};

}  // namespace game
