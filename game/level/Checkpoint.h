#pragma once
// A lamp-like checkpoint marker that lights up for good when the player passes it. The object is tagged
// "Checkpoint", so the player itself stores the marker's position with the checkpoint controller.
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class Checkpoint : public engine::Behaviour {
public:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // What a contact with `other` does (the contact hooks call it).
    void Touched(engine::GameObject& other);

private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace game
