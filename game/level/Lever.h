#pragma once
// A lever that toggles its switch platform with every sword hit.
#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class SwitchPlatform;

class Lever : public engine::Behaviour {
public:
    engine::Ref<SwitchPlatform> platform;
    bool isOn = true;  // the platform's state

    static void Describe(engine::TypeBuilder<Lever>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // What a contact with `other` does (the contact hooks call it).
    void Struck(engine::GameObject& other);

private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace game
