/*
 * Looks up the animator once at start, then sets its "Fire" bool when an object tagged "Player"
 * touches the marker; later touches just set it again.
 */
#include "game/level/Checkpoint.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

namespace game {

void Checkpoint::Start() { animator_ = GetComponent<engine::Animator>(); }

void Checkpoint::OnTriggerEnter2D(engine::Collider2D& other) { Touched(*other.gameObject()); }

void Checkpoint::Touched(engine::GameObject& other) {
    if (other.CompareTag("Player") && animator_) animator_->SetBool("Fire", true);
}

}  // namespace game
