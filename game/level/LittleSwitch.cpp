/*
 * Turns the first contact with an object tagged "Arrow" into one call of each subscribed action,
 * then plays the hit animation. An action subscribed after that hit is never called, so a late
 * subscriber has to read hit() instead.
 */
#include "game/level/LittleSwitch.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

namespace game {

void LittleSwitch::Describe(engine::TypeBuilder<LittleSwitch>& /*t*/) {}

void LittleSwitch::SubscribeRecievedHit(const void* owner, Action action) {
    recievedHit_.emplace_back(owner, std::move(action));
}

void LittleSwitch::UnsubscribeRecievedHit(const void* owner) {
    // Removes each entry of this owner, so one that subscribed twice loses both actions.
    std::erase_if(recievedHit_, [owner](const auto& s) { return s.first == owner; });
}

void LittleSwitch::Start() { animator_ = GetComponent<engine::Animator>(); }

void LittleSwitch::OnTriggerEnter2D(engine::Collider2D& other) { Struck(*other.gameObject()); }

void LittleSwitch::Struck(engine::GameObject& other) {
    if (!other.CompareTag("Arrow") || hit_) return;
    // A copy: a subscriber may unsubscribe while it is called.
    const auto subscribers = recievedHit_;
    for (const auto& s : subscribers) s.second();
    if (animator_) animator_->SetTrigger("Hit");
    // Set after the calls, so a subscriber that reads hit() inside its action still gets false.
    hit_ = true;
}

}  // namespace game
