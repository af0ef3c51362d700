/*
 * Grants an ability when the player touches the pickup, then plays a sound, spawns the effect and
 * hides the object. Start must run first, as it finds the player and the layer that Touched tests,
 * and hides a pickup whose ability the store already holds as 1.
 */
#include "game/level/AbilitySetter.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/services/Services.h"
#include "game/audio/AudioManager.h"
#include "game/player/Player.h"

namespace game {

void AbilitySetter::Describe(engine::TypeBuilder<AbilitySetter>& t) {
    t.Field("ability", &AbilitySetter::ability).Field("pickupEffect", &AbilitySetter::pickupEffect);
}

void AbilitySetter::Start() {
    playerLayer_ = engine::Layers::NameToLayer("Player");
    player_ = world().FindObjectOfType<Player>();
    if (!player_ || pickupEffect.empty()) {
        engine::Log::Info("player or pickup effect not found");
        Destroy(this);  // the object stays visible but no longer reacts
    }
    // This check is also reached after the Destroy above, so an owned ability hides its object
    // even when the player or effect was not found.
    if (engine::Services::Store().GetInt(ability, 0) == 1) gameObject()->SetActive(false);  // already owned
}

void AbilitySetter::OnTriggerEnter2D(engine::Collider2D& other) { Touched(*other.gameObject()); }

void AbilitySetter::Touched(engine::GameObject& other) {
    if (other.layer != playerLayer_ || !player_) return;
    AudioManager::PlayPickupSound();
    player_->SetSaveAbility(ability);  // grants, stores and refreshes the HUD buttons
    if (!pickupEffect.empty()) Instantiate(pickupEffect, transform().position());
    gameObject()->SetActive(false);
}

}  // namespace game
