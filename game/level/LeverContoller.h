#pragma once
// A lever that opens a list of doors at its first sword hit; later hits do nothing.
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class Door;

class LeverContoller : public engine::Behaviour {
public:
    std::vector<engine::Ref<Door>> doors;

    static void Describe(engine::TypeBuilder<LeverContoller>& t);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // What a contact with `other` does (the contact hooks call it).
    void Struck(engine::GameObject& other);

    bool isOpen() const { return isOpen_; }

private:
    engine::Ref<engine::Animator> animator_;
    bool isOpen_ = false;
};

}  // namespace game
