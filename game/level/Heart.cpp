/*
 * Resolves the player's layer and the player object at start, then tests each contact against them
 * and heals through the player. All checks come before the first effect, so a refused touch leaves
 * the heart unchanged.
 */
#include "game/level/Heart.h"

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/services/Services.h"
#include "game/audio/AudioManager.h"
#include "game/flow/SaveKeys.h"
#include "game/player/Player.h"

namespace game {

void Heart::Describe(engine::TypeBuilder<Heart>& t) { t.Field("pickupEffect", &Heart::pickupEffect); }

void Heart::Start() {
    playerLayer_ = engine::Layers::NameToLayer("Player");
    player_ = world().FindObjectOfType<Player>();
}

void Heart::OnTriggerEnter2D(engine::Collider2D& other) { Touched(*other.gameObject()); }

void Heart::Touched(engine::GameObject& other) {
    if (other.layer != playerLayer_) return;
    // Read from the store at each touch, so a maximum raised during the level counts; 3 applies
    // when none is stored.
    const int maxHealth = engine::Services::Store().GetInt(keys::kMaxHealth, 3);
    if (Player::currentHealth >= maxHealth) return;  // full: the heart stays for later
    if (!player_) return;
    player_->OnPickupHeart();  // one heart back, shown on the HUD
    AudioManager::PlayPickupSound();
    if (!pickupEffect.empty()) Instantiate(pickupEffect, transform().position());
    gameObject()->SetActive(false);
}

}  // namespace game
