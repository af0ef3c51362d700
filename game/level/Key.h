#pragma once
// A key: taken by the player's touch and spent at a key-locked door.
#include "engine/core/Reflection.h"

namespace game {

class Key : public engine::Behaviour {
public:
    engine::TemplateRef pickupEffect;

    static void Describe(engine::TypeBuilder<Key>& t);

    void Start() override;
    // Takes the key when `other` is on the player's layer.
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // What a contact with `other` does (the contact hooks call it).
    void Touched(engine::GameObject& other);

private:
    int playerLayer_ = -1;
};

}  // namespace game
