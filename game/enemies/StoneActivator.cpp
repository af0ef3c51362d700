/*
 * Switches the stone on when something tagged Player enters the trigger; a missing stone is
 * reported by the check registered in Describe, and the trigger then does nothing.
 */
#include "game/enemies/StoneActivator.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace game {

void StoneActivator::Describe(engine::TypeBuilder<StoneActivator>& t) {
    t.Field("obj", &StoneActivator::obj).Check(&StoneActivator::StoneProblem);
}

std::string StoneActivator::StoneProblem() const { return obj ? "" : "no 'obj': the stone it releases"; }

void StoneActivator::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject()->CompareTag("Player") && obj) obj->SetActive(true);
}

}  // namespace game
