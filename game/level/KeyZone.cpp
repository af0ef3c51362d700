/*
 * Tests for the player's tag, a held key and a door still closed, then spends the key and starts
 * the opening of the door and of the zone's own animator.
 */
#include "game/level/KeyZone.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/flow/GameManager.h"
#include "game/level/KeylockedDoor.h"

namespace game {

void KeyZone::Describe(engine::TypeBuilder<KeyZone>& t) { t.Field("door", &KeyZone::door); }

void KeyZone::Start() { animator_ = GetComponent<engine::Animator>(); }

void KeyZone::OnTriggerEnter2D(engine::Collider2D& other) { Touched(*other.gameObject()); }

void KeyZone::Touched(engine::GameObject& other) {
    if (!other.CompareTag("Player") || GameManager::getKeysCount() <= 0) return;
    // The door counts as open from the moment Open is called, so re-entering during its animation
    // costs nothing.
    if (door && door->IsOpen()) return;  // a key is spent only on a door it opens
    GameManager::PlayerUsedKey();
    if (door) door->Open();
    if (animator_) animator_->SetTrigger("Open");
}

}  // namespace game
