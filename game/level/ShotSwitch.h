#pragma once
// A target that opens its door whenever an arrow hits it.
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class Door;

class ShotSwitch : public engine::Behaviour {
public:
    engine::Ref<Door> door;

    static void Describe(engine::TypeBuilder<ShotSwitch>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // What a contact with `other` does (the contact hooks call it).
    void Struck(engine::GameObject& other);

private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace game
