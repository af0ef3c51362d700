/*
 * A strike goes to the referenced lever first, and its isRightState is then copied to this
 * object's animator. Nothing polls that state, so a change made elsewhere shows only at the next
 * Switch call.
 */
#include "game/movement/leverlever.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/AudioManager.h"
#include "game/movement/ElevatorLever.h"

namespace game {

void leverlever::Describe(engine::TypeBuilder<leverlever>& t) {
    t.Field("elevlever", &leverlever::elevlever).Op("Switch", &leverlever::Switch).Check(&leverlever::LeverProblem);
}

std::string leverlever::LeverProblem() const {
    return elevlever ? "" : "no 'elevlever': an extra lever works an elevator's ElevatorLever";
}

void leverlever::Switch() {
    // Looked up on first need, so Switch also works when called as an operation before Start.
    if (!animator) animator = GetComponent<engine::Animator>();
    if (animator && elevlever) animator->SetBool("RightState", elevlever->isRightState);
}

void leverlever::Start() { Switch(); }

void leverlever::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject()->CompareTag("Sword") || !elevlever) return;
    elevlever->SwitchState();
    AudioManager::PlaySmallHitSound();
    Switch();
}

}  // namespace game
