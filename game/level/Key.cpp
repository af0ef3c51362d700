/*
 * Registers with the level manager at start and reports to it again when an object on the player's
 * layer touches the key, after the sound and the optional effect.
 */
#include "game/level/Key.h"

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"

namespace game {

void Key::Describe(engine::TypeBuilder<Key>& t) { t.Field("pickupEffect", &Key::pickupEffect); }

void Key::Start() {
    playerLayer_ = engine::Layers::NameToLayer("Player");
    GameManager::RegisterKey(this);
}

void Key::OnTriggerEnter2D(engine::Collider2D& other) { Touched(*other.gameObject()); }

void Key::Touched(engine::GameObject& other) {
    if (other.layer != playerLayer_) return;
    AudioManager::PlayPickupSound();
    if (!pickupEffect.empty()) Instantiate(pickupEffect, transform().position());
    GameManager::PlayerGrabbedKey(this);
    // Deactivated, not destroyed, so this step does not invalidate the pointer handed to the
    // manager.
    gameObject()->SetActive(false);
}

}  // namespace game
