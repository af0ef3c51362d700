#pragma once
// The zone in front of a key-locked door: the player walking in with a key spends it and opens the door.
// Every entry while a key is held spends another one.
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class KeylockedDoor;

class KeyZone : public engine::Behaviour {
public:
    engine::Ref<KeylockedDoor> door;

    static void Describe(engine::TypeBuilder<KeyZone>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // What a contact with `other` does (the contact hooks call it).
    void Touched(engine::GameObject& other);

private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace game
