/*
 * Tells GameManager the player has won whenever an object on the Player layer enters the trigger;
 * Start looks that layer up once and Entered compares every contact with it.
 */
#include "game/flow/WinZone.h"

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelCompleteMenu.h"

namespace game {

void WinZone::Describe(engine::TypeBuilder<WinZone>& t) { t.Field("UI", &WinZone::UI); }

void WinZone::Start() { playerLayer_ = engine::Layers::NameToLayer("Player"); }

void WinZone::OnTriggerEnter2D(engine::Collider2D& other) { Entered(*other.gameObject()); }

void WinZone::Entered(engine::GameObject& other) {
    if (other.layer == playerLayer_) GameManager::PlayerWon();
}

}  // namespace game
