/*
 * Puts one player into the level and moves that same object back to a stored 2D position on every
 * return. Awake settles which object is the player; Start then takes the first position and hands
 * the player to the camera, so it relies on Awake having run. SaveCheckpoint later overwrites the
 * position. Falls, gem revives and rewarded revives all end in TeleportToCheckpoint, which also
 * redraws the hearts from Player::currentHealth, so health must be changed before that call.
 */
#include "game/flow/CheckpointController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/FollowCamera.h"
#include "game/flow/GameManager.h"
#include "game/flow/GemManager.h"
#include "game/flow/SceneFader.h"
#include "game/player/Player.h"
#include "game/ui/UIManager.h"

namespace game {

void CheckpointController::Describe(engine::TypeBuilder<CheckpointController>& t) {
    t.Field("playerPrefab", &CheckpointController::playerPrefab)
        .Field("initialPlayerPosition", &CheckpointController::initialPlayerPosition)
        .Field("vcamera", &CheckpointController::vcamera)
        .Field("fader", &CheckpointController::fader)
        .Op("ReturnToCheckpointMinusHP", &CheckpointController::ReturnToCheckpointMinusHP)
        .Op("ReviveFromCheckpoint", &CheckpointController::ReviveFromCheckpoint)
        .Op("ReviveFromCheckpointRewarded", &CheckpointController::ReviveFromCheckpointRewarded)
        .Op("TeleportToCheckpoint", &CheckpointController::TeleportToCheckpoint);
}

namespace {
// The level importer marks the player's start with an object of this name.
constexpr const char* kPlayerStartName = "PlayerStart";
}

void CheckpointController::Awake() {
    if (!initialPlayerPosition) initialPlayerPosition = world().Find(kPlayerStartName);
    if (engine::GameObject* existing = world().FindWithTag("Player")) {
        // The level already brought its player along: one player, never two.
        playerObject_ = existing;
    } else if (playerPrefab.empty() || !initialPlayerPosition) {
        // playerObject_ stays null on this path, so the later methods test it before use.
        engine::Log::Error("Player's initial prefab or its position does not found");
    } else {
        const engine::Transform& start = initialPlayerPosition->transform;
        playerObject_ = Instantiate(playerPrefab, start.position(), start.eulerAngles());
    }
    player_ = world().FindObjectOfType<Player>();
}

void CheckpointController::Start() {
    if (initialPlayerPosition) {
        const engine::Vec3 p = initialPlayerPosition->transform.position();
        lastPosition_ = {p.x, p.y};
    }
    // The price is class-wide and outlives a scene; without this reset a new level would open at
    // the price the previous one had reached.
    reviveCost = 1;
    if (!vcamera) vcamera = world().FindObjectOfType<engine::FollowCamera>();
    if (vcamera && playerObject_) vcamera->Follow(playerObject_.get());
}

void CheckpointController::SaveCheckpoint(engine::Vec2 checkpointPosition) { lastPosition_ = checkpointPosition; }

void CheckpointController::TeleportToCheckpoint() {
    if (fader) fader->StartFadeOutnIn();
    if (playerObject_) playerObject_->transform.SetPosition({lastPosition_.x, lastPosition_.y, 0});
    UIManager::UpdateHeathUI(Player::currentHealth, player_ ? player_->MaxHealth() : 0);
}

void CheckpointController::ReturnToCheckpointMinusHP() {
    Player::currentHealth -= 1;
    TeleportToCheckpoint();
}

// PlayerRevived refills the health and ends the game-over state before the teleport draws the
// hearts; in the other order the display would show the health left at death.
void CheckpointController::Revive() {
    if (player_) player_->Revive();
    // The hero's state machine holds its death pose until told otherwise.
    if (playerObject_)
        if (auto* animator = playerObject_->GetComponent<engine::Animator>()) animator->SetTrigger("Revive");
    GameManager::PlayerRevived();
    TeleportToCheckpoint();
}

void CheckpointController::ReviveFromCheckpoint() {
    // Substract both checks the balance and pays, so the price rises only after it succeeds:
    // starting from 1, two paid revives cost 1 + 2 = 3 gems and leave the next at 3.
    if (!GemManager::Substract(reviveCost)) {
        // Too few gems: the lose menu stays, so does the price, and the menu says why.
        UIManager::ShowReviveUnaffordable();
        return;
    }
    Revive();
    ++reviveCost;
}

void CheckpointController::ReviveFromCheckpointRewarded() { Revive(); }

}  // namespace game
