/*
 * Passes an arrow contact on to the animator and the door, either of which may be unset. It keeps
 * no record of being hit, so each further arrow sets the trigger and calls Open again.
 */
#include "game/level/ShotSwitch.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/level/Door.h"

namespace game {

void ShotSwitch::Describe(engine::TypeBuilder<ShotSwitch>& t) { t.Field("door", &ShotSwitch::door); }

void ShotSwitch::Start() { animator_ = GetComponent<engine::Animator>(); }

void ShotSwitch::OnTriggerEnter2D(engine::Collider2D& other) { Struck(*other.gameObject()); }

void ShotSwitch::Struck(engine::GameObject& other) {
    if (!other.CompareTag("Arrow")) return;
    if (animator_) animator_->SetTrigger("Activate");
    if (door) door->Open();
}

}  // namespace game
