/*
 * Registers itself with GameManager at Start, and on a sword or arrow contact plays a sound,
 * creates the optional burst, reports the pickup and switches its object off.
 */
#include "game/level/Orb.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"

namespace game {

void Orb::Describe(engine::TypeBuilder<Orb>& t) { t.Field("explosionEffect", &Orb::explosionEffect); }

void Orb::Start() { GameManager::RegisterOrb(this); }

void Orb::OnTriggerEnter2D(engine::Collider2D& other) { Struck(*other.gameObject()); }

void Orb::Struck(engine::GameObject& other) {
    if (!other.CompareTag("Sword") && !other.CompareTag("Arrow")) return;  // the player's body does nothing
    AudioManager::PlayOrbPickupSound();
    if (!explosionEffect.empty()) Instantiate(explosionEffect, transform().position(), transform().eulerAngles());
    GameManager::PlayerGrabbedOrb(this);
    // Comes last, after the burst has read the orb's transform; the object is deactivated, not
    // destroyed.
    gameObject()->SetActive(false);
}

}  // namespace game
