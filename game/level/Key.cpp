#include "game/level/Key.h"

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"

namespace game {

void Key::Describe(engine::TypeBuilder<Key>& t) { t.Field("pickupEffect", &Key::pickupEffect); }

void Key::Start() {
    playerLayer_ = engine::Layers::NameToLayer("Player");
    GameManager::RegisterKey(this);
}

void Key::Touched(engine::GameObject& other) {
    if (other.layer != playerLayer_) return;
    AudioManager::PlayPickupSound();
    if (!pickupEffect.empty()) Instantiate(pickupEffect, transform().position());
    GameManager::PlayerGrabbedKey(this);
    gameObject()->SetActive(false);
}

}  // namespace game
