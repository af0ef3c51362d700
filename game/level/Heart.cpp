#include "game/level/Heart.h"

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/services/Services.h"
#include "game/audio/AudioManager.h"
#include "game/flow/PlayerLink.h"
#include "game/flow/SaveKeys.h"

namespace game {

void Heart::Describe(engine::TypeBuilder<Heart>& t) { t.Field("pickupEffect", &Heart::pickupEffect); }

void Heart::Start() {
    playerLayer_ = engine::Layers::NameToLayer("Player");
    player_ = player_link::FindPlayer(world());
}

void Heart::OnTriggerEnter2D(engine::Collider2D& other) { Touched(*other.gameObject()); }

void Heart::Touched(engine::GameObject& other) {
    if (other.layer != playerLayer_) return;
    const int maxHealth = engine::Services::Store().GetInt(keys::kMaxHealth, 3);
    if (player_link::CurrentHealth() >= maxHealth) return;  // full: the heart stays for later
    if (!player_) player_ = player_link::FindPlayer(world());
    if (!player_) return;
    player_link::OnPickupHeart(*player_);
    AudioManager::PlayPickupSound();
    if (!pickupEffect.empty()) Instantiate(pickupEffect, transform().position());
    gameObject()->SetActive(false);
}

}  // namespace game
