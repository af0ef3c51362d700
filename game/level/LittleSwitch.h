#pragma once
// A small arrow target: its first arrow raises `recievedHit` for the door indicator that counts it.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class LittleSwitch : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    static void Describe(engine::TypeBuilder<LittleSwitch>& t);

    // The hit event: a subscriber is known by its owner, which unsubscribes with the same pointer.
    void SubscribeRecievedHit(const void* owner, Action action);
    void UnsubscribeRecievedHit(const void* owner);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // What a contact with `other` does (the contact hooks call it).
    void Struck(engine::GameObject& other);

    bool hit() const { return hit_; }

private:
    std::vector<std::pair<const void*, Action>> recievedHit_;
    bool hit_ = false;
    engine::Ref<engine::Animator> animator_;
};

}  // namespace game
