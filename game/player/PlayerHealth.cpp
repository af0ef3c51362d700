// The player's hearts and abilities: damage from harmful contacts with a flickering moment of invulnerability,
// death, pits, checkpoints, heart pickups, and the abilities and heart containers kept in the saved progress.
// The flicker itself is a step of the per-frame step in Player.cpp.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/services/Services.h"
#include "game/audio/AudioManager.h"
#include "game/flow/CheckpointController.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveKeys.h"
#include "game/level/CameraShake.h"
#include "game/player/HeartContainers.h"
#include "game/player/Player.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
bool Harms(const engine::GameObject& other) { return other.CompareTag("Damager") || other.CompareTag("Enemy"); }
}  // namespace

void Player::LoadAbilities() {
    const engine::KeyValueStore& store = engine::Services::Store();
    _lightAttack = store.GetInt(keys::kLightAttack, 0) == 1;
    _doubleJump = store.GetInt(keys::kDoubleJump, 0) == 1;
    _heavyAttack = store.GetInt(keys::kHeavyAttack, 0) == 1;
    _bow = store.GetInt(keys::kBow, 0) == 1;
    _maxHealth = std::min(store.GetInt(keys::kMaxHealth, kDefaultHeartContainers), kMaxHeartContainers);
}

void Player::SetSaveAbility(std::string ability) {
    engine::KeyValueStore& store = engine::Services::Store();
    auto gain = [&](bool& owned, const char* key) {
        owned = true;
        store.SetInt(key, 1);
    };
    if (ability == keys::kDoubleJump) gain(_doubleJump, keys::kDoubleJump);
    else if (ability == keys::kLightAttack) gain(_lightAttack, keys::kLightAttack);
    else if (ability == keys::kHeavyAttack) gain(_heavyAttack, keys::kHeavyAttack);
    else if (ability == keys::kBow) gain(_bow, keys::kBow);
    else if (ability == keys::kMaxHealth) {
        // A new container is empty: the hearts themselves stay as they are.
        _maxHealth = std::min(_maxHealth + 1, kMaxHeartContainers);
        store.SetInt(keys::kMaxHealth, _maxHealth);
        UIManager::UpdateHeathUI(currentHealth, _maxHealth);
    }
    UIManager::UpdateAbilityButtons();
}

void Player::OnPickupHeart() {
    if (currentHealth >= _maxHealth) return;
    currentHealth += 1;
    UIManager::UpdateHeathUI(currentHealth, _maxHealth);
}

void Player::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& touched = *other.gameObject();
    // The first step of a harmful contact hurts as much as the steps that follow.
    if (Harms(touched)) GetDamage();
    if (touched.CompareTag("Checkpoint")) {
        if (checkpointController) checkpointController->SaveCheckpoint(touched.transform.position().xy());
        else engine::Log::Warning("Player: there is no checkpoint controller to keep the checkpoint");
    }
    if (touched.CompareTag("DeadZone")) EnterDeadZone();
}

void Player::OnTriggerStay2D(engine::Collider2D& other) {
    if (Harms(*other.gameObject())) GetDamage();
}

void Player::EnterDeadZone() {
    // With fewer than two hearts a pit ends the run at once, without the death animation.
    if (currentHealth < 2) {
        GameManager::PlayerDied();
        return;
    }
    if (checkpointController) checkpointController->ReturnToCheckpointMinusHP();
    else engine::Log::Warning("Player: there is no checkpoint controller to return to");
}

void Player::GetDamage() {
    if (!canGetDamage || isDead) return;
    currentHealth -= 1;
    StartCoroutine(NoDamageWhile());
    CameraShake::Shake(0.3f, 3, 3);
    UIManager::UpdateHeathUI(currentHealth, _maxHealth);
    AudioManager::PlayMediumHitSound();
    if (currentHealth <= 0) {
        isDead = true;
        GameManager::PlayerDied();
        if (animator) animator->SetTrigger("Die");
    } else if (animator) {
        // Shows the hit: the hurt clip calls DamageJump for a small hop.
        animator->SetTrigger("Hurt");
    }
}

engine::Task Player::NoDamageWhile() {
    canFlick = true;
    canGetDamage = false;
    co_await engine::WaitForSeconds{invulnerabilityTime};
    canFlick = false;
    if (sr) sr->color = engine::Color::White();
    canGetDamage = true;
}

void Player::DamageJump() { velocity.y = maxJumpVelocity / 3; }

void Player::StopFlicker() { canFlick = false; }

}  // namespace game
